/*
 * Paints the log grid's cells and their grid lines. initStyleOption gives a row a tinted
 * background when the callback reports its table row as marked. On rows whose InfoSpanRole is
 * true, each cell from lcInfo to lcInfoLast draws only its background. It then draws the whole
 * information text laid out over the full span but clipped to its own rectangle, so the pieces
 * line up into one cell. Afterwards every cell draws its bottom line and, outside the span, its
 * right line.
 */
#include "LogGridDelegate.h"

#include "datalog/LogColumns.h"
#include "datalog/LogTableModel.h"

#include <QApplication>
#include <QPainter>
#include <QTableView>

using kvt::LogTableModel;

LogGridDelegate::LogGridDelegate(QTableView *view, std::function<bool(int)> isMarked)
    : QStyledItemDelegate(view), m_view(view), m_isMarked(std::move(isMarked))
{
}

QColor LogGridDelegate::MarkColor()
{
    return QColor(255, 244, 196);
}

void LogGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The callback receives the model's table row, not the view row, so marks stay on the same
    // records when filters hide rows.
    if (m_isMarked && m_isMarked(index.data(LogTableModel::TableRowRole).toInt()))
        option->backgroundBrush = MarkColor();
}

void LogGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int column = index.column();
    const bool inSpan = column >= kvt::lcInfo && column <= kvt::lcInfoLast
                        && index.data(LogTableModel::InfoSpanRole).toBool();
    if (!inSpan) {
        QStyledItemDelegate::paint(painter, option, index);
    } else {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // With the text cleared, the style draws only background, selection and focus for this
        // piece of the span.
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        // The whole merged cell; this cell draws the part of the text inside itself.
        const int left = m_view->columnViewportPosition(kvt::lcInfo);
        const int right = m_view->columnViewportPosition(kvt::lcInfoLast) + m_view->columnWidth(kvt::lcInfoLast);
        const QRect span(left, option.rect.top(), right - left, option.rect.height());
        // Every cell of the span draws the lcInfo column's text, so all pieces show the same
        // string.
        const QString text = index.siblingAtColumn(kvt::lcInfo).data().toString();
        painter->save();
        // For example, three 50-pixel columns give a 150-pixel span with the text centred at 75;
        // the middle cell clips to 50..100 and draws just that slice.
        painter->setClipRect(option.rect);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        const QRect textRect = span.adjusted(3, 0, -3, 0);
        painter->drawText(textRect, Qt::AlignCenter,
                          opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
        painter->restore();
    }

    // Grid lines: right and bottom of every cell, none inside the merged cell.
    painter->save();
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    painter->setPen(QColor::fromRgba(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget))));
    const QRect r = option.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // Only the last column of the span draws its right edge, which leaves no inner vertical lines
    // in the merged cell.
    if (!inSpan || column == kvt::lcInfoLast)
        painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}
