#pragma once

#include "DeviceCommand.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace kvt::cli {

// kvt raw DEVICE CODE [HEX]: sends one command with an optional payload and
// prints the reply frame's command, data size and bytes.
class RawCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(RawCommand)
public:
    QString Name() const override { return QStringLiteral("raw"); }
    QString Summary() const override;

    // Decimal or 0x-prefixed hexadecimal, 0 to 255.
    static std::optional<std::uint8_t> ParseCode(const QString &text);
    // Pairs of hex digits; blanks, ':' and '-' between bytes are allowed.
    static std::optional<QByteArray> ParseHex(const QString &text);

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE CODE [HEX]"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
