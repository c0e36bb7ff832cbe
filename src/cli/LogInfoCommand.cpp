/*
 * Implements kvt log info: it loads one datalog file through LogFileCommand and prints a fixed
 * block of label/value lines built by Report. Report scans every record for the earliest and
 * latest time, so the time span does not depend on the order the records are stored in. It also
 * maps each channel's gas code to a name and names unknown codes by their number.
 */
#include "LogInfoCommand.h"

#include "CliExitCode.h"

#include "datalog/LogGasInfo.h"
#include "model/Conversion.h"
#include "model/GasChannel.h"

#include <QStringList>

#include <algorithm>

namespace kvt::cli {

namespace {

constexpr int kLabelWidth = 16;

QString line(const QString &label, const QString &value)
{
    // The label with its colon is left-aligned in 16 characters and followed by a blank, so
    // "File:" gets 11 blanks of padding; longer labels are not cut.
    return QStringLiteral("%1 %2\n").arg(label + QLatin1Char(':'), -kLabelWidth).arg(value);
}

QString recordTime(std::uint32_t seconds)
{
    return Conversion::DateTimeToStrShort(Conversion::DevTimeToDateTime(seconds));
}

// "#1 CO, #2 O2, ..." in the order the user numbers the channels.
QString gasTypes(const TGas_Type &gases)
{
    QStringList parts;
    // Channels go in kGasChannels order, each numbered by GasChannelNumber; an unknown code gives,
    // e.g., "#2 unknown (code 7)".
    for (const GasChannel channel : kGasChannels) {
        const std::uint8_t code = GasCodeOf(gases, channel);
        const LogGasInfo gas = LogGasInfo::Of(code);
        const QString name = gas.Known ? gas.Name : LogInfoCommand::tr("unknown (code %1)").arg(code);
        parts << QStringLiteral("#%1 %2").arg(GasChannelNumber(channel)).arg(name);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString LogInfoCommand::Summary() const
{
    return tr("Show a datalog file's device, log version, gas types, record count and time span.");
}

QString LogInfoCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("Records are those the log viewer shows: the valid ones; the times are the oldest and the newest "
                "record's (dd.MM.yy HH:mm:ss, the detector's clock).")
           + QLatin1Char('\n') + FileErrorHelp();
}

void LogInfoCommand::Configure(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FILE"), FileArgumentHelp());
}

QString LogInfoCommand::Report(const QString &fileName, const TLogUserAll &log)
{
    // The viewer orders its rows by time: its first and last rows are these.
    const int count = log.Count();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t time = log.RecordTime(i);
        // Min and max are used rather than the first and last index, since the viewer sorts by
        // time and the stored order may differ; the first record seeds both values.
        first = i == 0 ? time : std::min(first, time);
        last = i == 0 ? time : std::max(last, time);
    }
    const QString none = tr("none");
    QString text;
    text += line(tr("File"), fileName);
    // Zero-padded to six digits: device 42 prints as 000042.
    text += line(tr("Device number"), QString::asprintf("%.6d", int(log.DeviceNumber())));
    text += line(tr("Log version"), QString::number(log.LogVersion()));
    text += line(tr("Gas types"), gasTypes(log.Gases()));
    text += line(tr("Records"), QString::number(count));
    // With no records both times print as "none" instead of the seeds' value of 0.
    text += line(tr("First time"), count > 0 ? recordTime(first) : none);
    text += line(tr("Last time"), count > 0 ? recordTime(last) : none);
    return text;
}

int LogInfoCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    QString path;
    int status = CliExitCode::Success;
    if (!ReadFileArgument(parser, context, path, status))
        return status;
    const auto log = Load(path, context, status);
    if (!log)
        return status;
    // The path is printed as given, so standard input shows as "-".
    context.out << Report(path, *log);
    return CliExitCode::Success;
}

} // namespace kvt::cli
