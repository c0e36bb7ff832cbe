/*
 * Implements the preset save subcommand. It checks the two positional arguments and asks the
 * detector once for its full record. It decodes that record, refuses firmware the device window
 * cannot handle, then writes the record as a preset file. Each failing stage ends with its own
 * exit code: usage, the status AskOnce set, bad reply, or file error.
 */
#include "PresetSaveCommand.h"

#include "CliExitCode.h"
#include "InfoCommand.h"

#include "presets/RecordPreset.h"
#include "session/DeviceSession.h"

namespace kvt::cli {

QString PresetSaveCommand::Summary() const
{
    return tr("Save a detector's settings, coefficients and power options as a preset file.");
}

QString PresetSaveCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("The file holds what the device window's \"Save preset\" writes right after \"Get settings\".\n"
                "An existing file is replaced.");
}

void PresetSaveCommand::Configure(QCommandLineParser &parser)
{
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
    parser.addPositionalArgument(QStringLiteral("FILE.prs"), tr("The preset file to write."));
}

int PresetSaveCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    // Fewer than two arguments: an empty list means DEVICE was not given, while a single argument
    // means only the file is missing.
    if (arguments.size() < 2)
        return UsageError(context, arguments.isEmpty() ? tr("DEVICE is missing") : tr("FILE.prs is missing"));
    if (arguments.size() > 2)
        return UsageError(context, tr("too many arguments"));
    const QString &filePath = arguments.at(1);
    if (filePath.isEmpty())
        return UsageError(context, tr("FILE.prs is empty"));

    // AskOnce reports its own failure through status, which is returned unchanged when no answer
    // comes back.
    int status = CliExitCode::Success;
    const auto answer =
        AskOnce(parser, arguments.first(), cmdGetAll, {}, DeviceConnection::SameCode(cmdGetAll), context, status);
    if (!answer)
        return status;
    const std::optional<TAllInfo> record = InfoCommand::DecodeRecord(answer->reply);
    if (!record) {
        return Fail(context, CliExitCode::BadReply,
                    tr("unusable record from %1 (reply size %2)").arg(answer->uid).arg(answer->reply.size()));
    }
    // The device window shows no settings of such a detector.
    if (!DeviceSession::FirmwareSupported(*record))
        return Fail(context, CliExitCode::BadReply, DeviceSession::UnsupportedFirmwareMessage());

    // The preset is built from the decoded record alone, and Save replaces any file already at the
    // path.
    RecordPreset preset(*record);
    QString error;
    if (!preset.Save(filePath, &error))
        return Fail(context, CliExitCode::FileError, error);
    return CliExitCode::Success;
}

} // namespace kvt::cli
