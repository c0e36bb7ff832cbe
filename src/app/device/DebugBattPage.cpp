/*
 * Shows a kvt::BatteryPoll on screen: the constructor builds a chart over the poll log's chart
 * data, names one label per battery flag and fills the table from the log's rows. Toolbar actions
 * pass straight to the poll, and the poll's signals drive every redraw. Each added record pushes
 * the newest point of each series into the chart and refreshes flags and table, a clear empties
 * chart and table, and a change in running state swaps which of Poll and Stop is enabled. The two
 * exports ask for a CSV path and let the poll write the file.
 */
#include "DebugBattPage.h"

#include "ui_DebugBattPage.h"

#include "SensorChart.h"
#include "session/DeviceSession.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"

#include <QChartView>
#include <QFileInfo>
#include <QHeaderView>

namespace {

// Asks where to save; empty when cancelled. Without a suffix the file gets ".csv".
QString AskCsvPath(const QString &title)
{
    // A name with no suffix gets ".csv", so "log" becomes "log.csv" while "log.txt" stays as
    // typed. A cancelled dialog gives an empty path, which is returned untouched so callers can
    // skip the export.
    QString path = kvt::FilePicker::current().saveFileName(title, QString(), QStringLiteral("*.csv"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    return path;
}

} // namespace

TDebugBattPage::TDebugBattPage(kvt::DeviceSession &session, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TDebugBattPage>()), m_poll(session, this)
{
    ui->setupUi(this);
    // Capacities and currents on the right axis, voltage and working time on the left.
    m_chart = new TSensorChart(m_poll.log().chart(),
                               {QStringLiteral("SeriesRealCap"), QStringLiteral("SeriesCap"),
                                QStringLiteral("SeriesAverCurr"), QStringLiteral("SeriesCurr"),
                                QStringLiteral("SeriesVolt"), QStringLiteral("SeriesWorkTime")},
                               {false, false, false, false, true, true}, true, ui->BattChartPanel);
    m_chart->view()->setObjectName(QStringLiteral("ChartDbgBatt"));
    ui->BattChartLayout->addWidget(m_chart);

    // The array holds kBatteryFlagCount labels in flag order, and both the loop below and
    // ShowFlags address them by flag index.
    m_flagLabels = {ui->LabelCHGTF, ui->LabelAEF, ui->LabelSEF, ui->LabelLEARNF, ui->LabelUVF, ui->LabelPORF};
    for (int i = 0; i < kvt::kBatteryFlagCount; ++i) {
        m_flagLabels[std::size_t(i)]->setText(kvt::BatteryFlagLabel(i));
        m_flagLabels[std::size_t(i)]->setToolTip(kvt::BatteryFlagHint(i));
    }

    QTableWidget *grid = ui->BattDbgStringGrid;
    const kvt::BatteryLog::Row header = kvt::BatteryLog::HeaderRow();
    // The column titles come from the same log that supplies the row texts.
    grid->setHorizontalHeaderLabels(QStringList(header.begin(), header.end()));
    // Ten columns side by side in the window's width.
    grid->horizontalHeader()->setDefaultSectionSize(68);
    grid->horizontalHeader()->setMinimumSectionSize(40);
    // Filled once here, so whatever the log already holds shows before the poll sends its first
    // signal.
    ShowTable();
    ShowFlags();

    connect(ui->ActionBattAdd, &QAction::triggered, this, &TDebugBattPage::ActionBattAddExecute);
    connect(ui->ActionBattClear, &QAction::triggered, this, &TDebugBattPage::ActionBattClearExecute);
    connect(ui->ActionBattGet, &QAction::triggered, this, &TDebugBattPage::ActionBattGetExecute);
    connect(ui->ActionBattPoll, &QAction::triggered, this, &TDebugBattPage::ActionBattPollExecute);
    connect(ui->ActionBattStop, &QAction::triggered, this, &TDebugBattPage::ActionBattStopExecute);
    connect(ui->ActionBattExport, &QAction::triggered, this, &TDebugBattPage::ActionBattExportExecute);
    connect(ui->ActionBattExportChart, &QAction::triggered, this, &TDebugBattPage::ActionBattExportChartExecute);

    // The second argument of recordAdded is ignored: every record gets the same redraw.
    connect(&m_poll, &kvt::BatteryPoll::recordAdded, this,
            [this](const kvt::BatteryRecord &record, bool) { OnRecordAdded(record); });
    connect(&m_poll, &kvt::BatteryPoll::cleared, this, [this] {
        m_chart->ClearPoints();
        ShowTable();
    });
    connect(&m_poll, &kvt::BatteryPoll::runningChanged, this, [this](bool running) {
        ui->ActionBattPoll->setEnabled(!running);
        ui->ActionBattStop->setEnabled(running);
    });
}

TDebugBattPage::~TDebugBattPage() = default;

// The record argument is not read. The newest point of each series is taken from the log's chart
// data, which already holds it. A series without points stays nullopt, so AddPoints gets one entry
// per series, with empty ones for series that have no data yet.
void TDebugBattPage::OnRecordAdded(const kvt::BatteryRecord &)
{
    const kvt::SensorChartData &chart = m_poll.log().chart();
    std::array<std::optional<double>, kvt::kBatterySeriesCount> newest;
    for (int s = 0; s < kvt::kBatterySeriesCount; ++s) {
        if (!chart.points(s).empty())
            newest[std::size_t(s)] = chart.points(s).back();
    }
    m_chart->AddPoints(newest);
    ShowFlags();
    ShowTable();
}

void TDebugBattPage::ShowFlags()
{
    // With no record yet every flag label is disabled. Otherwise label i is enabled exactly when
    // flag i is set in the last record's flags.
    const auto &record = m_poll.lastRecord();
    for (int i = 0; i < kvt::kBatteryFlagCount; ++i)
        m_flagLabels[std::size_t(i)]->setEnabled(record && kvt::BatteryFlagSet(record->flags, i));
    ui->LabelState->setText(m_poll.StateText());
}

// Brings the grid in line with the log without rebuilding it. The row count follows the log, a
// missing cell gets a new item, and a cell's text is rewritten only when it differs. If the log
// grew, say from 4 to 5 rows, the view scrolls to the newest row. After a clear, or with an
// unchanged count, it stays where it is.
void TDebugBattPage::ShowTable()
{
    QTableWidget *grid = ui->BattDbgStringGrid;
    const std::vector<kvt::BatteryLog::Row> &rows = m_poll.log().rows();
    const int oldCount = grid->rowCount();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < kvt::BatteryLog::kColumns; ++c) {
            const QString &text = rows[std::size_t(r)][std::size_t(c)];
            QTableWidgetItem *item = grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(r, c, item);
            }
            if (item->text() != text)
                item->setText(text);
        }
    }
    if (int(rows.size()) > oldCount)
        grid->scrollToBottom();
}

void TDebugBattPage::ActionBattExportExecute()
{
    const QString path = AskCsvPath(tr("Export"));
    // An error is shown only when a path was chosen and the poll could not write it. Cancel does
    // nothing.
    if (!path.isEmpty() && !m_poll.ExportTable(path))
        kvt::Notifier::current().error(tr("Error opening file!"));
}

void TDebugBattPage::ActionBattExportChartExecute()
{
    const QString path = AskCsvPath(tr("Export Chart"));
    if (!path.isEmpty() && !m_poll.ExportChart(path))
        kvt::Notifier::current().error(tr("Error opening file!"));
}
