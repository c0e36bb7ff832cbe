#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

// The frame places a new window when it is first shown, and may put it
// partly outside its client area (which then scrolls). This moves the window
// back inside right after that first placement, then goes away.
class TInsideFrameKeeper : public QObject {
public:
    // Owned by child.
    TInsideFrameKeeper(QMdiArea &area, QMdiSubWindow &child);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_child;
};
