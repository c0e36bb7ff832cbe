#pragma once

#include <QString>

class QWidget;
class TLogUserForm;
class TMainForm;

// Shows a datalog window (a log viewer or a chart) as a child window of the
// main window that holds origin (origin may be the main window itself), or
// as a window of its own when there is none.
void ShowDatalogWindow(const QWidget *origin, QWidget *window);

// Opens a datalog file in a new log viewer beside origin: the viewer is
// shown, repainted, then loads the file. A file that does not load is
// reported by the viewer, which stays open. The Datalog page calls this for
// a finished download.
TLogUserForm *OpenLogViewer(const QWidget *origin, const QString &path);

// File > Open and a click on the main window's empty frame open log viewers.
void InstallDatalogOpener(TMainForm &mainForm);
