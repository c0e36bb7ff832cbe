#include "DeviceWindowFit.h"

#include "DeviceUnit.h"
#include "ui_DeviceUnit.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// The frame places a new window when it is first shown, and may put it
// partly outside (it then scrolls): moved back inside right after.
class FirstShowKeeper : public QObject {
public:
    FirstShowKeeper(QMdiArea &area, QMdiSubWindow &child) : QObject(&child), m_area(&area), m_child(&child)
    {
        child.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_child && event->type() == QEvent::Show) {
            m_child->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                MoveDeviceWindowInside(*m_area, *m_child);
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_child;
};

} // namespace

void MoveDeviceWindowInside(QMdiArea &area, QMdiSubWindow &child)
{
    if (child.isMaximized() || child.isMinimized())
        return;
    // Without the scroll bars the overflow itself brought up.
    const QSize room = area.viewport()->size()
                       + QSize(area.verticalScrollBar()->isVisible() ? area.verticalScrollBar()->width() : 0,
                               area.horizontalScrollBar()->isVisible() ? area.horizontalScrollBar()->height() : 0);
    const QSize size = child.size().boundedTo(room);
    const int left = std::clamp(child.x(), 0, std::max(0, room.width() - size.width()));
    const int top = std::clamp(child.y(), 0, std::max(0, room.height() - size.height()));
    child.setGeometry(left, top, size.width(), size.height());
}

QSize DeviceWindowSize(QSize pagesNeed, QSize chrome, QSize room)
{
    return (pagesNeed + chrome).expandedTo(QSize(1, 1)).boundedTo(room);
}

void FitDeviceWindow(QMdiArea &area, QMdiSubWindow &child, TDeviceForm &form)
{
    const QSize room = area.viewport()->size();
    child.resize(TDeviceForm::kDesignSize.boundedTo(room));
    // A layout pass of the still hidden window tells how much its title bar,
    // frame, tool bar and status bar take around the pages.
    child.ensurePolished();
    form.ensurePolished();
    if (QLayout *layout = child.layout())
        layout->activate();
    if (QLayout *layout = form.layout())
        layout->activate();
    const QSize chrome = child.size() - form.UI().PageScroll->size();
    child.resize(DeviceWindowSize(form.UI().PageControl->minimumSize(), chrome, room));
    new FirstShowKeeper(area, child);
}
