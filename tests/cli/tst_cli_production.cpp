// kvt production and kvt firmware against the in-process simulator: the
// prepared detector reads back with every written value; firmware goes into
// two detectors; refused steps, refused pages and bad input.
#include "FirmwareCommand.h"
#include "KvtRunner.h"
#include "SimFirmwareImage.h"
#include "SimFixture.h"

#include "model/boot_const.h"
#include "presets/PresetFormLogic.h"
#include "presets/PresetSubsetFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::QuietProfile;
using kvt::test::SimFixture;

namespace {

// Base units on every channel, so the preset's thresholds mean what they say.
CradleProfile BaseUnitProfile(int index, std::uint16_t getAllDataSize = kAllInfoDataSizeFull)
{
    // Starts from the quiet profile and lays out the record for the requested reply size, then
    // clears the units option byte and the language, so alarms compare in base units and the
    // preset's language of 1 is a visible change.
    CradleProfile p = QuietProfile(index);
    ApplyLayoutDefaults(p.detector, getAllDataSize);
    p.detector.info.GasSettings.OptionFlags[OptionByte::Units] = 0;
    p.detector.info.LangMode = 0;
    return p;
}

PresetFormView LinePreset()
{
    // Starts from the form's initial view and loads default coefficients for the O2, CO and H2S
    // sensors, some of which are read back later (O2 CoefP[0] 180.1, CO dT 4.4, H2S dT 5.4).
    PresetFormView v = PresetFormLogic::InitialView(QDateTime::currentDateTime());
    PresetFormLogic::ApplyDefaultCoef(v, PresetFormLogic::dcO2_4OXV);
    PresetFormLogic::ApplyDefaultCoef(v, PresetFormLogic::dcCO_COAF);
    PresetFormLogic::ApplyDefaultCoef(v, PresetFormLogic::dcH2S_MV4DT);
    v.EnableCH4 = v.EnableCO = v.EnableO2 = true;
    // CO2 stays off, although its thresholds are set below.
    v.EnableCO2 = false;
    v.EnableH2S = true;
    // COrange 1 is what sets GasFlag::RangeCOHigh on a current record, as preparesADetector
    // checks.
    v.COrange = 1;
    v.CH4.Alarm1 = 1.0;
    v.CH4.Alarm2 = 2.0;
    v.CO2.Alarm1 = 0.5;
    v.CO2.Alarm2 = 1.0;
    v.CO.Alarm1 = 20;
    v.CO.Alarm2 = 100;
    v.O2.Alarm1 = 23.5;
    v.O2.Alarm2 = 19.5;
    v.H2S.Alarm1 = 10;
    v.H2S.Alarm2 = 20;
    // LogInterval 30 and Language 1 come back as LogPeriod 30 and LangMode 1.
    v.LogInterval = 30;
    v.Language = 1;
    return v;
}

TAllInfo Record(SimFixture &sim, int index = 0)
{
    // Reads the record straight from the simulated detector, not through kvt, so the assertions do
    // not depend on the CLI's own info path.
    return sim.host->cradle(index).withDetector([](SimDetector &d, std::int64_t now) { return d.allInfo(now); });
}

QJsonObject Channel(const QJsonObject &info, int number)
{
    // Returns the entry of the "channels" array whose "channel" number matches; with no match the
    // empty object makes every value read from it 0, so the comparison fails instead of crashing.
    for (const QJsonValue &c : info[QStringLiteral("channels")].toArray()) {
        if (c.toObject()[QStringLiteral("channel")].toInt() == number)
            return c.toObject();
    }
    return {};
}

double Coefficient(const QJsonObject &info, const char *channel, const char *row)
{
    // Walks coefficients, then the channel key such as "#1", then the row; any missing key yields
    // 0.0.
    return info[QStringLiteral("coefficients")].toObject()[QLatin1String(channel)].toObject()[QLatin1String(row)].toDouble();
}

QString WriteFirmware(SimFixture &sim, std::uint8_t major, std::uint8_t minor, int pages)
{
    const SimFirmwareImage::Version version{major, minor, 0};
    const QString path = sim.dir.filePath(QStringLiteral("fw.mbin"));
    QFile out(path);
    // An empty path means the file could not be written; callers check for it.
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // The image is a whole number of boot pages with no notes, so the block count equals pages.
    out.write(SimFirmwareImage::BuildFile(version, {}, SimFirmwareImage::BuildImage(version, pages * kBootPageSize)));
    return path;
}

} // namespace

class TestCliProduction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preparesADetector_data()
    {
        QTest::addColumn<int>("dataSize");
        QTest::newRow("current record") << int(kAllInfoDataSizeFull);
        QTest::newRow("older record") << int(kAllInfoDataSizeOld);
    }
    void preparesADetector()
    {
        QFETCH(int, dataSize);
        SimFixture sim;
        QVERIFY(sim.start({BaseUnitProfile(0, std::uint16_t(dataSize))}));
        // Only the current record carries H2S, so for the older size the preset is written without
        // it and no "Set coef. H2S" step may appear.
        const bool h2s = dataSize != kAllInfoDataSizeOld;
        const QString preset = sim.dir.filePath(QStringLiteral("line.prs"));
        QString error;
        QVERIFY2(PresetSubsetFile::Write(preset, LinePreset(), h2s, &error), qPrintable(error));

        // The number, the manufacturing date and the autozero option come from the command line,
        // and the rest comes from the preset; status 0 and a final "Done" mean every step was
        // answered.
        const KvtResult r = RunKvt({"production", "0", preset, "--number", "4321", "--date", "01.03.26", "--autozero"},
                                   sim.dir.path());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Set gas sensors: OK")), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("Clear log: OK")));
        QVERIFY(r.err.trimmed().endsWith(QStringLiteral("Done")));
        QCOMPARE(r.err.contains(QStringLiteral("Set coef. H2S")), h2s);

        const TAllInfo info = Record(sim);
        QCOMPARE(info.DeviceNum, std::uint16_t(4321));
        QCOMPARE(info.LogPeriod, std::uint16_t(30));
        QCOMPARE(info.LangMode, std::uint16_t(1));
        // "01.03.26" is day.month.year, that is 1 March 2026, stored as seconds since the epoch at
        // midnight UTC.
        QCOMPARE(info.DeviceManufDate,
                 std::uint32_t(QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));
        const TGasSettings gs = info.GasSettings;
        // Thresholds are stored as scaled integers: CH4 1.0 and 2.0 become 100 and 200, O2 23.5
        // and 19.5 become 235 and 195, CO 20 stays 20, and H2S 20 becomes 200 below.
        QCOMPARE(gs.Alarm1.CH4, std::uint16_t(100));
        QCOMPARE(gs.Alarm2.CH4, std::uint16_t(200));
        QCOMPARE(gs.Alarm1.CO, std::uint16_t(20));
        QCOMPARE(gs.Alarm1.O2, std::uint16_t(235));
        QCOMPARE(gs.Alarm2.O2, std::uint16_t(195));
        const float p0 = info.CoefO2.CoefP[0];
        // Coefficients are compared as float so the expected value is rounded the way the record
        // stores it; 4.40000009536743f is the float nearest 4.4.
        QCOMPARE(p0, float(180 + 0.1));
        const float dT = info.CoefCO.dT;
        QCOMPARE(dT, 4.40000009536743f);
        if (h2s) {
            QCOMPARE(gs.Alarm2.H2S, std::uint16_t(200));
            QVERIFY(gs.OptionFlags[OptionByte::Options] & 0x01); // --autozero
            QVERIFY(gs.Flags & GasFlag::RangeCOHigh);
            const float h2sDT = info.CoefH2S.dT;
            QCOMPARE(h2sDT, 5.4f);
        } else {
            QVERIFY(gs.Flags & GasFlag::EnableH2S); // the older record's CO range bit
            // The older record stops here; only the current one is read back through kvt info.
            return;
        }

        // What the line reads back afterwards.
        const KvtResult shown = RunKvt({"info", "--json", "0"}, sim.dir.path());
        QVERIFY2(shown.status == 0, qPrintable(shown.err));
        // Channel 1 carries the CO thresholds, 2 the O2, 4 the CH4 and 5 the H2S, shown in the
        // preset's units (20, 23.5, 1.0, 10) rather than the stored integers.
        const QJsonObject json = JsonObjectOf(shown.out);
        QCOMPARE(json["DeviceNum"].toInt(), 4321);
        QCOMPARE(json["LogPeriod"].toInt(), 30);
        QCOMPARE(json["LangMode"].toInt(), 1);
        QCOMPARE(Channel(json, 1)["alarm1"].toDouble(), 20.0);
        QCOMPARE(Channel(json, 1)["alarm2"].toDouble(), 100.0);
        QCOMPARE(Channel(json, 2)["alarm1"].toDouble(), 23.5);
        QCOMPARE(Channel(json, 2)["alarm2"].toDouble(), 19.5);
        QCOMPARE(Channel(json, 4)["alarm1"].toDouble(), 1.0);
        QCOMPARE(Channel(json, 4)["alarm2"].toDouble(), 2.0);
        QCOMPARE(Channel(json, 5)["alarm1"].toDouble(), 10.0);
        QCOMPARE(Channel(json, 5)["alarm2"].toDouble(), 20.0);
        // The coefficient table keys channels by "#" plus the channel number, so "#1" holds CO's
        // dT from the default coefficients.
        QCOMPARE(float(Coefficient(json, "#1", "dT")), 4.40000009536743f);
        QCOMPARE(float(Coefficient(json, "#1", "A0")), -808.231994628906f);
        QCOMPARE(float(Coefficient(json, "#2", "A0")), -0.23121652007103f);
        QCOMPARE(float(Coefficient(json, "#5", "T3")), -0.000002197f);
    }

    void refusedStepStops()
    {
        SimFixture sim;
        CradleProfile p = BaseUnitProfile(0);
        // The simulator answers the O2 coefficient command with status 3 instead of carrying it
        // out, as refusedSetCommandChangesNothing shows for cmdSetNum.
        p.faults.refuse[cmdSetCoefO2] = 3;
        QVERIFY(sim.start({p}));
        const QString preset = sim.dir.filePath(QStringLiteral("line.prs"));
        QVERIFY(PresetSubsetFile::Write(preset, LinePreset(), true, nullptr));
        const KvtResult r = RunKvt({"production", "0", preset, "--number", "7"}, sim.dir.path());
        // Status 1 marks a device failure, against 2 for bad input; the absent "Set coef. CO" line
        // shows the run stops at the first refused step.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Set coef. O2: Error")), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("Set coef. CO")));
        QCOMPARE(Record(sim).DeviceNum, std::uint16_t(7)); // the steps before stay done
    }

    void unansweredStepStops()
    {
        SimFixture sim;
        CradleProfile p = BaseUnitProfile(0);
        // This time the command gets no reply at all, which is reported as "Error (no answer)"
        // with the same status 1.
        p.faults.unanswered.insert(cmdSetCoefO2);
        QVERIFY(sim.start({p}));
        const QString preset = sim.dir.filePath(QStringLiteral("line.prs"));
        QVERIFY(PresetSubsetFile::Write(preset, LinePreset(), true, nullptr));
        const KvtResult r = RunKvt({"production", "0", preset, "--number", "8"}, sim.dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Set coef. O2: Error (no answer)")), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("Set coef. CO")));
        QCOMPARE(Record(sim).DeviceNum, std::uint16_t(8));
        // Nothing is left hanging: the detector answers the next program.
        QCOMPARE(RunKvt({"info", "0"}, sim.dir.path()).status, 0);
    }

    void badInputSendsNothing_data()
    {
        // arguments holds the extra command-line options plus the test-only markers "broken",
        // "order" and "badcell"; each marker changes the preset file and is removed before kvt
        // runs. named is text the error output must contain.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing element") << QStringList{"--number", "5", "broken"} << "Alarm2O2";
        QTest::newRow("no number") << QStringList{} << "--number";
        // 65001 still fits the 16-bit DeviceNum, yet the command refuses it.
        QTest::newRow("number too big") << QStringList{"--number", "65001"} << "--number";
        // 31 February does not exist.
        QTest::newRow("bad date") << QStringList{"--number", "5", "--date", "31.02.26"} << "--date";
        QTest::newRow("O2 order") << QStringList{"--number", "5", "order"} << "Alarm2 threshold cannot be below Alarm1";
        QTest::newRow("unknown option") << QStringList{"--number", "5", "--combi"} << "combi";
        QTest::newRow("bad cell") << QStringList{"--number", "5", "badcell"} << "Conversion error! Coef. CO, row T2";
    }
    void badInputSendsNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        SimFixture sim;
        QVERIFY(sim.start({BaseUnitProfile(0)}));
        // Kept so the test can show afterwards that no command reached the detector.
        const std::uint16_t before = Record(sim).DeviceNum;
        const QString preset = sim.dir.filePath(QStringLiteral("line.prs"));
        PresetFormView view = LinePreset();
        if (arguments.contains("order")) {
            // O2 Alarm2 25 now lies above Alarm1 23.5, reversing the line preset's order, where
            // 19.5 is below 23.5.
            view.O2.Alarm2 = 25;
            arguments.removeAll("order");
        }
        if (arguments.contains("badcell")) {
            // Cell 9 of the CO coefficients is the T2 row named in the expected error; "1.2.3"
            // cannot be converted to a number.
            view.CoefCO[9] = QStringLiteral("1.2.3");
            arguments.removeAll("badcell");
        }
        QVERIFY(PresetSubsetFile::Write(preset, view, true, nullptr));
        if (arguments.contains("broken")) {
            QFile f(preset);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray xml = f.readAll();
            f.close();
            // Renaming the element leaves the file without Alarm2O2, and the reader reports that
            // name.
            xml.replace("Alarm2O2", "Alarm2O3");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(xml);
            f.close();
            arguments.removeAll("broken");
        }
        const KvtResult r = RunKvt(QStringList{"production", "0", preset} + arguments, sim.dir.path());
        // Status 2 is bad input; the missing "Set log period" line and the unchanged DeviceNum
        // show that validation ends before anything is sent.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(named), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("Set log period")), qPrintable(r.err));
        QCOMPARE(Record(sim).DeviceNum, before);
    }

    void firmwareIntoTwoDetectors()
    {
        SimFixture sim;
        QVERIFY(sim.start(2));
        const SimFirmwareImage::Version version{7, 3, 0};
        // 40 bytes past two whole pages make a third, partial block, so each detector reports
        // "Send block 3 of 3".
        const QByteArray image = SimFirmwareImage::BuildImage(version, 2 * kBootPageSize + 40);
        const QString path = sim.dir.filePath(QStringLiteral("fw.mbin"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(SimFirmwareImage::BuildFile(version, QStringLiteral("notes"), image));
        out.close();

        // With no device argument both running detectors are updated, and each ends with one ":
        // Done" line on standard output.
        const KvtResult r = RunKvt({"firmware", path}, sim.dir.path());
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
        QCOMPARE(r.out.count(QStringLiteral(": Done")), 2);
        QCOMPARE(r.err.count(QStringLiteral("Send block 3 of 3")), 2);
        for (int i = 0; i < 2; ++i) {
            const TAllInfo info = Record(sim, i);
            QCOMPARE(int(info.SWversionH), 7);
            QCOMPARE(int(info.SWversionL), 3);
        }
    }

    // On a terminal each detector's progress is one line redrawn in place.
    void firmwareOnATerminal()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        const SimFirmwareImage::Version version{7, 5, 0};
        const QString path = sim.dir.filePath(QStringLiteral("fw.mbin"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(SimFirmwareImage::BuildFile(version, {}, SimFirmwareImage::BuildImage(version, 3 * kBootPageSize)));
        out.close();

        // The true argument runs kvt as if on a terminal.
        const KvtResult r = RunKvt({"firmware", path, "0"}, sim.dir.path(), true);
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
        const QString uid = sim.host->uid(0);
        // Standard output gets only the final result line; the progress goes to standard error.
        QCOMPARE(r.out, uid + QStringLiteral(": Done\n"));
        // No plain step lines: every step redraws the one line.
        QVERIFY2(!r.err.contains(QStringLiteral("\n") + uid + QStringLiteral(": Send block")), qPrintable(r.err));
        QVERIFY2(!r.err.startsWith(uid), qPrintable(r.err));
        // After one of three pages, 33% is drawn. Each drawing begins with a carriage return
        // rather than a newline, which is why standard error never starts with the uid.
        QVERIFY2(r.err.contains(QStringLiteral("\r") + uid + QStringLiteral(":  33%  Send block 2 of 3")),
                 qPrintable(r.err));
        // The last drawing is the full bar; the line then ends once.
        const QString last = r.err.section(QLatin1Char('\r'), -1);
        // The text after the last carriage return is the final drawing; it must show 100% and hold
        // the only newline.
        QVERIFY2(last.startsWith(uid + QStringLiteral(": 100%  ")), qPrintable(last));
        QVERIFY2(last.endsWith(QLatin1Char('\n')) && last.count(QLatin1Char('\n')) == 1, qPrintable(last));
    }

    void terminalFirmwareLine_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<qint64>("remainingMs");
        QTest::addColumn<QString>("line");
        // The step text is shown as given, whatever done and total are. The percentage is
        // done*100/total, truncated and padded to three columns: 3 of 8 is 37.5, shown as " 37".
        // 5400 ms left is shown as 00:00:05.
        QTest::newRow("time left known") << 3 << 8 << qint64(5400) << "sim:/s.sock:  37%  Send block 3 of 8  Remaining: 00:00:05";
        // A negative remaining time leaves out the Remaining part.
        QTest::newRow("time left unknown") << 0 << 8 << qint64(-1) << "sim:/s.sock:   0%  Send block 3 of 8";
        // A remaining time of 0 is left out too.
        QTest::newRow("all pages sent") << 8 << 8 << qint64(0) << "sim:/s.sock: 100%  Send block 3 of 8";
        // A total of 0 shows 0% instead of dividing by zero.
        QTest::newRow("no pages") << 0 << 0 << qint64(-1) << "sim:/s.sock:   0%  Send block 3 of 8";
    }

    void terminalFirmwareLine()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(qint64, remainingMs);
        QFETCH(QString, line);
        QCOMPARE(cli::FirmwareCommand::TerminalProgressLine(QStringLiteral("sim:/s.sock"), QStringLiteral("Send block 3 of 8"),
                                                           done, total, remainingMs),
                 line);
    }

    void firmwareStopsAtARefusedPage()
    {
        SimFixture sim;
        CradleProfile p = QuietProfile(0);
        // The simulator answers boot page 2 with the unknown-command status; the run must report
        // that status text and stop before the third block.
        p.faults.bootPageStatusAt[2] = kBootStatusUnknownCommand;
        QVERIFY(sim.start({p}));
        const SimFirmwareImage::Version version{7, 4, 0};
        const QString path = sim.dir.filePath(QStringLiteral("fw.mbin"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(SimFirmwareImage::BuildFile(version, {}, SimFirmwareImage::BuildImage(version, 3 * kBootPageSize)));
        out.close();
        const KvtResult r = RunKvt({"firmware", path, "0", "--no-manual"}, sim.dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains(QStringLiteral("ERROR: Unknown command!")), qPrintable(r.out));
        QVERIFY(!r.err.contains(QStringLiteral("Send block 3 of 3")));
        // After the failure the detector is left in its bootloader.
        QVERIFY(sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t now) { return d.inBootloader(now); }));
    }

    // A detector that refuses to restart into its bootloader: the prompt on
    // the terminal, answered by Enter; or with --no-manual a failure at once.
    void manualBootloaderStart_data()
    {
        QTest::addColumn<bool>("noManual");
        QTest::newRow("prompt answered") << false;
        QTest::newRow("--no-manual") << true;
    }
    void manualBootloaderStart()
    {
        QFETCH(bool, noManual);
        SimFixture sim;
        CradleProfile p = QuietProfile(0);
        // The detector refuses the command that restarts it into its bootloader, which is what
        // leads kvt to the manual prompt.
        p.faults.refuse[cmdEnterBoot] = 4;
        p.faults.manualBootAfterMs = 300;
        QVERIFY(sim.start({p}));
        const QString path = WriteFirmware(sim, 7, 5, 2);
        QVERIFY(!path.isEmpty());

        // kvt is started as its own process so that a newline can be written to its standard input
        // to answer the prompt; the environment points it at the simulator directory and a
        // database file inside it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KVT_SIM_DIR"), sim.dir.path());
        env.insert(QStringLiteral("KVT_DB"), QStringLiteral("sqlite:") + sim.dir.filePath(QStringLiteral("h.sqlite")));
        QProcess kvt;
        kvt.setProcessEnvironment(env);
        QStringList arguments{"firmware", path, "0"};
        if (noManual)
            arguments << "--no-manual";
        kvt.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kvt"), arguments);
        QVERIFY(kvt.waitForStarted(5000));
        // The newline is written in both cases; with --no-manual the run must still fail without
        // showing the prompt or sending any block.
        kvt.write("\n");
        kvt.closeWriteChannel();
        QVERIFY(kvt.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(kvt.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(kvt.readAllStandardError());
        const QString prompt = QStringLiteral("You need to start the bootloader manually. Press Ok after starting the bootloader.");
        if (noManual) {
            QCOMPARE(kvt.exitCode(), 1);
            QVERIFY2(!err.contains(prompt), qPrintable(err));
            QVERIFY2(out.contains(QStringLiteral("Failed")), qPrintable(out));
            QVERIFY(!err.contains(QStringLiteral("Send block")));
        } else {
            QVERIFY2(kvt.exitCode() == 0, qPrintable(out + err));
            QVERIFY2(err.contains(prompt), qPrintable(err));
            QVERIFY2(out.contains(QStringLiteral(": Done")), qPrintable(out));
            const TAllInfo info = Record(sim);
            QCOMPARE(int(info.SWversionH), 7);
            QCOMPARE(int(info.SWversionL), 5);
        }
    }

    void badFirmwareFileIsRefused()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        const QString path = sim.dir.filePath(QStringLiteral("short.mbin"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Ten bytes are too short for a firmware file, so the file is rejected as bad input with
        // status 2.
        out.write(QByteArray(10, '\x01'));
        out.close();
        const KvtResult r = RunKvt({"firmware", path}, sim.dir.path());
        QCOMPARE(r.status, 2);
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(RunKvt({"firmware", "--no-manuel", path}, sim.dir.path()).status, 2); // a usage error too
        // Neither refused run may put the detector into its bootloader.
        QVERIFY(!sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t now) { return d.inBootloader(now); }));
    }
};

QTEST_GUILESS_MAIN(TestCliProduction)
#include "tst_cli_production.moc"
