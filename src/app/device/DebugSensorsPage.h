#pragma once

#include "sensors/DebugSensorPoll.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TDebugSensorsPage;
}

class TSensorChart;

namespace kvt {
class DeviceSession;
}

// The "Debug sensors" sub-page of a device window: concentrations, pressure,
// temperature and sensor voltages on the debug chart, written line by line
// to a debug file if the user wants. The logic is kvt::DebugSensorPoll.
class TDebugSensorsPage : public QWidget {
    Q_OBJECT
public:
    explicit TDebugSensorsPage(kvt::DeviceSession &session, QWidget *parent = nullptr);
    ~TDebugSensorsPage() override;

    kvt::DebugSensorPoll &Poll() { return m_poll; }
    Ui::TDebugSensorsPage &UI() { return *ui; }
    TSensorChart &DbgChart() const { return *m_chart; }

    void ActionDbgClearExecute() { m_poll.Clear(); }
    void ActionDbgGetExecute() { m_poll.timer().Get(); }
    void ActionDbgPollExecute() { m_poll.timer().Poll(); }
    void ActionDbgStopExecute() { m_poll.timer().Stop(); }
    void ActionDbgWriteExecute();
    void ActionDbgCloseExecute();
    void ActionDbgSaveExecute();
    void ActionDbgPeriodExecute();

    // The period answer as if typed into the period box (cancel: nullopt).
    void ApplyPeriodAnswer(const std::optional<QString> &answer);
    // Opens the debug file at path; false when it can be neither appended to nor created.
    bool OpenDebugFile(const QString &path);

    // Titles and available series from the session's current record.
    void Fill();

Q_SIGNALS:
    // The window's caption gets ": Debug to <file>" while the file is open.
    void debugFileOpened(const QString &fileName);
    void debugFileClosed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TDebugSensorsPage> ui;
    kvt::DebugSensorPoll m_poll;
    TSensorChart *m_chart = nullptr;
};
