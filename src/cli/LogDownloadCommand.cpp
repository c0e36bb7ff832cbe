/*
 * Implements kvt log download. After checking the arguments it connects to the cradle and reads
 * the detector's record, then runs a DatalogDownload inside a local event loop until one ending is
 * reached. Execute picks the target folder and fills a DeviceSession from the record. Transfer
 * ties the signals of the download, the link and Ctrl-C to a single ending, prints throttled
 * progress on standard error and turns the ending into the exit status. Only the finished file's
 * path goes to standard output.
 */
#include "LogDownloadCommand.h"

#include "CliExitCode.h"
#include "InfoCommand.h"

#include "session/DatalogDownload.h"
#include "session/DeviceSession.h"
#include "shell/InterruptNotifier.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

#include <algorithm>

namespace kvt::cli {

namespace {

// The controller's messages put the file's path on a line of its own.
QString OneLine(const QString &message)
{
    // Empty parts are dropped, so "cannot write\n/path/x.kvt\n" becomes "cannot write /path/x.kvt"
    // with no trailing blank.
    return message.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace

QString LogDownloadCommand::Summary() const
{
    return tr("Download a detector's whole log into a datalog file and print the file's path.");
}

QString LogDownloadCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("Progress goes to standard error (at most two lines a second); the finished file's path is the only "
                "output. Without --out the file is KVT<device>_<seconds>.kvt in the current folder. The file "
                "appears only when the transfer is complete; Ctrl-C cancels the transfer, tells the detector to "
                "stop and leaves no file behind.\n"
                "--timeout bounds the wait for the detector's record; during the transfer the detector may stay "
                "silent for %1 s (or --timeout, when longer) before the download is given up.\n"
                "Exit status: 2 the device is absent, silent or gone, 3 its record cannot be used or its firmware "
                "is older than 3.02, 4 the file cannot be written, 130 interrupted by Ctrl-C.")
                 .arg(DatalogDownload::kDefaultSilenceTimeoutMs / 1000);
}

void LogDownloadCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(
        QStringLiteral("out"),
        tr("Write the log to FILE (replaced if it exists); an existing folder takes the default name."),
        QStringLiteral("FILE")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
}

QString LogDownloadCommand::ProgressLine(const DatalogDownloadView &view)
{
    // The multi-argument arg fills %1 to %5 in one pass, so a value that itself contains "%2" is
    // not substituted again.
    return tr("Block: %1/%2  Elapsed: %3  Remaining: %4  End: %5")
        .arg(view.Block, view.TotalBlocks, view.Elapsed, view.Remaining, view.End);
}

QString LogDownloadCommand::TerminalProgressLine(const DatalogDownloadView &view, int blocks, int totalBlocks)
{
    // Blocks are clamped to 0..totalBlocks and multiplied in 64 bits, and the division truncates:
    // 4096 of 8193 gives 409600 / 8193 = 49%. A total of 0 gives 0% instead of a division by zero.
    const int percent = totalBlocks > 0 ? int(qint64(std::clamp(blocks, 0, totalBlocks)) * 100 / totalBlocks) : 0;
    return tr("%1%  Block: %2/%3  Remaining: %4")
        .arg(percent, 3)
        .arg(view.Block, view.TotalBlocks, view.Remaining);
}

int LogDownloadCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        return UsageError(context, arguments.isEmpty() ? tr("DEVICE is missing") : tr("too many arguments"));
    QString filePath = parser.value(QStringLiteral("out"));
    // An --out that is given but empty is refused here; when --out is left out, filePath stays
    // empty and the download picks its default name.
    if (parser.isSet(QStringLiteral("out")) && filePath.isEmpty())
        return UsageError(context, tr("--out needs a file name"));
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout)
        return CliExitCode::Usage;
    // The option has to be applied before Connect looks for the device.
    ApplySimDir(parser, context);

    int status = CliExitCode::Success;
    const auto connection = Connect(arguments.first(), context, status);
    if (!connection)
        return status;
    // The device number names the file; the record also tells whether the
    // firmware is one the tool works with.
    const std::optional<TAllInfo> record = ReadSupportedRecord(*connection, *timeout, context, status);
    if (!record)
        return status;

    QString folder = QDir::currentPath();
    // An --out that names an existing folder only chooses where the file goes; the path is cleared
    // so that DownloadAll uses the default file name inside that folder.
    if (!filePath.isEmpty() && QFileInfo(filePath).isDir()) {
        folder = filePath;
        filePath.clear();
    }
    DeviceSession session;
    session.EE() = *record;
    session.RefreshDevice(&connection->Entry());
    DatalogDownload download(session, folder);
    // The silence limit is the longer of --timeout and the default, so a short --timeout meant for
    // the record never shortens the limit during the transfer.
    download.setSilenceTimeout(std::max(*timeout, DatalogDownload::kDefaultSilenceTimeoutMs));
    return Transfer(download, *connection, record->DeviceNum, filePath, context);
}

int LogDownloadCommand::Transfer(DatalogDownload &download, DeviceConnection &connection, std::uint16_t deviceNum,
                                 const QString &filePath, CliContext &context) const
{
    enum class Ending { Running, Finished, Failed, Lost, Interrupted };
    Ending ending = Ending::Running;
    QString message;
    int signalNumber = 0;
    QEventLoop loop;
    // The first ending wins: once it is set, later signals (say readFailed after failed) are
    // ignored, so the message and the status stay those of the first cause.
    const auto end = [&](Ending how) {
        if (ending != Ending::Running)
            return;
        ending = how;
        loop.quit();
    };

    // A terminal gets one line redrawn in place; a pipe or a file plain lines.
    const bool inPlace = context.errIsTerminal;
    int drawnWidth = 0;
    const auto drawInPlace = [&](bool finished) {
        // A log shorter than the ring ends early, at its end block.
        const int blocks = finished ? DatalogDownload::kTotalBlocks : download.BlockCounter();
        const QString line = TerminalProgressLine(download.view(), blocks, DatalogDownload::kTotalBlocks);
        // Blanks wipe what a longer earlier line left behind.
        context.err << '\r' << line << QString(std::max(0, drawnWidth - int(line.size())), QLatin1Char(' '));
        drawnWidth = int(line.size());
        context.err.flush();
    };
    // Anything else printed starts on a line of its own.
    const auto endLine = [&] {
        // Breaks the line only when a progress line was drawn, and resets the width so the next
        // redraw starts fresh.
        if (drawnWidth > 0) {
            context.err << '\n';
            drawnWidth = 0;
        }
    };
    QElapsedTimer sinceProgress;
    QObject::connect(&download, &DatalogDownload::viewChanged, &loop, [&] {
        // No progress is shown after an ending, outside the transfer, or while the block counter
        // is still 0.
        if (ending != Ending::Running || !download.transferring() || download.BlockCounter() == 0)
            return;
        // The timer is invalid until the first line, so that line prints at once; later ones wait
        // kProgressIntervalMs (500 ms), which gives at most two lines a second.
        if (sinceProgress.isValid() && sinceProgress.elapsed() < kProgressIntervalMs)
            return;
        sinceProgress.start();
        if (inPlace) {
            drawInPlace(false);
            return;
        }
        context.err << ProgressLine(download.view()) << '\n';
        context.err.flush();
    });
    QObject::connect(&download, &DatalogDownload::warning, &loop, [&](const QString &text) {
        // A warning first ends a drawn progress line, so it stands on its own line and the next
        // redraw starts below it.
        endLine();
        context.err << QStringLiteral("kvt %1: ").arg(Name()) << OneLine(text) << '\n';
    });
    QObject::connect(&download, &DatalogDownload::finished, &loop, [&] { end(Ending::Finished); });
    QObject::connect(&download, &DatalogDownload::failed, &loop, [&](const QString &text) {
        message = OneLine(text);
        end(Ending::Failed);
    });
    QObject::connect(&connection.Link(), &TMVlinkUSB::readFailed, &loop, [&](const QString &text) {
        message = connection.LostMessage(text);
        end(Ending::Lost);
    });
    // From here on Ctrl-C cancels the transfer instead of ending kvt at once.
    InterruptNotifier interrupts;
    QObject::connect(&interrupts, &InterruptNotifier::interrupted, &loop, [&](int number) {
        signalNumber = number;
        end(Ending::Interrupted);
    });

    // A false return means the download did not start, and the loop is not entered.
    if (download.DownloadAll(filePath)) {
        context.err << tr("Downloading the log of device %1 from %2 into %3")
                           .arg(deviceNum)
                           .arg(connection.Uid(), QDir::toNativeSeparators(download.LastFileName()))
                    << '\n';
        context.err.flush();
        // Blocks until end() quits the loop; the connected lambdas run in the meantime.
        loop.exec();
    } else if (ending == Ending::Running) {
        ending = Ending::Failed; // failed() carried the reason
    }

    // On a terminal the last redraw shows 100% and the full block count even when the log ended
    // early, followed by the elapsed time on the same line.
    if (ending == Ending::Finished && inPlace) {
        drawInPlace(true);
        context.err << ' ' << tr("Elapsed: %1").arg(download.view().Elapsed);
    }
    endLine();
    switch (ending) {
    case Ending::Finished:
        // A pipe or file gets one last plain progress line without the throttle, so the final line
        // always appears.
        if (!inPlace)
            context.err << ProgressLine(download.view()) << '\n';
        context.out << QDir::toNativeSeparators(download.FinishedFileName()) << '\n';
        return CliExitCode::Success;
    case Ending::Failed:
        return Fail(context,
                    download.lastFailure() == DatalogDownload::Failure::File ? CliExitCode::FileError
                                                                             : CliExitCode::DeviceAbsent,
                    message);
    case Ending::Lost:
        // Lost and Interrupted both end the loop while the download is still running, so both
        // cancel it before reporting.
        download.Cancel();
        return Fail(context, CliExitCode::DeviceAbsent, message);
    case Ending::Interrupted:
        download.Cancel();
        // The status is the base plus the signal's number; per the help text, Ctrl-C gives 128 + 2
        // = 130.
        return Fail(context, CliExitCode::InterruptedBase + signalNumber,
                    tr("interrupted: the transfer was cancelled and no file was kept"));
    case Ending::Running:
        break;
    }
    // Running falls through to here and is reported as status 2 with no message.
    return CliExitCode::DeviceAbsent;
}

} // namespace kvt::cli
