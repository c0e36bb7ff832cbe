/*
 * Marks alert cells by overriding text colour and weight after the normal styling.
 */
#include "HistoryAlertDelegate.h"

HistoryAlertDelegate::HistoryAlertDelegate(int alertRole, QObject *parent)
    : QStyledItemDelegate(parent), m_alertRole(alertRole)
{
}

void HistoryAlertDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Data without the role converts to false, so such cells draw unchanged.
    if (index.data(m_alertRole).toBool()) {
        option->palette.setColor(QPalette::Text, QColor(Qt::red));
        option->font.setBold(true);
    }
}
