/*
 * Drives the sensor-module terminal sub-page. Shown decides from the record which of the two
 * channel buttons may be used. BtTermCmdClick either sends the command once or starts
 * DbgTermTimer, and each tick builds a cmdSnsCmd request through SensorCommand::Request and hands
 * it to the sender. While the timer runs, the inputs are disabled and the button reads "Stop";
 * Stop restores the channel buttons from the fitted flags saved by the last Shown. Answers are
 * appended to MemoTermLines, which Save writes out as CRLF lines, and view changes are announced
 * with changed().
 */
#include "MipexTerminalLogic.h"

#include "model/GasTables.h"

#include <QSaveFile>

#include <algorithm>

namespace kvt {

namespace {

// A channel counts as fitted when the byte at its slot in GasSettings.Gases is found in GasTableV1
// with sensor kind gkVolume; an unknown code counts as not fitted.
bool moduleFitted(const TAllInfo &record, GasChannel channel)
{
    const std::uint8_t code = reinterpret_cast<const std::uint8_t *>(&record.GasSettings.Gases)[GasSlot(channel)];
    const GasDescriptor *gas = FindGas(GasTableV1, code);
    return gas && gas->SensorKind == gkVolume;
}

} // namespace

MipexTerminalLogic::MipexTerminalLogic(QObject *parent) : QObject(parent)
{
    m_view.LabelTermCmd.text = tr("Command:");
    m_view.LabelTermTime.text = tr("Period, ms:");
    m_view.RBtCH4.caption = tr("ch.CH4");
    m_view.RBtCH4.checked = true;
    m_view.RBtCO2.caption = tr("ch.CO2");
    m_view.CBoxR.caption = tr("+'\\r'");
    m_view.CBoxN.caption = tr("+'\\n'");
    m_view.BtTermCmd.text = tr("Send");
    m_view.BtTermSave.text = tr("Save");
    m_view.BtTermClear.text = tr("Clear");
    DbgTermTimer.setObjectName(QStringLiteral("DbgTermTimer"));
    // Each timeout performs one send, the same as a single click with period 0.
    connect(&DbgTermTimer, &QTimer::timeout, this, &MipexTerminalLogic::DbgTermTimerTimer);
}

void MipexTerminalLogic::Shown(const TAllInfo &record)
{
    const bool co2 = moduleFitted(record, GasChannel::CO2);
    const bool ch4 = moduleFitted(record, GasChannel::CH4);
    m_co2Fitted = co2;
    m_ch4Fitted = ch4;
    // While repeating, the channel buttons stay disabled; Stop later re-enables them from the
    // fitted flags stored just above.
    if (!repeating()) {
        m_view.RBtCO2.enabled = co2;
        m_view.RBtCH4.enabled = ch4;
    }
    // Keep the choice on a channel that has a module.
    if (m_view.RBtCH4.checked && !ch4 && co2) {
        m_view.RBtCH4.checked = false;
        m_view.RBtCO2.checked = true;
    } else if (m_view.RBtCO2.checked && !co2 && ch4) {
        m_view.RBtCO2.checked = false;
        m_view.RBtCH4.checked = true;
    }
    // With no module fitted, the checked choice is left as it was, and the log, period and Send
    // button are disabled.
    const bool any = co2 || ch4;
    m_view.MemoTerm.enabled = any;
    m_view.EditTermTime.enabled = any && !repeating();
    m_view.BtTermCmd.enabled = any;
    Q_EMIT changed();
}

void MipexTerminalLogic::Leaving()
{
    if (repeating())
        Stop();
}

void MipexTerminalLogic::setInputsEnabled(bool enabled)
{
    // Both channel buttons are switched together here, so callers that enable must narrow them
    // again to the fitted channels.
    m_view.RBtCH4.enabled = enabled;
    m_view.RBtCO2.enabled = enabled;
    m_view.EditTermCmd.enabled = enabled;
    m_view.EditTermTime.enabled = enabled;
}

void MipexTerminalLogic::BtTermCmdClick()
{
    if (repeating()) {
        Stop();
        return;
    }
    // A period of 0 (the spin box minimum) means a single send with no timer.
    int period = m_view.EditTermTime.value;
    if (period <= 0) {
        DbgTermTimerTimer();
        return;
    }
    // Short positive periods are raised to kMinRepeatMs and written back; e.g. 250 ms becomes 1000
    // ms both in the timer and in the spin box.
    period = std::max(period, kMinRepeatMs);
    m_view.EditTermTime.setValue(period);
    setInputsEnabled(false);
    m_view.BtTermCmd.text = tr("Stop");
    DbgTermTimer.start(period);
    Q_EMIT changed();
}

void MipexTerminalLogic::Stop()
{
    DbgTermTimer.stop();
    setInputsEnabled(true);
    // setInputsEnabled(true) enabled both channel buttons, so they are narrowed again to the
    // channels the last Shown found fitted.
    m_view.RBtCH4.enabled = m_ch4Fitted;
    m_view.RBtCO2.enabled = m_co2Fitted;
    m_view.BtTermCmd.text = tr("Send");
    Q_EMIT changed();
}

QString MipexTerminalLogic::CommandText() const
{
    // Blanks around the typed command are trimmed before the optional CR and LF are appended; e.g.
    // " ABC " with both boxes checked becomes "ABC\r\n".
    QString text = m_view.EditTermCmd.text.trimmed();
    if (m_view.CBoxR.checked)
        text += QLatin1Char('\r');
    if (m_view.CBoxN.checked)
        text += QLatin1Char('\n');
    return text;
}

std::uint8_t MipexTerminalLogic::Selector() const
{
    // Any state other than CH4 checked picks the CO2 selector.
    return m_view.RBtCH4.checked ? kSensorSelectorCH4 : kSensorSelectorCO2;
}

void MipexTerminalLogic::DbgTermTimerTimer()
{
    const SettingsRequest request = SensorCommand::Request(Selector(), CommandText());
    if (!request.ok()) {
        // The same text would be refused on every tick.
        if (repeating())
            Stop();
        Q_EMIT messageRaised(*request.Error);
        return;
    }
    // With no sender set, a valid request goes nowhere; the sender's boolean result is not used
    // here.
    if (m_sender)
        m_sender(request.Code, request.Payload);
}

void MipexTerminalLogic::AppendAnswer(const SensorCommand::Answer &answer)
{
    // The text is added as one entry even when the module did not answer, so an unanswered command
    // adds two lines.
    m_view.MemoTermLines.append(answer.text);
    if (!answer.answered())
        m_view.MemoTermLines.append(tr("no answer"));
    Q_EMIT changed();
}

void MipexTerminalLogic::Clear()
{
    m_view.MemoTermLines.clear();
    Q_EMIT changed();
}

QByteArray MipexTerminalLogic::LogText() const
{
    QByteArray text;
    // Each entry ends in CRLF, the last one included; an empty log gives an empty file.
    for (const QString &line : m_view.MemoTermLines)
        text += line.toUtf8() + "\r\n";
    return text;
}

std::optional<SettingsMessage> MipexTerminalLogic::Save(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SettingsMessage::error(tr("Error opening file!"));
    const QByteArray text = LogText();
    // A short write and a failed commit both report a writing error; returning without commit
    // discards the temporary file.
    if (file.write(text) != text.size() || !file.commit())
        return SettingsMessage::error(tr("Error writing file!"));
    return std::nullopt;
}

} // namespace kvt
