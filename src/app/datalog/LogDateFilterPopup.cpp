/*
 * Builds a popup list whose row 0 is "(All)" and whose other rows are the given days, each
 * checkable and carrying its day value under kDayRole. Checking or unchecking a day updates the
 * popup's own copy of the filter and emits filterChanged at once. Clicking "(All)" clears the
 * filter, emits it and closes the popup, which deletes itself on close.
 */
#include "LogDateFilterPopup.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Role under which each day row keeps its day value; the "(All)" row keeps an empty QVariant here.
constexpr int kDayRole = Qt::UserRole + 1;
}

LogDateFilterPopup::LogDateFilterPopup(const std::vector<kvt::LogDateFilter::Day> &days,
                                       const kvt::LogDateFilter &filter, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_list(new QListWidget(this)), m_filter(filter)
{
    // Deleted when closed, so every opening builds a fresh popup from the filter it is given.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);

    auto *all = new QListWidgetItem(tr("(All)"), m_list);
    all->setData(kDayRole, QVariant());
    for (kvt::LogDateFilter::Day day : days) {
        auto *item = new QListWidgetItem(kvt::LogDateFilter::DayText(day), m_list);
        item->setData(kDayRole, day);
        // Only day rows get a check box; "(All)" keeps the default flags and acts on a click
        // instead.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(filter.IsChosen(day) ? Qt::Checked : Qt::Unchecked);
    }
    // Connected after the check states are set, so filling the list does not reach ItemChanged or
    // emit filterChanged.
    connect(m_list, &QListWidget::itemChanged, this, &LogDateFilterPopup::ItemChanged);
    connect(m_list, &QListWidget::itemClicked, this, &LogDateFilterPopup::ItemClicked);

    // At most 16 rows are shown; for example 30 dates plus "(All)" give 31 rows, 16 visible and
    // the rest scrolled.
    const int rows = std::min(m_list->count(), 16);
    m_list->setMinimumWidth(m_list->sizeHintForColumn(0) + 40);
    m_list->setFixedHeight(rows * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth());
}

QListWidgetItem *LogDateFilterPopup::itemOf(kvt::LogDateFilter::Day day) const
{
    // Starts at 1 to skip the "(All)" row.
    for (int i = 1; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(kDayRole).toUInt() == day)
            return m_list->item(i);
    }
    return nullptr;
}

QListWidgetItem *LogDateFilterPopup::allItem() const
{
    return m_list->item(0);
}

void LogDateFilterPopup::ItemChanged(QListWidgetItem *item)
{
    if (item == allItem())
        return;
    m_filter.Choose(item->data(kDayRole).toUInt(), item->checkState() == Qt::Checked);
    Q_EMIT filterChanged(m_filter);
}

void LogDateFilterPopup::ItemClicked(QListWidgetItem *item)
{
    if (item != allItem())
        return;
    m_filter.Clear();
    Q_EMIT filterChanged(m_filter);
    close();
}
