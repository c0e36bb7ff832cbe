#pragma once

#include <QMetaType>
#include <QString>

namespace kvt {

// A message for the user, handed to the window's notifier (the logic shows
// nothing itself).
struct SettingsMessage {
    enum class Kind { Information, Confirmation, Warning, Error };
    Kind kind = Kind::Error;
    QString text;

    static SettingsMessage error(const QString &text) { return {Kind::Error, text}; }
    bool operator==(const SettingsMessage &) const = default;
};

} // namespace kvt

Q_DECLARE_METATYPE(kvt::SettingsMessage)
