#pragma once

#include <QFlags>
#include <QString>

namespace kvt {

// Message boxes. Windows and core logic show messages only through the
// current notifier: the program installs one that opens message boxes, tests
// one that records the messages and answers from a script.
class Notifier {
public:
    enum class Kind { Information, Confirmation, Warning, Error };
    enum Button { NoButton = 0x0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    Notifier() = default;
    Notifier(const Notifier &) = delete;
    Notifier &operator=(const Notifier &) = delete;
    virtual ~Notifier() = default;

    // Shows text with the given buttons and returns the one chosen; a box
    // closed without a choice answers EscapeButton(buttons).
    virtual Button show(Kind kind, const QString &text, Buttons buttons) = 0;

    void information(const QString &text) { show(Kind::Information, text, Ok); }
    // The " OK." box of a confirmed command.
    void confirmation(const QString &text) { show(Kind::Confirmation, text, Ok); }
    void warning(const QString &text) { show(Kind::Warning, text, Ok); }
    void error(const QString &text) { show(Kind::Error, text, Ok); }
    Button question(const QString &text, Buttons buttons = Buttons(Yes | No))
    {
        return show(Kind::Confirmation, text, buttons);
    }

    // Cancel, else No, else Ok: the answer that changes nothing.
    static Button EscapeButton(Buttons buttons);

    // The installed notifier; without one, messages go to standard error and
    // every question gets its escape answer.
    static Notifier &current();
    // Installs n (nullptr: the standard-error fallback); returns the previous one.
    static Notifier *setCurrent(Notifier *n);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Notifier::Buttons)

} // namespace kvt
