/*
 * Keeps the menu bar's corner widgets hidden by filtering the bar's own events, hiding any visible
 * corner widget whenever the bar is painted, laid out, shown or gains a child.
 */
#include "MaximizedChildButtonsHider.h"

#include <QEvent>
#include <QMenuBar>

// Parenting the hider to the menu bar deletes it along with the bar, so the filter never outlives
// the bar it watches.
MaximizedChildButtonsHider::MaximizedChildButtonsHider(QMenuBar *menuBar)
    : QObject(menuBar), m_menuBar(menuBar)
{
    m_menuBar->installEventFilter(this);
}

void MaximizedChildButtonsHider::hideButtons()
{
    for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        if (QWidget *buttons = m_menuBar->cornerWidget(corner); buttons && !buttons->isHidden())
            buttons->hide();
    }
}

bool MaximizedChildButtonsHider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menuBar) {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::Show:
            hideButtons();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
