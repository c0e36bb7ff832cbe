#pragma once

#include "datalog/LogDateFilter.h"

#include <QFrame>

#include <vector>

class QListWidget;
class QListWidgetItem;

// The Date column's drop-down: "(All)" and the dates of the table, each with
// a check box. Every change applies at once; "(All)" clears and closes.
class LogDateFilterPopup : public QFrame {
    Q_OBJECT

public:
    LogDateFilterPopup(const std::vector<kvt::LogDateFilter::Day> &days, const kvt::LogDateFilter &filter,
                       QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    // The item of a day, nullptr when the table has no such date.
    QListWidgetItem *itemOf(kvt::LogDateFilter::Day day) const;
    QListWidgetItem *allItem() const;

Q_SIGNALS:
    void filterChanged(const kvt::LogDateFilter &filter);

private:
    void ItemChanged(QListWidgetItem *item);
    void ItemClicked(QListWidgetItem *item);

    QListWidget *m_list;
    kvt::LogDateFilter m_filter;
};
