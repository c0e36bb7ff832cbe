// kvt log download against a detector that misbehaves: pulled out of its
// cradle halfway, or sending frames that break on the way. The file is either
// the detector's log byte for byte or not there at all.
#include "KvtRunner.h"

#include "CliExitCode.h"
#include "SimProfile.h"
#include "SimulatorHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using namespace kvt::cli;
using namespace kvt::sim;

namespace {

// One cradle whose detector holds `records` records (-1: a full, wrapped ring).
CradleProfile logCradle(int records)
{
    CradleProfile p = DefaultCradleProfile(0);
    p.pace = Pace::Fast;
    p.faults.leadingFFRate = 0.0;
    p.detector.datalog.records = records;
    p.detector.datalog.writeSlot = records < 0 ? -1 : records;
    p.detector.datalog.endEarly = records >= 0;
    p.detector.datalog.newestTime = 1700000000u - 946684800u;
    return p;
}

struct Sim {
    QTemporaryDir temp;
    SimulatorHost host{temp.path()};
    bool start(const CradleProfile &profile)
    {
        QString error;
        const bool started = host.start(std::vector<CradleProfile>{profile}, &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }
};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class TestFaultsLogDownload : public QObject {
    Q_OBJECT

    // A clean download of the cradle's log, the reference for the rest.
    static QByteArray cleanDownload(Sim &sim, const QString &folder)
    {
        const QString out = QDir(folder).filePath("clean.kvt");
        const KvtResult r = RunKvt({"log", "download", "--out", out, sim.host.uid(0)}, sim.temp.path());
        if (r.status != CliExitCode::Success) {
            qWarning("clean download failed: %s", qPrintable(r.err));
            return {};
        }
        const QByteArray bytes = contentsOf(out);
        QFile::remove(out);
        return bytes;
    }

private Q_SLOTS:
    // Pulled out halfway: no file, a clear message, the cradle gone. Back in
    // its cradle, the detector gives the same log as before.
    void unplugHalfwayThenDownloadAgain()
    {
        Sim sim;
        QVERIFY(sim.start(logCradle(3000)));
        QTemporaryDir folder;
        const QByteArray reference = cleanDownload(sim, folder.path());
        QCOMPARE(reference.size(), 1 + 256 + ((3000 * 42 + 1023) / 1024) * 1024);

        SimFaults faults = sim.host.faults(0);
        faults.unplugAfterBlocks = 40;
        sim.host.setFaults(0, faults);
        const QString out = folder.filePath("x.kvt");
        const KvtResult broken = RunKvt({"log", "download", "--out", out, sim.host.uid(0)}, sim.temp.path());
        QCOMPARE(broken.status, CliExitCode::DeviceAbsent);
        QVERIFY(broken.out.isEmpty());
        QVERIFY2(broken.err.contains("went away"), qPrintable(broken.err));
        QCOMPARE(filesIn(folder.path()), QStringList());
        QTRY_VERIFY(!sim.host.isPlugged(0));

        // Nobody is there while it is out.
        const KvtResult absent = RunKvt({"log", "download", "--out", out, "0"}, sim.temp.path());
        QCOMPARE(absent.status, CliExitCode::DeviceAbsent);
        QCOMPARE(filesIn(folder.path()), QStringList());

        faults.unplugAfterBlocks = -1;
        sim.host.setFaults(0, faults);
        QString error;
        QVERIFY2(sim.host.plug(0, &error), qPrintable(error));
        const KvtResult again = RunKvt({"log", "download", "--out", out, sim.host.uid(0)}, sim.temp.path());
        QCOMPARE(again.status, CliExitCode::Success);
        QCOMPARE(contentsOf(out), reference);
    }

    // Frames that break on the way (a wrong CRC, a last piece that never
    // comes) cannot be asked for again. The transfer ends with the log intact
    // or with a message and no file, never with a short or shifted file.
    void lossyLinkNeverLeavesAWrongFile_data()
    {
        QTest::addColumn<double>("crcRate");
        QTest::addColumn<double>("lostRate");
        QTest::addColumn<int>("records");
        QTest::newRow("5% broken CRC, full ring") << 0.05 << 0.0 << -1;
        QTest::newRow("5% lost last pieces, full ring") << 0.0 << 0.05 << -1;
        // Few blocks: some transfers get through whole.
        QTest::newRow("rare losses, short log") << 0.01 << 0.01 << 400;
    }
    void lossyLinkNeverLeavesAWrongFile()
    {
        QFETCH(double, crcRate);
        QFETCH(double, lostRate);
        QFETCH(int, records);
        Sim sim;
        QVERIFY(sim.start(logCradle(records)));
        QTemporaryDir folder;
        const QByteArray reference = cleanDownload(sim, folder.path());
        QVERIFY(!reference.isEmpty());

        SimFaults faults = sim.host.faults(0);
        faults.crcErrorRate = crcRate;
        faults.lostLastPieceRate = lostRate;
        sim.host.setFaults(0, faults);
        const QString out = folder.filePath("lossy.kvt");
        int failures = 0;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const KvtResult r = RunKvt({"log", "download", "--timeout", "3000", "--out", out, sim.host.uid(0)},
                                       sim.temp.path());
            if (r.status == CliExitCode::Success) {
                QCOMPARE(contentsOf(out), reference);
                QVERIFY(QFile::remove(out));
            } else {
                ++failures;
                QCOMPARE(r.status, CliExitCode::DeviceAbsent);
                QVERIFY(r.out.isEmpty());
                QVERIFY2(r.err.contains("lost on the way") || r.err.contains("no answer"), qPrintable(r.err));
            }
            QCOMPARE(filesIn(folder.path()), QStringList());
        }
        // A full ring is thousands of frames: one of them breaks for sure.
        if (records < 0)
            QCOMPARE(failures, 4);
    }
};

QTEST_GUILESS_MAIN(TestFaultsLogDownload)
#include "tst_faults_logdownload.moc"
