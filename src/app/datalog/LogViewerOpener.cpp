/*
 * Puts datalog windows into the main window's child-window area, sized to fit that area, and sets
 * the main window's datalog opener to create a log viewer, show it and then load the file.
 */
#include "LogViewerOpener.h"

#include "LogUserUnit.h"

#include "shell/MainUnit.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void ShowDatalogWindow(const QWidget *origin, QWidget *window)
{
    TMainForm *mainForm = TMainForm::of(origin);
    if (!mainForm) {
        window->show();
        return;
    }
    const QSize wanted = window->size();
    QMdiSubWindow *child = mainForm->addChildWindow(window);
    const QSize room = mainForm->mdiArea()->viewport()->size();
    // The child gets 16 px more width and 40 px more height than the window asked for, capped by
    // the viewport: a 600×400 window in a 500×500 area becomes 500×440.
    child->resize(std::min(wanted.width() + 16, room.width()), std::min(wanted.height() + 40, room.height()));
    child->show();
}

TLogUserForm *OpenLogViewer(const QWidget *origin, const QString &path)
{
    auto *viewer = new TLogUserForm();
    ShowDatalogWindow(origin, viewer);
    // The viewer is painted here, before OpenLogFile runs in this same call, so it appears before
    // the load starts.
    viewer->repaint();
    viewer->OpenLogFile(path);
    return viewer;
}

void InstallDatalogOpener(TMainForm &mainForm)
{
    mainForm.setDatalogOpener([&mainForm](const QString &path) { OpenLogViewer(&mainForm, path); });
}
