#pragma once

#include "HistoryTypes.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QVector>

namespace kvt::history {

// The History window's detector table: one row per detector the history
// knows, as the store lists them for the window's filter.
class HistoryDetectorsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colNumber, colCpuId, colHardware, colFirmware, colLastCalibration, colDueDate, colLastDownload,
                  colCount };
    enum Role {
        // bool: the cell is to be shown as a warning (a due date in the past).
        AlertRole = Qt::UserRole + 1,
        // The cell's value for sorting (number, date-time or text).
        SortRole,
    };

    explicit HistoryDetectorsModel(QObject *parent = nullptr);

    // Replaces the rows; a due date before now is an alert.
    void setDetectors(QVector<DetectorSummary> detectors, const QDateTime &now = QDateTime::currentDateTime());
    const QVector<DetectorSummary> &detectors() const { return m_detectors; }
    // nullptr outside the rows.
    const DetectorSummary *detector(int row) const;
    // The row of the detector with this CPU id, -1 when it is not listed.
    int rowOf(const QString &cpuId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<DetectorSummary> m_detectors;
    QDateTime m_now;
};

// The filter of the History window's controls: a number typed (empty or not a
// number: any) and, when the date range is on, the detectors seen between
// since and until, both days included (reversed days are swapped).
DetectorFilter detectorFilterFrom(const QString &numberText, bool dateRangeOn, QDate since, QDate until);

} // namespace kvt::history
