#pragma once

#include "datalog/LogColumnLayout.h"
#include "datalog/LogDateFilter.h"
#include "datalog/LogEventGroups.h"
#include "datalog/LogFormat.h"
#include "datalog/LogMarks.h"
#include "datalog/TLogChannelOptions.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QPrinter;
class QTableView;
class QTimer;
class LogDateFilterPopup;
class LogGridHeader;
class TChartForm;

namespace kvt {
class LogCsvExportJob;
class LogTableModel;
}

namespace Ui {
class TLogUserForm;
}

// The log viewer: one datalog file as a table, narrowed by event groups and
// dates, with marks that bound a chart, CSV export and printing.
class TLogUserForm : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kAssignDelayMs = 200;

    explicit TLogUserForm(QWidget *parent = nullptr);
    ~TLogUserForm() override;

    // Loads a datalog file and shows all its records. A file that cannot be
    // opened or is too large is reported; one older than version 2 is
    // ignored silently. In those cases the table keeps what it showed.
    bool OpenLogFile(const QString &path);

    bool HasLog() const;
    std::uint16_t DeviceNumber() const { return Log_DevNum; }
    int LogVersion() const { return Log_Version; }
    int TotalRecords() const { return Log_TotalRecords; }

    kvt::LogTableModel *Model() const { return m_model; }
    QTableView *Grid() const;
    LogGridHeader *GridHeader() const { return m_header; }
    QMenu *GridPopupMenu() const { return m_gridPopup; }
    const kvt::LogMarks &Marks() const { return m_marks; }
    const kvt::LogColumnLayout &ColumnLayout() const { return m_columnLayout; }
    QString StatusText(int panel) const;
    QCheckBox *FilterCheckBox(kvt::TLogEventGroup group) const;
    QCheckBox *ShowCheckBox(kvt::GasChannel channel) const;
    LogDateFilterPopup *DateFilterPopup() const;

    // "Assign": the filter runs from a timer so that the window repaints first.
    void ButtonAssignClick();
    void OpenTimerTimer();
    void ActionApplyFilterExecute();

    void ActionClearSelectionExecute();
    void ActionMarkSelectedExecute();
    void ActionMarkFirstExecute();
    void ActionMarkLastExecute();

    // A chart window of the marked rows, shown in the main window.
    TChartForm *ActionChartExecute();

    // CSV export of the rows shown. ExportCsv starts writing the file in
    // the background (false while an export runs); the export job reports
    // when it is done, and a failure is shown in a message box.
    void ActionExportExecute();
    bool ExportCsv(const QString &path);
    kvt::LogCsvExportJob *ExportJob() const { return m_exportJob; }

    // Print preview of the table; PrintTable paints the pages.
    void ActionPreviewExecute();
    bool PrintTable(QPrinter &printer);
    // The rows printed: the selected ones when several are selected, else
    // every row shown (table rows).
    std::vector<int> PrintRows() const;

    // A "Show" box clicked.
    void CheckBoxShowClick(kvt::GasChannel channel, bool checked);

    // The Date column's drop-down.
    void ShowDateFilter(const QPoint &globalPos);
    void SetDateFilter(const kvt::LogDateFilter &filter);

private:
    void CreateFilterBoxes();
    void FilterByCheckBoxes();
    void FillTable();
    void ShowShowBoxes();
    void ApplyColumnWidths();
    void ShowMarks();
    int CurrentTableRow() const; // from 1; -1 without a current row
    void SetStatus(int panel, const QString &text);
    void ExportFinished(int result, const QString &path);

    std::unique_ptr<Ui::TLogUserForm> ui;
    kvt::LogTableModel *m_model = nullptr;
    kvt::LogCsvExportJob *m_exportJob = nullptr;
    LogGridHeader *m_header = nullptr;
    QMenu *m_gridPopup = nullptr;
    QTimer *m_openTimer = nullptr;
    std::array<QLabel *, 3> m_panels{};
    std::array<QCheckBox *, kvt::kLogEventGroupCount> m_filterBoxes{};
    QPointer<LogDateFilterPopup> m_datePopup;

    std::uint16_t Log_DevNum = 0;
    int Log_Version = 0;
    kvt::TGas_Type Log_Gases{};
    int Log_TotalRecords = 0;
    kvt::LogMarks m_marks;
    kvt::LogColumnLayout m_columnLayout;
    kvt::TLogChannelOptions m_channelOptions;
    bool m_applyingWidths = false;
};
