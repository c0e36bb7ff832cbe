/*
 * Keeps a numbered list of an MDI area's child windows at the end of a menu. Activation signals,
 * child changes on the viewport, and title, visibility and state events on each child all go
 * through scheduleRefresh. That call coalesces them into one Refresh on the next event-loop turn.
 * Refresh also runs just before the menu shows, deleting the old entries and rebuilding them from
 * the area's creation-order list.
 */
#include "WindowListMenu.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// "&1 Caption" for the first nine, then "10 Caption"; a "&" in the caption
// stays a plain character.
QString EntryText(int number, const QString &caption)
{
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Only numbers below 10 get a mnemonic, so 3 gives "&3 Log" and 12 gives "12 Log".
    const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
    return prefix + shown;
}

} // namespace

TWindowListMenu::TWindowListMenu(QMenu *menu, QMdiArea *area) : QObject(menu), m_menu(menu), m_area(area), m_viewport(area->viewport())
{
    // The separator stays hidden until Refresh lists at least one window.
    m_separator = m_menu->addSeparator();
    m_separator->setVisible(false);
    connect(m_area, &QMdiArea::subWindowActivated, this, &TWindowListMenu::scheduleRefresh);
    // Children of the viewport come and go as windows are added and closed.
    m_area->viewport()->installEventFilter(this);
    connect(m_menu, &QMenu::aboutToShow, this, &TWindowListMenu::Refresh);
    Refresh();
}

QList<QAction *> TWindowListMenu::entries() const
{
    QList<QAction *> list;
    for (const QPointer<QAction> &action : m_entries) {
        if (action)
            list << action;
    }
    return list;
}

void TWindowListMenu::scheduleRefresh()
{
    // A refresh already queued covers this change as well. Refresh clears the flag, so a direct
    // Refresh before the timer fires turns the queued call into a no-op.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            Refresh();
    });
}

void TWindowListMenu::watch(QMdiSubWindow *child)
{
    // Each child is recorded once; its QPointer goes null when the child is destroyed, and Refresh
    // prunes those entries.
    const bool known = std::any_of(m_watched.begin(), m_watched.end(),
                                   [child](const QPointer<QMdiSubWindow> &w) { return w == child; });
    if (known)
        return;
    child->installEventFilter(this);
    m_watched.emplace_back(child);
}

void TWindowListMenu::Refresh()
{
    m_refreshPending = false;
    for (const QPointer<QAction> &action : m_entries) {
        if (action) {
            m_menu->removeAction(action);
            delete action.data();
        }
    }
    m_entries.clear();
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), nullptr), m_watched.end());

    if (!m_area) {
        m_separator->setVisible(false);
        return;
    }
    QMdiSubWindow *current = m_area->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow *child : m_area->subWindowList(QMdiArea::CreationOrder)) {
        watch(child);
        // A window on its way out is no longer offered.
        if (child->isHidden() && !child->isMinimized())
            continue;
        auto *action = new QAction(EntryText(++number, child->windowTitle()), this);
        action->setCheckable(true);
        action->setChecked(child == current);
        // The guarded pointer lets a trigger do nothing once its window has been destroyed.
        const QPointer<QMdiSubWindow> target(child);
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target || !m_area)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_area->setActiveSubWindow(target);
            // Keep the check on the active window even when it already was.
            scheduleRefresh();
        });
        m_menu->addAction(action);
        m_entries.emplace_back(action);
    }
    m_separator->setVisible(!m_entries.empty());
}

bool TWindowListMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Viewport child changes mean a window was added or removed. The remaining events come from
    // watched children. Both kinds only queue a refresh.
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (watched == m_viewport)
            scheduleRefresh();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
        if (watched != m_viewport)
            scheduleRefresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
