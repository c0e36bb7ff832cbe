/*
 * Connects the three settings logics to a DeviceSession. recordReady refills all views, each Set
 * button goes through submit, and the status follow-ups registered per command apply the
 * detector's confirmations. Session and table are held as QPointers, so a destroyed session makes
 * sends return false, and a destroyed table is skipped when the device number is updated. The
 * destructor clears the follow-ups registered in the constructor.
 */
#include "SettingsBinder.h"

#include "session/CradleTable.h"
#include "session/DeviceSession.h"

namespace kvt {

namespace {

// The commands whose confirmations this binder handles; the destructor unregisters exactly these.
constexpr std::uint8_t kConfirmedCommands[] = {cmdSetGasSettings, cmdSetNum, cmdSetLang, cmdSetPowerSettings};

} // namespace

SettingsBinder::SettingsBinder(DeviceSession &session, bool rootAccess, CradleTable *table, QObject *parent)
    : QObject(parent),
      m_session(&session),
      m_table(table),
      m_gas(session.EE(), rootAccess),
      m_manufacturing(session.EE(), rootAccess, QDateTime::currentDateTime()),
      m_power(session.EE()),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    connect(&session, &DeviceSession::recordReady, this, &SettingsBinder::Fill);

    // Each follow-up runs on the detector's status reply, commits what the matching logic kept
    // pending and re-announces the affected views.
    session.setStatusFollowUp(cmdSetGasSettings, [this] {
        m_gas.SetAccepted();
        Q_EMIT gasSettingsChanged();
    });
    session.setStatusFollowUp(cmdSetNum, [this] { deviceNumAccepted(); });
    session.setStatusFollowUp(cmdSetLang, [this] { m_manufacturing.LanguageAccepted(); });
    session.setStatusFollowUp(cmdSetPowerSettings, [this] {
        m_power.SetAccepted();
        // A power settings confirmation also reaches the manufacturing group, so both views are
        // re-announced.
        m_manufacturing.PowerSettingsChanged();
        Q_EMIT powerSettingsChanged();
        Q_EMIT manufacturingChanged();
    });
}

SettingsBinder::~SettingsBinder()
{
    // The follow-ups capture this binder, so they are cleared while the session still exists.
    if (m_session) {
        for (std::uint8_t code : kConfirmedCommands)
            m_session->setStatusFollowUp(code, {});
    }
}

void SettingsBinder::Fill()
{
    // The gas settings first: they correct the edition the other groups read.
    m_gas.Fill();
    m_manufacturing.Fill();
    m_power.Fill();
    Q_EMIT gasSettingsChanged();
    Q_EMIT manufacturingChanged();
    Q_EMIT powerSettingsChanged();
}

bool SettingsBinder::submit(const SettingsRequest &request)
{
    if (!request.ok()) {
        Q_EMIT messageRaised(*request.Error);
        return false;
    }
    // A request that builds but finds no session returns false without a message.
    return m_session && m_session->SendPacket(request.Code, request.Payload);
}

bool SettingsBinder::SetGasSettings()
{
    const bool sent = submit(m_gas.Set());
    // "Set" may have pulled an alarm 2 down to its maximum.
    Q_EMIT gasSettingsChanged();
    return sent;
}

bool SettingsBinder::SetLogPeriod() { return submit(m_manufacturing.SetLogPeriod()); }
bool SettingsBinder::SetLanguage() { return submit(m_manufacturing.SetLanguage()); }
bool SettingsBinder::SetDeviceNum() { return submit(m_manufacturing.SetDeviceNum()); }

bool SettingsBinder::SetTime()
{
    // The time comes from m_clock when the button is pressed, not when the reply arrives.
    const bool sent = submit(m_manufacturing.SetTime(m_clock()));
    Q_EMIT manufacturingChanged();
    return sent;
}

bool SettingsBinder::SetManufDate() { return submit(m_manufacturing.SetManufDate()); }
bool SettingsBinder::SetSysFlags() { return submit(m_manufacturing.SetSysFlags()); }
bool SettingsBinder::SetPowerSettings() { return submit(m_power.Set()); }

bool SettingsBinder::Reboot() { return m_session && m_session->SendCommand(cmdReboot); }

void SettingsBinder::deviceNumAccepted()
{
    const auto number = m_manufacturing.DeviceNumAccepted();
    // Nothing happens unless the manufacturing logic had a device number pending.
    if (!number || !m_session)
        return;
    if (TConnectInfo *entry = m_session->entry()) {
        // When the discovery table holds this connection, the table is asked to refresh the
        // number; otherwise the entry's number is set directly.
        const int linkId = m_table ? m_table->indexOf(entry) : -1;
        if (linkId >= 0)
            m_table->RefreshDeviceNum(linkId, *number);
        else
            entry->DeviceNum = *number;
    }
    // Emitted even when the session has no entry.
    Q_EMIT captionChanged(m_session->Caption());
}

} // namespace kvt
