/*
 * Presents one detector's history events as a read-only table model, re-sorted newest first on
 * every setEvents. data maps each event to display text, an alert for a failed status, a tooltip
 * on the summary and an alignment. kindText and isFailure are static, so they can be called
 * without a model instance.
 */
#include "HistoryEventsModel.h"

#include <algorithm>
#include <utility>

namespace kvt::history {

HistoryEventsModel::HistoryEventsModel(QObject *parent) : QAbstractTableModel(parent) {}

void HistoryEventsModel::setEvents(QVector<HistoryEvent> events)
{
    beginResetModel();
    m_events = std::move(events);
    // Newest first; events of the same moment in the order they were stored, last first.
    std::stable_sort(m_events.begin(), m_events.end(), [](const HistoryEvent &a, const HistoryEvent &b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.id > b.id;
    });
    endResetModel();
}

void HistoryEventsModel::clear()
{
    // Goes through setEvents so that views get the same model reset.
    setEvents({});
}

const HistoryEvent *HistoryEventsModel::eventAt(int row) const
{
    return row >= 0 && row < m_events.size() ? &m_events[row] : nullptr;
}

QString HistoryEventsModel::kindText(EventKind kind)
{
    switch (kind) {
    case EventKind::DetectorSeen:
        return tr("Detector seen");
    case EventKind::SettingsWrite:
        return tr("Settings written");
    case EventKind::Download:
        return tr("Datalog download");
    case EventKind::Firmware:
        return tr("Firmware update");
    case EventKind::Calibration:
        return tr("Calibration");
    case EventKind::Production:
        return tr("Production upload");
    }
    // Reached only when kind holds a value outside the listed enumerators; the cell is then empty.
    return {};
}

bool HistoryEventsModel::isFailure(const QString &status)
{
    // Matches a prefix on the trimmed text, ignoring case. For example " failed" and "ERROR 3"
    // count as failures, while "No error" does not.
    const QString text = status.trimmed();
    return text.startsWith(QLatin1String("Error"), Qt::CaseInsensitive)
           || text.startsWith(QLatin1String("Fail"), Qt::CaseInsensitive);
}

int HistoryEventsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

int HistoryEventsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colCount;
}

QVariant HistoryEventsModel::data(const QModelIndex &index, int role) const
{
    const HistoryEvent *row = index.isValid() ? eventAt(index.row()) : nullptr;
    if (!row)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case colTime:
            // Event times show seconds, unlike the minute precision of the detector table.
            return row->time.isValid() ? row->time.toLocalTime().toString(QStringLiteral("dd.MM.yy HH:mm:ss"))
                                       : QString();
        case colKind:
            return kindText(row->kind);
        case colSummary:
            return row->summary;
        case colStatus:
            return row->status;
        case colStation:
            return row->station;
        case colOperator:
            return row->operatorName;
        default:
            return {};
        }
    case AlertRole:
        // Only the status cell is flagged, even though the whole row belongs to the failed event.
        return column == colStatus && isFailure(row->status);
    case Qt::ToolTipRole:
        // The summary column alone gets a tooltip, carrying its full text.
        return column == colSummary ? QVariant(row->summary) : QVariant();
    case Qt::TextAlignmentRole:
        return column == colSummary || column == colKind ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                                         : QVariant(int(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant HistoryEventsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colTime:
        return tr("Time");
    case colKind:
        return tr("Event");
    case colSummary:
        return tr("Summary");
    case colStatus:
        return tr("Status");
    case colStation:
        return tr("Station");
    case colOperator:
        return tr("Operator");
    default:
        return {};
    }
}

} // namespace kvt::history
