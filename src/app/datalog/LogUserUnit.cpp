/*
 * The log viewer window. It loads a datalog file into LogTableModel and shows it in a grid using
 * LogGridHeader and LogGridDelegate. Event-group check boxes filter after a short single-shot
 * delay, and the Date header opens a date filter popup. Marks count table rows from 1 while model
 * and view rows count from 0, so values are shifted by one wherever the two meet. Column widths
 * live in m_columnLayout and are pushed to the header by ApplyColumnWidths. CSV export runs as a
 * LogCsvExportJob, and printing goes through LogTablePrinter.
 */
#include "LogUserUnit.h"

#include "ui_LogUserUnit.h"

#include "ChartUnit.h"
#include "LogDateFilterPopup.h"
#include "LogGridDelegate.h"
#include "LogGridHeader.h"
#include "LogTablePrinter.h"
#include "LogViewerOpener.h"

#include "datalog/DatalogLoader.h"
#include "datalog/LogChartData.h"
#include "datalog/LogCsvExport.h"
#include "datalog/LogCsvExportJob.h"
#include "datalog/LogTableModel.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using kvt::GasChannel;
using kvt::TLogEventGroup;

namespace {

// The filter boxes from top to bottom.
constexpr TLogEventGroup kFilterBoxOrder[kvt::kLogEventGroupCount] = {
    kvt::egMeasurement,      kvt::egBatteryEmpty,    kvt::egFlashlight,     kvt::egSetTime,
    kvt::egCharge,           kvt::egPowerOnOff,      kvt::egUnlock,         kvt::egInvalidPassword,
    kvt::egChangingPassword, kvt::egSettingMenu,     kvt::egConnectingPC,   kvt::egChangingAlarms,
    kvt::egCalibration,      kvt::egChangeFromPC,    kvt::egChangingRange,  kvt::egPump,
    kvt::egLogErased,
};

// Widths of the three status-bar panels; panel 0 shows the current operation and panel 1 the
// marks.
constexpr int kStatusPanelWidths[3] = {100, 200, 50};
// Printouts this long show their progress and can be stopped.
constexpr int kPrintProgressPages = 20;

// The user level gets the shorter column set; every other level gets the full one.
int ColumnCountForLevel(kvt::TSoftLevel level)
{
    return level == kvt::slUser ? kvt::kLogColumnsUser : kvt::kLogColumnsFull;
}

} // namespace

TLogUserForm::TLogUserForm(QWidget *parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TLogUserForm>()),
      m_columnLayout(ColumnCountForLevel(kvt::SoftStatus().Level))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);

    m_model = new kvt::LogTableModel(m_columnLayout.ColumnCount(), this);
    // The header's filter button sits on the Date column.
    m_header = new LogGridHeader(kvt::lcDate, ui->Grid);
    ui->Grid->setHorizontalHeader(m_header);
    ui->Grid->setModel(m_model);
    // The delegate passes table rows from 0; marks count from 1.
    ui->Grid->setItemDelegate(new LogGridDelegate(ui->Grid, [this](int tableRow) {
        return m_marks.Contains(tableRow + 1);
    }));
    ui->Grid->verticalHeader()->hide();
    // Fixed row heights keep a view of 200 000 rows cheap.
    ui->Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels.
    ui->Grid->verticalHeader()->setDefaultSectionSize(ui->Grid->fontMetrics().height() + 6);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setDefaultSectionSize(kvt::LogColumnLayout::kDefaultWidth);
    // A minimum of 0 lets a column be hidden by giving it width 0.
    m_header->setMinimumSectionSize(0);
    m_header->setFixedHeight(kvt::LogColumnLayout::kTitleRowHeight);
    m_header->setHighlightSections(false);
    // Widths dragged by the user are stored in the layout, but not the resizes that
    // ApplyColumnWidths makes itself.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_applyingWidths)
            m_columnLayout.SetWidth(column, width);
    });
    connect(m_header, &LogGridHeader::filterRequested, this, &TLogUserForm::ShowDateFilter);

    // Three status panels; SetStatus and StatusText index them 0 to 2.
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(this);
        panel->setFixedWidth(kStatusPanelWidths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i == 0)
            panel->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(panel);
        m_panels[std::size_t(i)] = panel;
    }

    CreateFilterBoxes();
    // Single-shot timer that runs the filtering after a click on Assign.
    m_openTimer = new QTimer(this);
    m_openTimer->setSingleShot(true);
    connect(m_openTimer, &QTimer::timeout, this, &TLogUserForm::OpenTimerTimer);
    connect(ui->ButtonAssign, &QPushButton::clicked, this, &TLogUserForm::ButtonAssignClick);

    const struct {
        QCheckBox *box;
        GasChannel channel;
    } showBoxes[] = {{ui->CheckBoxShowH2S, GasChannel::H2S},
                     {ui->CheckBoxShowO2, GasChannel::O2},
                     {ui->CheckBoxShowCO, GasChannel::CO},
                     {ui->CheckBoxShowCO2, GasChannel::CO2},
                     {ui->CheckBoxShowCH4, GasChannel::CH4}};
    for (const auto &s : showBoxes) {
        // Copied so each lambda captures its own channel by value.
        const GasChannel channel = s.channel;
        connect(s.box, &QCheckBox::clicked, this, [this, channel](bool checked) { CheckBoxShowClick(channel, checked); });
    }

    connect(ui->ActionExport, &QAction::triggered, this, &TLogUserForm::ActionExportExecute);
    m_exportJob = new kvt::LogCsvExportJob(this);
    connect(m_exportJob, &kvt::LogCsvExportJob::Finished, this,
            [this](kvt::LogCsvExportJob::TResult result, const QString &path) { ExportFinished(result, path); });
    connect(ui->ActionPreview, &QAction::triggered, this, &TLogUserForm::ActionPreviewExecute);
    connect(ui->ActionApplyFilter, &QAction::triggered, this, &TLogUserForm::ActionApplyFilterExecute);
    connect(ui->ActionClearSelection, &QAction::triggered, this, &TLogUserForm::ActionClearSelectionExecute);
    connect(ui->ActionMarkSelected, &QAction::triggered, this, &TLogUserForm::ActionMarkSelectedExecute);
    connect(ui->ActionMarkFirst, &QAction::triggered, this, &TLogUserForm::ActionMarkFirstExecute);
    connect(ui->ActionMarkLast, &QAction::triggered, this, &TLogUserForm::ActionMarkLastExecute);
    connect(ui->ActionChart, &QAction::triggered, this, &TLogUserForm::ActionChartExecute);

    m_gridPopup = new QMenu(this);
    m_gridPopup->setObjectName(QStringLiteral("GridPopup"));
    m_gridPopup->addAction(ui->PopupSelected);
    m_gridPopup->addAction(ui->PopupFirst);
    m_gridPopup->addAction(ui->PopupLast);
    m_gridPopup->addSeparator();
    m_gridPopup->addAction(ui->PopupClear);
    connect(ui->PopupSelected, &QAction::triggered, this, &TLogUserForm::ActionMarkSelectedExecute);
    connect(ui->PopupFirst, &QAction::triggered, this, &TLogUserForm::ActionMarkFirstExecute);
    connect(ui->PopupLast, &QAction::triggered, this, &TLogUserForm::ActionMarkLastExecute);
    connect(ui->PopupClear, &QAction::triggered, this, &TLogUserForm::ActionClearSelectionExecute);
    connect(ui->Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_gridPopup->popup(ui->Grid->viewport()->mapToGlobal(pos)); });

    // The gas show boxes are visible only at root level.
    ShowShowBoxes();
    // The filter panel scrolls when the window is too low for it.
    ui->PanelLeftScroll->setFixedWidth(ui->PanelLeft->sizeHint().width()
                                       + ui->PanelLeftScroll->verticalScrollBar()->sizeHint().width());
    // The most frequent event text fits its column whatever the font.
    const int eventWidth = ui->Grid->fontMetrics().horizontalAdvance(kvt::LogEventGroupCaption(kvt::egMeasurement)) + 14;
    // Never narrower than the default column width.
    m_columnLayout.SetWidth(kvt::lcEvent, std::max(int(kvt::LogColumnLayout::kDefaultWidth), eventWidth));
    ApplyColumnWidths();
    FillTable();
    // Clears the marks, sets status panel 1 and the Chart action's state from the empty marks.
    ActionClearSelectionExecute();
}

void TLogUserForm::ShowShowBoxes()
{
    const bool root = kvt::SoftStatus().Level == kvt::slRoot;
    for (GasChannel channel : kvt::kGasChannels)
        ShowCheckBox(channel)->setVisible(root);
}

TLogUserForm::~TLogUserForm() = default;

void TLogUserForm::CreateFilterBoxes()
{
    // Assumes the group box has a vertical layout; the boxes are inserted in kFilterBoxOrder at
    // the top, ahead of the widgets the form already holds.
    auto *layout = static_cast<QVBoxLayout *>(ui->GroupBoxFilter->layout());
    int at = 0;
    for (TLogEventGroup group : kFilterBoxOrder) {
        auto *box = new QCheckBox(kvt::LogEventGroupCaption(group), ui->GroupBoxFilter);
        box->setObjectName(QStringLiteral("CheckBox_") + kvt::LogEventGroupKey(group));
        if (group == kvt::egChangeFromPC)
            box->setToolTip(tr("Change gas settings from PC"));
        layout->insertWidget(at++, box);
        m_filterBoxes[std::size_t(group)] = box;
    }
}

QTableView *TLogUserForm::Grid() const
{
    return ui->Grid;
}

bool TLogUserForm::HasLog() const
{
    return m_model->HasLog();
}

QString TLogUserForm::StatusText(int panel) const
{
    // Out-of-range panels give an empty string; SetStatus does no such check.
    return panel >= 0 && panel < 3 ? m_panels[std::size_t(panel)]->text() : QString();
}

void TLogUserForm::SetStatus(int panel, const QString &text)
{
    m_panels[std::size_t(panel)]->setText(text);
}

QCheckBox *TLogUserForm::FilterCheckBox(TLogEventGroup group) const
{
    // An out-of-range group gives nullptr.
    return group >= 0 && group < kvt::kLogEventGroupCount ? m_filterBoxes[std::size_t(group)] : nullptr;
}

QCheckBox *TLogUserForm::ShowCheckBox(GasChannel channel) const
{
    switch (channel) {
    case GasChannel::CH4: return ui->CheckBoxShowCH4;
    case GasChannel::CO2: return ui->CheckBoxShowCO2;
    case GasChannel::CO: return ui->CheckBoxShowCO;
    case GasChannel::O2: return ui->CheckBoxShowO2;
    case GasChannel::H2S: return ui->CheckBoxShowH2S;
    }
    // Reached only for a value outside the five channels.
    return nullptr;
}

LogDateFilterPopup *TLogUserForm::DateFilterPopup() const
{
    return m_datePopup;
}

bool TLogUserForm::OpenLogFile(const QString &path)
{
    SetStatus(0, tr("Opening..."));
    // Both repaints make "Opening..." appear before the blocking load starts.
    statusBar()->repaint();
    repaint();

    const kvt::LogLoadResult result = kvt::LoadDatalogFile(path);
    switch (result.Status) {
    case kvt::lsOk:
        break;
    // An old log version returns false with no message and leaves "Opening..." in the status bar.
    case kvt::lsOldVersion:
        return false;
    case kvt::lsOpenError:
    case kvt::lsTooLarge:
        SetStatus(0, tr("Error"));
        kvt::Notifier::current().error(result.ErrorText());
        return false;
    }

    // Log is used only after lsOk.
    const kvt::TLogUserAll &log = *result.Log;
    Log_DevNum = log.DeviceNumber();
    Log_Version = log.LogVersion();
    Log_Gases = log.Gases();
    Log_TotalRecords = log.Count();
    setWindowTitle(tr("Datalog. Device №: ") + QString::number(Log_DevNum));

    m_model->SetLog(result.Log);
    // A newly loaded log starts with the header's filter button not highlighted.
    m_header->setFilterActive(false);
    FillTable();
    return true;
}

void TLogUserForm::ButtonAssignClick()
{
    // Disabled until OpenTimerTimer runs, so further clicks cannot start another filtering
    // meanwhile.
    ui->ButtonAssign->setEnabled(false);
    m_openTimer->start(kAssignDelayMs);
}

void TLogUserForm::OpenTimerTimer()
{
    m_openTimer->stop();
    bool anyChecked = false;
    // With any group box checked the checked groups filter; with none, all records are shown
    // again.
    for (QCheckBox *box : m_filterBoxes)
        anyChecked = anyChecked || box->isChecked();
    if (anyChecked) {
        FilterByCheckBoxes();
    } else if (Log_TotalRecords > 0) {
        SetStatus(0, tr("Filtering..."));
        m_model->ApplyFilterAll();
        SetStatus(0, QString());
    }
    FillTable();
    ui->ButtonAssign->setEnabled(true);
}

void TLogUserForm::FilterByCheckBoxes()
{
    if (Log_TotalRecords == 0)
        return;
    SetStatus(0, tr("Filtering..."));
    statusBar()->repaint();
    // Bit g is set for each checked group g; for example checks on groups 0 and 3 give 9.
    std::uint32_t groups = 0;
    for (int g = 0; g < kvt::kLogEventGroupCount; ++g) {
        if (m_filterBoxes[std::size_t(g)]->isChecked())
            groups |= 1u << g;
    }
    m_model->ApplyFilter(kvt::LogTypeMaskOfGroups(groups));
    SetStatus(0, QString());
}

void TLogUserForm::ActionApplyFilterExecute()
{
    if (Log_TotalRecords > 0)
        m_model->ApplyFilterAll();
    FillTable();
}

void TLogUserForm::FillTable()
{
    // An empty table only clears the status; widths and marks are left as they were.
    if (m_model->Table().RowCount() == 0) {
        SetStatus(0, QString());
        return;
    }
    SetStatus(0, tr("Display..."));
    ShowShowBoxes();
    // Channel options reach the layout before the widths are pushed to the header.
    m_columnLayout.ApplyChannelOptions(m_channelOptions);
    ApplyColumnWidths();
    ShowMarks();
    SetStatus(0, QString());
}

void TLogUserForm::ApplyColumnWidths()
{
    // Keeps the sectionResized handler from writing these widths back into the layout.
    m_applyingWidths = true;
    for (int c = 0; c < m_columnLayout.ColumnCount(); ++c)
        m_header->resizeSection(c, m_columnLayout.Width(c));
    m_applyingWidths = false;
}

void TLogUserForm::CheckBoxShowClick(GasChannel channel, bool checked)
{
    // Keeps the box in step when the call does not come from a click.
    if (QCheckBox *box = ShowCheckBox(channel); box->isChecked() != checked)
        box->setChecked(checked);
    if (checked)
        m_columnLayout.ShowChannel(channel);
    else
        m_columnLayout.HideChannel(channel);
    ApplyColumnWidths();
}

int TLogUserForm::CurrentTableRow() const
{
    const QModelIndex current = ui->Grid->currentIndex();
    if (!current.isValid())
        return -1;
    // Model row to table row (from 0), plus 1 for mark numbering; -1 when there is no current
    // cell.
    return m_model->TableRow(current.row()) + 1;
}

void TLogUserForm::ActionMarkFirstExecute()
{
    const int row = CurrentTableRow();
    if (row < 0)
        return;
    m_marks.MarkFirst(row);
    ShowMarks();
}

void TLogUserForm::ActionMarkLastExecute()
{
    const int row = CurrentTableRow();
    if (row < 0)
        return;
    m_marks.MarkLast(row);
    ShowMarks();
}

void TLogUserForm::ActionMarkSelectedExecute()
{
    // Takes the lowest top and highest bottom over all selection ranges; for example ranges 5..7
    // and 2..3 give 2..7, so rows in between count too.
    int top = -1, bottom = -1;
    for (const QItemSelectionRange &range : ui->Grid->selectionModel()->selection()) {
        top = top < 0 ? range.top() : std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    // With no selection, the current row alone is marked.
    if (top < 0) {
        const int row = CurrentTableRow();
        if (row < 0)
            return;
        m_marks.MarkSelected(row, row);
    } else {
        m_marks.MarkSelected(m_model->TableRow(top) + 1, m_model->TableRow(bottom) + 1);
    }
    ShowMarks();
}

void TLogUserForm::ActionClearSelectionExecute()
{
    m_marks.Clear();
    ui->Grid->clearSelection();
    ShowMarks();
}

void TLogUserForm::ShowMarks()
{
    SetStatus(1, m_marks.StatusText());
    ui->ActionChart->setEnabled(m_marks.ChartEnabled());
    // Repaints the grid so the delegate redraws the mark background.
    ui->Grid->viewport()->update();
}

TChartForm *TLogUserForm::ActionChartExecute()
{
    if (!m_marks.ChartEnabled())
        return nullptr;
    // Marks are turned back into table rows from 0; only rows visible under the filters between
    // them are charted.
    const std::vector<int> rows = m_model->VisibleTableRows(m_marks.First() - 1, m_marks.Last() - 1);
    auto *chart = new TChartForm(kvt::BuildLogChartData(m_model->Table(), rows, m_channelOptions));
    // The chart is created without a parent and handed to ShowDatalogWindow.
    ShowDatalogWindow(this, chart);
    return chart;
}

void TLogUserForm::ActionExportExecute()
{
    const QString chosen = kvt::FilePicker::current().saveFileName(tr("Export"), kvt::SoftStatus().LogDir,
                                                                   tr("CSV-Table (*.csv)"));
    if (chosen.isEmpty())
        return;
    ExportCsv(kvt::LogCsvFileName(chosen));
}

bool TLogUserForm::ExportCsv(const QString &path)
{
    // Left empty unless a date filter is on; then only the visible table rows are passed to the
    // job.
    std::optional<std::vector<int>> rows;
    if (m_model->DateFilter().Active())
        rows = m_model->VisibleTableRows();
    // When the job does not start, the action stays enabled and the status is unchanged.
    if (!m_exportJob->Start(m_model->Table(), std::move(rows), path))
        return false;
    // Re-enabled by ExportFinished.
    ui->ActionExport->setEnabled(false);
    SetStatus(0, tr("Export..."));
    return true;
}

void TLogUserForm::ExportFinished(int result, const QString &path)
{
    ui->ActionExport->setEnabled(true);
    SetStatus(0, QString());
    switch (result) {
    case kvt::LogCsvExportJob::erWritten:
        break;
    case kvt::LogCsvExportJob::erOpenError:
        kvt::Notifier::current().error(tr("Error opening file!") + QLatin1Char('\n') + path);
        break;
    // Every result other than erWritten and erOpenError is reported as a write error.
    default:
        kvt::Notifier::current().error(tr("Error writing file!") + QLatin1Char('\n') + path);
        break;
    }
}

std::vector<int> TLogUserForm::PrintRows() const
{
    std::vector<int> rows;
    const QItemSelection selection = ui->Grid->selectionModel()->selection();
    // Sum of the range heights; one selected row or none prints all visible rows.
    qsizetype selected = 0;
    for (const QItemSelectionRange &range : selection)
        selected += range.height();
    if (selected > 1) {
        // Flags view rows, so overlapping ranges count once and rows print in view order.
        std::vector<char> chosen(std::size_t(m_model->rowCount()), 0);
        for (const QItemSelectionRange &range : selection) {
            for (int r = range.top(); r <= range.bottom(); ++r)
                chosen[std::size_t(r)] = 1;
        }
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (chosen[std::size_t(r)])
                rows.push_back(m_model->TableRow(r));
        }
        return rows;
    }
    return m_model->VisibleTableRows();
}

bool TLogUserForm::PrintTable(QPrinter &printer)
{
    if (!printer.isValid())
        return false;
    printer.setDocName(tr("Ardivon log"));
    const LogTablePrinter tablePrinter(m_model->Table(), PrintRows(), m_columnLayout.Widths(),
                                       tr("Ardivon № ") + QString::number(Log_DevNum));
    // Pages are counted before printing to decide whether a progress dialog is needed.
    const int pages = tablePrinter.Pagination(printer).PageCount;
    std::unique_ptr<QProgressDialog> progress;
    if (pages > kPrintProgressPages) {
        progress = std::make_unique<QProgressDialog>(tr("Printing..."), tr("&Cancel"), 0, pages, this);
        progress->setWindowModality(Qt::WindowModal);
        // The dialog appears only when printing lasts longer than 500 ms.
        progress->setMinimumDuration(500);
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = tablePrinter.Print(printer, [&progress](int page, int) {
        // Without a dialog, printing always continues.
        if (!progress)
            return true;
        progress->setValue(page);
        return !progress->wasCanceled();
    });
    QGuiApplication::restoreOverrideCursor();
    return printed;
}

void TLogUserForm::ActionPreviewExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tr("Ardivon log"));
    QPrintPreviewDialog preview(&printer, this);
    // Each paint request from the preview builds a new LogTablePrinter and paints every page
    // again.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { PrintTable(*p); });
    preview.exec();
}

void TLogUserForm::ShowDateFilter(const QPoint &globalPos)
{
    if (!HasLog())
        return;
    // Only one date popup is open at a time.
    if (m_datePopup)
        m_datePopup->close();
    auto *popup = new LogDateFilterPopup(kvt::LogDateFilter::DaysOf(m_model->Table()), m_model->DateFilter(), this);
    connect(popup, &LogDateFilterPopup::filterChanged, this, &TLogUserForm::SetDateFilter);
    m_datePopup = popup;
    popup->move(globalPos);
    popup->show();
}

void TLogUserForm::SetDateFilter(const kvt::LogDateFilter &filter)
{
    m_model->SetDateFilter(filter);
    // The header's button stays highlighted while the date filter is active.
    m_header->setFilterActive(filter.Active());
    // Refreshes the marks status, the Chart action and the grid after the visible rows change.
    ShowMarks();
}
