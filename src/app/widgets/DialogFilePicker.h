#pragma once

#include "shell/FilePicker.h"

// The program's file picker: the platform's file dialogs over the active window.
class DialogFilePicker final : public kvt::FilePicker {
public:
    // Installs itself as the current picker while it lives.
    DialogFilePicker();
    ~DialogFilePicker() override;

    QString openFileName(const QString &title, const QString &directory, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) override;

private:
    kvt::FilePicker *m_previous;
};
