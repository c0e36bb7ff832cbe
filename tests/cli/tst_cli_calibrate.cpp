// kvt calibrate against the in-process simulator: zero and span, with the
// coefficients read back from the detectors afterwards, and the command's
// own exit statuses.
#include "KvtRunner.h"
#include "SimFixture.h"

#include "CalibrateRunCommand.h"
#include "DeviceConnection.h"
#include "model/GasChannel.h"
#include "model/kvt_mirvane_const.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <optional>

using namespace kvt;

namespace {

constexpr int kSlotCO = 3; // record slot order CH4, CO2, O2, CO, H2S

// Starts from the quiet simulator profile with settling turned off and sets the CO sensor's offset
// and gain in slot kSlotCO. CO is added to the surrounding air only for a positive coInAir, so 0
// leaves the profile's environment as it is.
sim::CradleProfile Profile(int index, double coOffset, double coGain, double coInAir)
{
    sim::CradleProfile p = test::QuietProfile(index);
    p.detector.settleMs = 0;
    p.detector.sensors[kSlotCO].offset = coOffset;
    p.detector.sensors[kSlotCO].gain = coGain;
    if (coInAir > 0)
        p.detector.environment[kGasCodeCO] = coInAir;
    return p;
}

// Reads the detector's full record over a fresh connection with a 2000 ms time-out, accepting only
// a reply that carries the cmdGetAll code. It returns nullopt when the device can't be opened, the
// reply doesn't come, or the reply is shorter than 645 bytes.
std::optional<TAllInfo> ReadRecord(const QString &uid)
{
    cli::DeviceConnection connection;
    if (!connection.Open(uid))
        return std::nullopt;
    const auto result = connection.Request(cmdGetAll, {}, 2000, cli::DeviceConnection::SameCode(cmdGetAll));
    if (result.outcome != cli::DeviceConnection::Outcome::Reply || result.reply.size() < 645)
        return std::nullopt;
    TAllInfo info{};
    // Byte 0 of the reply is skipped. The copy is capped at sizeof(TAllInfo), so a shorter reply
    // leaves the rest of the value-initialised record zero.
    std::memcpy(&info, result.reply.constData() + 1, std::min<std::size_t>(result.reply.size() - 1, sizeof info));
    return info;
}

// The result line of device `number` on channel `channel`.
QStringList LineOf(const QString &out, int number, int channel)
{
    // The line prefix is the device number padded to six digits, then the channel, each followed
    // by a space. For example, number 123 on channel 1 gives "000123 1 ". If no line matches, an
    // empty list is returned.
    const QString head = QStringLiteral("%1 %2 ").arg(number, 6, 10, QLatin1Char('0')).arg(channel);
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(head))
            return line.split(QLatin1Char(' '));
    }
    return {};
}

} // namespace

class TestCliCalibrate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zeroWritesTheOffsetOfEveryDetector_data();
    void zeroWritesTheOffsetOfEveryDetector();
    void zeroOnATerminalRedrawsTheSettlingLine();
    void terminalSettlingLine();
    void spanScalesTheGain();
    void refusedWriteEndsWithOne();
    void interruptLeavesDetectorUnwritten();
    void usageErrorsEndWithTwo_data();
    void usageErrorsEndWithTwo();
    void settleDefaultsToConfiguredTime_data();
    void settleDefaultsToConfiguredTime();
};

void TestCliCalibrate::zeroWritesTheOffsetOfEveryDetector_data()
{
    QTest::addColumn<QString>("level");
    QTest::newRow("user") << QStringLiteral("user");
    QTest::newRow("root") << QStringLiteral("root");
}

void TestCliCalibrate::zeroWritesTheOffsetOfEveryDetector()
{
    QFETCH(QString, level);
    test::SimFixture sim;
    // Two detectors read CO offsets of 6 and 9 in clean air, so zeroing has a different amount to
    // remove on each.
    QVERIFY(sim.start({Profile(0, 6.0, 1.0, 0), Profile(1, 9.0, 1.0, 0)}));
    const std::optional<TAllInfo> before0 = ReadRecord(sim.host->uid(0));
    const std::optional<TAllInfo> before1 = ReadRecord(sim.host->uid(1));
    QVERIFY(before0 && before1);
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("zero.clb"));

    const KvtResult r = RunKvt({QStringLiteral("calibrate"), QStringLiteral("zero"), QStringLiteral("--channels"),
                                QStringLiteral("1"), QStringLiteral("--settle"), QStringLiteral("1"),
                                QStringLiteral("--level"), level, QStringLiteral("--record"), record,
                                QStringLiteral("--yes")},
                               sim.dir.path());
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // Prompts and settling progress go to stderr, so stdout holds only the result lines.
    QVERIFY(r.err.contains(QStringLiteral("Turn on the gas supply of channel №0 and press Ok.")));
    QVERIFY(r.err.contains(QStringLiteral("Settling: 1/1 s")));
    const QStringList line0 = LineOf(r.out, before0->DeviceNum, 1);
    const QStringList line1 = LineOf(r.out, before1->DeviceNum, 1);
    // The fields are number, channel, gas, measured value, target and result. Here detector 0
    // measured 6 against a zero target and the write succeeded.
    QCOMPARE(line0, (QStringList{line0.value(0), QStringLiteral("1"), QStringLiteral("CO"), QStringLiteral("6"),
                                 QStringLiteral("0"), QStringLiteral("Ok")}));
    QCOMPARE(line1.value(3), QStringLiteral("9"));
    QCOMPARE(line1.value(5), QStringLiteral("Ok"));
    // One line per detector for channel 1, so two lines in all.
    QCOMPARE(r.out.count(QLatin1Char('\n')), 2); // channel 1 only

    const std::optional<TAllInfo> after0 = ReadRecord(sim.host->uid(0));
    const std::optional<TAllInfo> after1 = ReadRecord(sim.host->uid(1));
    QVERIFY(after0 && after1);
    if (level == QLatin1String("user")) {
        // At user level the offset is corrected in target units: the old TarOfs minus the reading
        // divided by TarAmp. For example, TarAmp 1 with a reading of 6 lowers TarOfs by 6, and
        // InitOfs is left unchanged.
        QCOMPARE(after0->CoefCO.TarOfs, before0->CoefCO.TarOfs - 6.0f / before0->CoefCO.TarAmp);
        QCOMPARE(after1->CoefCO.TarOfs, before1->CoefCO.TarOfs - 9.0f / before1->CoefCO.TarAmp);
        QCOMPARE(after0->CoefCO.InitOfs, before0->CoefCO.InitOfs);
    } else {
        // At root level the target pair is reset to offset 0 and gain 1, and the correction goes
        // into InitOfs.
        QCOMPARE(after0->CoefCO.TarOfs, 0.0f);
        QCOMPARE(after0->CoefCO.TarAmp, 1.0f);
        QVERIFY(after0->CoefCO.InitOfs != before0->CoefCO.InitOfs);
    }
    // The other channels are left alone.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&after0->CoefH2S), sizeof(TAICoefCHEM)),
             QByteArray(reinterpret_cast<const char *>(&before0->CoefH2S), sizeof(TAICoefCHEM)));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The record file uses CRLF line ends and tab-separated channel entries.
    QVERIFY(content.contains(" Start\r\n\tch1:CO\t"));
    QVERIFY(content.contains(" Set Zero\r\n"));
}

void TestCliCalibrate::zeroOnATerminalRedrawsTheSettlingLine()
{
    test::SimFixture sim;
    QVERIFY(sim.start({Profile(0, 6.0, 1.0, 0)}));
    const KvtResult r = RunKvt({QStringLiteral("calibrate"), QStringLiteral("zero"), QStringLiteral("--channels"),
                                QStringLiteral("1"), QStringLiteral("--settle"), QStringLiteral("2"),
                                QStringLiteral("--yes")},
                               sim.dir.path(), true);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // No plain settling lines: the count is redrawn in place, and the line
    // ends once the settling is over.
    QVERIFY2(!r.err.contains(QRegularExpression(QStringLiteral("^Settling: "), QRegularExpression::MultilineOption)),
             qPrintable(r.err));
    // After 1 of 2 seconds the progress reads 50%.
    QVERIFY2(r.err.contains(QStringLiteral("\r 50%  Settling: 1/2 s, ")), qPrintable(r.err));
    // The last redraw may be padded with spaces to cover a longer earlier line, and it is the one
    // ended by a newline.
    QVERIFY2(r.err.contains(QRegularExpression(QStringLiteral("\r100%  Settling: 2/2 s, \\d+ rounds  Remaining: 00:00:00 *\n"))),
             qPrintable(r.err));
    // What follows starts on a line of its own.
    QVERIFY2(r.err.contains(QRegularExpression(QStringLiteral("^Write to \\d+ channel 1: Ok$"),
                                               QRegularExpression::MultilineOption)),
             qPrintable(r.err));
    QVERIFY(r.err.endsWith(QLatin1Char('\n')));
    // Standard output is untouched: one result line.
    QCOMPARE(r.out.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.out.endsWith(QStringLiteral(" Ok\n")), qPrintable(r.out));
}

void TestCliCalibrate::terminalSettlingLine()
{
    using cli::CalibrateRunCommand;
    // The percentage is elapsed/total rounded down, right-aligned in three characters: 45/180
    // gives 25%, and 1/3600 gives 0%. Remaining is total minus elapsed as hh:mm:ss, for example
    // 180-45 = 135 s, which is 00:02:15.
    QCOMPARE(CalibrateRunCommand::TerminalSettlingLine(45, 180, 44),
             QStringLiteral(" 25%  Settling: 45/180 s, 44 rounds  Remaining: 00:02:15"));
    QCOMPARE(CalibrateRunCommand::TerminalSettlingLine(1, 3600, 0),
             QStringLiteral("  0%  Settling: 1/3600 s, 0 rounds  Remaining: 00:59:59"));
    QCOMPARE(CalibrateRunCommand::TerminalSettlingLine(180, 180, 179),
             QStringLiteral("100%  Settling: 180/180 s, 179 rounds  Remaining: 00:00:00"));
}

void TestCliCalibrate::spanScalesTheGain()
{
    test::SimFixture sim;
    // No offset, a gain of 0.8 and 50 of CO in the air make the detector read 40.
    QVERIFY(sim.start({Profile(0, 0.0, 0.8, 50.0)}));
    const std::optional<TAllInfo> before = ReadRecord(sim.host->uid(0));
    QVERIFY(before);
    const KvtResult r =
        RunKvt({QStringLiteral("calibrate"), QStringLiteral("span"), QStringLiteral("--gas"), QStringLiteral("1=50,ppm"),
                QStringLiteral("--settle"), QStringLiteral("1"), QStringLiteral("--yes"), QStringLiteral("0")},
               sim.dir.path());
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("Calibration Channel1: CO=50")));
    const QStringList line = LineOf(r.out, before->DeviceNum, 1);
    // Measured 40 against the 50 given in --gas, and the write succeeded.
    QCOMPARE(line.mid(2), (QStringList{QStringLiteral("CO"), QStringLiteral("40"), QStringLiteral("50"),
                                       QStringLiteral("Ok")}));
    const std::optional<TAllInfo> after = ReadRecord(sim.host->uid(0));
    QVERIFY(after);
    // Span scales the gain by target/measured, 50/40 = 1.25, and leaves the offset alone.
    QCOMPARE(after->CoefCO.TarAmp, before->CoefCO.TarAmp * 50.0f / 40.0f);
    QCOMPARE(after->CoefCO.TarOfs, before->CoefCO.TarOfs);
    // No record file without --record.
    QVERIFY(!r.err.contains(QStringLiteral(".clb")));
}

void TestCliCalibrate::refusedWriteEndsWithOne()
{
    test::SimFixture sim;
    sim::CradleProfile p = Profile(0, 5.0, 1.0, 0);
    // The simulator refuses the CO coefficient write, while the writes for other channels still go
    // through.
    p.faults.refuse[cmdSetCoefCO] = 1;
    QVERIFY(sim.start({p}));
    const KvtResult r = RunKvt({QStringLiteral("calibrate"), QStringLiteral("zero"), QStringLiteral("--channels"),
                                QStringLiteral("1,5"), QStringLiteral("--settle"), QStringLiteral("1"),
                                QStringLiteral("--yes")},
                               sim.dir.path());
    // One refused channel is enough for exit status 1, yet every channel is still attempted and
    // reported.
    QVERIFY2(r.status == 1, qPrintable(r.err));
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 2, qPrintable(r.out + r.err));
    // Channel 1 is CO and fails, while channel 5 is written normally.
    QVERIFY(lines[0].endsWith(QStringLiteral(" Error")));
    QVERIFY(lines[1].endsWith(QStringLiteral(" Ok")));
}

void TestCliCalibrate::interruptLeavesDetectorUnwritten()
{
    test::SimFixture sim;
    QVERIFY(sim.start({Profile(0, 7.0, 1.0, 0)}));
    const std::optional<TAllInfo> before = ReadRecord(sim.host->uid(0));
    QVERIFY(before);
    // Ctrl-C while the readings settle.
    QTimer::singleShot(1500, [] { std::raise(SIGINT); });
    const KvtResult r = RunKvt({QStringLiteral("calibrate"), QStringLiteral("zero"), QStringLiteral("--settle"),
                                QStringLiteral("60"), QStringLiteral("--yes")},
                               sim.dir.path());
    // Following the shell convention, an interrupt exits with 128 plus the signal number.
    QCOMPARE(r.status, 128 + SIGINT);
    QVERIFY(r.err.contains(QStringLiteral("interrupted")));
    const std::optional<TAllInfo> after = ReadRecord(sim.host->uid(0));
    QVERIFY(after);
    // Every coefficient record as it was (the clock moved on meanwhile).
    const auto coefficients = [](const TAllInfo &info) {
        // Compares the bytes from CoefO2 up to ZeroRefMul, which holds the coefficient records and
        // leaves out the clock fields that change between the two reads.
        return QByteArray(reinterpret_cast<const char *>(&info) + offsetof(TAllInfo, CoefO2),
                          int(offsetof(TAllInfo, ZeroRefMul) - offsetof(TAllInfo, CoefO2)));
    };
    QCOMPARE(coefficients(*after), coefficients(*before));
}

void TestCliCalibrate::usageErrorsEndWithTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no procedure") << QStringList{};
    QTest::newRow("unknown procedure") << QStringList{QStringLiteral("trim")};
    QTest::newRow("span without gas") << QStringList{QStringLiteral("span")};
    QTest::newRow("channel 6") << QStringList{QStringLiteral("span"), QStringLiteral("--gas"), QStringLiteral("6=5")};
    QTest::newRow("no concentration")
        << QStringList{QStringLiteral("span"), QStringLiteral("--gas"), QStringLiteral("1=")};
    QTest::newRow("channel twice") << QStringList{QStringLiteral("span"), QStringLiteral("--gas"), QStringLiteral("1=5"),
                                                  QStringLiteral("--gas"), QStringLiteral("1=7")};
    QTest::newRow("bad level") << QStringList{QStringLiteral("zero"), QStringLiteral("--level"), QStringLiteral("calb")};
    QTest::newRow("bad settle") << QStringList{QStringLiteral("zero"), QStringLiteral("--settle"), QStringLiteral("0")};
    QTest::newRow("bad channels")
        << QStringList{QStringLiteral("zero"), QStringLiteral("--channels"), QStringLiteral("1,x")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("zero"), QStringLiteral("--fast")};
    QTest::newRow("bad device") << QStringList{QStringLiteral("zero"), QStringLiteral("-3")};
}

void TestCliCalibrate::usageErrorsEndWithTwo()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir empty;
    // An empty simulator directory guarantees that none of these rows could reach a device, even
    // one whose device argument would otherwise be valid.
    const KvtResult r = RunKvt(QStringList{QStringLiteral("calibrate")} + arguments, empty.path());
    // calibrate ends usage errors with 2, and its message names "kvt calibrate".
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.contains(QStringLiteral("kvt calibrate")));
}

void TestCliCalibrate::settleDefaultsToConfiguredTime_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("seconds");
    QTest::newRow("no file") << QByteArray() << 180;
    // The key is matched without regard to case, CRLF line ends are accepted, and unrelated keys
    // are skipped.
    QTest::newRow("configured") << QByteArray("Startup=x\r\ntime=45\r\n") << 45;
    QTest::newRow("other keys only") << QByteArray("ColorUnder=255\n") << 180;
    // Zero, negative and non-numeric times, a missing key and a missing file all fall back to 180
    // seconds.
    QTest::newRow("zero") << QByteArray("Time=0\n") << 180;
    QTest::newRow("negative") << QByteArray("Time=-5\n") << 180;
    QTest::newRow("not a number") << QByteArray("Time=soon\n") << 180;
}

// Without --settle the readings settle for the time the desktop tool is configured with.
void TestCliCalibrate::settleDefaultsToConfiguredTime()
{
    QFETCH(QByteArray, config);
    QFETCH(int, seconds);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kvttool.ini"));
    // The empty row writes no file, so the "no file" case really has no file to read.
    if (!config.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config);
    }
    QCOMPARE(cli::CalibrateRunCommand::ConfiguredSettleSeconds(path), seconds);
}

QTEST_GUILESS_MAIN(TestCliCalibrate)
#include "tst_cli_calibrate.moc"
