#pragma once

#include "sensors/SensorPoll.h"

#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class TSensorsPage;
}

class QChart;
class QChartView;
class QCheckBox;
class QLineSeries;
class QValueAxis;

namespace kvt {
class DeviceSession;
}

// The "Sensors" page of a device window: live concentrations polled from the
// detector, drawn on the user chart and saved as CSV. The polling and the
// points are kvt::SensorPoll; the page draws them.
class TSensorsPage : public QWidget {
    Q_OBJECT
public:
    explicit TSensorsPage(kvt::DeviceSession &session, QWidget *parent = nullptr);
    ~TSensorsPage() override;

    kvt::SensorPoll &Poll() { return m_poll; }
    Ui::TSensorsPage &UI() { return *ui; }
    QLineSeries *Series(kvt::GasChannel channel) const { return m_series[kvt::ChannelIndex(channel)]; }
    QCheckBox *LegendBox(kvt::GasChannel channel) const { return m_legendBoxes[kvt::ChannelIndex(channel)]; }

    void ActionSnsSaveExecute();
    void ActionSnsClearExecute() { m_poll.Clear(); }
    void ActionSnsGetExecute() { m_poll.Get(); }
    void ActionSnsPollExecute() { m_poll.Poll(); }
    void ActionSnsStopExecute() { m_poll.Stop(); }

    // Titles and shown series from the session's current record.
    void Fill();
    // The chart as CSV into path; false when the file cannot be written.
    bool SaveChart(const QString &path) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildChart();
    void AddPoints(const kvt::ChannelValues &values);
    void ClearPoints();
    void ShowTitles();
    void RescaleAxes();

    std::unique_ptr<Ui::TSensorsPage> ui;
    kvt::SensorPoll m_poll;
    QChart *m_chart = nullptr;
    QChartView *m_chartView = nullptr; // UserChart
    QValueAxis *m_indexAxis = nullptr;
    QValueAxis *m_leftAxis = nullptr;
    QValueAxis *m_rightAxis = nullptr;
    std::array<QLineSeries *, 5> m_series{};
    std::array<QCheckBox *, 5> m_legendBoxes{};
};
