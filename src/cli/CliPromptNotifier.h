#pragma once

#include "shell/Notifier.h"

#include <QTextStream>

namespace kvt {
class InterruptNotifier;
}

namespace kvt::cli {

// Message boxes of the core on a terminal: messages go to standard error;
// a confirmation prints its text and waits for Enter on standard input
// (answered at once with autoConfirm). Ctrl-C or the end of the input
// answers it with the escape choice instead.
class CliPromptNotifier final : public Notifier {
public:
    CliPromptNotifier(QTextStream &err, bool autoConfirm, InterruptNotifier *interrupts);

    Button show(Kind kind, const QString &text, Buttons buttons) override;

private:
    QTextStream &m_err;
    bool m_autoConfirm;
    InterruptNotifier *m_interrupts;
};

} // namespace kvt::cli
