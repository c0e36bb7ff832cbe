#pragma once

#include "BatteryRecord.h"
#include "SensorChartData.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <vector>

namespace kvt {

// The six series of the battery chart, in chart order.
enum BatterySeries { bsRealCap, bsCap, bsAverCurr, bsCurr, bsVolt, bsWorkTime, kBatterySeriesCount };

// What the "Debug batt" page keeps of the battery records: one chart point
// per series and reply, and a table with one row per change of flags or
// charge state (or per "Add"). Widget-free, so that the page, kvt and the
// tests share it.
class BatteryLog {
public:
    static constexpr int kColumns = 10;
    using Row = std::array<QString, kColumns>;

    BatteryLog();

    // "Time", "Sec", "Ch state", "Flags", "Real cap", "Cap", "Aver curr", "Curr", "Volt", "WTime".
    static Row HeaderRow();
    // "Real cap", "Cap", "Aver curr", "Curr", "Volt", "WorkTime".
    static QStringList ChartTitles();
    // The cells of a data row for a record received at `now` as reply number `sec`.
    static Row MakeRow(const BatteryRecord &record, int sec, const QDateTime &now);
    // A table cell as the export writes it: empty as "", quoted where it holds a "," or a '"'.
    static QString CsvCell(const QString &cell);
    // A row as the export writes it: its ten cells separated by ",".
    static QString CsvLine(const Row &row);

    // A reply: a point on every series, then the table step, then the
    // counter. True when a table row was written.
    bool AddRecord(const BatteryRecord &record, const QDateTime &now = QDateTime::currentDateTime());
    // "Add": the next reply writes a row even if nothing changed.
    void RequestAdd() { m_addRequested = true; }
    // "Clear": no points, the header and one empty row, last flags and state
    // -1 so that the next reply writes a row, counter 0, no "Add" pending.
    void Clear();

    // Data rows below the header; there is always at least one.
    const std::vector<Row> &rows() const { return m_rows; }
    const SensorChartData &chart() const { return m_chart; }

    int secTime() const { return m_secTime; }     // BattDbg_SecTime
    int oldStatus() const { return m_oldStatus; } // BattDbg_OldStatus
    int oldState() const { return m_oldState; }   // BattDbg_OldState
    bool addRequested() const { return m_addRequested; }

    // The table as "Export" writes it: the header and every data row, cells
    // separated by ",".
    QStringList TableCsvLines() const;
    // The chart as "Export Chart" writes it: the titles each followed by
    // ";", then one line per point index.
    QStringList ChartCsvLines(QChar decimalPoint) const;

private:
    static bool rowEmpty(const Row &row);

    SensorChartData m_chart;
    std::vector<Row> m_rows;
    int m_secTime = 0;
    int m_oldStatus = 0;
    int m_oldState = 0;
    bool m_addRequested = false;
};

} // namespace kvt
