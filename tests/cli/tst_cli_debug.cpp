// kvt battery and kvt simulate against simulated cradles: the battery table
// as the "Debug batt" export writes it, and simulated concentrations that
// the detector then reports.
#include "KvtRunner.h"

#include "CliExitCode.h"
#include "SimulatorHost.h"

#include "model/kvt_mirvane_const.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <optional>
#include <vector>

using namespace kvt;
using namespace kvt::cli;
using namespace kvt::sim;

namespace {

// Two cradles on one host. temp must be declared before host, because host's initializer reads
// temp.path(); members are built in declaration order.
struct SimFixture {
    QTemporaryDir temp;
    SimulatorHost host{temp.path()};

    // A charging cradle (0), and one whose detector has the given firmware (1).
    bool start(int firmwareMajor = 5, int firmwareMinor = 21)
    {
        std::vector<CradleProfile> list;
        for (int i = 0; i < 2; ++i) {
            // Both cradles use the default profile, fast pace and a 16-record log.
            CradleProfile p = DefaultCradleProfile(i);
            p.pace = Pace::Fast;
            p.detector.datalog.records = 16;
            list.push_back(p);
        }
        // Only cradle 1 gets the requested firmware. Cradle 0 keeps the default.
        list[1].detector.info.SWversionH = std::uint8_t(firmwareMajor);
        list[1].detector.info.SWversionL = std::uint8_t(firmwareMinor);
        QString error;
        const bool started = host.start(list, &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }
    QString dir() const { return temp.path(); }
};

// The CSV header line that battery prints before any row.
const QString kHeader = QStringLiteral("Time,Sec,Ch state,Flags,Real cap,Cap,Aver curr,Curr,Volt,WTime");

// The sample the detector reports now, read through "kvt raw".
std::optional<TDbgShort4> Sample(const QString &dir, int cradle)
{
    // Fetches the sensors reply through kvt raw and copies its hex payload byte for byte into a
    // TDbgShort4. It returns nullopt when the command fails, no payload is printed, or the payload
    // is shorter than the struct. Any extra bytes are ignored.
    const KvtResult r = RunKvt({"raw", QString::number(cradle), QString::number(cmdGetSensors)}, dir);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Payload: ([0-9A-F]*)")).match(r.out);
    if (r.status != CliExitCode::Success || !m.hasMatch())
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(m.captured(1).toLatin1());
    if (bytes.size() < int(sizeof(TDbgShort4)))
        return std::nullopt;
    TDbgShort4 s;
    std::memcpy(&s, bytes.constData(), sizeof s);
    return s;
}

} // namespace

class TestCliDebug : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batteryPrintsTheChangeTable()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        const KvtResult r = RunKvt({"battery", "0", "--count", "3", "--interval", "10"}, sim.dir());
        QCOMPARE(r.status, CliExitCode::Success);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // At least the header and the first row.
        QVERIFY2(lines.size() >= 2, qPrintable(r.out));
        QCOMPARE(lines.first(), kHeader);
        // A fresh detector has its power-on and learn flags set, so the first reply writes a row.
        static const QRegularExpression row(QStringLiteral(
            "^\\d\\d:\\d\\d:\\d\\d,(\\d+),Charge,[cC][aA][sS][lL][uU][pP],\\d+,\\d+,-?\\d+\\.\\d{3},-?\\d+\\.\\d{3},"
            "\\d+\\.\\d\\d,(\\d+) \\((\\d+):(\\d+)\\)$"));
        const QRegularExpressionMatch first = row.match(lines.at(1));
        QVERIFY2(first.hasMatch(), qPrintable(lines.at(1)));
        // The first row is at second 0.
        QCOMPARE(first.captured(1), QStringLiteral("0"));
        const int minutes = first.captured(2).toInt();
        QCOMPARE(first.captured(3).toInt(), minutes / 60);
        QCOMPARE(first.captured(4).toInt(), minutes % 60);
        for (const QString &line : lines.mid(2))
            QVERIFY2(row.match(line).hasMatch(), qPrintable(line));
        // With --count 3 there are at most three rows after the header. Fewer are allowed, because
        // only the first reply is sure to write a row.
        QVERIFY(lines.size() <= 4);
    }

    void batteryArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("count 0") << QStringList{"battery", "0", "--count", "0"} << CliExitCode::Usage;
        QTest::newRow("count not a number") << QStringList{"battery", "0", "--count", "x"} << CliExitCode::Usage;
        QTest::newRow("negative interval") << QStringList{"battery", "0", "--interval", "-5"} << CliExitCode::Usage;
        QTest::newRow("no device") << QStringList{"battery"} << CliExitCode::Usage;
        // Only cradles 0 and 1 exist.
        QTest::newRow("absent device") << QStringList{"battery", "7"} << CliExitCode::DeviceAbsent;
    }
    void batteryArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        SimFixture sim;
        QVERIFY(sim.start());
        const KvtResult r = RunKvt(arguments, sim.dir());
        QCOMPARE(r.status, status);
        // Every failing case prints to standard error only.
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }

    void simulatedConcentrationsAreReported()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        // Default units: CO ppm, O2 and CH4 Vol%.
        const KvtResult r = RunKvt({"simulate", "0", "CO=25", "#2=20.9", "ch4=1.5"}, sim.dir());
        QCOMPARE(r.status, CliExitCode::Success);
        QCOMPARE(r.out, QStringLiteral("Set concentration: OK.\n"));
        std::optional<TDbgShort4> s = Sample(sim.dir(), 0);
        QVERIFY(s);
        QCOMPARE(int(s->ValueCO), 25);
        QCOMPARE(int(s->ValueO2), 209);
        QCOMPARE(int(s->ValueCH4), 150);
        QCOMPARE(int(s->ValueCO2), 0); // not named: 0
        QCOMPARE(int(s->ValueH2S), 0);

        // Out of range: refused before anything is sent, so the simulation stays.
        const KvtResult tooLarge = RunKvt({"simulate", "0", "O2=1", "CO=70000"}, sim.dir());
        QCOMPARE(tooLarge.status, CliExitCode::Usage);
        QVERIFY(tooLarge.err.contains(QStringLiteral("CO=70000")));
        // CO is reported by its channel number, #1.
        QVERIFY(tooLarge.err.contains(QStringLiteral("#1")));
        s = Sample(sim.dir(), 0);
        QVERIFY(s);
        // O2 still reads 209, not 1, so the refused command sent nothing.
        QCOMPARE(int(s->ValueO2), 209);

        // --off: the detector measures again.
        const KvtResult off = RunKvt({"simulate", "0", "--off", "CO=777"}, sim.dir());
        QCOMPARE(off.status, CliExitCode::Success);
        s = Sample(sim.dir(), 0);
        QVERIFY(s);
        QVERIFY(s->ValueCO != 777);
    }

    void simulateArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown channel") << QStringList{"simulate", "0", "NO2=5"};
        QTest::newRow("channel 6") << QStringList{"simulate", "0", "6=5"};
        QTest::newRow("no value") << QStringList{"simulate", "0", "CO="};
        QTest::newRow("not a number") << QStringList{"simulate", "0", "CO=lots"};
        QTest::newRow("no equals sign") << QStringList{"simulate", "0", "CO"};
        // CO is channel 1, so the same channel is given twice.
        QTest::newRow("twice") << QStringList{"simulate", "0", "CO=1", "1=2"};
        QTest::newRow("negative") << QStringList{"simulate", "0", "H2S=-1"};
        QTest::newRow("no device") << QStringList{"simulate"};
    }
    void simulateArguments()
    {
        QFETCH(QStringList, arguments);
        SimFixture sim;
        QVERIFY(sim.start());
        const KvtResult r = RunKvt(arguments, sim.dir());
        QCOMPARE(r.status, CliExitCode::Usage);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }

    void simulateNeedsFirmware321()
    {
        SimFixture sim;
        // Firmware 3.20 on cradle 1, one step below the 3.21 that the error names.
        QVERIFY(sim.start(3, 20));
        const KvtResult r = RunKvt({"simulate", "1", "CO=5"}, sim.dir());
        QCOMPARE(r.status, CliExitCode::BadReply);
        QVERIFY(r.err.contains(QStringLiteral("3.21")));
        QVERIFY(r.out.isEmpty());
    }

    void refusedOrMissingAnswer()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        SimFaults faults = sim.host.faults(0);
        faults.refuse[cmdSetSimConc] = 1;
        sim.host.setFaults(0, faults);
        const KvtResult refused = RunKvt({"simulate", "0", "CO=5"}, sim.dir());
        QCOMPARE(refused.status, CliExitCode::BadReply);
        QVERIFY(refused.err.contains(QStringLiteral("Set concentration: Error!")));

        // After the unplug, the same uid no longer finds a device.
        QVERIFY(sim.host.unplug(0));
        const KvtResult absent = RunKvt({"simulate", sim.host.uid(0), "CO=5"}, sim.dir());
        QCOMPARE(absent.status, CliExitCode::DeviceAbsent);
    }
};

QTEST_GUILESS_MAIN(TestCliDebug)
#include "tst_cli_debug.moc"
