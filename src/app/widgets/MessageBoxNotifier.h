#pragma once

#include "shell/Notifier.h"
#include "shell/ScopedCurrent.h"

#include <QCoreApplication>

// The program's notifier: a modal message box over the active window.
class MessageBoxNotifier final : public kvt::Notifier {
    Q_DECLARE_TR_FUNCTIONS(MessageBoxNotifier)

public:
    Button show(Kind kind, const QString &text, Buttons buttons) override;

private:
    // The current notifier while it lives.
    kvt::ScopedCurrent<kvt::Notifier> m_installed{this};
};
