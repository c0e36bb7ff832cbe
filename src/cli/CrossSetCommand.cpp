/*
 * Implements kvt cross set. It loads a cross file into a CrossSettingsLogic view and plans one
 * write per chosen part: CH4, C3H8 and scale, or all three when no part option is given. If any
 * chosen part's cells failed to convert, nothing is sent. Otherwise it connects and sends the
 * writes in order, each waiting for its reply and status before the next. A missing reply, an
 * absent status or a non-zero status stops with BadReply, and parts already accepted stay written.
 * Each accepted write prints its status message on standard output.
 */
#include "CrossSetCommand.h"

#include "CliExitCode.h"

#include "model/CommandSet.h"
#include "presets/CrossFile.h"
#include "settings/CrossSettingsLogic.h"

#include <vector>

namespace kvt::cli {

namespace {

// One planned write: the command code, and the converted payload together with any conversion
// fault.
struct Write {
    std::uint8_t code;
    CrossSettingsLogic::CellConversion conversion;
};

} // namespace

QString CrossSetCommand::Summary() const
{
    return tr("Write the cross-sensitivity tables of a cross file into a detector.");
}

QString CrossSetCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("The file is read as \"Load\" on the device window's \"CH4 vs C3H8\" page reads it. The chosen "
                "parts are sent in the order CH4, C3H8, scale, each after the detector accepted the one before; "
                "without --ch4, --c3h8 or --scale all three are sent. Every cell of the chosen parts is converted "
                "first: nothing is sent when one of them is not a number or a table cell is outside 0 to 65535.\n"
                "Exit status: 1 bad arguments, 2 a cell cannot be converted or the device is absent or cannot "
                "be opened, 3 the detector refused a write or did not answer it (later parts are not sent), "
                "4 the file cannot be read or is not a complete cross file.");
}

void CrossSetCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("ch4"), tr("Send the CH4 sensor's polynomial and table.")));
    parser.addOption(QCommandLineOption(QStringLiteral("c3h8"), tr("Send the C3H8 sensor's polynomial and table.")));
    parser.addOption(QCommandLineOption(QStringLiteral("scale"), tr("Send the scale coefficients and user scales.")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("A cross file (.crs)."));
}

int CrossSetCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() < 2)
        return UsageError(context, arguments.isEmpty() ? tr("DEVICE and FILE are missing") : tr("FILE is missing"));
    if (arguments.size() > 2)
        return UsageError(context, tr("too many arguments"));
    // The timeout is checked before the file is loaded, so a bad --timeout fails with Usage before
    // any file or device is touched.
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout)
        return CliExitCode::Usage;

    const QString &filePath = arguments.at(1);
    CrossSettingsLogic logic;
    const CrossFile::Result loaded = CrossFile::Load(filePath, logic.view());
    if (!loaded.ok)
        return Fail(context, CliExitCode::FileError, tr("cannot read %1: %2").arg(filePath, loaded.error));

    // With none of the part options given all three parts are sent; with only --scale, e.g., the
    // list holds a single write.
    const bool none = !parser.isSet(QStringLiteral("ch4")) && !parser.isSet(QStringLiteral("c3h8"))
                      && !parser.isSet(QStringLiteral("scale"));
    std::vector<Write> writes;
    if (none || parser.isSet(QStringLiteral("ch4")))
        writes.push_back({cmdSetCoefCH4, logic.CH4Payload()});
    if (none || parser.isSet(QStringLiteral("c3h8")))
        writes.push_back({cmdSetCoefC3H8, logic.C3H8Payload()});
    if (none || parser.isSet(QStringLiteral("scale")))
        writes.push_back({cmdSetCoefScale, logic.ScalePayload()});
    // Every chosen part is checked before connecting, so a fault in the last part still means
    // nothing reaches the detector.
    for (const Write &write : writes) {
        if (const auto &fault = write.conversion.fault)
            return Fail(context, kConversionError,
                        tr("conversion error in %1, element %2: '%3'; nothing was sent")
                            .arg(CrossLayout::SectionName(fault->section), fault->element, fault->text));
    }

    // Connect is used here rather than AskOnce, because several requests share one connection.
    // --sim-dir is applied first, because the locator resolves DEVICE from the context.
    ApplySimDir(parser, context);
    int status = CliExitCode::Success;
    const auto connection = Connect(arguments.first(), context, status);
    if (!connection)
        return status;
    for (const Write &write : writes) {
        const DeviceConnection::Result result = connection->Request(write.code, write.conversion.payload, *timeout,
                                                                    DeviceConnection::SameCode(write.code));
        const QString name = CommandSet::CommandName(write.code);
        if (result.outcome != DeviceConnection::Outcome::Reply)
            return Fail(context, CliExitCode::BadReply,
                        tr("%1 %2 (%3)").arg(CommandSet::StatusLabel(write.code), result.message, name));
        const QByteArray &reply = result.reply;
        const std::optional<std::uint8_t> replyStatus
            = CommandSet::ReplyStatus(reinterpret_cast<const std::uint8_t *>(reply.constData()), std::uint16_t(reply.size()));
        // No value means the answer carries no status byte that ReplyStatus could read.
        if (!replyStatus)
            return Fail(context, CliExitCode::BadReply,
                        tr("%1 the answer holds no status (%2)").arg(CommandSet::StatusLabel(write.code), name));
        const QString message = CommandSet::StatusMessage(write.code, *replyStatus);
        // Zero is the only accepted status; any other stops the run before the remaining writes.
        if (*replyStatus != 0)
            return Fail(context, CliExitCode::BadReply, tr("%1 (%2)").arg(message, name));
        // One line per accepted write, in the order CH4, C3H8, scale.
        context.out << message << '\n';
    }
    return CliExitCode::Success;
}

} // namespace kvt::cli
