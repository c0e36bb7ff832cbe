#pragma once

#include "sensors/SensorPoll.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TSensorsPage;
}

class QCheckBox;
class QLineSeries;
class TSensorChart;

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
    TSensorChart &UserChart() const { return *m_chart; }
    QLineSeries *Series(kvt::GasChannel channel) const;
    QCheckBox *LegendBox(kvt::GasChannel channel) const;

    void ActionSnsSaveExecute();
    void ActionSnsClearExecute() { m_poll.Clear(); }
    void ActionSnsGetExecute() { m_poll.Get(); }
    void ActionSnsPollExecute() { m_poll.Poll(); }
    void ActionSnsStopExecute() { m_poll.Stop(); }

    // Titles and shown series from the session's current record.
    void Fill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TSensorsPage> ui;
    kvt::SensorPoll m_poll;
    TSensorChart *m_chart = nullptr;
};

// Saves a chart's points as CSV where the user says; "Error opening file!"
// when it cannot be written.
void SaveSensorChart(const kvt::SensorChartData &chart);
// The same into path; false when the file cannot be written.
bool WriteSensorChart(const kvt::SensorChartData &chart, const QString &path);
