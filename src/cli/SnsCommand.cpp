/*
 * Implements the sns subcommand. It maps the module name to a sensor selector, appends any
 * requested line endings to the text and lets SensorCommand build the request. It then sends the
 * request once and decodes the module's answer. Any text in the answer is printed even when the
 * module reported a non-zero status, and that case exits with the usage code.
 */
#include "SnsCommand.h"

#include "CliExitCode.h"

#include "model/kvt_mirvane_const.h"
#include "settings/SensorCommand.h"

namespace kvt::cli {

QString SnsCommand::Summary() const
{
    return tr("Pass a text command to a channel's infrared sensor module and print its answer.");
}

QString SnsCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("ch4 is the module of channel #4, co2 that of channel #3. The text, with the line endings\n"
                "asked for, may hold at most 19 characters. An answer with a non-zero status prints\n"
                "\"no answer\" on the error output and exits with 1.");
}

void SnsCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("cr"), tr("End the text with a carriage return.")));
    parser.addOption(QCommandLineOption(QStringLiteral("lf"), tr("End the text with a line feed.")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
    parser.addPositionalArgument(QStringLiteral("ch4|co2"), tr("The module: ch4 (channel #4) or co2 (channel #3)."));
    parser.addPositionalArgument(QStringLiteral("TEXT"), tr("The command text, e.g. ZERO2."));
}

int SnsCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() < 3)
        return UsageError(context, tr("DEVICE, the module and TEXT are needed"));
    if (arguments.size() > 3)
        return UsageError(context, tr("too many arguments"));
    // Module names are compared after lower-casing, so "CH4" and "ch4" select the same module.
    const QString module = arguments.at(1).toLower();
    std::uint8_t selector = 0;
    if (module == QLatin1String("ch4"))
        selector = kSensorSelectorCH4;
    else if (module == QLatin1String("co2"))
        selector = kSensorSelectorCO2;
    else
        return UsageError(context, tr("bad module '%1': give ch4 or co2").arg(arguments.at(1)));

    // The text is trimmed before endings are added, so blanks at its ends are not sent; with both
    // options the order is carriage return, then line feed.
    QString text = arguments.at(2).trimmed();
    if (parser.isSet(QStringLiteral("cr")))
        text += QLatin1Char('\r');
    if (parser.isSet(QStringLiteral("lf")))
        text += QLatin1Char('\n');
    // Request can refuse the text, and its error becomes a usage error before any device is
    // contacted.
    const SettingsRequest request = SensorCommand::Request(selector, text);
    if (!request.ok())
        return UsageError(context, request.Error->text);

    int status = CliExitCode::Success;
    const auto answer = AskOnce(parser, arguments.first(), request.Code, request.Payload,
                                DeviceConnection::SameCode(cmdSnsCmd), context, status);
    if (!answer)
        return status;
    const auto decoded = SensorCommand::DecodeAnswer(reinterpret_cast<const std::uint8_t *>(answer->reply.constData()),
                                                     std::uint16_t(answer->reply.size()));
    if (!decoded)
        return Fail(context, CliExitCode::BadReply, tr("unusable answer from %1").arg(answer->uid));
    // Text is printed before the status check, so whatever the module returned is shown even when
    // the command then reports no answer.
    if (!decoded->text.isEmpty())
        context.out << decoded->text << '\n';
    if (!decoded->answered()) {
        context.err << tr("no answer") << '\n';
        return CliExitCode::Usage;
    }
    return CliExitCode::Success;
}

} // namespace kvt::cli
