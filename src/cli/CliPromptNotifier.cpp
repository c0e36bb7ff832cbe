/*
 * Answers the core's message boxes on a terminal. A box that is not a confirmation offering Ok is
 * printed and answered at once: Ok if offered, else the escape button. With auto-confirm a
 * confirmation is printed and answered Ok. Otherwise it waits in a local event loop for a newline
 * on standard input, and answers NoButton when input ends or an interrupt arrives.
 */
#include "CliPromptNotifier.h"

#include "shell/InterruptNotifier.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <unistd.h>

namespace kvt::cli {

CliPromptNotifier::CliPromptNotifier(QTextStream &err, bool autoConfirm, InterruptNotifier *interrupts)
    : m_err(err), m_autoConfirm(autoConfirm), m_interrupts(interrupts)
{
}

Notifier::Button CliPromptNotifier::show(Kind kind, const QString &text, Buttons buttons)
{
    if (kind != Kind::Confirmation || !buttons.testFlag(Ok)) {
        m_err << text << '\n';
        m_err.flush();
        return buttons.testFlag(Ok) ? Ok : EscapeButton(buttons);
    }
    if (m_autoConfirm) {
        m_err << text << '\n';
        m_err.flush();
        return Ok;
    }
    m_err << text << QStringLiteral(" [Enter] ");
    m_err.flush();
    // Wait in the event loop, so Ctrl-C still gets through.
    Button answer = NoButton;
    QEventLoop loop;
    // Each activation reads one byte, so characters typed before the newline are consumed and
    // ignored.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, [&] {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n <= 0) {
            // Disabled first, because at end of input the descriptor stays readable and would fire
            // again at once.
            input.setEnabled(false);
            loop.quit(); // end of input: nobody to turn the gas on
        } else if (c == '\n') {
            answer = Ok;
            loop.quit();
        }
    });
    if (m_interrupts)
        QObject::connect(m_interrupts, &InterruptNotifier::interrupted, &loop, &QEventLoop::quit);
    loop.exec();
    // Ends the prompt's line, which had no newline after "[Enter]".
    m_err << '\n';
    m_err.flush();
    return answer;
}

} // namespace kvt::cli
