/*
 * A horizontal header that draws a down-arrow button at the right of one section, the filter
 * section. A click on that section emits filterRequested with the global point at the section's
 * left edge, at the header's bottom. setFilterActive repaints only when the state changes; while
 * it is active the button is filled with the highlight colour.
 */
#include "LogGridHeader.h"

#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int kButtonWidth = 14;
}

LogGridHeader::LogGridHeader(int filterSection, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_filterSection(filterSection)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionClicked, this, [this](int logicalIndex) {
        if (logicalIndex != m_filterSection)
            return;
        const int x = sectionViewportPosition(logicalIndex);
        // height() is the header's bottom edge, so the drop-down opens just below the clicked
        // section.
        Q_EMIT filterRequested(viewport()->mapToGlobal(QPoint(x, height())));
    });
}

void LogGridHeader::setFilterActive(bool active)
{
    if (m_filterActive == active)
        return;
    m_filterActive = active;
    viewport()->update();
}

void LogGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Saving and restoring around the base painting keeps its pen and brush from leaking into the
    // arrow.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // Sections narrower than two button widths (28 pixels) show no arrow.
    if (logicalIndex != m_filterSection || rect.width() < 2 * kButtonWidth)
        return;
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(rect.right() - kButtonWidth, rect.top() + (rect.height() - kButtonWidth) / 2, kButtonWidth - 3,
                       kButtonWidth);
    if (m_filterActive) {
        painter->fillRect(arrow.rect.adjusted(-1, 1, 1, -1), palette().color(QPalette::Highlight));
        arrow.palette.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
    }
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, this);
}
