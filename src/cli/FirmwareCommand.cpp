/*
 * Runs the firmware subcommand in two passes. The first pass reads and parses the .mbin file
 * before any device is opened. It then opens every named detector (or every listed cradle) and,
 * unless --bootloader is set, waits for each record and checks the file against the hardware. The
 * second pass updates the checked targets one after another. Each update is a FirmwareUpdate
 * driven through the event loop; its signals set local flags and write progress to standard error.
 * After each update the record is polled until it shows the file's version.
 */
#include "FirmwareCommand.h"

#include "CliWait.h"
#include "DeviceLocator.h"
#include "TerminalLine.h"

#include "session/DeviceSession.h"
#include "session/FirmwareFile.h"
#include "session/FirmwareUpdate.h"
#include "session/HistoryEvents.h"
#include "session/RemainingTime.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <vector>

namespace kvt::cli {

namespace {

// The option names are shared by Configure() and Execute(), so both always use the same spelling.
const QString kNoManualOption = QStringLiteral("no-manual");
const QString kBootloaderOption = QStringLiteral("bootloader");

// One detector to update: its open cradle and the session over it.
struct Target {
    // Members are destroyed in reverse order, so the session goes first. This matters because the
    // session was handed pointers to the connection's entry and to the window. Reordering these
    // fields would leave the session pointing at freed objects while it shuts down.
    std::unique_ptr<DeviceConnection> connection;
    std::unique_ptr<QObject> window; // stands in for the device window
    std::unique_ptr<DeviceSession> session;
};

} // namespace

QString FirmwareCommand::TerminalProgressLine(const QString &uid, const QString &detail, int done, int total,
                                              qint64 remainingMs)
{
    // The time left is added only while it is known and pages remain: at 8 of 8, or with
    // remainingMs -1, the line ends after the detail.
    QString text = uid + QStringLiteral(": ") + TerminalLine::Percent(done, total) + QStringLiteral("  ") + detail;
    if (remainingMs >= 0 && done < total)
        text += QStringLiteral("  ") + tr("Remaining: %1").arg(RemainingTime::Text(remainingMs));
    return text;
}

QString FirmwareCommand::Summary() const
{
    return tr("Update the firmware of detectors through their bootloader.");
}

QString FirmwareCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("Writes FILE (.mbin) into each named detector, or into every cradle's detector when none is\n"
                "named, one after another. A progress line per page goes to standard error (on a terminal one\n"
                "line per detector, redrawn in place with the percentage and the time left), \"Done\" or the\n"
                "failure per detector to standard output. A detector that does not enter its bootloader by\n"
                "command asks for it to be started by hand (--no-manual counts it as failed instead).\n"
                "A detector left in its bootloader by an update that broke off answers no record: name it\n"
                "with --bootloader to write FILE straight through the bootloader.\n"
                "Exit status: 0 every detector runs the new version, 1 some did not,\n"
                "2 usage error or a file that fails its checks (nothing sent).");
}

void FirmwareCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(kNoManualOption,
                                        tr("Do not ask for a manual bootloader start; count the detector as failed.")));
    parser.addOption(QCommandLineOption(
        kBootloaderOption, tr("The named detectors already run their bootloader: read no record and do not check FILE "
                              "against their hardware.")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("The firmware file (.mbin)."));
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp(), QStringLiteral("[DEVICE...]"));
}

int FirmwareCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    // FILE is the first positional argument; every later one names a device.
    if (arguments.isEmpty()) {
        UsageError(context, tr("FILE is missing"));
        return kRefused;
    }
    // A time-out that cannot be used ends the run with status 2 before the file is even opened.
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout)
        return kRefused;
    ApplySimDir(parser, context);
    const bool noManual = parser.isSet(kNoManualOption);
    const bool inBootloader = parser.isSet(kBootloaderOption);

    const QString path = arguments.first();
    QFile in(path);
    // The file is opened and parsed before any cradle is touched, so an unreadable or malformed
    // file ends with status 2 and nothing is sent.
    if (!in.open(QIODevice::ReadOnly))
        return Fail(context, kRefused, tr("cannot read %1: %2").arg(path, in.errorString()));
    QString error;
    const std::optional<FirmwareFile> file = FirmwareFile::Parse(in.readAll(), &error);
    if (!file)
        return Fail(context, kRefused, tr("%1 is refused: %2").arg(path, error));

    QStringList devices = arguments.mid(1);
    // Without a record nothing tells which cradle holds which hardware.
    if (inBootloader && devices.isEmpty()) {
        UsageError(context, tr("--bootloader needs the detectors named"));
        return kRefused;
    }
    // With no detector named, every cradle the locator lists is updated, in listing order. An
    // empty list is status 1, not a usage error.
    if (devices.isEmpty()) {
        for (const TQZHIDNotifyInfo &cradle : DeviceLocator(context).Cradles())
            devices << cradle.UID;
        if (devices.isEmpty())
            return Fail(context, kSomeFailed, tr("no cradle found"));
    }

    // Every detector is read and the file checked against it before any is touched.
    std::vector<Target> targets;
    int failures = 0;
    for (const QString &device : devices) {
        int status = 0;
        Target target;
        target.connection = Connect(device, context, status);
        // A cradle that cannot be opened is counted as failed, but the remaining devices are still
        // tried.
        if (!target.connection) {
            context.out << device << QStringLiteral(": ") << tr("Failed: cannot open") << '\n';
            ++failures;
            continue;
        }
        target.window = std::make_unique<QObject>();
        target.session = std::make_unique<DeviceSession>();
        target.session->OpenDevice(&target.connection->Entry(), target.window.get());
        DeviceSession &session = *target.session;
        // In bootloader mode no record is awaited and no hardware check is made; the target is
        // queued as it stands.
        if (inBootloader) {
            targets.push_back(std::move(target));
            continue;
        }
        // The session must reach smConnected within the user's time-out. Otherwise the detector is
        // counted as failed and left out of the second pass.
        if (!WaitUntil([&] { return session.SMode == smConnected; }, *timeout)) {
            context.out << target.connection->Uid() << QStringLiteral(": ") << tr("Failed: no usable record") << '\n';
            ++failures;
            continue;
        }
        const TAllInfo &record = session.EE();
        // The hardware number is major*10+minor: hardware 2.1 is checked as 21. A mismatch records
        // a refused event in the history and returns status 2 at once, so no detector in this run
        // is updated, not even the ones already checked.
        if (!file->ForHardware(record.HWversionH * 10 + record.HWversionL)) {
            HistoryEvents::Record(HistoryEvents::Firmware(
                record, HistoryEvents::FirmwareVersionText(record.SWversionH, record.SWversionL),
                HistoryEvents::FirmwareVersionText(file->Major, file->Minor),
                QString::fromLatin1(HistoryEvents::kRefused), tr("Invalid firmware version")));
            return Fail(context, kRefused,
                        tr("%1 is refused for %2: Invalid firmware version (hardware %3.%4)")
                            .arg(path, target.connection->Uid())
                            .arg(record.HWversionH)
                            .arg(record.HWversionL));
        }
        targets.push_back(std::move(target));
    }

    // Updates run strictly one at a time. The next target starts only after the current one has
    // finished, failed or been skipped.
    for (Target &target : targets) {
        const QString uid = target.connection->Uid();
        DeviceSession &session = *target.session;
        // A terminal gets one line per detector redrawn in place; a pipe or a
        // file a plain line per step.
        TerminalLine line(context.err);
        RemainingTime remaining;
        FirmwareUpdate update(session);
        bool ended = false;
        bool ok = false;
        QString reason;
        QString lastDetail;
        // On a terminal, every view change feeds the progress to the time estimate, even when
        // nothing is drawn. On a pipe, a line is printed only when the detail text changes, so a
        // repeated signal with the same step prints once.
        QObject::connect(&update, &FirmwareUpdate::viewChanged, [&] {
            const QString detail = update.StatusDetail();
            // Details shown while the state is "Failed" are not drawn as progress; the failure
            // reason comes through the failed signal and goes to standard output.
            const bool shown = !detail.isEmpty() && update.StatusState() != tr("Failed");
            if (context.errIsTerminal) {
                remaining.Update(update.Progress(), update.ProgressMax());
                if (shown)
                    line.Draw(TerminalProgressLine(uid, detail, update.Progress(), update.ProgressMax(),
                                                   remaining.RemainingMs()));
                return;
            }
            if (shown && detail != lastDetail)
                context.err << uid << QStringLiteral(": ") << detail << Qt::endl;
            lastDetail = detail;
        });
        // ended stops the wait below; ok is set only by finished, so failed and the no-manual path
        // both leave it false.
        QObject::connect(&update, &FirmwareUpdate::finished, [&] {
            ended = true;
            ok = true;
        });
        QObject::connect(&update, &FirmwareUpdate::failed, [&](const QString &why) {
            ended = true;
            reason = why;
        });
        // Without --no-manual, the in-place line is closed first so the question stands on its own
        // line. The code then blocks on one line from standard input; any line, even an empty one,
        // confirms the manual start.
        QObject::connect(&update, &FirmwareUpdate::manualStartRequired, [&](const QString &question) {
            if (noManual) {
                update.Stop();
                ended = true;
                reason = tr("the detector did not enter its bootloader");
                return;
            }
            line.End();
            context.err << uid << QStringLiteral(": ") << question << Qt::endl;
            QTextStream input(stdin);
            input.readLine();
            update.ManualStartConfirmed();
        });

        const auto check = inBootloader ? FirmwareUpdate::HardwareCheck::Skip : FirmwareUpdate::HardwareCheck::AgainstRecord;
        // The path is made absolute before it is handed to FirmwareUpdate. A load failure is
        // reported with update.Info() and counted, and the next target follows.
        if (!update.LoadFile(QFileInfo(path).absoluteFilePath(), check)) {
            context.out << uid << QStringLiteral(": ") << tr("Failed: %1").arg(update.Info()) << '\n';
            ++failures;
            continue;
        }
        if (!inBootloader)
            update.Upload();
        else if (!update.UploadToBootloader()) {
            // It answered its record after all: it runs its firmware.
            context.out << uid << QStringLiteral(": ") << tr("Failed: the detector is not in its bootloader") << '\n';
            ++failures;
            continue;
        }
        // The wait has no time limit: it ends only when one of the handlers above sets ended.
        WaitUntil([&] { return ended; }, std::numeric_limits<int>::max());
        line.End();
        if (!ok) {
            context.out << uid << QStringLiteral(": ") << tr("Failed: %1").arg(reason) << '\n';
            ++failures;
            continue;
        }

        // The new firmware must answer with the file's version.
        bool runsNewVersion = false;
        // Each try asks for the record and waits up to 500 ms for recordReady. The connection is
        // then dropped so that the lambda, which captures the local flag by reference, does not
        // outlive it. A silent detector gets about 30 tries within the 15 s allowed.
        QDeadlineTimer deadline(kRestartWaitMs);
        while (!runsNewVersion && !deadline.hasExpired()) {
            bool answered = false;
            const QMetaObject::Connection ready =
                QObject::connect(&session, &DeviceSession::recordReady, [&] { answered = true; });
            session.GetSettings();
            WaitUntil([&] { return answered; }, 500);
            QObject::disconnect(ready);
            // A reply with another version counts as no match, and the loop keeps asking until the
            // deadline.
            runsNewVersion = answered && session.EE().SWversionH == file->Major && session.EE().SWversionL == file->Minor;
        }
        if (!runsNewVersion) {
            // The minor version is printed with two digits: 3 and 5 read "3.05".
            context.out << uid << QStringLiteral(": ")
                        << tr("Failed: the detector does not report version %1.%2 after the restart")
                               .arg(file->Major)
                               .arg(file->Minor, 2, 10, QLatin1Char('0'))
                        << '\n';
            ++failures;
            continue;
        }
        context.out << uid << QStringLiteral(": ") << tr("Done") << '\n';
    }
    context.out.flush();
    // Status 0 only when no detector failed at any step; otherwise 1.
    return failures == 0 ? kAllUpdated : kSomeFailed;
}

} // namespace kvt::cli
