/*
 * Holds the process-wide notifier, with a fallback that prints to standard error.
 */
#include "Notifier.h"

#include "CurrentInstance.h"

#include <cstdio>

namespace kvt {

namespace {

class StandardErrorNotifier final : public Notifier {
public:
    Button show(Kind kind, const QString &text, Buttons buttons) override
    {
        // Indexed by Kind, so this order must match the enum's.
        static const char *const prefixes[] = {"Information", "Confirmation", "Warning", "Error"};
        std::fprintf(stderr, "%s: %s\n", prefixes[int(kind)], text.toLocal8Bit().constData());
        // A terminal cannot answer, so the escape answer is returned.
        return EscapeButton(buttons);
    }
};

} // namespace

Notifier::Button Notifier::EscapeButton(Buttons buttons)
{
    // The order decides the answer: Yes|No gives No, and Ok|Cancel gives Cancel.
    if (buttons.testFlag(Cancel))
        return Cancel;
    if (buttons.testFlag(No))
        return No;
    if (buttons.testFlag(Ok))
        return Ok;
    return NoButton;
}

Notifier &Notifier::current()
{
    static StandardErrorNotifier fallback;
    return CurrentInstance<Notifier>::get(fallback);
}

Notifier *Notifier::setCurrent(Notifier *n)
{
    return CurrentInstance<Notifier>::set(n);
}

} // namespace kvt
