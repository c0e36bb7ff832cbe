#pragma once

#include "HistoryTypes.h"

#include <QAbstractTableModel>
#include <QVector>

namespace kvt::history {

// The History window's event table: the events of one detector, newest first.
class HistoryEventsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colTime, colKind, colSummary, colStatus, colStation, colOperator, colCount };
    enum Role {
        // bool: the cell is to be shown as a warning (a failed operation).
        AlertRole = Qt::UserRole + 1,
    };

    explicit HistoryEventsModel(QObject *parent = nullptr);

    // Replaces the rows, newest first whatever order they come in.
    void setEvents(QVector<HistoryEvent> events);
    void clear();
    const QVector<HistoryEvent> &events() const { return m_events; }
    // nullptr outside the rows.
    const HistoryEvent *eventAt(int row) const;

    // The kind as the table shows it.
    static QString kindText(EventKind kind);
    // A status that reports a failure ("Error", "Failed", ...).
    static bool isFailure(const QString &status);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<HistoryEvent> m_events;
};

} // namespace kvt::history
