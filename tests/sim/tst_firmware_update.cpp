// The firmware update state machine against the simulated bootloader.
#include "SimFirmwareImage.h"
#include "SimFixture.h"
#include "model/boot_const.h"
#include "session/CradleTable.h"
#include "session/DeviceSession.h"
#include "session/FirmwareUpdate.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::SimFixture;

namespace {

// One simulated cradle, its discovery table, an open session and the update.
struct UpdateFixture {
    // The simulated host and its cradles. start sets them up through startWith, and dir holds the
    // files the tests write.
    SimFixture sim;
    // start waits for this table's first entry to be established, and the update marks that
    // entry's Uploaded and StateOverride.
    CradleTable table;
    // Used only as the second argument to OpenDevice.
    QObject window;
    DeviceSession session;
    // Empty until start has seen the session reach smConnected; it is built on that session.
    std::unique_ptr<FirmwareUpdate> update;
    QStringList details;      // every status detail shown, in order
    QStringList deviceStates; // every discovery state text, in order
    // Counts manual-start prompts; each prompt is confirmed at once.
    int questions = 0;

    // adjust edits the CradleProfile before the simulation starts, which is how tests inject
    // faults. Returns false if any 5-second wait runs out.
    template <typename Adjust>
    bool start(Adjust &&adjust)
    {
        if (!sim.startWith(adjust))
            return false;
        // Reports the first simulated cradle as arrived so the table picks it up.
        table.DeviceArrival({sim.host->uid(0)});
        if (!QTest::qWaitFor([&] { return table.count() == 1 && table.entry(0)->Established; }, 5000))
            return false;
        session.OpenDevice(table.entry(0), &window);
        if (!QTest::qWaitFor([&] { return session.SMode == smConnected; }, 5000))
            return false;
        update = std::make_unique<FirmwareUpdate>(session);
        update->setCradleTable(&table);
        QObject::connect(update.get(), &FirmwareUpdate::viewChanged, [this] {
            // viewChanged can fire without a new detail, so only changes are kept and the expected
            // lists hold each detail once.
            if (details.isEmpty() || details.last() != update->StatusDetail())
                details << update->StatusDetail();
        });
        QObject::connect(update.get(), &FirmwareUpdate::deviceStateChanged,
                         [this](const QString &text) { deviceStates << text; });
        // Confirming straight away lets the update go on without a person.
        QObject::connect(update.get(), &FirmwareUpdate::manualStartRequired, [this](const QString &) {
            ++questions;
            update->ManualStartConfirmed();
        });
        return true;
    }
    bool start() { return start([](CradleProfile &) {}); }

    // Combines the two hardware version parts, e.g. 2 and 1 give 21. threePageFile builds its
    // image for this code so it matches the detector.
    int hardwareCode() const { return session.EE().HWversionH * 10 + session.EE().HWversionL; }
    int pagesWritten()
    {
        // Reads the count on the simulated detector; the time argument is not needed.
        return sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t) { return d.bootPagesWritten(); });
    }

    QString writeFile(const QByteArray &bytes)
    {
        const QString path = sim.dir.filePath(QStringLiteral("firmware.mbin"));
        QFile out(path);
        // Returns an empty path if the file cannot be opened or is written short.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // A three-page image (the last page short) for this detector's hardware.
    QString threePageFile(std::uint8_t major = 6, std::uint8_t minor = 7)
    {
        const SimFirmwareImage::Version version{major, minor, std::uint8_t(hardwareCode())};
        // Two whole pages plus 100 bytes give three blocks, the last one short.
        const QByteArray image = SimFirmwareImage::BuildImage(version, 2 * kBootPageSize + 100);
        return writeFile(SimFirmwareImage::BuildFile(version, QStringLiteral("Test build"), image));
    }

    bool waitForState(const QString &state, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return update->StatusState() == state; }, timeoutMs);
    }
};

// Builds FirmwareFile::kHeaderSize zero bytes with the build at byte 4, followed by four 4-byte
// fields in host byte order: text offset and length, image offset and size.
QByteArray Header(std::uint8_t build, std::uint32_t textOffset, std::uint32_t textLength, std::uint32_t imageOffset,
                  std::uint32_t imageSize)
{
    QByteArray header(FirmwareFile::kHeaderSize, '\0');
    header[2] = 1;
    header[3] = 2;
    header[4] = char(build);
    std::memcpy(header.data() + 5, &textOffset, 4);
    std::memcpy(header.data() + 9, &textLength, 4);
    std::memcpy(header.data() + 13, &imageOffset, 4);
    std::memcpy(header.data() + 17, &imageSize, 4);
    return header;
}

} // namespace

class TestFirmwareUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAndPercentages()
    {
        // One block per started 512 bytes: 1024 fills two, and 1025 needs a third.
        QCOMPARE(FirmwareUpdate::TotalBlocksFor(1024), 2);
        QCOMPARE(FirmwareUpdate::TotalBlocksFor(1025), 3);
        QCOMPARE(FirmwareUpdate::TotalBlocksFor(1), 1);
        QCOMPARE(FirmwareUpdate::PercentOf(0, 3), 0);
        // Percentages round to nearest: one third is 33 and two thirds is 67.
        QCOMPARE(FirmwareUpdate::PercentOf(1, 3), 33);
        QCOMPARE(FirmwareUpdate::PercentOf(2, 3), 67);
        QCOMPARE(FirmwareUpdate::PercentOf(1, 8), 12); // 12.5: halves to even
        QCOMPARE(FirmwareUpdate::PercentOf(3, 8), 38); // 37.5
        QCOMPARE(FirmwareUpdate::PercentOf(3, 3), 100);

        // Describes the last of three blocks: data position 1024 leaves one byte of the 1025-byte
        // image.
        TFW fw;
        fw.Img = QByteArray(1025, 'a');
        fw.Size = 1025;
        fw.TotalBlocks = 3;
        fw.DataPos = 1024;
        fw.FlashAddr = kBootFlashStart + 1024;
        const QByteArray last = FirmwareUpdate::PagePayload(fw);
        // The payload is always full length: four leading bytes, the one remaining image byte,
        // then filler up to the page size.
        QCOMPARE(last.size(), kBootWritePagePayload);
        QCOMPARE(QByteArray(last.left(4)), QByteArray::fromHex("00340008"));
        QCOMPARE(last[4], 'a');
        QCOMPARE(last.mid(5), QByteArray(kBootPageSize - 1, FirmwareUpdate::kPageFiller));
    }

    // A full run against a cooperating simulated detector, checking the progress texts, the cradle
    // table flags and the new version afterwards.
    void updateRunsToTheNewFirmware()
    {
        UpdateFixture f;
        QVERIFY(f.start());
        QVERIFY(f.update->LoadFile(f.threePageFile(6, 7)));
        QCOMPARE(f.update->Info(), QStringLiteral("Test build"));
        QCOMPARE(f.update->ProgressMax(), 3);
        QVERIFY(f.update->canUpload());

        f.update->Upload();
        // Upload marks the table entry at once, before the run finishes, and the device cannot be
        // opened in the meantime.
        QVERIFY(f.table.entry(0)->Uploaded);
        QVERIFY(!f.update->canOpen());
        QVERIFY(f.waitForState(QStringLiteral("Done")));
        QCOMPARE(f.questions, 0);
        QCOMPARE(f.session.SMode, smConnected);
        QVERIFY(!f.table.entry(0)->Uploaded);
        QCOMPARE(f.update->Progress(), 3);
        // Details start and end empty, with one "Send block" text per page in between.
        QCOMPARE(f.details, QStringList({QString(), QStringLiteral("Send block 1 of 3"), QStringLiteral("Send block 2 of 3"),
                                         QStringLiteral("Send block 3 of 3"), QString()}));
        // The cradle's state text starts at 0% and follows the percentage after each page.
        QCOMPARE(f.deviceStates, QStringList({QStringLiteral("Firmware update 0%"), QStringLiteral("Firmware update 33%"),
                                              QStringLiteral("Firmware update 67%"), QStringLiteral("Firmware update 100%")}));
        // After success the last state text stays as the entry's override.
        QCOMPARE(f.table.entry(0)->StateOverride, QStringLiteral("Firmware update 100%"));

        // The detector comes back with the new version.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Settings are requested again on each poll and given 150 ms to arrive before the
                // version is checked.
                f.session.GetSettings();
                QTest::qWait(150);
                return f.session.EE().SWversionH == 6;
            },
            5000));
        QCOMPARE(int(f.session.EE().SWversionL), 7);
    }

    // The simulated detector refuses cmdEnterBoot, so the update asks for a manual start; the
    // detector enters its bootloader by itself 200 ms later.
    void refusedEnterBootAsksForManualStart()
    {
        UpdateFixture f;
        QVERIFY(f.start([](CradleProfile &p) {
            p.faults.refuse[cmdEnterBoot] = 4;
            p.faults.manualBootAfterMs = 200;
        }));
        QVERIFY(f.update->LoadFile(f.threePageFile()));
        f.update->Upload();
        QVERIFY(QTest::qWaitFor([&] { return f.questions == 1; }, 2000));
        // While the prompt is out, the session is already in smFlashing.
        QCOMPARE(f.session.SMode, smFlashing);
        QVERIFY(f.waitForState(QStringLiteral("Done")));
        QCOMPARE(f.questions, 1);
    }

    // A silent detector also triggers the prompt once, but even after confirmation no answer
    // comes.
    void silentDetectorGetsThePromptThenTimesOut()
    {
        UpdateFixture f;
        QVERIFY(f.start());
        QVERIFY(f.update->LoadFile(f.threePageFile()));
        f.sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t) {
            d.faults().silent = true;
            return 0;
        });
        f.update->Upload();
        QVERIFY(QTest::qWaitFor([&] { return f.questions == 1; }, 1000));
        QVERIFY(f.waitForState(QStringLiteral("Failed")));
        QCOMPARE(f.update->StatusDetail(), QStringLiteral("ERROR: Send timeout!"));
        QCOMPARE(f.questions, 1);
        // Nothing reaches flash when the bootloader never answers.
        QCOMPARE(f.pagesWritten(), 0);
    }

    // With no bootloader the run times out. The session stays in smFlashingAgain with the Uploaded
    // mark cleared, and both open and upload are allowed again.
    void silentBootloaderTimesOutAndRetries()
    {
        UpdateFixture f;
        QVERIFY(f.start([](CradleProfile &p) { p.faults.bootAbsent = true; }));
        QVERIFY(f.update->LoadFile(f.threePageFile()));
        f.update->Upload();
        QVERIFY(f.waitForState(QStringLiteral("Failed")));
        QCOMPARE(f.update->StatusDetail(), QStringLiteral("ERROR: Send timeout!"));
        QCOMPARE(f.session.SMode, smFlashingAgain);
        QVERIFY(!f.table.entry(0)->Uploaded);
        QVERIFY(f.update->canOpen());
        QVERIFY(f.update->canUpload());
        QCOMPARE(f.questions, 0);

        // A retry goes straight to the bootloader query, with no cmdEnterBoot.
        f.sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t now) {
            d.faults().bootAbsent = false;
            // Clears the fault and starts the bootloader at the simulated time now.
            d.startBootloader(now);
            return 0;
        });
        f.update->Upload();
        // The state is already Waiting when Upload returns.
        QCOMPARE(f.update->StatusState(), QStringLiteral("Waiting"));
        QVERIFY(f.waitForState(QStringLiteral("Done")));
        QCOMPARE(f.session.SMode, smConnected);
    }

    // The fault stored under key 2 makes the simulated bootloader answer a page with an
    // unknown-command status.
    void refusedPageStopsTheUpdate()
    {
        UpdateFixture f;
        QVERIFY(f.start([](CradleProfile &p) { p.faults.bootPageStatusAt[2] = kBootStatusUnknownCommand; }));
        QVERIFY(f.update->LoadFile(f.threePageFile()));
        QSignalSpy failed(f.update.get(), &FirmwareUpdate::failed);
        QSignalSpy finished(f.update.get(), &FirmwareUpdate::finished);
        f.update->Upload();
        QVERIFY(f.waitForState(QStringLiteral("Failed")));
        QCOMPARE(f.update->StatusDetail(), QStringLiteral("ERROR: Unknown command!"));
        // failed fires once, and the last device state shows the error text instead of a
        // percentage.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(f.deviceStates, QStringList({QStringLiteral("Firmware update 0%"), QStringLiteral("Firmware update 33%"),
                                              QStringLiteral("ERROR: Unknown command!")}));
        QVERIFY(!f.details.contains(QStringLiteral("Send block 3 of 3")));
        QCOMPARE(f.session.SMode, smFlashingAgain);
        QVERIFY(!f.table.entry(0)->Uploaded);
        QVERIFY(f.update->canUpload());
        // No reboot: the detector waits in its bootloader for a new start.
        QTest::qWait(50);
        // The simulated detector is still in its bootloader 50 ms later, and finished has not been
        // emitted.
        QVERIFY(f.sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t now) { return d.inBootloader(now); }));
        QCOMPARE(finished.count(), 0);

        // Once the page is accepted again, Upload starts over from page 1.
        f.sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t) {
            d.faults().bootPageStatusAt.clear();
            return 0;
        });
        f.details.clear();
        // details was cleared above, so the check below sees the new run begin again at block 1.
        f.update->Upload();
        QVERIFY(f.waitForState(QStringLiteral("Done")));
        QVERIFY(f.details.contains(QStringLiteral("Send block 1 of 3")));
        QCOMPARE(finished.count(), 1);
    }

    // Each file is refused on loading: too short, image past the end, image overlapping the
    // header, empty image, text past the end, an offset plus size that wraps past 32 bits, and a
    // build for other hardware.
    void badFileIsRefusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("info");
        const QByteArray image(600, 'x');
        QTest::newRow("short header") << QByteArray(20, '\0') << QString();
        QTest::newRow("image beyond the end") << (Header(0, 0, 0, 21, 700) + image) << QString();
        QTest::newRow("image inside the header") << (Header(0, 0, 0, 3, 600) + image) << QString();
        QTest::newRow("no image") << (Header(0, 0, 0, 21, 0) + image) << QString();
        QTest::newRow("text beyond the end") << (Header(0, 621, 0x7FFFFFF0, 21, 600) + image) << QString();
        // 0xFFFFFF00 plus 0x200 exceeds 32 bits; a wrapped sum would look in range.
        QTest::newRow("image size overflows") << (Header(0, 0, 0, 0xFFFFFF00u, 0x200) + image) << QString();
        QTest::newRow("other hardware") << (Header(99, 0, 0, 21, 600) + image)
                                        << QStringLiteral("Error!  Invalid firmware version");
    }

    void badFileIsRefusedBeforeAnythingIsSent()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, info);
        UpdateFixture f;
        QVERIFY(f.start());
        // A good file first: a refused one must not leave it behind to be written.
        QVERIFY(f.update->LoadFile(f.threePageFile()));
        QVERIFY(!f.update->LoadFile(f.writeFile(file)));
        QVERIFY(!f.update->loaded());
        QVERIFY(f.update->Info().startsWith(QStringLiteral("Error!  ")));
        if (!info.isEmpty())
            QCOMPARE(f.update->Info(), info);
        QVERIFY(!f.update->canUpload());
        // FWUpdate refuses the same file as well.
        QVERIFY(!f.update->FWUpdate(f.writeFile(file)));
        f.update->Upload();
        // Waits past the start delay and the enter-boot answer time with 100 ms to spare, so any
        // run that had started would show by now.
        QTest::qWait(FirmwareUpdate::kStartDelayMs + FirmwareUpdate::kEnterBootAnswerMs + 100);
        QCOMPARE(f.session.SMode, smConnected);
        QVERIFY(!f.table.entry(0)->Uploaded);
        QCOMPARE(f.questions, 0);
        // An empty state shows that no run was ever started.
        QVERIFY(f.update->StatusState().isEmpty());
        QCOMPARE(f.pagesWritten(), 0);
    }

    // A build 5 file with no text loads on this detector even though it was not built for the
    // detector's hardware code.
    void plainBuildLoadsOnAnyHardware()
    {
        UpdateFixture f;
        QVERIFY(f.start());
        const QByteArray image(1024, 'y');
        QVERIFY(f.update->LoadFile(f.writeFile(Header(5, 0, 0, 21, 1024) + image)));
        // 1024 bytes make exactly two blocks.
        QCOMPARE(f.update->FW().TotalBlocks, 2);
        QCOMPARE(f.update->Build(), 5);
        QVERIFY(f.update->Info().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFirmwareUpdate)
#include "tst_firmware_update.moc"
