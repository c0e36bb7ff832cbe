/*
 * Builds and decodes the cmdSnsCmd pass-through. Request turns a selector and a command text into
 * a payload of one selector byte followed by one byte per character. DecodeAnswer turns the reply
 * into trimmed Latin-1 text.
 */
#include "SensorCommand.h"

#include "model/CommandSet.h"

namespace kvt {

std::optional<std::uint8_t> SensorCommand::SelectorOf(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CH4: return kSensorSelectorCH4;
    case GasChannel::CO2: return kSensorSelectorCO2;
    default: return std::nullopt;
    }
}

GasChannel SensorCommand::ChannelOfSelector(std::uint8_t selector)
{
    return selector == kSensorSelectorCH4 ? GasChannel::CH4 : GasChannel::CO2;
}

SettingsRequest SensorCommand::Request(std::uint8_t selector, const QString &text)
{
    // The limit counts QString characters before the selector byte is added, so a text at the
    // limit gives a payload one byte longer.
    if (text.size() > kSensorCommandMaxChars)
        return SettingsRequest::Refused(tr("The command is longer than %1 characters.").arg(kSensorCommandMaxChars));
    QByteArray payload;
    payload.reserve(text.size() + 1);
    payload.append(char(selector));
    for (const QChar c : text) {
        // Characters up to 0xFF become their Latin-1 byte; e.g. U+00E9 is sent as 0xE9, while any
        // higher character refuses the whole request.
        if (c.unicode() > 0xFF)
            return SettingsRequest::Refused(tr("The command holds a character that cannot be sent: %1").arg(c));
        payload.append(char(c.unicode()));
    }
    return SettingsRequest::Command(cmdSnsCmd, payload);
}

std::optional<SensorCommand::Answer> SensorCommand::DecodeAnswer(const std::uint8_t *packet, std::uint16_t dataSize)
{
    // The whole text up to the first CR counts; an answer without CR keeps
    // its last character.
    const auto raw = CommandSet::DecodeSensorAnswer(packet, dataSize);
    if (!raw)
        return std::nullopt;
    Answer answer;
    answer.status = raw->status;
    answer.selector = raw->selector;
    // Latin-1 maps each byte to one character; trimming removes spaces and line endings around the
    // text.
    answer.text = QString::fromLatin1(raw->text).trimmed();
    return answer;
}

} // namespace kvt
