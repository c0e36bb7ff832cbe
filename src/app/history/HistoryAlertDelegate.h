#pragma once

#include <QStyledItemDelegate>

// Draws in red the text of the cells whose model says so through alertRole
// (an overdue calibration, a failed operation).
class HistoryAlertDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HistoryAlertDelegate(int alertRole, QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_alertRole;
};
