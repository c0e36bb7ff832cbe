// Firmware update against the simulated bootloader, through the real transport.
#include "SimFirmwareImage.h"
#include "SimFixture.h"
#include "SimLinkClient.h"
#include "model/boot_const.h"

#include <QElapsedTimer>
#include <QTest>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::QuietProfile;
using kvt::test::SimFixture;
using kvt::test::SimLinkClient;

namespace {

// The write-page payload of page n (from 1) of an image, as the tool builds it.
QByteArray PagePayload(const QByteArray &image, int page, std::uint32_t address = 0)
{
    // An address of 0 means the address is derived from the page number: page n goes to
    // kBootFlashStart + (n - 1) * kBootPageSize. So page 1 lands on the flash start and page 3
    // lands two pages above it. A non-zero address is used as given, which lets a test send a page
    // to the wrong place.
    if (address == 0)
        address = kBootFlashStart + std::uint32_t(page - 1) * kBootPageSize;
    // The payload opens with the 4-byte target address, copied in the host's byte order, and the
    // page data follows it.
    QByteArray payload(4, '\0');
    std::memcpy(payload.data(), &address, 4);
    // mid() returns fewer bytes, or none, past the end of the image. The last page of an image
    // that is not a whole number of pages is therefore short before the padding below.
    payload.append(image.mid((page - 1) * kBootPageSize, kBootPageSize));
    // Pads with 0xFF up to kBootWritePagePayload, so every write has the same length. For example,
    // page 3 of a 2 * 512 + 100 byte image carries 100 image bytes followed by 0xFF.
    payload.append(kBootWritePagePayload - payload.size(), char(0xFF));
    return payload;
}

// Sends a boot command and waits for the reply coded like it (Packet: code, status, ...).
std::optional<QByteArray> Boot(SimLinkClient &client, std::uint8_t code, const QByteArray &payload = {}, int timeoutMs = 2000)
{
    // Drops any replies already queued, so a stale answer with the same code cannot be taken as
    // the answer to this packet.
    client.skipAll();
    // A failed send and a timeout both give nullopt, so callers cannot tell them apart.
    if (!client.link.BootSendPacket(code, payload.constData(), std::uint16_t(payload.size())))
        return std::nullopt;
    // Callers read the status from byte 1 of the returned reply, after the code byte.
    return client.waitFor(code, timeoutMs);
}

// Enters the bootloader and waits until it answers.
bool EnterBootloader(SimLinkClient &client)
{
    // Fails both when no reply comes (nullopt) and when the firmware answers with a non-zero
    // status.
    const auto status = client.status(cmdEnterBoot);
    if (status != std::optional<std::uint8_t>(0))
        return false;
    // Gives the detector time to switch over. The bootReqInfo answer that follows is the proof
    // that the bootloader is listening.
    QTest::qWait(150);
    return Boot(client, bootReqInfo).has_value();
}

// Reads the version straight from the simulator's record of detector 0, not over the link, so it
// also works while the bootloader is running.
std::pair<int, int> FirmwareVersion(SimulatorHost &host)
{
    const TAllInfo info = host.allInfo(0);
    return {info.SWversionH, info.SWversionL};
}

} // namespace

class TestSimBoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void threePageImage()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        // The hardware byte of the image is built from the detector's own HWversionH * 10 +
        // HWversionL, so that it matches. The test with hardware byte 33 relies on a mismatch
        // instead.
        const int hardware = sim.host->allInfo(0).HWversionH * 10 + sim.host->allInfo(0).HWversionL;
        // 2 * 512 + 100 bytes gives two full pages and a third page of 100 bytes.
        const QByteArray image = SimFirmwareImage::BuildImage({6, 2, std::uint8_t(hardware)}, 2 * 512 + 100);
        QVERIFY(EnterBootloader(client));
        // The request must get no reply within 200 ms.
        QVERIFY(!client.request(cmdGetAll, {}, 200)); // the bootloader does not speak the firmware's commands
        for (int page = 1; page <= 3; ++page) {
            const auto reply = Boot(client, bootWritePage, PagePayload(image, page));
            QVERIFY(reply);
            // Byte 1 of the reply is the status, and 0 means the page was taken.
            QCOMPARE(int(std::uint8_t((*reply)[1])), 0);
        }
        // Counts the stored pages inside the simulated detector rather than trusting the replies.
        QCOMPARE(sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t) { return d.bootPagesWritten(); }), 3);
        QVERIFY(client.link.BootRebootDevice());
        // Waits only 10 ms, because the test expects no record to arrive after the reboot command.
        const auto record = client.waitFor(cmdGetAll, 10); // nothing comes for a reboot
        QVERIFY(!record);
        // Polls until the rebooted firmware answers, for up to 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(client.request(cmdGetAll, {}, 200).has_value(), 3000);
        // The running firmware now reports the 6.2 version that was built into the image.
        QCOMPARE(FirmwareVersion(*sim.host), std::make_pair(6, 2));
    }

    // Each row follows a good page 1. The rows are a 300-byte page 2, a full payload sent to the
    // page-3 address (skipping page 2), and a full payload below the flash start.
    void pagesAreChecked_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("address");
        QTest::newRow("short page") << 300 << quint32(kBootFlashStart + 512);
        QTest::newRow("skipped page") << kBootWritePagePayload << quint32(kBootFlashStart + 1024);
        QTest::newRow("below the flash start") << kBootWritePagePayload << quint32(kBootFlashStart - 512);
    }

    void pagesAreChecked()
    {
        QFETCH(int, size);
        QFETCH(quint32, address);
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        const QByteArray image = SimFirmwareImage::BuildImage({6, 3, 0}, 3 * 512);
        QVERIFY(EnterBootloader(client));
        auto reply = Boot(client, bootWritePage, PagePayload(image, 1));
        QVERIFY(reply);
        QCOMPARE(int(std::uint8_t((*reply)[1])), 0);
        // left(size) cuts only the short-page row. In the other rows size equals the full payload
        // length.
        reply = Boot(client, bootWritePage, PagePayload(image, 2, address).left(size));
        QVERIFY(reply);
        // A status above 1 is required, so neither success (0) nor the unknown-command status
        // passes as the rejection.
        QVERIFY(std::uint8_t((*reply)[1]) > 1);
        // The right page is still taken afterwards.
        reply = Boot(client, bootWritePage, PagePayload(image, 2));
        QVERIFY(reply);
        QCOMPARE(int(std::uint8_t((*reply)[1])), 0);
        // A command code the bootloader does not handle must still get an answer carrying
        // kBootStatusUnknownCommand.
        reply = Boot(client, 0x33);
        QVERIFY(reply);
        QCOMPARE(int(std::uint8_t((*reply)[1])), int(kBootStatusUnknownCommand));
    }

    void configuredPageStatus()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            // The fault map is keyed by page number from 1. Page 2 answers
            // kBootStatusUnknownCommand, page 3 answers 9, and the other pages answer normally.
            p.faults.bootPageStatusAt[2] = kBootStatusUnknownCommand;
            p.faults.bootPageStatusAt[3] = 9;
        }));
        SimLinkClient client(sim.host->uid(0));
        const QByteArray image = SimFirmwareImage::BuildImage({6, 4, 0}, 4 * 512);
        QVERIFY(EnterBootloader(client));
        // The second entry, 1, is the status that kBootStatusUnknownCommand must yield. Page 4
        // returning 0 shows the faults affect only their own pages.
        const int expected[4] = {0, 1, 9, 0};
        for (int page = 1; page <= 4; ++page) {
            const auto reply = Boot(client, bootWritePage, PagePayload(image, page));
            QVERIFY(reply);
            QCOMPARE(int(std::uint8_t((*reply)[1])), expected[page - 1]);
        }
    }

    void imageForOtherHardwareIsNotStarted()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        const auto before = FirmwareVersion(*sim.host);
        // The hardware byte is fixed at 33 rather than taken from the detector, and the test
        // relies on it not matching.
        const QByteArray image = SimFirmwareImage::BuildImage({7, 1, 33}, 512);
        QVERIFY(EnterBootloader(client));
        QVERIFY(Boot(client, bootWritePage, PagePayload(image, 1)));
        QVERIFY(client.link.BootRebootDevice());
        // Waits past the reboot before checking who answers.
        QTest::qWait(250);
        // An answer to bootReqInfo means the bootloader stayed in control instead of starting the
        // image.
        QVERIFY(Boot(client, bootReqInfo)); // still the bootloader
        QCOMPARE(FirmwareVersion(*sim.host), before);
    }

    void refusedEnterBootAndManualStart()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            // Enter-boot is answered with status 4, but the bootloader still comes up 300 ms
            // later, as if it had been started by hand.
            p.faults.refuse[cmdEnterBoot] = 4;
            p.faults.manualBootAfterMs = 300;
        }));
        SimLinkClient client(sim.host->uid(0));
        QCOMPARE(client.status(cmdEnterBoot), std::optional<std::uint8_t>(4));
        QVERIFY(client.request(cmdGetAll)); // the firmware still runs
        // Each attempt waits 200 ms, and attempts repeat for up to 3 s until the manual start has
        // happened.
        QTRY_VERIFY_WITH_TIMEOUT(Boot(client, bootReqInfo, {}, 200).has_value(), 3000);
    }

    void absentBootloader()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            // Enter-boot is accepted, but no bootloader ever answers, and the old firmware takes
            // over again.
            p.faults.bootAbsent = true;
        }));
        SimLinkClient client(sim.host->uid(0));
        QCOMPARE(client.status(cmdEnterBoot), std::optional<std::uint8_t>(0));
        QTest::qWait(150);
        QVERIFY(!Boot(client, bootReqInfo, {}, 1000));
        QVERIFY(client.request(cmdGetAll)); // the old firmware came back
    }

    void slowBootloader()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.faults.bootDelayMs = 400;
        }));
        SimLinkClient client(sim.host->uid(0));
        QCOMPARE(client.status(cmdEnterBoot), std::optional<std::uint8_t>(0));
        QTest::qWait(150);
        QElapsedTimer timer;
        timer.start();
        // The 5 s timeout is far beyond the 400 ms delay configured above.
        QVERIFY(Boot(client, bootReqInfo, {}, 5000));
        // Timing starts only after the 150 ms wait, yet the test still expects at least 400 ms
        // before the answer.
        QVERIFY(timer.elapsed() >= 400);
    }

    void firmwareFile()
    {
        const QByteArray image = SimFirmwareImage::BuildImage({5, 30, 41}, 1025);
        const QByteArray file = SimFirmwareImage::BuildFile({5, 30, 41}, QStringLiteral("Test build"), image);
        // The test expects 21 + 20 bytes ahead of the 1025-byte image.
        QCOMPARE(file.size(), 21 + 20 + 1025);
        QCOMPARE(int(file[2]), 5);
        QCOMPARE(int(file[3]), 30);
        QCOMPARE(int(file[4]), 41);
        std::uint32_t offset, size;
        // The image offset is read from bytes 13..16 and its size from bytes 17..20, in host byte
        // order.
        std::memcpy(&offset, file.constData() + 13, 4);
        std::memcpy(&size, file.constData() + 17, 4);
        // The offset and size fields must locate exactly the image that was passed in.
        QCOMPARE(file.mid(offset, size), image);
        const auto version = SimFirmwareImage::FindVersion(image);
        QVERIFY(version);
        QCOMPARE(int(version->minor), 30);
        // A buffer with no version in it gives nullopt.
        QVERIFY(!SimFirmwareImage::FindVersion(QByteArray(600, 'x')));
    }
};

// Runs with an event loop but no GUI, so qWait and QTRY let the socket traffic be processed.
QTEST_GUILESS_MAIN(TestSimBoot)
#include "tst_sim_boot.moc"
