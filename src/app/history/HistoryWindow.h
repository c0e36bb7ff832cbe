#pragma once

#include "history/HistoryDetectorsModel.h"
#include "history/HistoryEventsModel.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class HistoryWindow;
}
namespace kvt::history {
class HistoryStore;
}
class HistorySettingsDialog;
class QAbstractItemView;
class QModelIndex;
class QSortFilterProxyModel;

// The History window: the detectors the history knows (filtered by number
// and by the days they were seen) and the events of the selected one. It
// reads the database through a connection of its own; a database that cannot
// be opened shows why instead of the tables.
class HistoryWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HistoryWindow(const QString &databaseUrl, QWidget *parent = nullptr);
    ~HistoryWindow() override;

    Ui::HistoryWindow &UI() { return *ui; }
    bool isDatabaseOpen() const;

    // The detector table as shown (sorted by the user) and its rows.
    const QAbstractItemModel &DetectorsView() const;
    const kvt::history::HistoryDetectorsModel &DetectorsModel() const { return m_detectors; }
    const kvt::history::HistoryEventsModel &EventsModel() const { return m_events; }
    // The detector whose events are shown; nullptr when none.
    const kvt::history::DetectorSummary *SelectedDetector() const;
    // The selected event; nullptr when none.
    const kvt::history::HistoryEvent *SelectedEvent() const;
    void SelectDetectorRow(int viewRow);
    void SelectEventRow(int row);

    // Reads the detectors (and the selected one's events) again; opens the
    // database first when it was not available.
    void ActionRefreshExecute();
    // Saves the rows shown in the table used last (the detectors until the
    // events table had the focus) as a CSV file chosen by the user.
    void ActionExportCsvExecute();
    bool ExportCsv(const QAbstractItemModel &model, const QString &path);
    // Writes the certificate of the selected calibration into the reports
    // folder and offers to open it; its path, empty when none was written.
    QString ActionCertificateExecute();
    // Opens the settings dialog; the tables follow its changes when it is accepted.
    HistorySettingsDialog *ActionSettingsExecute();
    // Double-click on an event: a download opens its datalog file in a log
    // viewer, a calibration writes its certificate.
    void OpenEvent(int row);

    // The table the CSV export writes.
    QAbstractItemView *ExportTable() const { return m_exportTable; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool openDatabase();
    void fillDetectors();
    void showEvents();
    void updateActions();
    void showStatus(const QString &text);
    void showReadError(const QString &errorBefore);
    void openDownload(const kvt::history::HistoryEvent &event);

    std::unique_ptr<Ui::HistoryWindow> ui;
    QString m_databaseUrl;
    std::unique_ptr<kvt::history::HistoryStore> m_store;
    kvt::history::HistoryDetectorsModel m_detectors;
    kvt::history::HistoryEventsModel m_events;
    QSortFilterProxyModel *m_detectorsView = nullptr;
    QAbstractItemView *m_exportTable = nullptr;
    // The CPU id of the detector whose events are shown.
    QString m_shownCpuId;
};
