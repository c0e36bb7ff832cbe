/*
 * Shows the detectors a history database knows and the events of the selected one, with CSV
 * export, certificate writing and a settings dialog. The constructor opens the store.
 * fillDetectors reads the detectors into m_detectors, which the table shows through a sorting
 * proxy. A change of the current detector row calls showEvents, which reads that detector's events
 * into m_events. updateActions enables export and certificate from the store state and the
 * selected event. An event filter records which table last had the focus, and the export writes
 * that table.
 */
#include "HistoryWindow.h"

#include "ui_HistoryWindow.h"

#include "HistoryAlertDelegate.h"
#include "HistorySettingsDialog.h"
#include "datalog/LogViewerOpener.h"

#include "datalog/LogCsvExport.h"
#include "history/CertificateSettings.h"
#include "history/HistoryCsvExport.h"
#include "history/HistoryStore.h"
#include "report/CertificatePdf.h"
#include "shell/FileFilter.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QIntValidator>
#include <QSortFilterProxyModel>
#include <QUrl>

using kvt::history::EventKind;
using kvt::history::HistoryDetectorsModel;
using kvt::history::HistoryEventsModel;

namespace {

// Column widths that fit their contents in the program's font.
constexpr int kDetectorColumnWidths[] = {70, 200, 80, 80, 120, 90, 120};
// Each width applies to the column of the same index; any column beyond an array keeps its default
// width.
constexpr int kEventColumnWidths[] = {130, 120, 330, 70, 110, 110};

} // namespace

HistoryWindow::HistoryWindow(const QString &databaseUrl, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::HistoryWindow>()), m_databaseUrl(databaseUrl),
      m_store(std::make_unique<kvt::history::HistoryStore>())
{
    ui->setupUi(this);

    // The proxy sorts by SortRole, so view rows and m_detectors rows can differ in order; a view
    // row must be mapped through mapToSource before it indexes m_detectors.
    m_detectorsView = new QSortFilterProxyModel(this);
    m_detectorsView->setSourceModel(&m_detectors);
    m_detectorsView->setSortRole(HistoryDetectorsModel::SortRole);
    ui->DetectorsTable->setModel(m_detectorsView);
    ui->DetectorsTable->setItemDelegate(new HistoryAlertDelegate(HistoryDetectorsModel::AlertRole, this));
    // Column -1 keeps the model's own order until the user clicks a header.
    ui->DetectorsTable->sortByColumn(-1, Qt::AscendingOrder);
    ui->EventsTable->setModel(&m_events);
    ui->EventsTable->setItemDelegate(new HistoryAlertDelegate(HistoryEventsModel::AlertRole, this));
    for (int c = 0; c < int(std::size(kDetectorColumnWidths)); ++c)
        ui->DetectorsTable->setColumnWidth(c, kDetectorColumnWidths[c]);
    for (int c = 0; c < int(std::size(kEventColumnWidths)); ++c)
        ui->EventsTable->setColumnWidth(c, kEventColumnWidths[c]);
    for (QTableView *table : {ui->DetectorsTable, ui->EventsTable}) {
        // Rows are 6 pixels taller than a line of text; the event filter installed next watches
        // the focus that picks the export table.
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        table->installEventFilter(this);
    }
    // The summary takes the room the other columns leave.
    ui->EventsTable->horizontalHeader()->setStretchLastSection(false);
    ui->EventsTable->horizontalHeader()->setSectionResizeMode(HistoryEventsModel::colSummary, QHeaderView::Stretch);
    ui->Splitter->setStretchFactor(0, 1);
    ui->Splitter->setStretchFactor(1, 1);
    // Until a table receives focus, the export writes the detectors.
    m_exportTable = ui->DetectorsTable;

    // Device numbers accept 0 through 65535; the text is passed to detectorFilterFrom as typed,
    // including when it is empty.
    ui->EditNumber->setValidator(new QIntValidator(0, 65535, this));
    const QDate today = QDate::currentDate();
    // The date range defaults to the past year up to today and is applied only while CheckDates is
    // checked.
    ui->DateSince->setDate(today.addYears(-1));
    ui->DateUntil->setDate(today);

    connect(ui->EditNumber, &QLineEdit::textChanged, this, &HistoryWindow::fillDetectors);
    connect(ui->CheckDates, &QCheckBox::toggled, this, [this](bool on) {
        ui->DateSince->setEnabled(on);
        ui->DateUntil->setEnabled(on);
        fillDetectors();
    });
    for (QDateEdit *edit : {ui->DateSince, ui->DateUntil}) {
        // A date change refills only while the date filter is on, because otherwise it cannot
        // change the result.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (ui->CheckDates->isChecked())
                fillDetectors();
        });
    }
    // Moving the current detector row reloads the events, while moving the current event row only
    // updates the actions.
    connect(ui->DetectorsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HistoryWindow::showEvents);
    connect(ui->EventsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HistoryWindow::updateActions);
    connect(ui->EventsTable, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { OpenEvent(index.row()); });

    connect(ui->ActionRefresh, &QAction::triggered, this, &HistoryWindow::ActionRefreshExecute);
    connect(ui->ActionExportCsv, &QAction::triggered, this, &HistoryWindow::ActionExportCsvExecute);
    connect(ui->ActionCertificate, &QAction::triggered, this, &HistoryWindow::ActionCertificateExecute);
    connect(ui->ActionSettings, &QAction::triggered, this, &HistoryWindow::ActionSettingsExecute);

    // When opening fails, the unavailable page is shown, the tables stay empty and updateActions
    // disables export and certificate.
    if (openDatabase())
        fillDetectors();
    updateActions();
}

HistoryWindow::~HistoryWindow() = default;

bool HistoryWindow::isDatabaseOpen() const
{
    return m_store->isOpen();
}

const QAbstractItemModel &HistoryWindow::DetectorsView() const
{
    return *m_detectorsView;
}

bool HistoryWindow::openDatabase()
{
    // The store is opened once; later calls, such as from Refresh, return at once while it stays
    // open.
    if (m_store->isOpen())
        return true;
    if (m_store->open(m_databaseUrl)) {
        ui->Pages->setCurrentWidget(ui->PageTables);
        return true;
    }
    QString reason = m_store->errorText();
    // With no error text from the store, the reason given is that no database is set.
    if (reason.isEmpty())
        reason = tr("No history database is set.");
    ui->UnavailableText->setText(tr("The history database cannot be opened.") + QStringLiteral("\n\n") + reason);
    ui->Pages->setCurrentWidget(ui->PageUnavailable);
    return false;
}

void HistoryWindow::fillDetectors()
{
    if (!m_store->isOpen())
        return;
    const kvt::history::DetectorFilter filter = kvt::history::detectorFilterFrom(
        ui->EditNumber->text(), ui->CheckDates->isChecked(), ui->DateSince->date(), ui->DateUntil->date());
    // The due interval is read on every fill, so a value saved in the settings dialog takes effect
    // on the refresh that accepting it triggers.
    const int dueInterval = kvt::history::CertificateSettings::load().dueIntervalDays;
    const QString errorBefore = m_store->errorText();
    QVector<kvt::history::DetectorSummary> rows = m_store->detectors(filter, dueInterval);
    // An empty result means either no match or a failed read; showReadError tells them apart by
    // comparing with the error text taken before the read.
    if (rows.isEmpty())
        showReadError(errorBefore);

    // The detector shown keeps its place while it is still listed.
    const QString keep = m_shownCpuId;
    m_detectors.setDetectors(std::move(rows));
    // Example: if the kept detector is in source row 4 and sorting puts it in view row 1, view row
    // 1 is selected; if it is no longer listed, rowOf gives a negative row and view row 0 is
    // selected.
    const int sourceRow = m_detectors.rowOf(keep);
    const int viewRow = sourceRow >= 0 ? m_detectorsView->mapFromSource(m_detectors.index(sourceRow, 0)).row() : 0;
    // An empty list passes -1, which clears the selection; showEvents is then called directly so
    // the events are emptied even when no row was current.
    SelectDetectorRow(m_detectors.detectors().isEmpty() ? -1 : viewRow);
    if (m_detectors.detectors().isEmpty())
        showEvents();
}

const kvt::history::DetectorSummary *HistoryWindow::SelectedDetector() const
{
    const QModelIndex current = ui->DetectorsTable->selectionModel()->currentIndex();
    if (!current.isValid())
        return nullptr;
    // The current index belongs to the proxy, so it is mapped to the source row before the
    // detector is looked up.
    return m_detectors.detector(m_detectorsView->mapToSource(current).row());
}

const kvt::history::HistoryEvent *HistoryWindow::SelectedEvent() const
{
    const QModelIndex current = ui->EventsTable->selectionModel()->currentIndex();
    // The events table shows m_events without a proxy, so its row is the model row.
    return current.isValid() ? m_events.eventAt(current.row()) : nullptr;
}

void HistoryWindow::SelectDetectorRow(int viewRow)
{
    QItemSelectionModel *selection = ui->DetectorsTable->selectionModel();
    if (viewRow < 0 || viewRow >= m_detectorsView->rowCount()) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_detectorsView->index(viewRow, 0);
    // Setting the current index to the one already current emits no signal, so the events are
    // reloaded here directly.
    if (index == selection->currentIndex()) {
        showEvents(); // the same row after a refill: its events may have changed
        return;
    }
    // This emits currentRowChanged, which calls showEvents.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui->DetectorsTable->scrollTo(index);
}

void HistoryWindow::SelectEventRow(int row)
{
    QItemSelectionModel *selection = ui->EventsTable->selectionModel();
    if (row < 0 || row >= m_events.rowCount()) {
        selection->clear();
        return;
    }
    selection->setCurrentIndex(m_events.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void HistoryWindow::showEvents()
{
    const kvt::history::DetectorSummary *detector = SelectedDetector();
    // With no detector or no open store, the kept CPU id is cleared, so the next fill selects the
    // first row.
    if (!detector || !m_store->isOpen()) {
        m_shownCpuId.clear();
        m_events.clear();
        ui->GroupEvents->setTitle(tr("Events"));
        updateActions();
        return;
    }
    // The CPU id is what fillDetectors uses to find this detector again after the list is refilled
    // or resorted.
    m_shownCpuId = detector->detector.cpuId;
    const QString errorBefore = m_store->errorText();
    m_events.setEvents(m_store->events(m_shownCpuId));
    if (m_events.rowCount() == 0)
        showReadError(errorBefore);
    // A negative deviceNum means the number is unknown, and the title then names the CPU id
    // instead.
    const QString number = detector->detector.deviceNum >= 0 ? QString::number(detector->detector.deviceNum)
                                                             : detector->detector.cpuId;
    ui->GroupEvents->setTitle(tr("Events of detector № %1").arg(number));
    updateActions();
}

void HistoryWindow::updateActions()
{
    const bool open = m_store->isOpen();
    const kvt::history::HistoryEvent *event = SelectedEvent();
    ui->ActionExportCsv->setEnabled(open);
    // A certificate is offered only for a calibration event.
    ui->ActionCertificate->setEnabled(open && event && event->kind == EventKind::Calibration);
}

void HistoryWindow::showStatus(const QString &text)
{
    ui->StatusBar->showMessage(text);
}

void HistoryWindow::showReadError(const QString &errorBefore)
{
    // The store keeps its last error; only a new one belongs to this read.
    const QString error = m_store->errorText();
    // Example: with "locked" before and "locked" after the read, nothing is shown; an empty error
    // or an unchanged one means the read simply found no rows.
    if (!error.isEmpty() && error != errorBefore)
        showStatus(tr("The history could not be read: %1").arg(error));
}

void HistoryWindow::ActionRefreshExecute()
{
    if (!openDatabase())
        return;
    // The status line is cleared before the refill so that only messages from this read stay on
    // it.
    showStatus(QString());
    fillDetectors();
    updateActions();
}

void HistoryWindow::ActionExportCsvExecute()
{
    if (!m_store->isOpen())
        return;
    QString suggested = kvt::SoftStatus().RepDir;
    // The name suggested in RepDir is History_<number>.csv for the events of a numbered detector,
    // History_events.csv when no numbered detector is selected, and History_detectors.csv for the
    // detector table.
    if (m_exportTable == ui->EventsTable) {
        const kvt::history::DetectorSummary *detector = SelectedDetector();
        const int number = detector ? detector->detector.deviceNum : -1;
        suggested += number >= 0 ? QStringLiteral("History_%1.csv").arg(number) : QStringLiteral("History_events.csv");
    } else {
        suggested += QStringLiteral("History_detectors.csv");
    }
    const QString chosen = kvt::FilePicker::current().saveFileName(tr("Export CSV"), suggested,
                                                                   kvt::QtFileFilter(tr("CSV-Table|*.csv")));
    if (chosen.isEmpty())
        return;
    // The model written is the one the table shows, so the detector export follows the user's sort
    // order.
    ExportCsv(*m_exportTable->model(), kvt::LogCsvFileName(chosen));
}

bool HistoryWindow::ExportCsv(const QAbstractItemModel &model, const QString &path)
{
    QString error;
    if (!kvt::history::writeHistoryCsv(model, path, &error)) {
        kvt::Notifier::current().error(tr("Error writing file!") + QLatin1Char('\n') + QDir::toNativeSeparators(path)
                                       + QLatin1Char('\n') + error);
        return false;
    }
    showStatus(tr("Rows exported: %1 (%2)").arg(model.rowCount()).arg(QDir::toNativeSeparators(path)));
    return true;
}

QString HistoryWindow::ActionCertificateExecute()
{
    const kvt::history::HistoryEvent *event = SelectedEvent();
    if (!event || event->kind != EventKind::Calibration || !m_store->isOpen())
        return {};
    // The record held by the store is preferred; the calibration carried by the event is the
    // fallback.
    std::optional<kvt::history::CalibrationRecord> record = m_store->calibration(event->id);
    if (!record)
        record = event->calibration;
    if (!record) {
        kvt::Notifier::current().error(tr("The history holds no results of this calibration."));
        return {};
    }
    QString error;
    const QString path = kvt::report::writeCertificateFor(*record, kvt::SoftStatus().RepDir,
                                                          kvt::history::CertificateSettings::load(), &error);
    if (path.isEmpty()) {
        showStatus(tr("The certificate was not written."));
        kvt::Notifier::current().error(tr("The certificate could not be written.") + QLatin1Char('\n') + error);
        return {};
    }
    const QString shown = QDir::toNativeSeparators(path);
    showStatus(tr("Certificate written: %1").arg(shown));
    // The certificate is opened with the desktop's default handler only when the user answers yes.
    if (kvt::Notifier::current().question(tr("The certificate was written to\n%1\n\nOpen it?").arg(shown))
        == kvt::Notifier::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return path;
}

HistorySettingsDialog *HistoryWindow::ActionSettingsExecute()
{
    // The dialog deletes itself on close, and open() returns at once; accepting runs a refresh,
    // which also re-reads the due interval.
    auto *dialog = new HistorySettingsDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &HistoryWindow::ActionRefreshExecute);
    dialog->open();
    return dialog;
}

void HistoryWindow::OpenEvent(int row)
{
    const kvt::history::HistoryEvent *event = m_events.eventAt(row);
    if (!event)
        return;
    // The row is made current first, because ActionCertificateExecute acts on the selected event.
    SelectEventRow(row);
    switch (event->kind) {
    case EventKind::Download:
        openDownload(*event);
        break;
    case EventKind::Calibration:
        ActionCertificateExecute();
        break;
    // A double-click on any other kind of event does nothing.
    default:
        break;
    }
}

void HistoryWindow::openDownload(const kvt::history::HistoryEvent &event)
{
    const QString path = event.details.value(QStringLiteral("path")).toString();
    // The datalog path comes from the event's details; a missing or moved file is reported with
    // the recorded path.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        kvt::Notifier::current().error(tr("The datalog file of this download is not there any more:")
                                       + QLatin1Char('\n') + QDir::toNativeSeparators(path));
        return;
    }
    OpenLogViewer(this, path);
}

bool HistoryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Only focus entering one of the two tables changes the export target, and focus elsewhere
        // keeps the last one.
        if (watched == ui->DetectorsTable || watched == ui->EventsTable)
            m_exportTable = static_cast<QAbstractItemView *>(watched);
    }
    return QMainWindow::eventFilter(watched, event);
}
