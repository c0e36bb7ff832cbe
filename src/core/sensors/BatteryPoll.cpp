/*
 * Ties the battery request timer to the session's battery reply: each reply that decodes becomes
 * the newest record, goes into BatteryLog and is announced by recordAdded, while Clear and the
 * exports work on that same log.
 */
#include "BatteryPoll.h"

#include "session/DeviceSession.h"

namespace kvt {

BatteryPoll::BatteryPoll(DeviceSession &session, QObject *parent)
    : QObject(parent), m_timer(session, QStringLiteral("DbgBattTimer"), kPollIntervalMs, nullptr, cmdGetBattery)
{
    connect(&m_timer, &SensorRequestTimer::runningChanged, this, &BatteryPoll::runningChanged);
    // Each reply to cmdGetBattery reaches OnBattery through this handler.
    session.setReplyHandler(cmdGetBattery, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnBattery(packet, dataSize);
    });
}

void BatteryPoll::Clear()
{
    // m_last is kept, so StateText still shows the last charge state after a clear.
    m_log.Clear();
    Q_EMIT cleared();
}

QString BatteryPoll::StateText() const
{
    return m_last ? ChargeStateText(m_last->chargeState) : QStringLiteral("---");
}

bool BatteryPoll::ExportTable(const QString &path) const
{
    return WriteCsvFile(path, m_log.TableCsvLines());
}

bool BatteryPoll::ExportChart(const QString &path, QChar decimalPoint) const
{
    return WriteCsvFile(path, m_log.ChartCsvLines(decimalPoint));
}

void BatteryPoll::OnBattery(const std::uint8_t *packet, std::uint16_t dataSize)
{
    const std::optional<BatteryRecord> record = BatteryRecord::Decode(packet, dataSize);
    // A reply of the wrong size changes neither m_last nor the log and emits no signal.
    if (!record)
        return;
    m_last = record;
    const bool written = m_log.AddRecord(*record);
    Q_EMIT recordAdded(*record, written);
}

} // namespace kvt
