#pragma once

class HistoryWindow;
class TMainForm;

// File > History: the main window's one History window, created the first
// time and brought to the front afterwards.
HistoryWindow *OpenHistoryWindow(TMainForm &mainForm);

// Lets the main window's File > History open it.
void InstallHistoryOpener(TMainForm &mainForm);
