#include "DeviceWindowFit.h"

#include "DeviceUnit.h"
#include "InsideFrameKeeper.h"
#include "ui_DeviceUnit.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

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
    new TInsideFrameKeeper(area, child);
}
