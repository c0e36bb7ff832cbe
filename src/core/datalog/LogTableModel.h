#pragma once

#include "LogDateFilter.h"
#include "LogTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace kvt {

// The log viewer's table as an item model: the rows of a LogTable that the
// Date filter lets through, cells decoded only when a view asks for them, so
// a full log costs its records and one index per row, not millions of strings.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        // bool: the row's information text spans lcInfo..lcInfoLast.
        InfoSpanRole = Qt::UserRole + 1,
        // int: the row of the LogTable behind a model row.
        TableRowRole,
    };

    explicit LogTableModel(int columnCount, QObject *parent = nullptr);

    // Shows a newly loaded log: every record, in time order, no Date filter.
    void SetLog(std::shared_ptr<const TLogUserAll> log);
    bool HasLog() const { return FHasLog; }
    const LogTable &Table() const { return FTable; }

    // The event filter; both keep the chosen dates.
    void ApplyFilterAll();
    void ApplyFilter(LogTypeMask mask);

    const LogDateFilter &DateFilter() const { return FDateFilter; }
    void SetDateFilter(const LogDateFilter &filter);

    // Row mapping between this model and the table.
    int TableRow(int modelRow) const;
    // -1 when the Date filter hides the table row.
    int ModelRow(int tableRow) const;
    // Table rows first..last that the Date filter lets through, in order.
    std::vector<int> VisibleTableRows(int firstTableRow, int lastTableRow) const;
    // Every row shown, in order (the rows a CSV export writes).
    std::vector<int> VisibleTableRows() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Refresh();

    LogTable FTable;
    bool FHasLog = false;
    QStringList FTitles;
    LogDateFilter FDateFilter;
    // Table rows shown while the Date filter is active.
    std::vector<int> FVisible;
};

} // namespace kvt
