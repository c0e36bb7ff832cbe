/*
 * Implements the program's file picker with QFileDialog's static dialogs. Each dialog is parented
 * to the application's active window, so it opens modal over that window.
 */
#include "DialogFilePicker.h"

#include <QApplication>
#include <QFileDialog>

QString DialogFilePicker::openFileName(const QString &title, const QString &directory, const QString &filter)
{
    // The static dialogs return an empty string when the user cancels.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, directory, filter);
}

QString DialogFilePicker::saveFileName(const QString &title, const QString &suggestedPath, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedPath, filter);
}

kvt::FilePicker::SaveChoice DialogFilePicker::saveFileNameAndFilter(const QString &title,
                                                                    const QString &suggestedPath,
                                                                    const QString &filter)
{
    SaveChoice choice;
    // The dialog writes the filter the user selected into choice.Filter through the pointer.
    choice.Path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedPath, filter,
                                               &choice.Filter);
    return choice;
}
