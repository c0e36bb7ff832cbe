#pragma once

#include "SettingsRequest.h"
#include "model/GasChannel.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>

namespace kvt {

// Text passed through the detector to the infrared sensor module of
// channel #3 or #4 (cmdSnsCmd), and the module's answer.
class SensorCommand {
    Q_DECLARE_TR_FUNCTIONS(SensorCommand)

public:
    struct Answer {
        std::uint8_t status = 0; // 0: the module answered
        std::uint8_t selector = 0;
        QString text;            // up to the first CR, blanks trimmed
        bool answered() const { return status == 0; }
    };

    // Selector 1 is channel #4's module, 2 channel #3's; nothing for other channels.
    static std::optional<std::uint8_t> SelectorOf(GasChannel channel);
    // Channel #4 for selector 1, channel #3 for anything else.
    static GasChannel ChannelOfSelector(std::uint8_t selector);

    // The request for the complete text (line endings included). Refused,
    // with nothing to send, when the text is longer than 19 characters or
    // holds a character that does not fit one byte.
    static SettingsRequest Request(std::uint8_t selector, const QString &text);
    // Reply 24; nothing when it is too short to hold status and selector.
    static std::optional<Answer> DecodeAnswer(const std::uint8_t *packet, std::uint16_t dataSize);
};

} // namespace kvt
