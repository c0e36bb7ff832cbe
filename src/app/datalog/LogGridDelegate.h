#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QTableView;

// Paints the log grid's cells: the information text of an event row as one
// cell across the Temp..O2 columns (each of those cells draws its part, so no
// per-row span is needed), the grid lines without the inner lines of that
// cell, and the marked rows on a tinted background.
class LogGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // isMarked gets a table row (from 0).
    LogGridDelegate(QTableView *view, std::function<bool(int tableRow)> isMarked);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QColor MarkColor();

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QTableView *m_view;
    std::function<bool(int)> m_isMarked;
};
