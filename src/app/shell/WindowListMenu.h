#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The open child windows at the end of a menu, below a separator, numbered
// in creation order, the current one checked; choosing one brings it to the
// front. The list follows windows that open, close, get activated, change
// their caption or are hidden.
class TWindowListMenu : public QObject {
    Q_OBJECT
public:
    TWindowListMenu(QMenu *menu, QMdiArea *area);

    // The entries after the separator, in order.
    QList<QAction *> entries() const;
    // Rebuilds the list now (it is otherwise rebuilt as soon as the event
    // loop runs after a change).
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleRefresh();
    void watch(QMdiSubWindow *child);

    QMenu *m_menu;
    QPointer<QMdiArea> m_area;
    // Compared only: events may come while the frame is half destroyed.
    const QObject *m_viewport;
    QAction *m_separator = nullptr;
    std::vector<QPointer<QAction>> m_entries;
    std::vector<QPointer<QMdiSubWindow>> m_watched;
    bool m_refreshPending = false;
};
