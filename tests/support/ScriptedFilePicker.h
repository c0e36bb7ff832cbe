#pragma once

// Answers file dialogs from a script and records what was asked; installs
// itself as the current picker while it lives.
#include "shell/FilePicker.h"
#include "shell/ScopedCurrent.h"

#include <QList>
#include <QQueue>
#include <QString>

class ScriptedFilePicker final : public kvt::FilePicker {
public:
    struct Request {
        bool save;
        QString title;
        QString directory;
        QString filter;
    };

    // The next dialog returns path; an empty path is a cancelled dialog.
    void scriptAnswer(const QString &path) { m_answers.enqueue(path); }

    QString openFileName(const QString &title, const QString &directory, const QString &filter) override
    {
        requests.append({false, title, directory, filter});
        return m_answers.isEmpty() ? QString() : m_answers.dequeue();
    }
    QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) override
    {
        requests.append({true, title, suggestedPath, filter});
        return m_answers.isEmpty() ? QString() : m_answers.dequeue();
    }

    QList<Request> requests;

private:
    kvt::ScopedCurrent<kvt::FilePicker> m_installed{this};
    QQueue<QString> m_answers;
};
