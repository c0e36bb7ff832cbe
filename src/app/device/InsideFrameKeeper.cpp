/*
 * A one-shot event filter on a new sub-window: on the first Show it waits one event-loop turn,
 * moves the window inside the area, then deletes itself.
 */
#include "InsideFrameKeeper.h"

#include "DeviceWindowFit.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

TInsideFrameKeeper::TInsideFrameKeeper(QMdiArea &area, QMdiSubWindow &child)
    : QObject(&child), m_area(&area), m_child(&child)
{
    child.installEventFilter(this);
}

bool TInsideFrameKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && event->type() == QEvent::Show) {
        // Removed at once, so later shows never move the window again.
        m_child->removeEventFilter(this);
        // After the frame's own placement, which follows the show.
        QTimer::singleShot(0, this, [this] {
            if (m_area && m_child)
                MoveDeviceWindowInside(*m_area, *m_child);
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}
