#pragma once

#include "SensorChartData.h"
#include "SensorRequestTimer.h"
#include "SensorValues.h"

#include <QObject>

#include <functional>

namespace kvt {

class DeviceSession;

// The user's sensor polling: asks for a sample once or on every tick of
// SnsPollTimer, turns the replies into shown values and keeps the points of
// the user chart. Frost and Defrost of the session stop and resume it.
class SensorPoll : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 1000;

    explicit SensorPoll(DeviceSession &session, QObject *parent = nullptr);

    // "Get": one request; a failed send stops the polling.
    bool Get() { return m_timer.Get(); }
    // "Poll": one request now, then one on every tick.
    void Poll() { m_timer.Poll(); }
    // "Stop".
    void Stop() { m_timer.Stop(); }
    bool running() const { return m_timer.running(); }
    int interval() const { return m_timer.interval(); }

    // "Clear": the user chart loses all its points.
    void Clear();
    const SensorChartData &chart() const { return m_chart; }

    // Series titles and which series are shown, from the session's record.
    void RefreshTitles();
    bool seriesShown(GasChannel channel) const { return m_shown[ChannelIndex(channel)]; }

    // Whether a sample belongs to the user chart (the Sensors page is the
    // current one); otherwise it is handed on as debugSample. Default: always.
    void setUserChartTarget(std::function<bool()> isTarget) { m_isUserTarget = std::move(isTarget); }

    // The reply handlers (public so that tests can feed them).
    void OnSample(const std::uint8_t *packet, std::uint16_t dataSize);
    void OnLiveValues(const std::uint8_t *packet, std::uint16_t dataSize);

Q_SIGNALS:
    // Values were appended to the user chart (channels #1 to #5, empty where no point).
    void pointsAdded(const kvt::ChannelValues &values);
    void chartCleared();
    void titlesChanged();
    void runningChanged(bool running);
    // A sample while another page than Sensors is current.
    void debugSample(const kvt::TDbgShort4 &sample);

private:
    void appendPoints(const ChannelValues &values);

    DeviceSession &m_session;
    SensorRequestTimer m_timer; // SnsPollTimer
    SensorChartData m_chart;
    std::array<bool, 5> m_shown{true, true, true, true, true};
    std::function<bool()> m_isUserTarget;
};

} // namespace kvt
