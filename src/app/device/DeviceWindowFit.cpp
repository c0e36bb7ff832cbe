#include "DeviceWindowFit.h"

#include "DeviceUnit.h"
#include "ui_DeviceUnit.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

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
}
