/*
 * Adapts a LogTable to Qt's item model and adds an optional date filter on top of its type filter.
 * When the date filter is active, FVisible lists the table rows it keeps, and model rows index
 * that list. Otherwise model rows and table rows are the same. Each change to the log, type filter
 * or date filter is wrapped in a model reset and rebuilds FVisible through Refresh. Views
 * therefore never see a row count that mismatches FVisible.
 */
#include "LogTableModel.h"

#include <algorithm>
#include <numeric>

namespace kvt {

// The table starts with a null log, which LogTable turns into an empty one. The model therefore
// has zero rows until SetLog is called.
LogTableModel::LogTableModel(int columnCount, QObject *parent)
    : QAbstractTableModel(parent)
    , FTable(nullptr, columnCount)
{
    // Before a log is loaded the titles are the fixed ones.
    FTitles = LogColumnTitles(0, TGas_Type{}, FTable.ColumnCount());
}

void LogTableModel::SetLog(std::shared_ptr<const TLogUserAll> log)
{
    beginResetModel();
    // Tested before the move, because log is empty afterwards.
    FHasLog = log != nullptr;
    FTable = LogTable(std::move(log), FTable.ColumnCount());
    FTitles = FHasLog ? FTable.ColumnTitles() : LogColumnTitles(0, TGas_Type{}, FTable.ColumnCount());
    // A new log invalidates the stored visible rows, so the date filter is dropped along with
    // them.
    FDateFilter.Clear();
    FVisible.clear();
    endResetModel();
}

void LogTableModel::ApplyFilterAll()
{
    beginResetModel();
    FTable.ApplyFilterAll();
    // The type filter changes which table rows exist and in what order. FVisible must therefore be
    // rebuilt before the reset ends.
    Refresh();
    endResetModel();
}

void LogTableModel::ApplyFilter(LogTypeMask mask)
{
    beginResetModel();
    FTable.ApplyFilter(mask);
    Refresh();
    endResetModel();
}

void LogTableModel::SetDateFilter(const LogDateFilter &filter)
{
    beginResetModel();
    FDateFilter = filter;
    Refresh();
    endResetModel();
}

void LogTableModel::Refresh()
{
    FVisible.clear();
    if (FDateFilter.Active())
        FVisible = FDateFilter.VisibleRows(FTable);
}

int LogTableModel::TableRow(int modelRow) const
{
    // The caller must pass a model row below rowCount(). With the filter active, this indexes
    // FVisible without a check.
    return FDateFilter.Active() ? FVisible[std::size_t(modelRow)] : modelRow;
}

int LogTableModel::ModelRow(int tableRow) const
{
    if (tableRow < 0 || tableRow >= FTable.RowCount())
        return -1;
    if (!FDateFilter.Active())
        return tableRow;
    // The binary search depends on FVisible being in ascending order. A table row hidden by the
    // date filter gives -1.
    const auto at = std::lower_bound(FVisible.begin(), FVisible.end(), tableRow);
    return at != FVisible.end() && *at == tableRow ? int(at - FVisible.begin()) : -1;
}

// The bounds are first clamped to the table. For example, (-5, 1000) on 10 rows gives 0..9.
// Without a date filter, every row in the range is listed. With one, only the visible rows in it
// are.
std::vector<int> LogTableModel::VisibleTableRows(int firstTableRow, int lastTableRow) const
{
    firstTableRow = std::max(firstTableRow, 0);
    lastTableRow = std::min(lastTableRow, FTable.RowCount() - 1);
    std::vector<int> rows;
    if (lastTableRow < firstTableRow)
        return rows;
    if (!FDateFilter.Active()) {
        rows.resize(std::size_t(lastTableRow - firstTableRow + 1));
        std::iota(rows.begin(), rows.end(), firstTableRow);
        return rows;
    }
    const auto from = std::lower_bound(FVisible.begin(), FVisible.end(), firstTableRow);
    const auto to = std::upper_bound(from, FVisible.end(), lastTableRow);
    rows.assign(from, to);
    return rows;
}

std::vector<int> LogTableModel::VisibleTableRows() const
{
    return VisibleTableRows(0, FTable.RowCount() - 1);
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return FDateFilter.Active() ? int(FVisible.size()) : FTable.RowCount();
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FTable.ColumnCount();
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    // Guards against indexes left over from before a reset.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = TableRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return FTable.Cell(row, index.column());
    case Qt::TextAlignmentRole:
        // Event names are left-aligned, and every other column is centred.
        return index.column() == lcEvent ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case InfoSpanRole:
        return FTable.HasInfoSpan(row);
    case TableRowRole:
        return row;
    default:
        return {};
    }
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < FTitles.size()) {
        if (role == Qt::DisplayRole)
            return FTitles[section];
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kvt
