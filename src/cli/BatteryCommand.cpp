/*
 * Implements the battery subcommand. Execute checks --count, --interval and the timeout, then
 * connects to one device. It loops requesting cmdGetBattery, decodes each reply into a
 * BatteryRecord and feeds the record to a BatteryLog. The CSV header goes out with the first
 * decoded record, and each row the log adds is printed and flushed at once. A failed request or an
 * undecodable reply ends the run, with the status from Ask or with BadReply.
 */
#include "BatteryCommand.h"

#include "CliExitCode.h"

#include "model/kvt_mirvane_const.h"
#include "sensors/BatteryLog.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

namespace kvt::cli {

namespace {

const QString kCount = QStringLiteral("count");
const QString kInterval = QStringLiteral("interval");

// Lets the event loop run (replies, live values) while waiting.
void Pause(int ms)
{
    // A pause of zero or less returns at once. This happens when the previous request already took
    // the whole interval.
    if (ms <= 0)
        return;
    QEventLoop loop;
    // The loop quits on the timer, so replies and other queued events are still handled during the
    // wait.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QString BatteryCommand::Summary() const
{
    return tr("Poll the battery monitor and print its change table as CSV.");
}

QString BatteryCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("Asks for the battery record --count times, one request every --interval ms, and prints the\n"
                "table of the \"Debug batt\" page as its \"Export\" writes it: the header, then one row each time\n"
                "the flags or the charge state changed.");
}

void BatteryCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(kCount, tr("Number of requests (default 1)."), QStringLiteral("N"),
                                        QStringLiteral("1")));
    parser.addOption(QCommandLineOption(kInterval, tr("Time between requests in ms (default 1000)."),
                                        QStringLiteral("MS"), QStringLiteral("1000")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
}

std::optional<int> BatteryCommand::ReadNumber(const QString &text, int minimum)
{
    // The pattern refuses signs, spaces and decimals that toInt could otherwise accept, such as
    // "+5".
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // ok is false on overflow, so "99999999999" fails here even though it matched the digits.
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

int BatteryCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        return UsageError(context, arguments.isEmpty() ? tr("DEVICE is missing") : tr("too many arguments"));
    const std::optional<int> count = ReadNumber(parser.value(kCount), 1);
    if (!count)
        return UsageError(context, tr("bad --count '%1': give a whole number from 1").arg(parser.value(kCount)));
    const std::optional<int> interval = ReadNumber(parser.value(kInterval), 0);
    if (!interval)
        return UsageError(context, tr("bad --interval '%1': give a whole number of ms").arg(parser.value(kInterval)));
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout)
        return CliExitCode::Usage;
    ApplySimDir(parser, context);

    int status = CliExitCode::Success;
    const auto connection = Connect(arguments.first(), context, status);
    if (!connection)
        return status;

    BatteryLog log;
    QElapsedTimer sinceRequest;
    for (int n = 0; n < *count; ++n) {
        // The first request goes out at once. Later ones wait out the rest of the interval,
        // measured from the previous request's start: with an interval of 1000 ms and a reply that
        // took 300 ms, the pause is 700 ms.
        if (sinceRequest.isValid())
            Pause(*interval - int(sinceRequest.elapsed()));
        sinceRequest.start();
        const auto reply = Ask(*connection, cmdGetBattery, {}, *timeout, DeviceConnection::SameCode(cmdGetBattery),
                               context, status);
        if (!reply)
            return status;
        const auto record = BatteryRecord::Decode(reinterpret_cast<const std::uint8_t *>(reply->constData()),
                                                  std::uint16_t(reply->size()));
        if (!record) {
            return Fail(context, CliExitCode::BadReply,
                        tr("unusable battery record from %1 (reply size %2; expected %3)")
                            .arg(connection->Uid())
                            .arg(reply->size())
                            .arg(BatteryRecord::kDataSize));
        }
        // The header is written only in the first pass and only after a good decode, so a failed
        // first reply prints no CSV at all.
        if (n == 0)
            context.out << BatteryLog::CsvLine(BatteryLog::HeaderRow()) << '\n';
        // Rows go out as they are written, so a long run shows its progress;
        // the output is the same as the export at the end.
        if (log.AddRecord(*record))
            context.out << BatteryLog::CsvLine(log.rows().back()) << '\n';
        context.out.flush();
    }
    if (log.rows().front() == BatteryLog::Row{})
        context.out << BatteryLog::CsvLine(log.rows().front()) << '\n';
    return CliExitCode::Success;
}

} // namespace kvt::cli
