/*
 * Opens the History window in the main window's MDI area and reuses an existing one. The first
 * subwindow holding a HistoryWindow is restored if minimized, activated and raised. Otherwise a
 * new window for the main form's database is added, sized to its own size plus a margin and capped
 * at the visible area.
 */
#include "HistoryWindowOpener.h"

#include "HistoryWindow.h"

#include "shell/MainUnit.h"

#include <QMdiArea>
#include <QMdiSubWindow>

HistoryWindow *OpenHistoryWindow(TMainForm &mainForm)
{
    for (QMdiSubWindow *child : mainForm.childWindows()) {
        if (auto *window = qobject_cast<HistoryWindow *>(child->widget())) {
            if (child->isMinimized())
                child->showNormal();
            mainForm.mdiArea()->setActiveSubWindow(child);
            child->raise();
            return window;
        }
    }
    auto *window = new HistoryWindow(mainForm.historyDatabaseUrl());
    const QSize wanted = window->size();
    QMdiSubWindow *child = mainForm.addChildWindow(window);
    const QSize room = mainForm.mdiArea()->viewport()->size();
    // Example: a 900x600 window in an 800x700 viewport gets 916 capped to 800 and 640, so 800x640.
    child->resize(std::min(wanted.width() + 16, room.width()), std::min(wanted.height() + 40, room.height()));
    child->show();
    mainForm.mdiArea()->setActiveSubWindow(child);
    return window;
}

void InstallHistoryOpener(TMainForm &mainForm)
{
    // The lambda holds mainForm by reference, so mainForm must outlive the opener installed here.
    mainForm.setHistoryOpener([&mainForm] { OpenHistoryWindow(mainForm); });
}
