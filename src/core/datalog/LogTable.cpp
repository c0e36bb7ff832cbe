/*
 * Holds the rows of a log table as record indices into a shared log, filtered by a type mask and
 * sorted by record time. Cell text is produced on request from the decoder. Row 0's column gets
 * the row number instead.
 */
#include "LogTable.h"

#include "LogFilter.h"
#include "LogTextFormat.h"

namespace kvt {

// FLog is declared before FDecoder and is therefore initialised first. A null log is swapped for
// an empty one, so FLog is never null and the decoder always has gases to read.
LogTable::LogTable(std::shared_ptr<const TLogUserAll> log, int columnCount)
    : FLog(log ? std::move(log) : std::make_shared<const TLogUserAll>())
    , FDecoder(FLog->Gases())
{
    SetColumnCount(columnCount);
    ApplyFilterAll();
}

void LogTable::SetColumnCount(int columnCount)
{
    // Any requested count is forced into 1..kLogColumnsFull, so 0 becomes 1.
    FColumnCount = qBound(1, columnCount, kLogColumnsFull);
}

QStringList LogTable::ColumnTitles() const
{
    return LogColumnTitles(FLog->LogVersion(), FLog->Gases(), FColumnCount);
}

void LogTable::ApplyFilterAll()
{
    FMask.reset();
    FRows = AllLogRecords(*FLog);
    SortLogRecordsByTime(*FLog, FRows);
}

void LogTable::ApplyFilter(LogTypeMask mask)
{
    FMask = mask;
    FRows = FilterLogRecords(*FLog, mask);
    SortLogRecordsByTime(*FLog, FRows);
}

QString LogTable::Cell(int row, int column) const
{
    QString text;
    AppendCell(text, row, column);
    return text;
}

void LogTable::AppendCell(QString &out, int row, int column) const
{
    // Rows count from 1 in the text, so row 0 shows "1".
    if (column == lcNumber)
        datalog::AppendUInt(out, std::uint64_t(row) + 1);
    else
        FDecoder.AppendCell(out, RowRecord(row), column);
}

} // namespace kvt
