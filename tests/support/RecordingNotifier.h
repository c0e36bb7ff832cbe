#pragma once

// Records every message and answers questions from a script; installs itself
// as the current notifier while it lives.
#include "shell/Notifier.h"
#include "shell/ScopedCurrent.h"

#include <QList>
#include <QQueue>
#include <QString>

class RecordingNotifier final : public kvt::Notifier {
public:
    struct Message {
        Kind kind;
        QString text;
        Buttons buttons;
    };

    // Answers for the next boxes, in order; once used up, boxes get their
    // escape answer.
    void scriptAnswer(Button answer) { m_answers.enqueue(answer); }

    Button show(Kind kind, const QString &text, Buttons buttons) override
    {
        messages.append({kind, text, buttons});
        return m_answers.isEmpty() ? EscapeButton(buttons) : m_answers.dequeue();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Message &m : messages)
            result << m.text;
        return result;
    }

    QList<Message> messages;

private:
    kvt::ScopedCurrent<kvt::Notifier> m_installed{this};
    QQueue<Button> m_answers;
};
