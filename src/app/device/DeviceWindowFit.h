#pragma once

#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class TDeviceForm;

// The size a new device window opens at: what its pages need, so nothing
// scrolls, but never beyond the frame's client area (there the pages scroll).
QSize DeviceWindowSize(QSize pagesNeed, QSize chrome, QSize room);

// Sizes child, the sub-window holding form, that way within area; once the
// frame has placed it, it is moved inside the client area where it sticks out.
void FitDeviceWindow(QMdiArea &area, QMdiSubWindow &child, TDeviceForm &form);
void MoveDeviceWindowInside(QMdiArea &area, QMdiSubWindow &child);
