/*
 * Implements the raw subcommand. It parses a command code and an optional hex payload, sends them
 * once to the device and prints the first accepted reply frame. When the code is one that answers
 * with a status, it also prints the status text. ParseCode and ParseHex do the argument checks,
 * and Execute ties them to AskOnce and formats the reply.
 */
#include "RawCommand.h"

#include "CliExitCode.h"
#include "HexText.h"

#include "link/LinkFrames.h"
#include "model/CommandSet.h"

#include <QRegularExpression>

namespace kvt::cli {

QString RawCommand::Summary() const
{
    return tr("Send one command with an optional hex payload and print the reply.");
}

QString RawCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("The first frame the detector sends back is printed (its live values, code 36, are skipped "
                "unless asked for): command, data size (command byte plus payload) and payload as hex.");
}

void RawCommand::Configure(QCommandLineParser &parser)
{
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
    parser.addPositionalArgument(QStringLiteral("CODE"), tr("Command code, 0 to 255 (decimal, or hex with 0x)."));
    parser.addPositionalArgument(QStringLiteral("HEX"), tr("Payload bytes as hex, e.g. 3930 or \"39 30\"."),
                                 QStringLiteral("[HEX]"));
}

std::optional<std::uint8_t> RawCommand::ParseCode(const QString &text)
{
    bool ok = false;
    const bool isHex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QString digits = isHex ? text.mid(2) : text;
    // toUInt would also take signs and blanks; a code is digits only.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]+$"));
    // The digits are checked by pattern first: "0x1F" passes as 31, while "+5" or " 5" fail here,
    // and "0x" alone leaves no digits and fails too.
    if (!(isHex ? hexadecimal : decimal).match(digits).hasMatch())
        return std::nullopt;
    const uint value = digits.toUInt(&ok, isHex ? 16 : 10);
    // A digits-only string can still exceed 255 or overflow uint, which toUInt reports through ok;
    // "256" is refused here.
    if (!ok || value > 255)
        return std::nullopt;
    return std::uint8_t(value);
}

std::optional<QByteArray> RawCommand::ParseHex(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s:\\-]"));
    static const QRegularExpression hexPairs(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    QString digits = text;
    // Separators are removed wherever they are, so "39 30", "39:30" and "3-930" all give the bytes
    // 0x39 0x30. An odd digit count fails, and an empty text gives an empty payload.
    digits.remove(separators);
    if (!hexPairs.match(digits).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

int RawCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() < 2)
        return UsageError(context, arguments.isEmpty() ? tr("DEVICE and CODE are missing") : tr("CODE is missing"));
    if (arguments.size() > 3)
        return UsageError(context, tr("too many arguments"));
    const std::optional<std::uint8_t> code = ParseCode(arguments.at(1));
    if (!code)
        return UsageError(context, tr("bad command code '%1': give 0 to 255").arg(arguments.at(1)));
    // Without HEX the payload is empty and valid, so the third argument is read in the error
    // message only when it was given.
    const std::optional<QByteArray> payload = arguments.size() == 3 ? ParseHex(arguments.at(2)) : QByteArray();
    if (!payload)
        return UsageError(context, tr("bad hex '%1': give pairs of hex digits").arg(arguments.at(2)));
    if (payload->size() > link::kMaxDataPayload)
        return UsageError(context, tr("payload too long: %1 bytes, at most %2").arg(payload->size()).arg(link::kMaxDataPayload));
    const std::uint8_t asked = *code;
    // Empty frames are never accepted. Live-value frames are skipped unless live values were the
    // asked code, so the printed reply is the first other frame.
    const auto accept = [asked](const QByteArray &packet) {
        return !packet.isEmpty() && (std::uint8_t(packet.at(0)) != cmdLiveValues || asked == cmdLiveValues);
    };
    int status = CliExitCode::Success;
    const auto answer = AskOnce(parser, arguments.first(), asked, *payload, accept, context, status);
    if (!answer)
        return status;
    const QByteArray &reply = answer->reply;

    // reply holds at least one byte, since accept refused empty frames.
    const std::uint8_t replyCode = std::uint8_t(reply.at(0));
    // DataSize counts the command byte too, so a reply of a code plus two payload bytes shows 3.
    context.out << tr("Command: %1 (%2)").arg(replyCode).arg(CommandSet::CommandName(replyCode)) << '\n'
                << tr("DataSize: %1").arg(reply.size()) << '\n'
                << tr("Payload: %1").arg(HexBytes(reply.mid(1))) << '\n';
    // A status is printed only when the reply carries the asked code, that code is a status
    // command, and a byte follows the code.
    if (replyCode == asked && CommandSet::IsStatusCommand(asked) && reply.size() >= 2) {
        const auto replyStatus = std::uint8_t(reply.at(1));
        context.out << tr("Status: %1 (%2)").arg(replyStatus).arg(CommandSet::StatusMessage(asked, replyStatus)) << '\n';
    }
    return CliExitCode::Success;
}

} // namespace kvt::cli
