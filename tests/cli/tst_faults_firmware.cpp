// A detector pulled out of its cradle in the middle of a firmware update:
// it stays in its bootloader, and once back in the cradle the update goes
// through the manual bootloader start and the detector runs the new version.
#include "KvtRunner.h"
#include "SimFirmwareImage.h"
#include "SimDetector.h"
#include "SimFixture.h"

#include "model/boot_const.h"
#include "session/CradleTable.h"
#include "session/DeviceSession.h"
#include "session/FirmwareUpdate.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::SimFixture;

namespace {

// A device session with its firmware update over the table's only entry.
struct Window {
    QObject owner;
    DeviceSession session;
    std::unique_ptr<FirmwareUpdate> update;
    int questions = 0;
    bool confirm = true;
    QString failure;

    explicit Window(CradleTable &table)
    {
        session.OpenDevice(table.entry(0), &owner);
        update = std::make_unique<FirmwareUpdate>(session);
        update->setCradleTable(&table);
        QObject::connect(update.get(), &FirmwareUpdate::manualStartRequired, [this](const QString &) {
            ++questions;
            if (confirm)
                update->ManualStartConfirmed();
        });
        QObject::connect(update.get(), &FirmwareUpdate::failed, [this](const QString &reason) { failure = reason; });
    }
    ~Window()
    {
        update.reset();
        session.Close();
    }
};

} // namespace

class TestFaultsFirmware : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unplugDuringTheUpdateThenFinishThroughTheBootloader()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        CradleTable table;
        table.DeviceArrival({sim.host->uid(0)});
        QVERIFY(QTest::qWaitFor([&] { return table.count() == 1 && table.entry(0)->Established; }, 5000));

        const TAllInfo before = sim.host->allInfo(0);
        const SimFirmwareImage::Version version{7, 1, std::uint8_t(before.HWversionH * 10 + before.HWversionL)};
        const QString path = sim.dir.filePath(QStringLiteral("fw.mbin"));
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(SimFirmwareImage::BuildFile(version, {}, SimFirmwareImage::BuildImage(version, 6 * kBootPageSize)));
        }
        const auto inBootloader = [&] {
            return sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t now) { return d.inBootloader(now); });
        };
        const auto pagesWritten = [&] {
            return sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t) { return d.bootPagesWritten(); });
        };

        {
            Window window(table);
            QVERIFY(QTest::qWaitFor([&] { return window.session.SMode == smConnected; }, 5000));
            QVERIFY(window.update->LoadFile(path));
            window.update->Upload();
            QVERIFY(QTest::qWaitFor([&] { return pagesWritten() >= 2; }, 10000));
            QVERIFY(sim.host->unplug(0));
            // The write to the gone cradle fails: the user is told which
            // page, and the update stops there.
            QVERIFY(QTest::qWaitFor([&] { return !window.failure.isEmpty(); }, 10000));
            QVERIFY2(window.failure.endsWith(QStringLiteral(" - WRITE ERROR !")), qPrintable(window.failure));
            QCOMPARE(window.update->StatusDetail(), window.failure);
            QCOMPARE(window.questions, 0);
        }
        QVERIFY(inBootloader());
        QVERIFY(pagesWritten() < 6);
        table.DeviceRemove({sim.host->uid(0)});
        QCOMPARE(table.count(), 0);

        // Back in the cradle: still the bootloader, which answers no command.
        QString error;
        QVERIFY2(sim.host->plug(0, &error), qPrintable(error));
        QVERIFY(inBootloader());
        // Asked as usual, it gives no record; named as being in its
        // bootloader, it takes the file and comes back with the new version.
        const KvtResult usual = RunKvt({"firmware", "--timeout", "500", "--no-manual", path, "0"}, sim.dir.path());
        QCOMPARE(usual.status, 1);
        QVERIFY2(usual.out.contains("Failed: no usable record"), qPrintable(usual.out));
        QVERIFY(inBootloader());
        const KvtResult r = RunKvt({"firmware", "--bootloader", path, "0"}, sim.dir.path());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, sim.host->uid(0) + QStringLiteral(": Done\n"));
        QVERIFY2(r.err.contains("Send block 6 of 6"), qPrintable(r.err));
        const TAllInfo after = sim.host->allInfo(0);
        QCOMPARE(int(after.SWversionH), 7);
        QCOMPARE(int(after.SWversionL), 1);
        QCOMPARE(after.DeviceNum, before.DeviceNum);
        QVERIFY(!inBootloader());
    }

    // A detector running its firmware is not written blindly.
    void bootloaderOptionNeedsABootloader()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        const TAllInfo before = sim.host->allInfo(0);
        const SimFirmwareImage::Version version{7, 2, 99}; // hardware the detector does not have
        const QString path = sim.dir.filePath(QStringLiteral("other.mbin"));
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(SimFirmwareImage::BuildFile(version, {}, SimFirmwareImage::BuildImage(version, kBootPageSize)));
        }
        const KvtResult unnamed = RunKvt({"firmware", "--bootloader", path}, sim.dir.path());
        QCOMPARE(unnamed.status, 2);
        QVERIFY2(unnamed.err.contains("--bootloader needs the detectors named"), qPrintable(unnamed.err));

        const KvtResult r = RunKvt({"firmware", "--bootloader", path, "0"}, sim.dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.startsWith(sim.host->uid(0) + QStringLiteral(": Failed: ")), qPrintable(r.out));
        QCOMPARE(sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t) { return d.bootPagesWritten(); }), 0);
        QCOMPARE(int(sim.host->allInfo(0).SWversionH), int(before.SWversionH));
    }
};

QTEST_GUILESS_MAIN(TestFaultsFirmware)
#include "tst_faults_firmware.moc"

