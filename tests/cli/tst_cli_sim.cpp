// End to end through the socket transport: simulated cradles seen by the
// watcher and by kvt, records read, set-commands that change what the next
// record read returns, and the two programs working together.
#include "KvtRunner.h"
#include "WatcherRecorder.h"

#include "CliExitCode.h"
#include "SimulatorHost.h"

#include "hid/TQZHIDNotify.h"
#include "model/Conversion.h"

#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace kvt;
using namespace kvt::cli;
using namespace kvt::sim;

namespace {

// Cradles with the default detectors, quick to answer, answering cmdGetAll
// with the given reply sizes.
std::vector<CradleProfile> profiles(const QList<int> &getAllDataSizes)
{
    // Each cradle gets the default detector for its index, the fast pace and the record layout for
    // its reply size.
    std::vector<CradleProfile> list;
    for (int i = 0; i < getAllDataSizes.size(); ++i) {
        CradleProfile p = DefaultCradleProfile(i);
        p.pace = Pace::Fast;
        p.detector.datalog.records = 16; // a short log starts quicker; no log is read here
        ApplyLayoutDefaults(p.detector, std::uint16_t(getAllDataSizes.at(i)));
        list.push_back(p);
    }
    return list;
}

struct SimFixture {
    // temp is declared before host, so the host is built with the directory's path and destroyed
    // before the directory is removed.
    QTemporaryDir temp;
    SimulatorHost host{temp.path()};

    bool start(const QList<int> &getAllDataSizes)
    {
        QString error;
        // A failed start prints the host's error as a warning, so the failing QVERIFY has a cause
        // in the log.
        const bool started = host.start(profiles(getAllDataSizes), &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }
    QString dir() const { return temp.path(); }
};

} // namespace

class TestCliSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void threeCradlesArriveTogetherAndLeaveOneByOne()
    {
        SimFixture sim;
        // The watcher reads the simulator directory and reports only cradles; the recorder keeps
        // each arrival and each removal as the list of uids it carried.
        TQZHIDNotify watcher(nullptr, TQZHIDNotify::Source::Simulator);
        watcher.Filter = TQZHIDNotifyFilter::Cradles();
        watcher.setSimDirectory(sim.dir());
        WatcherRecorder events;
        events.attach(watcher);
        const QList<QStringList> &arrivals = events.arrivals;
        const QList<QStringList> &removals = events.removals;

        // All three start together, so the watcher reports them in one arrival of three uids, in
        // index order.
        QVERIFY(sim.start({685, 685, 685}));
        const QStringList all{sim.host.uid(0), sim.host.uid(1), sim.host.uid(2)};
        QTRY_COMPARE(arrivals.size(), 1);
        QCOMPARE(arrivals.first(), all);

        const KvtResult list = RunKvt({"list"}, sim.dir());
        QCOMPARE(list.status, CliExitCode::Success);
        // Each line holds the index, the uid and three hexadecimal fields, separated by tabs;
        // these values are the same for every simulated cradle.
        QCOMPARE(list.out, QStringLiteral("0\t%1\t0x0483\t0x5754\t0x0100\n"
                                          "1\t%2\t0x0483\t0x5754\t0x0100\n"
                                          "2\t%3\t0x0483\t0x5754\t0x0100\n")
                               .arg(all.at(0), all.at(1), all.at(2)));

        // Unplugging cradle 1 yields one removal with only its uid, leaves the other two in the
        // watcher and adds no arrival.
        QVERIFY(sim.host.unplug(1));
        QTRY_COMPARE(removals.size(), 1);
        QCOMPARE(removals.first(), QStringList{all.at(1)});
        QCOMPARE(UidsOf(watcher.HIDs()), (QStringList{all.at(0), all.at(2)}));
        QCOMPARE(arrivals.size(), 1);
        const KvtResult afterUnplug = RunKvt({"list"}, sim.dir());
        QCOMPARE(afterUnplug.out.count('\n'), 2);
        QVERIFY(!afterUnplug.out.contains(all.at(1)));

        // Plugging it back in is a second arrival that holds only that uid.
        QVERIFY(sim.host.plug(1));
        QTRY_COMPARE(arrivals.size(), 2);
        QCOMPARE(arrivals.last(), QStringList{all.at(1)});
    }

    // Each layout of the record, read by index.
    void infoReadsEveryCradle()
    {
        SimFixture sim;
        const QList<int> sizes{685, 645, 201};
        QVERIFY(sim.start(sizes));
        for (int i = 0; i < sizes.size(); ++i) {
            // The expected values come from the host's own record, so each JSON field is checked
            // against what the detector really holds.
            const TAllInfo expected = sim.host.allInfo(i);
            const KvtResult r = RunKvt({"info", "--json", QString::number(i)}, sim.dir());
            QCOMPARE(r.status, CliExitCode::Success);
            const QJsonObject o = JsonObjectOf(r.out);
            QCOMPARE(o["DataSize"].toInt(), sizes.at(i));
            QCOMPARE(o["DeviceNum"].toInt(), int(expected.DeviceNum));
            QCOMPARE(o["CPUid"].toString(), Conversion::CPUidToStr(expected.CPUid));
            QCOMPARE(o["SWversionH"].toInt(), int(expected.SWversionH));
            QCOMPARE(o["SWversionL"].toInt(), int(expected.SWversionL));
            QCOMPARE(o["HWversionH"].toInt(), int(expected.HWversionH));
            QCOMPARE(o["LogPeriod"].toInt(), int(expected.LogPeriod));
            QCOMPARE(o["DeviceManufDate"].toString(),
                     Conversion::DateTimeToStrShort(Conversion::DevTimeToDateTime(expected.DeviceManufDate)));
            const QJsonObject alarm1 = o["GasSettings"].toObject()["Alarm1"].toObject();
            QCOMPARE(alarm1["CO"].toInt(), int(expected.GasSettings.Alarm1.CO));
            QCOMPARE(alarm1["CH4"].toInt(), int(expected.GasSettings.Alarm1.CH4));
        }
    }

    void setCommandChangesTheNextRecord_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        // Payloads are hex bytes, low byte first: 12345 is 0x3039, sent as 39 30, and 30 is 0x1E,
        // sent as 1E 00. cmdSetSysFlags takes two four-byte words, and the 0x45 comes from the
        // second.
        QTest::newRow("cmdSetNum") << 19 << "3930" << "DeviceNum" << 12345;
        QTest::newRow("cmdSetPeriod") << 35 << "1E00" << "LogPeriod" << 30;
        QTest::newRow("cmdSetLang") << 31 << "02" << "LangMode" << 2;
        QTest::newRow("cmdSetSysFlags") << 16 << "00000000 45000000" << "FlagsSys" << 0x45;
    }
    void setCommandChangesTheNextRecord()
    {
        QFETCH(int, code);
        QFETCH(QString, payload);
        QFETCH(QString, field);
        QFETCH(int, value);
        SimFixture sim;
        QVERIFY(sim.start({685}));
        const QString uid = sim.host.uid(0);
        // The field is read first and must differ, so the later match can only come from the set
        // command.
        const int before = JsonObjectOf(RunKvt({"info", "--json", uid}, sim.dir()).out)[field].toInt();
        QVERIFY(before != value);

        // raw sends the numeric code and the hex payload to the detector; the reply starts with
        // "Command: " and the code, and status 0 means accepted.
        const KvtResult raw = RunKvt({"raw", uid, QString::number(code), payload}, sim.dir());
        QCOMPARE(raw.status, CliExitCode::Success);
        QVERIFY2(raw.out.startsWith(QStringLiteral("Command: %1 ").arg(code)), qPrintable(raw.out));
        QVERIFY2(raw.out.contains("Status: 0 ("), qPrintable(raw.out));

        const KvtResult after = RunKvt({"info", "--json", uid}, sim.dir());
        QCOMPARE(JsonObjectOf(after.out)[field].toInt(), value);
    }

    void refusedSetCommandChangesNothing()
    {
        SimFixture sim;
        QVERIFY(sim.start({685}));
        SimFaults faults = sim.host.faults(0);
        // The simulator answers cmdSetNum with status 3; kvt raw still exits with success because
        // it reports the status it got, and DeviceNum stays at the default 1.
        faults.refuse[cmdSetNum] = 3;
        sim.host.setFaults(0, faults);
        const KvtResult raw = RunKvt({"raw", "0", "19", "3930"}, sim.dir());
        QCOMPARE(raw.status, CliExitCode::Success);
        QVERIFY2(raw.out.contains("Status: 3 (Set num: Error!)"), qPrintable(raw.out));
        QCOMPARE(JsonObjectOf(RunKvt({"info", "--json", "0"}, sim.dir()).out)["DeviceNum"].toInt(), 1);
    }

    void silentDetectorTimesOut()
    {
        SimFixture sim;
        QVERIFY(sim.start({685}));
        SimFaults faults = sim.host.faults(0);
        // silent makes the detector give no reply; with --timeout 300 kvt gives up after 300 ms
        // and exits with DeviceAbsent, naming the uid and the wait.
        faults.silent = true;
        sim.host.setFaults(0, faults);
        const KvtResult r = RunKvt({"info", "--timeout", "300", "0"}, sim.dir());
        QCOMPARE(r.status, CliExitCode::DeviceAbsent);
        QVERIFY2(r.err.contains("no answer from " + sim.host.uid(0) + " within 300 ms"), qPrintable(r.err));
    }

    // kvt-sim --dir D --cradles 2, then kvt list and kvt info --json 0 with KVT_SIM_DIR=D.
    void thePrograms()
    {
        QTemporaryDir dir;
        const QString bin = QCoreApplication::applicationDirPath();
        QProcess simulator;
        // The real simulator program makes one .sock file per cradle in the directory, so the test
        // waits until two exist.
        simulator.start(bin + "/kvt-sim", {"--dir", dir.path(), "--cradles", "2", "--pace", "fast"});
        QVERIFY(simulator.waitForStarted(5000));
        const auto sockets = [&] {
            // Sockets are not regular files, so QDir::System is needed to list them.
            return QDir(dir.path()).entryList({"*.sock"}, QDir::System, QDir::Name).size();
        };
        QTRY_COMPARE(sockets(), 2);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KVT_SIM_DIR", dir.path());
        // Returns -1 if kvt does not finish within 10 s; otherwise it returns the exit code and
        // puts the standard output in out.
        const auto kvt = [&](const QStringList &arguments, QString *out) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(bin + "/kvt", arguments);
            if (!p.waitForFinished(10000))
                return -1;
            *out = QString::fromLocal8Bit(p.readAllStandardOutput());
            return p.exitCode();
        };
        QString out;
        QCOMPARE(kvt({"list"}, &out), 0);
        // A simulated cradle's uid is "sim:" followed by its socket path, here cradle0.sock and
        // cradle1.sock.
        const QString first = "sim:" + QDir(dir.path()).filePath("cradle0.sock");
        const QString second = "sim:" + QDir(dir.path()).filePath("cradle1.sock");
        QVERIFY2(out.contains('\t' + first + '\t') && out.contains('\t' + second + '\t'), qPrintable(out));

        // Index 0 may be a hardware cradle of the machine; the path is certain.
        QCOMPARE(kvt({"info", "--json", first}, &out), 0);
        const QJsonObject o = JsonObjectOf(out);
        QCOMPARE(o["DeviceNum"].toInt(), 1);
        QCOMPARE(o["DataSize"].toInt(), 685);

        // "quit" on the simulator's standard input ends it with status 0, and its sockets are gone
        // afterwards.
        simulator.write("quit\n");
        QVERIFY(simulator.waitForFinished(5000));
        QCOMPARE(simulator.exitCode(), 0);
        QCOMPARE(sockets(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCliSim)
#include "tst_cli_sim.moc"
