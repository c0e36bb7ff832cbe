#pragma once

#include "sensors/BatteryPoll.h"

#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class TDebugBattPage;
}

class QLabel;
class TSensorChart;

namespace kvt {
class DeviceSession;
}

// The "Debug batt" sub-page of a device window: the battery monitor's
// flags and charge state, the table of changes and the chart of capacity,
// currents, voltage and working time. The logic is kvt::BatteryPoll.
class TDebugBattPage : public QWidget {
    Q_OBJECT
public:
    explicit TDebugBattPage(kvt::DeviceSession &session, QWidget *parent = nullptr);
    ~TDebugBattPage() override;

    kvt::BatteryPoll &Poll() { return m_poll; }
    Ui::TDebugBattPage &UI() { return *ui; }
    TSensorChart &ChartDbgBatt() const { return *m_chart; }
    QLabel *FlagLabel(int index) const { return m_flagLabels[std::size_t(index)]; }

    void ActionBattAddExecute() { m_poll.Add(); }
    void ActionBattClearExecute() { m_poll.Clear(); }
    void ActionBattGetExecute() { m_poll.Get(); }
    void ActionBattPollExecute() { m_poll.Poll(); }
    void ActionBattStopExecute() { m_poll.Stop(); }
    void ActionBattExportExecute();
    void ActionBattExportChartExecute();

private:
    void OnRecordAdded(const kvt::BatteryRecord &record);
    void ShowTable();
    void ShowFlags();

    std::unique_ptr<Ui::TDebugBattPage> ui;
    kvt::BatteryPoll m_poll;
    TSensorChart *m_chart = nullptr;
    std::array<QLabel *, kvt::kBatteryFlagCount> m_flagLabels{};
};
