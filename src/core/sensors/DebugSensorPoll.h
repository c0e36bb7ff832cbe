#pragma once

#include "SensorChartData.h"
#include "SensorRequestTimer.h"
#include "model/kvt_mirvane_const.h"

#include <QDateTime>
#include <QFile>
#include <QObject>

#include <array>
#include <memory>
#include <optional>

namespace kvt {

class DeviceSession;

// The thirteen series of the debug chart, in chart order.
enum DebugSeries {
    dsCO, dsO2, dsCO2, dsCH4, dsH2S, dsPress, dsTemp, dsVTemp, dsVCO, dsVO2, dsVCHEM3, dsVCHEM4, dsVH2S,
    kDebugSeriesCount
};
using DebugValues = std::array<std::optional<double>, kDebugSeriesCount>;

// One sample as the debug chart plots it: the shown concentrations,
// pressure, temperature and the sensor voltages; the voltages of the third
// and fourth cells only on hardware that has them. Empty when a stored gas
// code lies outside the table.
std::optional<DebugValues> DebugSampleValues(const TAllInfo &record, const TDbgShort4 &sample);

// The debug sensor view: DbgPollTimer with its period, the debug chart's
// points and the debug file that receives one line per sample.
class DebugSensorPoll : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinPeriodMs = 1000;

    explicit DebugSensorPoll(DeviceSession &session, QObject *parent = nullptr);
    ~DebugSensorPoll() override;

    SensorRequestTimer &timer() { return m_timer; }
    const SensorChartData &chart() const { return m_chart; }
    void Clear();

    // Titles from the session's record; whether a series may be shown.
    void RefreshTitles();
    bool seriesAvailable(int series) const { return m_available[std::size_t(series)]; }

    // A sample of cmdGetSensors for this chart, taken at `now`.
    void AddSample(const TDbgShort4 &sample, const QDateTime &now = QDateTime::currentDateTime());

    // The poll period. An answer that is not a non-negative integer gives
    // nothing; below the minimum it becomes the minimum.
    static std::optional<int> ParsePeriod(const QString &answer);
    int period() const { return m_timer.interval(); }
    void setPeriod(int ms) { m_timer.setInterval(ms); }
    QString PeriodCaption() const;

    // The debug file: appended to when it exists, else created; a header
    // line with the series titles on every open.
    bool OpenDebugFile(const QString &path);
    void CloseDebugFile();
    bool debugFileOpen() const { return m_file != nullptr; }
    QString debugFileName() const;

    // The line written for the newest sample.
    QString DebugLine(const QDateTime &now, QChar decimalPoint) const;
    QString DebugHeader() const;

    void setDecimalPoint(QChar point) { m_decimalPoint = point; }

Q_SIGNALS:
    void pointsAdded(const kvt::DebugValues &values);
    void chartCleared();
    void titlesChanged();

private:
    void writeLine(const QString &line);

    DeviceSession &m_session;
    SensorRequestTimer m_timer; // DbgPollTimer
    SensorChartData m_chart;
    std::array<bool, kDebugSeriesCount> m_available{};
    std::unique_ptr<QFile> m_file; // DbgFile; set while xDbgFileOpen
    QChar m_decimalPoint;
};

} // namespace kvt
