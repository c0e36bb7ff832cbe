#pragma once

#include "shell/FilePicker.h"
#include "shell/ScopedCurrent.h"

// The program's file picker: the platform's file dialogs over the active window.
class DialogFilePicker final : public kvt::FilePicker {
public:
    QString openFileName(const QString &title, const QString &directory, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) override;
    SaveChoice saveFileNameAndFilter(const QString &title, const QString &suggestedPath,
                                     const QString &filter) override;

private:
    // The current picker while it lives.
    kvt::ScopedCurrent<kvt::FilePicker> m_installed{this};
};
