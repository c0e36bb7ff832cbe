#pragma once

#include <QString>

namespace kvt {

// File dialogs, behind an interface for the same reason as Notifier: the
// program installs one that opens dialogs, tests one that answers from a script.
class FilePicker {
public:
    FilePicker() = default;
    FilePicker(const FilePicker &) = delete;
    FilePicker &operator=(const FilePicker &) = delete;
    virtual ~FilePicker() = default;

    // filter in Qt's form ("KVT datalog (*.kvt);;All files (*)"), see FileFilter.
    // Both return an empty string when the user cancels.
    virtual QString openFileName(const QString &title, const QString &directory, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) = 0;

    // A save dialog that also tells which entry of filter the user chose
    // (the entry's text, as in filter). Pickers that cannot tell answer the first.
    struct SaveChoice {
        QString Path;
        QString Filter;
    };
    virtual SaveChoice saveFileNameAndFilter(const QString &title, const QString &suggestedPath,
                                             const QString &filter);

    // The installed picker; without one every dialog counts as cancelled.
    static FilePicker &current();
    // Installs p (nullptr: the cancelling fallback); returns the previous one.
    static FilePicker *setCurrent(FilePicker *p);
};

} // namespace kvt
