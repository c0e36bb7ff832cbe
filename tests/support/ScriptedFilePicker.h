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
    void scriptAnswer(const QString &path) { scriptAnswer(path, 0); }
    // For a save dialog with several filters: also the entry chosen (from 0).
    void scriptAnswer(const QString &path, int filterIndex)
    {
        m_answers.enqueue(path);
        m_filterIndices.enqueue(filterIndex);
    }

    QString openFileName(const QString &title, const QString &directory, const QString &filter) override
    {
        requests.append({false, title, directory, filter});
        if (m_answers.isEmpty())
            return {};
        m_filterIndices.dequeue();
        return m_answers.dequeue();
    }
    QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) override
    {
        return saveFileNameAndFilter(title, suggestedPath, filter).Path;
    }
    SaveChoice saveFileNameAndFilter(const QString &title, const QString &suggestedPath,
                                     const QString &filter) override
    {
        requests.append({true, title, suggestedPath, filter});
        if (m_answers.isEmpty())
            return {};
        const int index = m_filterIndices.dequeue();
        return {m_answers.dequeue(), filter.split(QStringLiteral(";;")).value(index)};
    }

    QList<Request> requests;

private:
    kvt::ScopedCurrent<kvt::FilePicker> m_installed{this};
    QQueue<QString> m_answers;
    QQueue<int> m_filterIndices;
};
