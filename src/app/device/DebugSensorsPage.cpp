/*
 * Shows a kvt::DebugSensorPoll: the constructor builds a thirteen-series chart over the poll's
 * chart data and wires the toolbar actions, most of which pass straight to the poll or its request
 * timer. The poll's signals add points, clear the chart and retitle series. The timer's running
 * state toggles Poll and Stop, and every record the session reads calls Fill. Writing to a debug
 * file goes through OpenDebugFile and ActionDbgCloseExecute, which keep Write and Close opposite
 * and tell the window by signal.
 */
#include "DebugSensorsPage.h"

#include "ui_DebugSensorsPage.h"

#include "SensorChart.h"
#include "SensorsPage.h"
#include "session/DeviceSession.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"

#include <QChartView>
#include <QInputDialog>

TDebugSensorsPage::TDebugSensorsPage(kvt::DeviceSession &session, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TDebugSensorsPage>()), m_poll(session, this)
{
    ui->setupUi(this);
    // Both lists hold thirteen entries in the same order. Entry i of the left-axis list places
    // series i, so pressure (index 5) and the six voltages (indices 7 to 12) go left.
    const QStringList names{"SeriesDbgCO",    "SeriesDbgO2",  "SeriesDbgCO2",    "SeriesDbgCH4",    "SeriesDbgH2S",
                            "SeriesPress",    "SeriesDbgTemp", "SeriesDbgVTemp", "SeriesDbgVCO",    "SeriesDbgVO2",
                            "SeriesDbgVCHEM3", "SeriesDbgVCHEM4", "SeriesDbgVH2S"};
    // Pressure and the voltages on the left axis; every series off until ticked.
    const std::vector<bool> left{false, false, false, false, false, true, false, true, true, true, true, true, true};
    m_chart = new TSensorChart(m_poll.chart(), names, left, false, ui->DbgChartPanel);
    m_chart->view()->setObjectName(QStringLiteral("DbgChart"));
    m_chart->setLeftLabelFormat(QStringLiteral("%.4g"));
    ui->DbgChartLayout->addWidget(m_chart);
    // The action's caption is taken from the poll, so it shows the current period from the start.
    ui->ActionDbgPeriod->setText(m_poll.PeriodCaption());

    connect(ui->ActionDbgClear, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgClearExecute);
    connect(ui->ActionDbgGet, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgGetExecute);
    connect(ui->ActionDbgPoll, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgPollExecute);
    connect(ui->ActionDbgStop, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgStopExecute);
    connect(ui->ActionDbgWrite, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgWriteExecute);
    connect(ui->ActionDbgClose, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgCloseExecute);
    connect(ui->ActionDbgSave, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgSaveExecute);
    connect(ui->ActionDbgPeriod, &QAction::triggered, this, &TDebugSensorsPage::ActionDbgPeriodExecute);

    connect(&m_poll, &kvt::DebugSensorPoll::pointsAdded, this,
            [this](const kvt::DebugValues &values) { m_chart->AddPoints(values); });
    connect(&m_poll, &kvt::DebugSensorPoll::chartCleared, m_chart, &TSensorChart::ClearPoints);
    connect(&m_poll, &kvt::DebugSensorPoll::titlesChanged, m_chart, &TSensorChart::ShowTitles);
    connect(&m_poll.timer(), &kvt::SensorRequestTimer::runningChanged, this, [this](bool running) {
        ui->ActionDbgPoll->setEnabled(!running);
        ui->ActionDbgStop->setEnabled(running);
    });
    // Every record the session reads refreshes titles and availability through Fill.
    connect(&session, &kvt::DeviceSession::recordReady, this, &TDebugSensorsPage::Fill);
}

TDebugSensorsPage::~TDebugSensorsPage() = default;

// Titles are refreshed, but of all series only dsVH2S has its availability read again from the
// poll, so that one series can appear or vanish with each new record.
void TDebugSensorsPage::Fill()
{
    m_poll.RefreshTitles();
    m_chart->setSeriesAvailable(kvt::dsVH2S, m_poll.seriesAvailable(kvt::dsVH2S), false);
}

// Titles are also refreshed each time the page becomes visible, after the base class has handled
// the event.
void TDebugSensorsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_poll.RefreshTitles();
}

// An open file is first closed through ActionDbgCloseExecute, which also emits debugFileClosed, so
// the caption is reset before a new one is set. If opening fails, the old file stays closed with
// Write enabled, and false is returned without a signal.
bool TDebugSensorsPage::OpenDebugFile(const QString &path)
{
    if (m_poll.debugFileOpen())
        ActionDbgCloseExecute();
    if (!m_poll.OpenDebugFile(path))
        return false;
    ui->ActionDbgWrite->setEnabled(false);
    ui->ActionDbgClose->setEnabled(true);
    Q_EMIT debugFileOpened(m_poll.debugFileName());
    return true;
}

void TDebugSensorsPage::ActionDbgWriteExecute()
{
    const QString path = kvt::FilePicker::current().saveFileName(
        tr("Write"), QString(), tr("Debug log files (*.csv)") + QStringLiteral(";;") + tr("All files") + QStringLiteral(" (*.*)"));
    // The result is ignored, so a file that cannot be opened brings no message from this page.
    if (!path.isEmpty())
        OpenDebugFile(path);
}

// Buttons and signal are reset even when no file was open.
void TDebugSensorsPage::ActionDbgCloseExecute()
{
    if (m_poll.debugFileOpen())
        m_poll.CloseDebugFile();
    ui->ActionDbgWrite->setEnabled(true);
    ui->ActionDbgClose->setEnabled(false);
    Q_EMIT debugFileClosed();
}

void TDebugSensorsPage::ActionDbgSaveExecute()
{
    SaveSensorChart(m_poll.chart());
}

// The timer is stopped while the modal dialog is open. It resumes only if it was running and the
// user either cancelled or typed a period that parses. Running and typing "abc" shows the error
// and leaves polling stopped. Running and cancelling resumes at the old period.
void TDebugSensorsPage::ActionDbgPeriodExecute()
{
    const bool wasRunning = m_poll.timer().running();
    m_poll.timer().Stop();
    bool ok = false;
    const QString answer = QInputDialog::getText(this, tr("Poll period"), tr("ms"), QLineEdit::Normal,
                                                 QString::number(m_poll.period()), &ok);
    ApplyPeriodAnswer(ok ? std::optional<QString>(answer) : std::nullopt);
    if (wasRunning && (!ok || kvt::DebugSensorPoll::ParsePeriod(answer)))
        m_poll.timer().Resume();
}

void TDebugSensorsPage::ApplyPeriodAnswer(const std::optional<QString> &answer)
{
    // Cancel, given as nullopt, changes nothing.
    if (!answer)
        return;
    const std::optional<int> period = kvt::DebugSensorPoll::ParsePeriod(*answer);
    if (!period) {
        kvt::Notifier::current().error(tr("'%1' is not a valid period").arg(*answer));
        return;
    }
    // Only an answer that parses reaches the poll, and the caption is refreshed to match.
    m_poll.setPeriod(*period);
    ui->ActionDbgPeriod->setText(m_poll.PeriodCaption());
}
