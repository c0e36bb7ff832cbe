/*
 * Runs a zero or span calibration from the command line by driving a CalibrationSession the way
 * the calibration window would. Execute checks the options, resolves cradles to UIDs and installs
 * a prompt notifier. It then runs one QEventLoop in phases: waiting for cradles, waiting for the
 * opening round's records, setting the channel panel, and waiting for procedureFinished or an
 * interrupt. Session signals stream progress to standard error. After the session is closed,
 * results go to standard output. Run and Usage turn parser and option errors into kUsageStatus.
 */
#include "CalibrateRunCommand.h"

#include "CliExitCode.h"
#include "CliHistory.h"
#include "CliPromptNotifier.h"
#include "DeviceLocator.h"
#include "TerminalLine.h"

#include "calibration/CalibrationChannel.h"
#include "calibration/CalibrationHistory.h"
#include "calibration/CradleCalibrationDevices.h"
#include "calibration/QtCalibrationClock.h"
#include "history/CertificateSettings.h"
#include "shell/AccessCodes.h"
#include "shell/ConfigFile.h"
#include "model/GasTables.h"
#include "report/CertificatePdf.h"
#include "session/CradleTable.h"
#include "session/RemainingTime.h"
#include "shell/InterruptNotifier.h"
#include "shell/ScopedCurrent.h"
#include "shell/TSoftStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kvt::cli {

namespace {

// The base wait for cradles and records. The record wait adds kRecordWaitPerDeviceMs per device: 4
// devices wait 3000 + 4 × 300 = 4200 ms.
constexpr int kRecordWaitMs = 3000;
constexpr int kRecordWaitPerDeviceMs = 300;
// The upper bound, one day in seconds, for both --settle and the configured time.
constexpr int kMaxSettleSec = 24 * 3600;

QString ReadingText(std::uint16_t raw, const GasDescriptor *gas)
{
    // Raw values above kMaxValid print as --- instead of a number.
    if (raw > CalibrationChannel::kMaxValid)
        return QStringLiteral("---");
    const int digits = gas ? gas->Digits : 0;
    // The raw integer is scaled by the gas's decimal digits: raw 205 with Digits 1 prints 20.5.
    // Without a gas, zero digits are used.
    return QString::number(raw / std::pow(10.0, digits), 'f', digits);
}

} // namespace

QString CalibrateRunCommand::Name() const
{
    return m_kind == Kind::Zero ? QStringLiteral("calibrate zero") : QStringLiteral("calibrate span");
}

QString CalibrateRunCommand::Summary() const
{
    return m_kind == Kind::Zero ? tr("Zero the chosen channels of every detector in clean air.")
                                : tr("Span the chosen channels of every detector to reference gases.");
}

QString CalibrateRunCommand::Syntax() const
{
    return m_kind == Kind::Zero
               ? QStringLiteral("[--channels LIST] [--settle SECONDS] [--level user|root] [--record FILE.clb] [--yes] "
                                "[DEVICE...]")
               : QStringLiteral("--gas CH=CONC[,UNIT]... [--settle SECONDS] [--level user|root] [--record FILE.clb] "
                                "[--yes] [DEVICE...]");
}

QString CalibrateRunCommand::Description() const
{
    QString text = Summary() + QLatin1Char('\n');
    if (m_kind == Kind::Zero)
        text += tr("Without --channels the channels the first detector has enabled are zeroed.\n");
    else
        text += tr("Each --gas names a channel (1-5), the reference concentration and optionally its unit as the "
                   "calibration window lists it (default: the first). Channels are spanned one after another.\n");
    text += tr("Without DEVICE every cradle found is calibrated. Before each gas the prompt of the calibration window "
               "is shown and Enter is awaited (--yes skips the wait). The readings settle for --settle seconds "
               "(default: the configured calibration time), then each detector is written once per channel, and a "
               "final reading follows six seconds later. Progress goes to standard error; standard output gets one line per detector and "
               "channel: device number, channel, gas, reading before, reading after, and Ok, Error, Skip (reading "
               "0, not spanned) or Off (no valid reading, or another gas).\n"
               "The default settling time is the calibration time of the tool's configuration file (Time= in "
               "kvttool.ini next to the programs), else %1 s.\n"
               "--level user writes the trim pair (TarOfs, TarAmp); root writes InitOfs and InitAmp.\n"
               "Exit status (this command's own): 0 every write was answered OK, 1 a write was refused or "
               "unanswered (or nothing could start), 2 usage error, 130 interrupted by Ctrl-C (what was "
               "written stays written; nothing is left half-sent).")
                .arg(TSoftStatus::kDefaultCalbTimeSec);
    return text;
}

void CalibrateRunCommand::Configure(QCommandLineParser &parser)
{
    if (m_kind == Kind::Zero)
        parser.addOption(QCommandLineOption(QStringLiteral("channels"),
                                            tr("Channels to zero, for instance 1,2,5."), QStringLiteral("LIST")));
    else
        parser.addOption(QCommandLineOption(QStringLiteral("gas"),
                                            tr("A channel's reference gas; repeat for more channels."),
                                            QStringLiteral("CH=CONC[,UNIT]")));
    parser.addOption(QCommandLineOption(QStringLiteral("settle"), tr("Settling time in seconds."),
                                        QStringLiteral("SECONDS")));
    parser.addOption(QCommandLineOption(QStringLiteral("level"), tr("Where results go: user or root."),
                                        QStringLiteral("LEVEL"), QStringLiteral("user")));
    parser.addOption(QCommandLineOption(QStringLiteral("record"), tr("Write the calibration record to FILE."),
                                        QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("yes"), tr("Do not wait for Enter before each gas.")));
    parser.addOption(SimDirOption());
    parser.addPositionalArgument(QStringLiteral("DEVICE"), tr("An index from 'kvt list' or a device path."),
                                 QStringLiteral("[DEVICE...]"));
}

int CalibrateRunCommand::Run(const QStringList &arguments, CliContext &context)
{
    // Execute sets this flag, so a Usage status with the flag still false came from parsing before
    // Execute ran.
    m_executing = false;
    const int status = CliCommand::Run(arguments, context);
    // Errors the parser found are usage errors too.
    return !m_executing && status == CliExitCode::Usage ? kUsageStatus : status;
}

int CalibrateRunCommand::Usage(CliContext &context, const QString &message) const
{
    UsageError(context, message);
    return kUsageStatus;
}

std::optional<CalibrateRunCommand::GasChoice> CalibrateRunCommand::ParseGas(const QString &text)
{
    const int eq = text.indexOf(QLatin1Char('='));
    // eq <= 0 refuses both a missing '=' and an empty channel, as in "=5".
    if (eq <= 0)
        return std::nullopt;
    bool ok = false;
    const int channel = text.left(eq).trimmed().toInt(&ok);
    if (!ok || channel < 1 || channel > CalibrationChannel::kCount)
        return std::nullopt;
    // The part after '=' is CONC or "CONC,UNIT"; a third comma-separated piece is refused.
    const QStringList rest = text.mid(eq + 1).split(QLatin1Char(','));
    if (rest.size() > 2)
        return std::nullopt;
    const double concentration = rest.first().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(concentration) || concentration <= 0.0)
        return std::nullopt;
    GasChoice choice;
    // Channels are stored zero-based, so "3=50" gives channel 2.
    choice.channel = channel - 1;
    choice.concentration = concentration;
    if (rest.size() == 2) {
        // A trailing comma, as in "3=50,", leaves an empty unit, which is refused instead of
        // meaning the default.
        choice.unit = rest.at(1).trimmed();
        if (choice.unit.isEmpty())
            return std::nullopt;
    }
    return choice;
}

std::optional<QList<int>> CalibrateRunCommand::ParseChannels(const QString &text)
{
    QList<int> channels;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int channel = part.trimmed().toInt(&ok);
        if (!ok || channel < 1 || channel > CalibrationChannel::kCount)
            return std::nullopt;
        // Duplicates are dropped and first-seen order is kept, so "2,1,2" yields 1, 0.
        if (!channels.contains(channel - 1))
            channels << channel - 1;
    }
    if (channels.isEmpty())
        return std::nullopt;
    return channels;
}

QString CalibrateRunCommand::TerminalSettlingLine(int count, int settle, int rounds)
{
    // The count goes up once a second.
    return TerminalLine::Percent(count, settle) + QStringLiteral("  ")
           + tr("Settling: %1/%2 s, %3 rounds").arg(count).arg(settle).arg(rounds) + QStringLiteral("  ")
           + tr("Remaining: %1").arg(RemainingTime::Text(qint64(std::max(0, settle - count)) * 1000));
}

int CalibrateRunCommand::ConfiguredSettleSeconds(const QString &configPath)
{
    TSoftStatus status;
    // The file is read with an empty TAccessCodes; only CalbTimeSec is used.
    ConfigFile::Read(configPath, status, TAccessCodes{});
    // A time outside 1 to kMaxSettleSec, such as 0, falls back to kDefaultCalbTimeSec.
    if (status.CalbTimeSec < 1 || status.CalbTimeSec > kMaxSettleSec)
        return TSoftStatus::kDefaultCalbTimeSec;
    return status.CalbTimeSec;
}

int CalibrateRunCommand::DefaultSettleSeconds()
{
    // kvt shares the desktop tool's configuration file.
    return ConfiguredSettleSeconds(ConfigFile::DesktopToolPath());
}

QString CalibrateRunCommand::ResultWord(const CalibrationSession::ChannelResult &result, bool gasMismatch)
{
    // The same words the history keeps.
    return CalibrationHistory::ResultText(result, gasMismatch);
}

int CalibrateRunCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    // Set first, so that Run can tell statuses returned from here apart from parser errors.
    m_executing = true;
    ApplySimDir(parser, context);

    const QString levelText = parser.value(QStringLiteral("level"));
    // The level is checked before anything touches a device.
    if (levelText != QLatin1String("user") && levelText != QLatin1String("root"))
        return Usage(context, tr("--level is user or root, not '%1'").arg(levelText));
    int settle = 0;
    if (parser.isSet(QStringLiteral("settle"))) {
        bool ok = false;
        settle = parser.value(QStringLiteral("settle")).toInt(&ok);
        if (!ok || settle < 1 || settle > kMaxSettleSec)
            return Usage(context, tr("bad settling time '%1': give seconds from 1 to %2")
                                      .arg(parser.value(QStringLiteral("settle")))
                                      .arg(kMaxSettleSec));
    } else {
        settle = DefaultSettleSeconds();
    }
    QString record;
    if (parser.isSet(QStringLiteral("record"))) {
        record = parser.value(QStringLiteral("record"));
        // An empty name or an existing directory is refused. The name is then made absolute
        // against the current directory.
        if (record.isEmpty() || QFileInfo(record).isDir())
            return Usage(context, tr("--record needs a file name"));
        record = QFileInfo(record).absoluteFilePath();
    }
    // Stays empty without --channels, which later means keeping the channels the session's view
    // has checked.
    std::optional<QList<int>> zeroChannels;
    QList<GasChoice> gases;
    if (m_kind == Kind::Zero) {
        if (parser.isSet(QStringLiteral("channels"))) {
            zeroChannels = ParseChannels(parser.value(QStringLiteral("channels")));
            if (!zeroChannels)
                return Usage(context, tr("bad channel list '%1': give numbers 1-5 separated by commas")
                                          .arg(parser.value(QStringLiteral("channels"))));
        }
    } else {
        const QStringList values = parser.values(QStringLiteral("gas"));
        if (values.isEmpty())
            return Usage(context, tr("--gas is missing"));
        for (const QString &value : values) {
            const std::optional<GasChoice> choice = ParseGas(value);
            if (!choice)
                return Usage(context, tr("bad gas '%1': give CH=CONC[,UNIT] with CH 1-5 and CONC above 0").arg(value));
            for (const GasChoice &g : gases) {
                // A channel given twice in --gas is a usage error rather than the later value
                // overriding the earlier one.
                if (g.channel == choice->channel)
                    return Usage(context, tr("channel %1 is given twice").arg(choice->channel + 1));
            }
            gases << *choice;
        }
    }

    // The cradles.
    DeviceLocator locator(context);
    QStringList uids;
    // With no DEVICE, every cradle the locator finds is used. With DEVICE arguments, each is
    // resolved, and a UID named twice is kept once.
    if (parser.positionalArguments().isEmpty()) {
        for (const TQZHIDNotifyInfo &cradle : locator.Cradles())
            uids << cradle.UID;
        if (uids.isEmpty())
            return Fail(context, kRefused, tr("no cradle found"));
    } else {
        for (const QString &device : parser.positionalArguments()) {
            const DeviceLocator::Resolution found = locator.Resolve(device);
            // A malformed argument is a usage error, while a device that is not present is a
            // refusal.
            if (found.kind == DeviceLocator::Resolution::Kind::BadArgument)
                return Usage(context, found.message);
            if (found.kind == DeviceLocator::Resolution::Kind::Absent)
                return Fail(context, kRefused, found.message);
            if (!uids.contains(found.uid))
                uids << found.uid;
        }
    }

    InterruptNotifier interrupts;
    // --yes makes the prompt notifier skip the wait for Enter; promptsInstalled keeps it as the
    // current Notifier until Execute returns.
    CliPromptNotifier prompts(context.err, parser.isSet(QStringLiteral("yes")), &interrupts);
    const ScopedCurrent<Notifier> promptsInstalled(&prompts);

    CradleTable table;
    CradleCalibrationDevices devices(table);
    QtCalibrationClock clock;
    CalibrationSession::Settings settings;
    settings.level = levelText == QLatin1String("root") ? slRoot : slUser;
    settings.calbTimeSec = settle;
    // calbDir is the current directory with a trailing slash.
    settings.calbDir = QDir::currentPath() + QLatin1Char('/');
    settings.recordAutomatically = !record.isEmpty();
    settings.recordPath = record;
    // The table learns the UIDs before the session is built on it.
    table.DeviceArrival(uids);
    CalibrationSession session(devices, clock, settings);

    int signalNumber = 0;
    QEventLoop loop;
    // A signal stores its number and quits whichever wait is running. Its number is checked after
    // each phase.
    QObject::connect(&interrupts, &InterruptNotifier::interrupted, &loop, [&](int number) {
        signalNumber = number;
        loop.quit();
    });

    // As in the window, the calibration starts on cradles whose detectors answered.
    {
        QTimer check;
        // Polls every 20 ms until every table entry is Established. The table is refreshed every
        // 750 ms, and the wait ends after 3000 ms regardless.
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            bool all = true;
            for (int i = 0; i < table.count(); ++i)
                all = all && table.entry(i)->Established;
            if (all)
                loop.quit();
        });
        check.start(20);
        QTimer again;
        QObject::connect(&again, &QTimer::timeout, &table, &CradleTable::Refresh);
        again.start(kRecordWaitMs / 4);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(kRecordWaitMs);
        // Reaching the deadline does not fail the run; FormCreate goes ahead with whatever
        // answered.
        loop.exec();
    }
    if (signalNumber != 0)
        return Fail(context, CliExitCode::InterruptedBase + signalNumber, tr("interrupted before anything was written"));
    session.FormCreate();

    // The opening round reads every record.
    {
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            bool all = true;
            for (const auto &slot : session.slots())
                all = all && slot.hasRecord;
            // The wait ends when every slot has its record and DevActive reaches DevNum, or when
            // the per-device deadline passes.
            if (all && session.DevActive() >= session.DevNum())
                loop.quit();
        });
        check.start(50);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(kRecordWaitMs + kRecordWaitPerDeviceMs * int(uids.size()));
        loop.exec();
    }
    if (signalNumber != 0) {
        session.FormClose();
        return Fail(context, CliExitCode::InterruptedBase + signalNumber, tr("interrupted before anything was written"));
    }
    // A slot without a record is reported but does not end the run. Only xInitialized being false
    // does.
    for (int i = 0; i < session.DevNum(); ++i) {
        if (!session.slots()[std::size_t(i)].hasRecord)
            context.err << tr("kvt %1: %2 did not send its settings; it is not calibrated").arg(Name(), uids.value(i))
                        << '\n';
    }
    if (!session.xInitialized()) {
        session.FormClose();
        return Fail(context, kRefused, tr("no detector answered"));
    }

    // The panel, as the operator would set it.
    QList<int> channels;
    if (m_kind == Kind::Zero) {
        for (int c = 0; c < session.ChannelNums(); ++c) {
            // Without --channels, each channel keeps the state the view shows. With it, exactly
            // the listed channels end up checked.
            const bool wanted = zeroChannels ? zeroChannels->contains(c) : session.view().channels[std::size_t(c)].checked;
            session.setChannelChecked(c, wanted);
            if (wanted)
                channels << c;
        }
    } else {
        // For span, every channel is unchecked first, so only the channels named by --gas end up
        // checked.
        for (int c = 0; c < session.ChannelNums(); ++c)
            session.setChannelChecked(c, false);
        for (const GasChoice &gas : gases) {
            const CalibrationChannelView &view = session.view().channels[std::size_t(gas.channel)];
            // The maximum comes from the view, so this usage error can only arise after the
            // opening round.
            if (gas.concentration > view.maximum)
                return Usage(context, tr("channel %1: %2 is above the largest concentration %3")
                                          .arg(gas.channel + 1)
                                          .arg(gas.concentration)
                                          .arg(view.maximum));
            int unitIndex = 0;
            if (!gas.unit.isEmpty()) {
                unitIndex = -1;
                for (int u = 0; u < view.units.size(); ++u) {
                    // Units match case-insensitively; if several match, the last one wins.
                    if (view.units.at(u).compare(gas.unit, Qt::CaseInsensitive) == 0)
                        unitIndex = u;
                }
                if (unitIndex < 0)
                    return Usage(context, tr("channel %1 has no unit '%2' (%3)")
                                              .arg(gas.channel + 1)
                                              .arg(gas.unit, view.units.join(QStringLiteral(", "))));
            }
            session.setChannelChecked(gas.channel, true);
            session.setConcentration(gas.channel, gas.concentration);
            session.setUnitIndex(gas.channel, unitIndex);
        }
        // The list is read back from the view, so it is in channel order: --gas 5=… --gas 2=…
        // gives 1, 4.
        for (int c = 0; c < CalibrationChannel::kCount; ++c) {
            if (session.view().channels[std::size_t(c)].checked)
                channels << c;
        }
    }
    if (channels.isEmpty()) {
        session.FormClose();
        return Fail(context, kRefused, tr("no channel to calibrate"));
    }

    // Progress. On a terminal the settling count is one line redrawn in
    // place; a pipe or a file gets a line per second.
    TerminalLine settling(context.err);
    // -1 makes the first CalbCount differ, even a count of 0. rounds counts roundFinished signals
    // for the progress text.
    int lastCount = -1;
    int rounds = 0;
    QString lastStatus;
    QObject::connect(&session, &CalibrationSession::roundFinished, &loop, [&] { ++rounds; });
    QObject::connect(&session, &CalibrationSession::viewChanged, &loop, [&] {
        const QString status = session.view().status;
        // Each new non-empty status first ends any in-place line, so the status gets a line of its
        // own.
        if (status != lastStatus && !status.isEmpty()) {
            settling.End();
            lastStatus = status;
            context.err << status << '\n';
        }
        // A count is handled only when it changed and is not above settle; a count of 0 prints
        // nothing.
        if (session.xCalbibration() && session.CalbCount() != lastCount && session.CalbCount() <= settle) {
            lastCount = session.CalbCount();
            if (lastCount > 0 && context.errIsTerminal) {
                settling.Draw(TerminalSettlingLine(lastCount, settle, rounds));
                // Prompts and results come after the settling, on lines of their own.
                if (lastCount == settle)
                    settling.End();
            } else if (lastCount > 0) {
                context.err << tr("Settling: %1/%2 s, %3 rounds").arg(lastCount).arg(settle).arg(rounds) << '\n';
            }
        }
        context.err.flush();
    });
    QObject::connect(&session, &CalibrationSession::writeAnswered, &loop, [&](int slot, int channel, bool ok) {
        settling.End();
        context.err << tr("Write to %1 channel %2: %3")
                           .arg(session.DeviceNumberCell(slot))
                           .arg(channel + 1)
                           .arg(ok ? tr("Ok") : tr("Error"))
                    << '\n';
    });
    QObject::connect(&session, &CalibrationSession::writeUnanswered, &loop, [&](int slot, int channel) {
        settling.End();
        context.err << tr("Write to %1 channel %2: no answer").arg(session.DeviceNumberCell(slot)).arg(channel + 1)
                    << '\n';
    });
    // One certificate per detector of a procedure that ran to its end (or was
    // halted by the operator); an interrupted run gets none.
    QObject::connect(&session, &CalibrationSession::procedureRecorded, &loop,
                     [&](const QVector<history::CalibrationRecord> &records) {
                         // No certificate is written after an interrupt.
                         if (signalNumber != 0)
                             return;
                         settling.End();
                         const history::CertificateSettings certificate = history::CertificateSettings::load();
                         const QString reports = CliHistory::ReportsDir();
                         for (const history::CalibrationRecord &calibration : records) {
                             QString error;
                             const QString path =
                                 report::writeCertificateFor(calibration, reports, certificate, &error);
                             // An empty path means the certificate was not written, and error
                             // holds the reason.
                             if (path.isEmpty())
                                 context.err << tr("kvt %1: no certificate for %2: %3")
                                                    .arg(Name(), calibration.detector.cpuId, error)
                                             << '\n';
                             else
                                 context.err << tr("Certificate: %1").arg(QDir::toNativeSeparators(path)) << '\n';
                         }
                         context.err.flush();
                     });
    bool finished = false;
    QObject::connect(&session, &CalibrationSession::procedureFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });

    // Only root level runs the write-file action here. User level relies on recordAutomatically in
    // the settings.
    if (settings.level == slRoot && !record.isEmpty())
        session.ActionWriteFileExecute();
    const bool started = m_kind == Kind::Zero ? session.ActionZeroExecute() : session.ActionCalbExecute();
    // The loop is skipped if the action did not start, or if procedureFinished already fired
    // during the start call.
    if (started && !finished && signalNumber == 0)
        loop.exec();
    settling.End();
    // Halted means the action never started, or the loop ended with neither procedureFinished nor
    // a signal.
    const bool halted = !started || (!finished && signalNumber == 0);
    if (session.recordFileOpen())
        session.ActionCloseFileExecute();
    // Stops the sequence between two requests: nothing is left half-sent.
    const std::vector<CalibrationSession::Slot> slots = session.slots();
    const std::array<std::uint8_t, 5> calbGas = session.CalbGas();
    QStringList numbers;
    for (int i = 0; i < session.DevNum(); ++i)
        numbers << session.DeviceNumberCell(i);
    session.FormClose();

    bool anyError = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const CalibrationSession::Slot &slot = slots[i];
        for (int c : channels) {
            const CalibrationSession::ChannelResult &result = slot.results[std::size_t(c)];
            // A mismatch exists only for span, when the detector's gas code on the channel differs
            // from the session's CalbGas.
            const bool mismatch = m_kind == Kind::Span && slot.hasRecord
                                  && CalibrationChannel::GasCode(slot.EE, c) != calbGas[std::size_t(c)];
            const GasDescriptor *gas = slot.hasRecord ? CalibrationChannel::Gas(slot.EE, c) : nullptr;
            // A slot with no record and no outcome counts as Error; every other slot gets the
            // history's word.
            const QString word = slot.hasRecord || result.outcome != CalibrationSession::Outcome::None
                                     ? ResultWord(result, mismatch)
                                     : QStringLiteral("Error");
            anyError = anyError || word == QLatin1String("Error");
            // An empty device number prints as ------.
            context.out << (numbers.value(int(i)).isEmpty() ? QStringLiteral("------") : numbers.value(int(i))) << ' '
                        << c + 1 << ' ' << (gas ? gas->name() : QStringLiteral("?")) << ' '
                        << ReadingText(result.before, gas) << ' ' << ReadingText(result.after, gas) << ' ' << word
                        << '\n';
        }
    }
    context.out.flush();
    // An interrupt overrides every other outcome. Otherwise a halt, and after that any Error word,
    // ends with kRefused.
    if (signalNumber != 0)
        return Fail(context, CliExitCode::InterruptedBase + signalNumber,
                    tr("interrupted: the detectors keep what was written so far"));
    if (halted)
        return Fail(context, kRefused, tr("the calibration was not carried out"));
    return anyError ? kRefused : kAllOk;
}

} // namespace kvt::cli
