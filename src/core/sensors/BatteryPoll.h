#pragma once

#include "BatteryLog.h"
#include "SensorRequestTimer.h"

#include <QObject>

#include <optional>

namespace kvt {

class DeviceSession;

// The "Debug batt" sub-page without its widgets: asks for the battery
// record once ("Get") or on every tick of DbgBattTimer ("Poll"), feeds the
// replies into the chart and the change table, and exports both. The
// session's Frost and Defrost stop and resume the polling.
class BatteryPoll : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 1000;

    explicit BatteryPoll(DeviceSession &session, QObject *parent = nullptr);

    bool Get() { return m_timer.Get(); }
    void Poll() { m_timer.Poll(); }
    void Stop() { m_timer.Stop(); }
    void Add() { m_log.RequestAdd(); }
    void Clear();
    bool running() const { return m_timer.running(); }
    int interval() const { return m_timer.interval(); }
    // DbgBattTimer's period; 1000 ms unless a test wants it shorter.
    void setInterval(int ms) { m_timer.setInterval(ms); }

    const BatteryLog &log() const { return m_log; }
    // The newest record, none before the first reply.
    const std::optional<BatteryRecord> &lastRecord() const { return m_last; }
    // LabelState: "---" until a record came, then its charge-state text.
    QString StateText() const;

    // "Export" and "Export Chart"; false when the file cannot be written.
    bool ExportTable(const QString &path) const;
    bool ExportChart(const QString &path, QChar decimalPoint = LocaleDecimalPoint()) const;

    // Reply 37 (public so that tests can feed it); other sizes are ignored.
    void OnBattery(const std::uint8_t *packet, std::uint16_t dataSize);

Q_SIGNALS:
    // A record was taken in: its points are on the chart and the table is up to date.
    void recordAdded(const kvt::BatteryRecord &record, bool rowWritten);
    void cleared();
    void runningChanged(bool running);

private:
    SensorRequestTimer m_timer; // DbgBattTimer
    BatteryLog m_log;
    std::optional<BatteryRecord> m_last;
};

} // namespace kvt
