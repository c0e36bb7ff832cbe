#pragma once

#include "shell/Notifier.h"

#include <QCoreApplication>

// The program's notifier: a modal message box over the active window.
class MessageBoxNotifier final : public kvt::Notifier {
    Q_DECLARE_TR_FUNCTIONS(MessageBoxNotifier)

public:
    // Installs itself as the current notifier while it lives.
    MessageBoxNotifier();
    ~MessageBoxNotifier() override;

    Button show(Kind kind, const QString &text, Buttons buttons) override;

private:
    kvt::Notifier *m_previous;
};
