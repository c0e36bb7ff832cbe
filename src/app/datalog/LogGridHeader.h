#pragma once

#include <QHeaderView>

// The log grid's title row: the Date column carries a drop-down button for
// its filter (drawn highlighted while a date filter is on); the other
// columns have none.
class LogGridHeader : public QHeaderView {
    Q_OBJECT

public:
    LogGridHeader(int filterSection, QWidget *parent = nullptr);

    int filterSection() const { return m_filterSection; }
    void setFilterActive(bool active);
    bool filterActive() const { return m_filterActive; }

Q_SIGNALS:
    // The filter's drop-down was asked for; pos is where to open it (global).
    void filterRequested(const QPoint &globalPos);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int m_filterSection;
    bool m_filterActive = false;
};
