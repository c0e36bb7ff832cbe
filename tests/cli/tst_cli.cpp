// The kvt command-line tool: argument errors and exit statuses, and what it
// prints for a detector, against an in-memory stub detector and against
// sockets standing in for simulated cradles.
#include "ListeningSocket.h"
#include "FakeDetector.h"
#include "KvtRunner.h"
#include "SettingsRecords.h"

#include "AllInfoReport.h"
#include "CliExitCode.h"
#include "RawCommand.h"

#include "model/Conversion.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kvt;
using namespace kvt::cli;

namespace {

// Assembles the UTC date-time from its parts and returns the device-seconds value from
// Conversion::DateTimeToDevSeconds. Its optional result is taken as present, so only dates that
// convert may be passed here.
std::uint32_t devSeconds(int y, int mo, int d, int h, int mi, int s)
{
    return *Conversion::DateTimeToDevSeconds(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC));
}

// Fills the record with values that the JSON and text tests read back field by field. Each field
// gets a different value, so a field that is printed under the wrong key, or shifted, shows up as
// a mismatch.
TAllInfo sampleRecord()
{
    // Value-initialised, so every field not set below reads as zero. For example, Coef[1] to
    // Coef[3] are expected as 0 in the JSON Coef array.
    TAllInfo i{};
    // The k-th CPU id byte is 0x11*k + 0x0A. So k=0 gives 0x0A, k=1 gives 0x1B and k=11 gives
    // 0xC5, which infoJson expects as the string "0A1B2C...C5".
    for (int k = 0; k < 12; ++k)
        i.CPUid[k] = std::uint8_t(0x11 * k + 0x0A);
    i.SWversionH = 5;
    i.SWversionL = 7;
    i.HWversionH = 4;
    i.HWversionL = 1;
    i.Time = devSeconds(2024, 3, 5, 14, 7, 9);
    i.DeviceNum = 123;
    i.DeviceManufDate = devSeconds(2023, 2, 1, 8, 0, 0);
    i.LangMode = 1;
    i.LogPeriod = 10;
    // infoJson expects these three flags as FlagsSys 0x45, and infoText expects them named as
    // "Beep off, Pump, Motion detect".
    i.FlagsSys = SysFlag::BeepOff | SysFlag::Pump | SysFlag::MotionDetect;
    // The vibration power of 80 and the two sensor-disable flags come back in JSON as
    // {"VibroPower":80,"Flags":3}.
    i.PS = {80, PowerFlag::SensorPressDisable | PowerFlag::SensorAccelDisable};
    TGasSettings &g = i.GasSettings;
    // The five values follow the order CH4, CO2, O2, CO, H2S, which matches the keys infoJson
    // expects under Alarm1.
    g.Alarm1 = {10, 5000, 195, 20, 10};
    g.Alarm2 = {20, 10000, 180, 100, 15};
    g.Flags = 0x1F;
    g.ChemType = 2;
    g.Version = 5;
    // Only option bytes 2 and 29 are set, so the hex string shows 81 and AB at those positions and
    // 00 everywhere else.
    g.OptionFlags[2] = 0x81;
    g.OptionFlags[29] = 0xAB;
    g.Gases = {1, 2, 3, 4, 5};
    g.ZeroZone = {6, 7, 8, 9, 10};
    g.Log = {0x1000, 0x7FFFD6, 100, 200};
    // Only the first and last coefficients are set, which gives the JSON array [1.1, 0, 0, 0,
    // -0.25].
    g.Coef[0] = 1.1f;
    g.Coef[4] = -0.25f;
    g.MultNDIR[0] = 1000;
    g.MultNDIR[1] = 1234;
    return i;
}

// A detector answering with the sample record.
std::unique_ptr<test::FakeDetector> sampleDetector(const QString &name)
{
    // The name becomes part of the device path: for the name cli-text, infoText expects the path
    // mem:cli-text. The detector is heap-allocated so that a test can change its payload through
    // the pointer before running kvt.
    auto detector = std::make_unique<test::FakeDetector>(name);
    detector->record = sampleRecord();
    return detector;
}

// Copies the record's raw bytes and then truncates or zero-pads them to `size`, because
// leftJustified is called with truncate set. The tests pass dataSize - 1 and expect DataSize to
// equal dataSize, so the size kvt reports counts one byte more than this payload. For example, 645
// becomes 644 payload bytes.
template <typename Record>
QByteArray bytesOf(const Record &record, int size = int(sizeof(Record)))
{
    // Cut or zero-padded to `size`.
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(Record))).leftJustified(size, '\0', true);
}

// Turns the key list into a set so that tests compare which keys exist without depending on their
// order.
QSet<QString> keysOf(const QJsonObject &o)
{
    const QStringList keys = o.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

} // namespace

// Every case that needs "no cradles" passes m_emptySimDir as the simulator directory. Index
// lookups there find nothing, and memory (mem:) devices are unaffected.
class TestCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_emptySimDir; // no cradles at all

private Q_SLOTS:
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // 1084 hex characters decode to 542 bytes, which raw rejects as too long.
        const QString hex542 = QString(542 * 2, QLatin1Char('A'));
        QTest::newRow("no command") << QStringList{} << "command is missing";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command 'frobnicate'";
        QTest::newRow("unknown global option") << QStringList{"--bogus"} << "unknown option";
        // The unknown option sits in front of the device, and the row expects its name in the
        // message.
        QTest::newRow("unknown command option") << QStringList{"info", "--bogus", "0"} << "bogus";
        QTest::newRow("info without device") << QStringList{"info"} << "DEVICE is missing";
        QTest::newRow("info, two devices") << QStringList{"info", "0", "1"} << "too many";
        QTest::newRow("device neither index nor path") << QStringList{"info", "cradle"} << "bad device";
        // A zero time-out and one with a unit suffix are both refused at parse time, before the
        // mem:x device is ever opened.
        QTest::newRow("time-out zero") << QStringList{"info", "--timeout", "0", "mem:x"} << "bad time-out";
        QTest::newRow("time-out not a number") << QStringList{"info", "--timeout", "2s", "mem:x"} << "bad time-out";
        QTest::newRow("raw without code") << QStringList{"raw", "mem:x"} << "CODE is missing";
        QTest::newRow("code too large") << QStringList{"raw", "mem:x", "256"} << "bad command code";
        QTest::newRow("code not a number") << QStringList{"raw", "mem:x", "get"} << "bad command code";
        QTest::newRow("code bad hex") << QStringList{"raw", "mem:x", "0x1G"} << "bad command code";
        QTest::newRow("odd hex") << QStringList{"raw", "mem:x", "19", "ABC"} << "bad hex";
        QTest::newRow("not hex") << QStringList{"raw", "mem:x", "19", "zz"} << "bad hex";
        QTest::newRow("payload too long") << QStringList{"raw", "mem:x", "19", hex542} << "too long";
        QTest::newRow("raw, extra argument") << QStringList{"raw", "mem:x", "19", "00", "00"} << "too many";
        QTest::newRow("list with an argument") << QStringList{"list", "0"} << "no arguments";
        QTest::newRow("help of nothing") << QStringList{"help", "nothing"} << "no command 'nothing'";
    }
    // Usage errors are found before any device is looked at: "mem:x" does
    // not exist and would give status 2.
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // RunKvt runs the command in-process with the given simulator directory and collects its
        // exit status, stdout and stderr.
        const KvtResult r = RunKvt(arguments, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::Usage);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every usage error also points the user to --help.
        QVERIFY(r.err.contains("--help"));
        // Usage errors write only to stderr.
        QVERIFY(r.out.isEmpty());
    }

    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        QTest::newRow("kvt --help") << QStringList{"--help"} << "Usage: kvt [--help]";
        QTest::newRow("kvt help") << QStringList{"help"} << "Usage: kvt [--help]";
        QTest::newRow("kvt info --help") << QStringList{"info", "--help"} << "Usage: kvt info [options] DEVICE";
        QTest::newRow("kvt help raw") << QStringList{"help", "raw"} << "Usage: kvt raw [options] DEVICE CODE [HEX]";
        // -h comes first, so usage is printed with status Success even though "x" is not a device
        // and 999 is not a valid command code.
        QTest::newRow("help wins over a bad argument") << QStringList{"raw", "-h", "x", "999"} << "Usage: kvt raw";
        QTest::newRow("kvt --version") << QStringList{"--version"} << "kvt 3.16.1";
    }
    void help()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const KvtResult r = RunKvt(arguments, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::Success);
        QVERIFY2(r.out.startsWith(usage), qPrintable(r.out));
        QVERIFY(r.err.isEmpty());
    }

    void absentDevices_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // With the empty simulator directory, index 0 has no cradle behind it.
        QTest::newRow("index with no cradles") << QStringList{"info", "0"} << "no cradle with index 0";
        QTest::newRow("unknown memory device") << QStringList{"info", "mem:nothing"} << "cannot open mem:nothing";
        QTest::newRow("no such socket") << QStringList{"raw", "sim:/nonexistent/c.sock", "18"} << "cannot open";
        QTest::newRow("hidraw path that is not there") << QStringList{"info", "/dev/hidraw-none"} << "cannot open";
    }
    void absentDevices()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const KvtResult r = RunKvt(arguments, m_emptySimDir.path());
        // An unresolvable index, an unknown mem: name, a missing socket and a missing hidraw node
        // all map to DeviceAbsent rather than Usage.
        QCOMPARE(r.status, CliExitCode::DeviceAbsent);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void silentDeviceTimesOut()
    {
        test::FakeDetector silent(QStringLiteral("cli-silent"));
        // The silent detector receives requests but never replies, so kvt has to wait until its
        // time-out runs out.
        silent.silent = true;
        const KvtResult r = RunKvt({"info", "--timeout", "100", silent.path()}, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::DeviceAbsent);
        // The message names both the device path and the time-out in milliseconds that was given
        // on the command line.
        QVERIFY2(r.err.contains("no answer from mem:cli-silent within 100 ms"), qPrintable(r.err));
        // Exactly one request was written, so kvt does not resend during the 100 ms wait.
        QCOMPARE(silent.device->outputCount(), std::size_t(1)); // the request went out
    }

    void deviceLeavingWhileAskedIsReported()
    {
        test::FakeDetector leaving(QStringLiteral("cli-leaving"));
        // The detector stays silent, so the only thing that can end the wait early is the unplug.
        leaving.silent = true;
        // Pulled out while kvt waits for the answer.
        QTimer::singleShot(50, [&leaving] { leaving.device->unplug(); });
        // The 5000 ms time-out is far longer than the 50 ms unplug delay, so the test tells "went
        // away" apart from "no answer".
        const KvtResult r = RunKvt({"info", "--timeout", "5000", leaving.path()}, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::DeviceAbsent);
        QVERIFY2(r.err.contains("went away"), qPrintable(r.err));
    }

    void infoJson_data()
    {
        QTest::addColumn<int>("dataSize");
        QTest::newRow("current record, 685") << 685;
        QTest::newRow("without float alarms, 645") << 645;
    }
    void infoJson()
    {
        QFETCH(int, dataSize);
        const auto device = sampleDetector(QStringLiteral("cli-json"));
        // The full size keeps the FakeDetector's default payload. The 645 row cuts the record to
        // 644 bytes, which drops everything after that point.
        if (dataSize != kAllInfoDataSizeFull)
            device->getAllPayload = bytesOf(device->record, dataSize - 1);
        const KvtResult r = RunKvt({"info", "--json", device->path()}, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::Success);
        QVERIFY(r.err.isEmpty());
        const QJsonObject o = JsonObjectOf(r.out);
        // Both record sizes produce the same set of top-level keys.
        QCOMPARE(keysOf(o), (QSet<QString>{"DeviceNum", "CPUid", "SWversionH", "SWversionL", "HWversionH",
                                           "HWversionL", "Time", "DeviceManufDate", "LangMode", "LogPeriod",
                                           "FlagsSys", "PS", "DataSize", "GasSettings", "channels", "coefficients"}));
        QCOMPARE(o["DeviceNum"].toInt(), 123);
        QCOMPARE(o["CPUid"].toString(), QStringLiteral("0A1B2C3D4E5F708192A3B4C5"));
        QCOMPARE(o["SWversionH"].toInt(), 5);
        QCOMPARE(o["SWversionL"].toInt(), 7);
        QCOMPARE(o["HWversionH"].toInt(), 4);
        QCOMPARE(o["HWversionL"].toInt(), 1);
        // The device time is printed as dd.MM.yy hh:mm:ss. It is 5 March 2024 14:07:09 from
        // sampleRecord.
        QCOMPARE(o["Time"].toString(), QStringLiteral("05.03.24 14:07:09"));
        QCOMPARE(o["DeviceManufDate"].toString(), QStringLiteral("01.02.23 08:00:00"));
        QCOMPARE(o["LangMode"].toInt(), 1);
        QCOMPARE(o["LogPeriod"].toInt(), 10);
        QCOMPARE(o["FlagsSys"].toInt(), 0x45);
        QCOMPARE(o["PS"].toObject(), (QJsonObject{{"VibroPower", 80}, {"Flags", 3}}));
        // DataSize reports the size of the reply, not sizeof(TAllInfo).
        QCOMPARE(o["DataSize"].toInt(), dataSize);

        const QJsonObject g = o["GasSettings"].toObject();
        QCOMPARE(keysOf(g), (QSet<QString>{"Alarm1", "Alarm2", "Flags", "ChemType", "Version", "OptionFlags", "Gases",
                                           "ZeroZone", "Log", "Coef", "MultNDIR"}));
        QCOMPARE(g["Alarm1"].toObject(),
                 (QJsonObject{{"CH4", 10}, {"CO2", 5000}, {"O2", 195}, {"CO", 20}, {"H2S", 10}}));
        QCOMPARE(g["Alarm2"].toObject()["CO"].toInt(), 100);
        QCOMPARE(g["Flags"].toInt(), 0x1F);
        QCOMPARE(g["ChemType"].toInt(), 2);
        QCOMPARE(g["Version"].toInt(), 5);
        // The option bytes are printed as one continuous upper-case hex string.
        QCOMPARE(g["OptionFlags"].toString(), QStringLiteral("0000810000000000000000000000000000000000000000000000000000AB"));
        QCOMPARE(g["Gases"].toObject(), (QJsonObject{{"CH4", 1}, {"CO2", 2}, {"O2", 3}, {"CO", 4}, {"H2S", 5}}));
        QCOMPARE(g["ZeroZone"].toObject()["H2S"].toInt(), 10);
        QCOMPARE(g["Log"].toObject(),
                 (QJsonObject{{"AddrFirst", 0x1000}, {"AddrLast", 0x7FFFD6}, {"TimeFirst", 100}, {"TimeLast", 200}}));
        QCOMPARE(g["Coef"].toArray(), (QJsonArray{1.1, 0, 0, 0, -0.25}));
        QCOMPARE(g["MultNDIR"].toArray(), (QJsonArray{1000, 1234}));

        // The derived per-channel view always holds five entries, numbered 1 to 5 in array order.
        const QJsonArray channels = o["channels"].toArray();
        QCOMPARE(channels.size(), 5);
        for (int i = 0; i < channels.size(); ++i) {
            const QJsonObject c = channels.at(i).toObject();
            QCOMPARE(keysOf(c), (QSet<QString>{"channel", "enabled", "gas", "unit", "alarm1", "alarm2", "zero"}));
            QCOMPARE(c["channel"].toInt(), i + 1);
        }
    }

    // The channels as the Settings page shows them after a read: gas names,
    // units with their conversion, thresholds and zero levels as shown.
    void infoChannels()
    {
        test::FakeDetector device(QStringLiteral("cli-channels"));
        // Starts from the test helper's current-layout record and changes only the CO channel, the
        // option byte that selects units, and the CO2 gas code.
        device.record = test::CurrentDetectorRecord();
        TGasSettings &g = device.record.GasSettings;
        g.Flags &= ~GasFlag::EnableCO;
        g.Flags |= GasFlag::RangeCOHigh;
        test::setThresholds(device.record, GasChannel::CO, 600, 1000);
        g.OptionFlags[OptionByte::Units] |= 0x04; // #5 in mg/m3
        g.Gases.CO2 = 250;                         // a code no table knows

        const KvtResult json = RunKvt({"info", "--json", device.path()}, m_emptySimDir.path());
        QCOMPARE(json.status, CliExitCode::Success);
        const QJsonArray channels = JsonObjectOf(json.out)["channels"].toArray();
        QCOMPARE(channels.size(), 5);
        // Channels come out in the order CO, O2, CO2, CH4, H2S, which differs from the record's
        // slot order. Channel 1 shows disabled because EnableCO was cleared above, and it keeps
        // the 600 and 1000 thresholds.
        QCOMPARE(channels.at(0).toObject(), (QJsonObject{{"channel", 1}, {"enabled", false}, {"gas", "CO"},
                                                          {"unit", "ppm"}, {"alarm1", 600}, {"alarm2", 1000},
                                                          {"zero", 3}}));
        QCOMPARE(channels.at(1).toObject(), (QJsonObject{{"channel", 2}, {"enabled", true}, {"gas", "O2"},
                                                          {"unit", "Vol%"}, {"alarm1", 19.5}, {"alarm2", 23.5},
                                                          {"zero", 0}}));
        // The unknown gas code 250 gives a JSON null for "gas", while the text form prints "code
        // 250".
        QCOMPARE(channels.at(2).toObject()["gas"], QJsonValue());
        QCOMPARE(channels.at(3).toObject(), (QJsonObject{{"channel", 4}, {"enabled", true}, {"gas", "CH4"},
                                                          {"unit", "Vol%"}, {"alarm1", 1}, {"alarm2", 2},
                                                          {"zero", 0.05}}));
        // Channel 5 switches to mg/m3 because of the unit bit set above, and its thresholds and
        // zero level are shown converted into that unit.
        QCOMPARE(channels.at(4).toObject(), (QJsonObject{{"channel", 5}, {"enabled", true}, {"gas", "H2S"},
                                                          {"unit", "mg/m3"}, {"alarm1", 14.2}, {"alarm2", 21.3},
                                                          {"zero", 0.6}}));

        const KvtResult text = RunKvt({"info", device.path()}, m_emptySimDir.path());
        QCOMPARE(text.status, CliExitCode::Success);
        // The text table uses fixed-width columns, so widening any column breaks this exact match.
        QVERIFY2(text.out.contains(QStringLiteral("Channels (as the Settings page shows them):\n"
                                                  "  #1  disabled  CO             ppm    alarm1 600     alarm2 1000    zero 3\n"
                                                  "  #2  enabled   O2             Vol%   alarm1 19.5    alarm2 23.5    zero 0.0\n"
                                                  "  #3  enabled   code 250       ")),
                 qPrintable(text.out));
        QVERIFY2(text.out.contains(QStringLiteral(
                     "  #5  enabled   H2S            mg/m3  alarm1 14.2    alarm2 21.3    zero 0.6\n")),
                 qPrintable(text.out));
    }

    // Detectors without H2S answer 201 with their older layout, spread into
    // the record: what it does not carry reads as zero.
    void infoJsonOfTheOlderLayout()
    {
        test::FakeDetector device(QStringLiteral("cli-old"));
        TAllInfoOld old{};
        old.DeviceNum = 77;
        old.SWversionH = 2;
        old.LogPeriod = 30;
        // The old layout keeps alarms as arrays indexed in slot order. Here index 0 is CH4, 2 is
        // O2 and 3 is CO.
        old.Alarm1[0] = 11; // CH4
        old.Alarm1[3] = 44; // CO
        old.Alarm2[2] = 190; // O2
        old.Flags = 0x0F;
        old.FlagsSys = 0x21;
        // This gives the old-layout size through the same one-byte rule as bytesOf, so DataSize
        // becomes 201.
        device.getAllPayload = bytesOf(old, kAllInfoDataSizeOld - 1);
        const KvtResult r = RunKvt({"info", "--json", device.path()}, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::Success);
        const QJsonObject o = JsonObjectOf(r.out);
        QCOMPARE(o["DataSize"].toInt(), 201);
        QCOMPARE(o["DeviceNum"].toInt(), 77);
        QCOMPARE(o["SWversionH"].toInt(), 2);
        QCOMPARE(o["LogPeriod"].toInt(), 30);
        QCOMPARE(o["FlagsSys"].toInt(), 0x21);
        const QJsonObject g = o["GasSettings"].toObject();
        // Fields that the old layout does not carry read as zero after being spread into the full
        // record.
        QCOMPARE(g["Alarm1"].toObject(),
                 (QJsonObject{{"CH4", 11}, {"CO2", 0}, {"O2", 0}, {"CO", 44}, {"H2S", 0}}));
        QCOMPARE(g["Alarm2"].toObject()["O2"].toInt(), 190);
        QCOMPARE(g["Flags"].toInt(), 0x0F);
    }

    // None of these sizes is 685, 645 or 201. 684 and 202 are each one byte away from an accepted
    // size, so they test the boundaries.
    void infoRejectsARecordOfAnotherSize_data()
    {
        QTest::addColumn<int>("dataSize");
        QTest::newRow("short") << 100;
        QTest::newRow("one byte short of 685") << 684;
        QTest::newRow("one byte over 201") << 202;
    }
    void infoRejectsARecordOfAnotherSize()
    {
        QFETCH(int, dataSize);
        const auto device = sampleDetector(QStringLiteral("cli-odd"));
        device->getAllPayload = bytesOf(device->record, dataSize - 1);
        const KvtResult r = RunKvt({"info", device->path()}, m_emptySimDir.path());
        // A reply of any other length is BadReply and prints nothing on stdout.
        QCOMPARE(r.status, CliExitCode::BadReply);
        QVERIFY2(r.err.contains(QStringLiteral("reply size %1").arg(dataSize)), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void infoText()
    {
        const auto device = sampleDetector(QStringLiteral("cli-text"));
        const KvtResult r = RunKvt({"info", device->path()}, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::Success);
        const QStringList lines = r.out.split('\n');
        // Finds the line whose trimmed text starts with the label followed by a colon and returns
        // what follows its first colon, trimmed. Because the colon is part of the match, "Device"
        // does not match "Device number:". A clock value keeps its own colons, since the label's
        // colon comes first. A missing label returns "<missing>" so that the compare fails
        // visibly.
        const auto lineOf = [&](const QString &label) {
            for (const QString &l : lines) {
                if (l.trimmed().startsWith(label + ':'))
                    return l.mid(l.indexOf(':') + 1).trimmed();
            }
            return QStringLiteral("<missing>");
        };
        QCOMPARE(lineOf("Device"), QStringLiteral("mem:cli-text"));
        // DeviceNum 123 is zero-padded to six digits.
        QCOMPARE(lineOf("Device number"), QStringLiteral("000123"));
        // The firmware minor version is padded to two digits, 5 and 7 giving 5.07, while the
        // hardware version prints as 4.1.
        QCOMPARE(lineOf("Firmware"), QStringLiteral("5.07"));
        QCOMPARE(lineOf("Hardware"), QStringLiteral("4.1"));
        QCOMPARE(lineOf("Clock"), QStringLiteral("05.03.24 14:07:09"));
        // LangMode 1 is printed as English.
        QCOMPARE(lineOf("Language"), QStringLiteral("English"));
        QCOMPARE(lineOf("System flags"), QStringLiteral("0x0045  Beep off, Pump, Motion detect"));
        QCOMPARE(lineOf("Power flags"), QStringLiteral("0x03  Sensor Press Disable, Sensor Accel Disable"));
        QCOMPARE(lineOf("Alarm1"), QStringLiteral("CH4 10  CO2 5000  O2 195  CO 20  H2S 10"));
        QCOMPARE(lineOf("Coef"), QStringLiteral("1.1  0  0  0  -0.25"));
    }

    // A set-command through raw: the payload reaches the detector as given
    // and the status reply is printed with its meaning.
    void rawSendsThePayloadAndPrintsTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("accepted") << 0 << "Set num: OK.";
        QTest::newRow("refused") << 3 << "Set num: Error!";
    }
    void rawSendsThePayloadAndPrintsTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, meaning);
        test::FakeDetector device(QStringLiteral("cli-raw"));
        device.statusAnswer = std::uint8_t(status);
        // The code is given in decimal and the payload as space-separated hex. The detector
        // receives 0x13 (19) followed by 39 30, as the next compare checks.
        const KvtResult r = RunKvt({"raw", device.path(), "19", "39 30"}, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::Success);
        QCOMPARE(device.requests, QList<QByteArray>{QByteArray::fromHex("133930")});
        // The status byte shows twice: zero-padded hex in Payload and decimal in Status, followed
        // by its meaning. For example, status 3 gives "Payload: 03" and "Status: 3 (Set num:
        // Error!)". DataSize 2 covers the code byte and the status byte.
        QCOMPARE(r.out, QStringLiteral("Command: 19 (cmdSetNum)\nDataSize: 2\nPayload: %1\nStatus: %2 (%3)\n")
                            .arg(status, 2, 10, QLatin1Char('0'))
                            .arg(status)
                            .arg(meaning));
    }

    void rawSkipsTheDetectorsOwnLiveValues()
    {
        test::FakeDetector device(QStringLiteral("cli-raw-data"));
        device.statusAnswer = 0x5A;
        // Already on its way when kvt starts listening.
        device.reply(cmdLiveValues, QByteArray::fromHex("0000000001000200030004000500"));
        const KvtResult r = RunKvt({"raw", "--timeout", "1000", device.path(), "0x20"}, m_emptySimDir.path());
        QCOMPARE(r.status, CliExitCode::Success);
        // For code 32 the reply payload is printed without a Status line.
        QCOMPARE(r.out, QStringLiteral("Command: 32 (cmdGetSensors)\nDataSize: 2\nPayload: 5A\n"));
    }

    void rawArguments_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QByteArray>("payload");
        // ParseCode accepts decimal and 0x or 0X hex from 0 to 255. ParseHex accepts either case
        // and separators such as ':' and '-'. Both a null and an empty hex string give an empty
        // payload.
        QTest::newRow("decimal, no payload") << "18" << 18 << QString() << QByteArray();
        QTest::newRow("hex code, lower-case payload") << "0x13" << 19 << "3930" << QByteArray::fromHex("3930");
        QTest::newRow("upper-case 0X, separated bytes") << "0X35" << 53 << "50:03" << QByteArray::fromHex("5003");
        QTest::newRow("bounds") << "255" << 255 << "00-ff" << QByteArray::fromHex("00FF");
        QTest::newRow("zero, empty payload") << "0" << 0 << "" << QByteArray();
    }
    void rawArguments()
    {
        QFETCH(QString, code);
        QFETCH(int, value);
        QFETCH(QString, hex);
        QFETCH(QByteArray, payload);
        // Both parsers return std::optional, so a refused input would compare as nullopt and fail
        // here.
        QCOMPARE(RawCommand::ParseCode(code), std::optional<std::uint8_t>(std::uint8_t(value)));
        QCOMPARE(RawCommand::ParseHex(hex), std::optional<QByteArray>(payload));
    }

    void listAndIndexesFollowTheSimulatorDirectory()
    {
        QTemporaryDir dir;
        // b is created before a, yet list numbers them a=0 and b=1. The indexes follow the socket
        // names, not the order in which they were created.
        ListeningSocket b(dir.filePath("b.sock"));
        ListeningSocket a(dir.filePath("a.sock"));
        QVERIFY(a.isListening() && b.isListening());
        const KvtResult list = RunKvt({"list"}, dir.path());
        QCOMPARE(list.status, CliExitCode::Success);
        // Each line holds the index, the cradle uid and three fixed hex fields, separated by tabs.
        QCOMPARE(list.out, QStringLiteral("0\t%1\t0x0483\t0x5754\t0x0100\n1\t%2\t0x0483\t0x5754\t0x0100\n")
                               .arg(a.uid(), b.uid()));

        // Index 1 is b, which listens but never answers.
        const KvtResult info = RunKvt({"info", "--timeout", "100", "1"}, dir.path());
        QCOMPARE(info.status, CliExitCode::DeviceAbsent);
        QVERIFY2(info.err.contains("no answer from " + b.uid()), qPrintable(info.err));

        // --sim-dir wins over the context's directory.
        const KvtResult elsewhere = RunKvt({"list", "--sim-dir", m_emptySimDir.path()}, dir.path());
        QCOMPARE(elsewhere.status, CliExitCode::Success);
        QVERIFY(elsewhere.out.isEmpty());
        // An empty directory prints nothing on stdout and a "no cradles found" note on stderr, and
        // still ends with Success.
        QVERIFY(elsewhere.err.contains("no cradles found"));
    }

    // The program itself: streams, exit statuses and the simulator directory
    // taken from the environment.
    void theProgram_data()
    {
        // Runs the built kvt executable next to the test binary, so that real exit codes and
        // streams are checked rather than RunKvt's in-process results.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outStarts");
        QTest::addColumn<QString>("errContains");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: kvt" << "";
        QTest::newRow("no command") << QStringList{} << 1 << "" << "command is missing";
        QTest::newRow("bad code") << QStringList{"raw", "0", "1000"} << 1 << "" << "bad command code";
        QTest::newRow("absent index") << QStringList{"info", "99"} << 2 << "" << "no cradle with index 99";
        // @SOCK@ stands for the socket path, which exists only once the test creates its temporary
        // directory, so the test fills it in at run time.
        QTest::newRow("silent cradle") << QStringList{"info", "--timeout", "200", "sim:@SOCK@"} << 2 << ""
                                       << "no answer from sim:@SOCK@ within 200 ms";
        QTest::newRow("list") << QStringList{"list"} << 0 << "" << "";
    }
    void theProgram()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, outStarts);
        QFETCH(QString, errContains);
        QTemporaryDir dir;
        ListeningSocket cradle(dir.filePath("c.sock"));
        QVERIFY(cradle.isListening());
        for (QString &a : arguments)
            a.replace("@SOCK@", cradle.path());
        errContains.replace("@SOCK@", cradle.path());

        QProcess kvt;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The simulator directory comes from KVT_SIM_DIR, so "info 99" and "list" look only at
        // this temporary directory's sockets plus any hardware cradles.
        env.insert("KVT_SIM_DIR", dir.path());
        kvt.setProcessEnvironment(env);
        kvt.start(QCoreApplication::applicationDirPath() + "/kvt", arguments);
        // A hung kvt fails after 10 s instead of blocking the test run.
        QVERIFY(kvt.waitForFinished(10000));
        const QString out = QString::fromLocal8Bit(kvt.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(kvt.readAllStandardError());
        // A crash would give CrashExit, so NormalExit also shows that the exit code is real.
        QCOMPARE(kvt.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kvt.exitCode(), status);
        QVERIFY2(outStarts.isEmpty() || out.startsWith(outStarts), qPrintable(out));
        QVERIFY2(err.contains(errContains), qPrintable(err));
        // Whenever kvt fails, stdout stays empty.
        if (status != 0)
            QVERIFY(out.isEmpty());
        if (QTest::currentDataTag() == QLatin1String("list")) {
            // Hardware cradles of the machine may come first; ours is listed.
            QVERIFY2(out.contains(QStringLiteral("\t%1\t0x0483\t0x5754\t0x0100\n").arg(cradle.uid())), qPrintable(out));
        }
    }
};

// The GUI-less main creates a QCoreApplication, which applicationDirPath and the QTimer callbacks
// need.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
