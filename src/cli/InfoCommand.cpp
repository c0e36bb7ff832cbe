/*
 * Runs the info subcommand: it asks one device once for its full record, decodes it, and prints it
 * through AllInfoReport either as text or as JSON with the coefficients appended. DecodeRecord()
 * is also used by the history command to read a CPU id.
 */
#include "InfoCommand.h"

#include "AllInfoReport.h"
#include "CliExitCode.h"
#include "CoefficientsJson.h"

#include "model/CommandSet.h"

#include <QJsonDocument>

namespace kvt::cli {

QString InfoCommand::Summary() const
{
    return tr("Read a detector's record: identity, versions, clock, flags, gas settings and channels.");
}

QString InfoCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("With --json, one object keyed by the record's field names (DeviceNum, CPUid, ..., GasSettings),\n"
              "and \"channels\": #1 to #5 as the Settings page shows them (channel, enabled, gas, unit,\n"
              "alarm1, alarm2, zero).\n"
              "\"coefficients\": #1 to #5, each the rows of its Metrology grid as label and value, in row order.");
}

void InfoCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("json"), tr("Print one JSON object.")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
}

std::optional<TAllInfo> InfoCommand::DecodeRecord(const QByteArray &reply)
{
    // The reply size picks the decoder. The old size is decoded onto a default TAllInfo; every
    // other size goes to DecodeAllInfo, whose empty result makes the caller report an unusable
    // record.
    const auto *packet = reinterpret_cast<const std::uint8_t *>(reply.constData());
    const auto dataSize = std::uint16_t(reply.size());
    if (dataSize == kAllInfoDataSizeOld)
        return CommandSet::DecodeOldAllInfo(packet, dataSize, TAllInfo{});
    return CommandSet::DecodeAllInfo(packet, dataSize);
}

int InfoCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    // Exactly one DEVICE: none and two or more are both usage errors, with different messages.
    if (arguments.size() != 1)
        return UsageError(context, arguments.isEmpty() ? tr("DEVICE is missing") : tr("too many arguments"));
    int status = CliExitCode::Success;
    const auto answer =
        AskOnce(parser, arguments.first(), cmdGetAll, {}, DeviceConnection::SameCode(cmdGetAll), context, status);
    if (!answer)
        return status;
    const std::optional<TAllInfo> record = DecodeRecord(answer->reply);
    if (!record) {
        return Fail(context, CliExitCode::BadReply,
                    tr("unusable record from %1 (reply size %2; expected 685, 645 or 201)")
                        .arg(answer->uid)
                        .arg(answer->reply.size()));
    }

    // The report also receives the reply size, which the record alone does not carry.
    const AllInfoReport report(*record, std::uint16_t(answer->reply.size()));
    if (parser.isSet(QStringLiteral("json"))) {
        const QByteArray json = QJsonDocument(report.Json()).toJson(QJsonDocument::Indented);
        // The coefficients member is added to the already serialised report JSON, so the output is
        // still one object.
        context.out << AppendJsonMember(json, "coefficients", CoefficientsJson(*record, 4));
    } else {
        // The "Device:" label is padded to 18 characters, left-aligned, before the report text.
        context.out << QStringLiteral("%1 %2\n").arg(tr("Device:"), -18).arg(answer->uid) << report.Text();
    }
    return CliExitCode::Success;
}

} // namespace kvt::cli
