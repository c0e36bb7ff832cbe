#pragma once

#include "LogColumns.h"
#include "LogEventGroups.h"
#include "LogRecordDecoder.h"
#include "TLogUserAll.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kvt {

// The rows of the log table without any widget: the records that pass the
// event filter, ordered by time, with cells decoded on request. The viewer's
// model, the CSV export and the command line all read the table through this.
class LogTable
{
public:
    // A null log gives an empty table.
    LogTable(std::shared_ptr<const TLogUserAll> log, int columnCount);

    const TLogUserAll &Log() const { return *FLog; }
    std::shared_ptr<const TLogUserAll> SharedLog() const { return FLog; }
    const LogRecordDecoder &Decoder() const { return FDecoder; }

    int ColumnCount() const { return FColumnCount; }
    void SetColumnCount(int columnCount); // 15 or 21; kept within 1..21
    QStringList ColumnTitles() const;

    // Every record (all groups, also types in no group).
    void ApplyFilterAll();
    // Records whose type is in the mask (see LogTypeMaskOfGroups).
    void ApplyFilter(LogTypeMask mask);
    // The mask of the last filter; empty after ApplyFilterAll.
    std::optional<LogTypeMask> FilterMask() const { return FMask; }

    int RowCount() const { return int(FRows.size()); }
    int RecordIndex(int row) const { return FRows[std::size_t(row)]; }
    const std::uint8_t *RowRecord(int row) const { return FLog->Record(RecordIndex(row)); }
    std::uint8_t RowType(int row) const { return RowRecord(row)[datalog::kRecType]; }
    std::uint32_t RowTime(int row) const { return FLog->RecordTime(RecordIndex(row)); }
    // Record indices in row order.
    const std::vector<int> &Rows() const { return FRows; }

    // Cell text; column 0 is the row number counted from 1.
    QString Cell(int row, int column) const;
    void AppendCell(QString &out, int row, int column) const;
    // True when the row's information text spans lcInfo..lcInfoLast.
    bool HasInfoSpan(int row) const { return LogRecordDecoder::HasInfoSpan(RowType(row)); }

private:
    std::shared_ptr<const TLogUserAll> FLog;
    LogRecordDecoder FDecoder;
    int FColumnCount = kLogColumnsFull;
    std::optional<LogTypeMask> FMask;
    std::vector<int> FRows;
};

} // namespace kvt
