#pragma once

#include "SettingsMessage.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace kvt {

// What a "Set" button asks for: a command with its payload, or, when the
// controls hold something that cannot be sent, the message that says why
// (and nothing is sent).
struct SettingsRequest {
    std::uint8_t Code = 0;
    QByteArray Payload;
    std::optional<SettingsMessage> Error;

    bool ok() const { return !Error.has_value(); }

    static SettingsRequest Command(std::uint8_t code, QByteArray payload = {})
    {
        return {code, std::move(payload), std::nullopt};
    }
    static SettingsRequest Refused(const QString &text) { return {0, {}, SettingsMessage::error(text)}; }
};

} // namespace kvt
