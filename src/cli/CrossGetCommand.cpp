/*
 * Implements kvt cross get. It checks the single DEVICE argument and --out, then asks the detector
 * once for its cross record through AskOnce. CrossSettingsLogic decodes the reply, and the
 * resulting view is written as a cross file to standard output or to the named file. Each failure
 * returns its own kind of status: Usage for arguments, whatever AskOnce set for device trouble,
 * BadReply for an unusable record, and FileError for writing.
 */
#include "CrossGetCommand.h"

#include "CliExitCode.h"

#include "presets/CrossFile.h"
#include "settings/CrossSettingsLogic.h"

namespace kvt::cli {

QString CrossGetCommand::Summary() const
{
    return tr("Read a detector's cross-sensitivity tables as a cross file.");
}

QString CrossGetCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("The file is what \"Save\" on the device window's \"CH4 vs C3H8\" page writes right after "
                "\"Get Cross\"; numbers that are not integers use the decimal separator of the user's locale. "
                "Without --out it goes to standard output.\n"
                "Exit status: 2 the device is absent, silent or gone, 3 its answer cannot be used, 4 the file "
                "cannot be written.");
}

void CrossGetCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("out"), tr("Write the cross file to FILE (replaced if it exists)."),
                                        QStringLiteral("FILE")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
}

int CrossGetCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return UsageError(context, tr("DEVICE is missing"));
    if (arguments.size() > 1)
        return UsageError(context, tr("too many arguments"));
    const QString outPath = parser.value(QStringLiteral("out"));
    // isSet tells "--out=" apart from no --out at all: an explicitly empty value is an error,
    // while a missing option means standard output.
    if (parser.isSet(QStringLiteral("out")) && outPath.isEmpty())
        return UsageError(context, tr("--out needs a file name"));

    int status = CliExitCode::Success;
    CrossSettingsLogic logic;
    const SettingsRequest request = logic.GetCross();
    // SameCode makes the wait skip packets whose first byte is not the request's code, so
    // unrelated traffic is not taken as the answer.
    const auto answer = AskOnce(parser, arguments.first(), request.Code, request.Payload,
                                DeviceConnection::SameCode(request.Code), context, status);
    if (!answer)
        return status;
    const QByteArray &reply = answer->reply;
    // The reply size is passed as 16 bits. A false result means the record is unusable, and the
    // message sets the size received against kCrossDataSize.
    if (!logic.OnCrossData(reinterpret_cast<const std::uint8_t *>(reply.constData()), std::uint16_t(reply.size())))
        return Fail(context, CliExitCode::BadReply,
                    tr("the cross-sensitivity record from %1 cannot be used: data size %2, expected %3")
                        .arg(answer->uid)
                        .arg(reply.size())
                        .arg(kCrossDataSize));

    if (outPath.isEmpty()) {
        QString error;
        const std::optional<QByteArray> document = CrossFile::Write(logic.view(), &error);
        if (!document)
            return Fail(context, CliExitCode::FileError, error);
        // The document's bytes are decoded as UTF-8 and written through the text stream, which is
        // flushed at once.
        context.out << QString::fromUtf8(*document);
        context.out.flush();
        return CliExitCode::Success;
    }
    const CrossFile::Result saved = CrossFile::Save(logic.view(), outPath);
    if (!saved.ok)
        return Fail(context, CliExitCode::FileError, tr("cannot write %1: %2").arg(outPath, saved.error));
    return CliExitCode::Success;
}

} // namespace kvt::cli
