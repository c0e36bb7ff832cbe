/*
 * Connects one device session to the Metrology page logic and the sensor terminal. The constructor
 * subscribes Fill to record-ready, installs the sensor reply handler, hooks the Settings page's
 * channel-2 callback and gives the terminal a sender through the session; the destructor undoes
 * the callback and handler. Page buttons build requests in MetrologyLogic and submit() sends them.
 */
#include "MetrologyBinder.h"

#include "GasSettingsLogic.h"
#include "session/DeviceSession.h"

namespace kvt {

MetrologyBinder::MetrologyBinder(DeviceSession &session, GasSettingsLogic &settings, QObject *parent)
    : QObject(parent), m_session(&session), m_settings(settings), m_metrology(session.EE())
{
    connect(&session, &DeviceSession::recordReady, this, &MetrologyBinder::Fill);
    session.setReplyHandler(cmdSnsCmd, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnSensorAnswer(packet, dataSize);
    });
    m_settings.OnChannel2CellChanged = [this](bool o2Cell) {
        m_metrology.Channel2CellChanged(o2Cell);
        Q_EMIT metrologyChanged();
    };
    m_terminal.setSender([this](std::uint8_t code, const QByteArray &payload) {
        // The session is held by QPointer, so once it is destroyed the terminal's send reports
        // false instead of touching it.
        return m_session && m_session->SendPacket(code, payload);
    });
    connect(&m_terminal, &MipexTerminalLogic::messageRaised, this, &MetrologyBinder::messageRaised);
}

MetrologyBinder::~MetrologyBinder()
{
    // Cleared so that later channel-2 changes on the Settings page no longer call into this
    // destroyed binder.
    m_settings.OnChannel2CellChanged = {};
    if (m_session)
        m_session->setReplyHandler(cmdSnsCmd, {});
}

void MetrologyBinder::Fill()
{
    m_metrology.Fill();
    if (m_terminalShown && m_session)
        m_terminal.Shown(m_session->EE());
    Q_EMIT metrologyChanged();
}

void MetrologyBinder::PageShown()
{
    m_metrology.PageShown(m_settings);
    Q_EMIT metrologyChanged();
}

void MetrologyBinder::setTerminalShown(bool shown)
{
    if (m_terminalShown == shown)
        return;
    m_terminalShown = shown;
    // Leaving() runs on every change, also when showing, so a shown terminal always restarts from
    // a fresh Shown() on the current record.
    m_terminal.Leaving();
    if (shown && m_session)
        m_terminal.Shown(m_session->EE());
}

bool MetrologyBinder::submit(const SettingsRequest &request)
{
    if (!request.ok()) {
        Q_EMIT messageRaised(*request.Error);
        return false;
    }
    return m_session && m_session->SendPacket(request.Code, request.Payload);
}

bool MetrologyBinder::SetButton(int group)
{
    const bool sent = submit(m_metrology.SetButton(group));
    // Emitted even when the build was refused, because the logic may already have changed the view
    // while building.
    Q_EMIT metrologyChanged(); // a command clears its answer line
    return sent;
}

bool MetrologyBinder::SetMult(GasChannel channel)
{
    return submit(m_metrology.SetMult(channel));
}

void MetrologyBinder::Default(GasChannel channel)
{
    m_metrology.Default(channel, m_settings);
    Q_EMIT metrologyChanged();
}

void MetrologyBinder::OnSensorAnswer(const std::uint8_t *packet, std::uint16_t dataSize)
{
    const auto answer = SensorCommand::DecodeAnswer(packet, dataSize);
    if (!answer)
        return;
    // While the terminal is shown, answers go only to its log and the Metrology page is left as it
    // was.
    if (m_terminalShown) {
        m_terminal.AppendAnswer(*answer);
        return;
    }
    m_metrology.ShowSensorAnswer(SensorCommand::ChannelOfSelector(answer->selector), answer->text);
    Q_EMIT metrologyChanged();
    // A decoded but unanswered reply still reaches the answer field before the error is raised.
    if (!answer->answered())
        Q_EMIT messageRaised(SettingsMessage::error(tr("Error!")));
}

} // namespace kvt
