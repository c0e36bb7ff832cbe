/*
 * Presents detector summaries as a read-only table model and builds the History window's filter
 * from its controls. setDetectors replaces all rows inside a model reset and records the moment
 * against which due dates are judged. data serves display text, sort keys, an overdue alert and
 * alignment for each column, with dates shown in local time. detectorFilterFrom turns day picks
 * into a range that covers whole days.
 */
#include "HistoryDetectorsModel.h"

#include <QTime>

#include <utility>

namespace kvt::history {

namespace {

QString dateTimeText(const QDateTime &dateTime)
{
    // An invalid date-time, such as that of a detector never calibrated, shows as an empty cell.
    return dateTime.isValid() ? dateTime.toLocalTime().toString(QStringLiteral("dd.MM.yy HH:mm")) : QString();
}

QString dateText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toLocalTime().toString(QStringLiteral("dd.MM.yy")) : QString();
}

} // namespace

HistoryDetectorsModel::HistoryDetectorsModel(QObject *parent) : QAbstractTableModel(parent) {}

void HistoryDetectorsModel::setDetectors(QVector<DetectorSummary> detectors, const QDateTime &now)
{
    // The reset tells attached views to drop their old indexes. Pointers returned by detector()
    // before this call no longer refer to the new rows.
    beginResetModel();
    m_detectors = std::move(detectors);
    // now is stored once here rather than read in each data() call, so the alert cells stay the
    // same until the next setDetectors.
    m_now = now;
    endResetModel();
}

const DetectorSummary *HistoryDetectorsModel::detector(int row) const
{
    return row >= 0 && row < m_detectors.size() ? &m_detectors[row] : nullptr;
}

int HistoryDetectorsModel::rowOf(const QString &cpuId) const
{
    // An empty CPU id never matches, even when a listed detector has an empty id. Otherwise this
    // is a linear search over the rows.
    if (cpuId.isEmpty())
        return -1;
    for (int row = 0; row < m_detectors.size(); ++row) {
        if (m_detectors[row].detector.cpuId == cpuId)
            return row;
    }
    return -1;
}

int HistoryDetectorsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_detectors.size());
}

int HistoryDetectorsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colCount;
}

QVariant HistoryDetectorsModel::data(const QModelIndex &index, int role) const
{
    const DetectorSummary *row = index.isValid() ? detector(index.row()) : nullptr;
    if (!row)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case colNumber:
            // A negative number means the number is unknown and shows as an empty cell. SortRole
            // still returns the raw int, so unknown numbers sort before 0.
            return row->detector.deviceNum >= 0 ? QString::number(row->detector.deviceNum) : QString();
        case colCpuId:
            return row->detector.cpuId;
        case colHardware:
            return row->detector.hardwareVersion;
        case colFirmware:
            return row->detector.firmwareVersion;
        case colLastCalibration:
            return dateTimeText(row->lastCalibration);
        case colDueDate:
            return dateText(row->dueDate);
        case colLastDownload:
            return dateTimeText(row->lastDownload);
        default:
            return {};
        }
    // The number and date columns sort on raw values, so 9 comes before 10 and dates sort by time
    // rather than as dd.MM.yy text. Every other column sorts on its display text.
    case SortRole:
        switch (column) {
        case colNumber:
            return row->detector.deviceNum;
        case colLastCalibration:
            return row->lastCalibration;
        case colDueDate:
            return row->dueDate;
        case colLastDownload:
            return row->lastDownload;
        default:
            return data(index, Qt::DisplayRole);
        }
    case AlertRole:
        // A cell is overdue only when both the due date and now are valid and the due date is
        // strictly earlier. For example, a due time equal to now is not an alert.
        return column == colDueDate && row->dueDate.isValid() && m_now.isValid() && row->dueDate < m_now;
    case Qt::TextAlignmentRole:
        return column == colCpuId ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                  : QVariant(int(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant HistoryDetectorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colNumber:
        return tr("Number");
    case colCpuId:
        return tr("CPU id");
    case colHardware:
        return tr("Hardware");
    case colFirmware:
        return tr("Firmware");
    case colLastCalibration:
        return tr("Last calibration");
    case colDueDate:
        return tr("Due date");
    case colLastDownload:
        return tr("Last download");
    default:
        return {};
    }
}

DetectorFilter detectorFilterFrom(const QString &numberText, bool dateRangeOn, QDate since, QDate until)
{
    DetectorFilter filter;
    bool ok = false;
    // Text such as " 42 " gives 42. "-3" parses but is rejected, and empty or non-numeric text
    // leaves deviceNum at its default.
    const int number = numberText.trimmed().toInt(&ok);
    if (ok && number >= 0)
        filter.deviceNum = number;
    if (!dateRangeOn)
        return filter;
    // Reversed picks such as 10.05 to 01.05 are swapped to 01.05 to 10.05. When only one date is
    // valid, the other bound stays unset.
    if (since.isValid() && until.isValid() && until < since)
        std::swap(since, until);
    // Whole days: since from its first moment, until to its last.
    if (since.isValid())
        filter.since = QDateTime(since, QTime(0, 0));
    // 23:59:59.999 makes the until day count up to its last millisecond.
    if (until.isValid())
        filter.until = QDateTime(until, QTime(23, 59, 59, 999));
    return filter;
}

} // namespace kvt::history
