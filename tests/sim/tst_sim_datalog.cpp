// The simulated detector's log, downloaded through the real transport the way
// the tool's datalog page does it.
#include "SimFixture.h"
#include "SimLinkClient.h"
#include "datalog/DatalogLoader.h"
#include "link/CRC16.h"
#include "model/CommandSet.h"

#include <QTest>

#include <set>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::QuietProfile;
using kvt::test::SimFixture;
using kvt::test::SimLinkClient;

namespace {

// A log record is 42 bytes, so the 0x800000-byte ring holds 0x800000 / 42 = 199728 whole slots.
constexpr int kRecord = 42;
constexpr int kSlots = 0x800000 / kRecord;

struct Download {
    int blocks = 0;
    bool endWord = false;
    // The file is the version byte 2, then the 256-byte header block, then the ring blocks in
    // order.
    QByteArray file; // version byte, header, ring
    std::vector<int> sizes;
};

std::uint16_t WordOf(const QByteArray &reply)
{
    // The block word is bytes 1 and 2 of the reply, low byte first.
    return std::uint16_t(std::uint8_t(reply[1]) | (std::uint8_t(reply[2]) << 8));
}

// Collects block replies until the transfer ends or nothing comes for a while.
Download Collect(SimLinkClient &client, int idleMs = 3000)
{
    Download d;
    // 8193 is the header plus 8192 ring blocks of 1024 bytes, which is the whole 0x800000 ring. An
    // end word stops earlier.
    while (d.blocks < 8193 && !d.endWord) {
        const auto reply = client.waitFor(cmdLogReadAll, idleMs);
        if (!reply)
            break;
        ++d.blocks;
        d.sizes.push_back(int(reply->size()));
        const std::uint16_t word = WordOf(*reply);
        // Word 0 marks the header block. It is prefixed with the version byte so that the file has
        // the layout the loader reads.
        if (word == 0)
            d.file.append(char(2)).append(reply->mid(3, 256));
        else
            d.file.append(reply->mid(3, 1024));
        // The block that carries the end word is still appended to the file.
        d.endWord = word == 0xFFFF;
    }
    return d;
}

const std::uint8_t *SlotBytes(const Download &d, int slot)
{
    // Skips the version byte and the header: slot n starts at 257 + 42 * n.
    return reinterpret_cast<const std::uint8_t *>(d.file.constData()) + 1 + 256 + std::size_t(slot) * kRecord;
}

std::uint32_t RingPosition(const Download &d)
{
    std::uint32_t position;
    // The ring position is stored at bytes 3..6 of the header, just after the version byte.
    std::memcpy(&position, d.file.constData() + 1 + 3, 4);
    return position;
}

} // namespace

class TestSimDatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullDownload()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(client.link.SendCommand(cmdLogReadAll));
        const Download d = Collect(client);
        QCOMPARE(d.blocks, 8193);
        QVERIFY(!d.endWord);
        QCOMPARE(d.sizes.front(), 1 + 2 + 256);
        QCOMPARE(d.sizes.back(), 1 + 2 + 1024);
        // 1 + 256 + 8192 * 1024 = 8388865.
        QCOMPARE(d.file.size(), 8388865);

        const std::vector<int> corrupt =
            sim.host->cradle(0).withDetector([](SimDetector &det, std::int64_t now) { return det.datalog(now).corruptSlots(); });
        QVERIFY(!corrupt.empty());
        const std::set<int> planted(corrupt.begin(), corrupt.end());
        int erased = 0;
        int bad = 0;
        std::set<int> types;
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::uint8_t *record = SlotBytes(d, slot);
            // A first byte of 0xFF marks an erased, never-written slot.
            if (record[0] == 0xFF) {
                ++erased;
                continue;
            }
            // A CRC16 taken over the whole record, including its stored CRC, is 0 only when the
            // record is intact.
            if (CRC16(record, kRecord) != 0) {
                ++bad;
                QVERIFY2(planted.count(slot), qPrintable(QStringLiteral("slot %1 fails its CRC").arg(slot)));
                continue;
            }
            types.insert(record[0]);
        }
        QCOMPARE(bad, int(planted.size()));
        QVERIFY(erased > 0);
        QCOMPARE(int(types.size()), 43); // measurements and every event type 1..42
        // The highest type seen must be 42, so the 43 types are type 0 and 1..42.
        QCOMPARE(*types.rbegin(), 42);

        // The header: ring position not 0, log version, device, CPU id and gases of the record.
        const TAllInfo info = sim.host->allInfo(0);
        QVERIFY(RingPosition(d) != 0);
        QCOMPARE(RingPosition(d), info.GasSettings.Log.AddrFirst);
        // Header layout read here: byte 1 is the log version, bytes 7-8 the device number, 9..20
        // the CPU id and 21..25 the gases.
        QCOMPARE(int(std::uint8_t(d.file[1 + 1])), 2);
        QCOMPARE(std::uint16_t(std::uint8_t(d.file[1 + 7]) | (std::uint8_t(d.file[1 + 8]) << 8)), info.DeviceNum);
        QCOMPARE(d.file.mid(1 + 9, 12), QByteArray(reinterpret_cast<const char *>(info.CPUid), 12));
        QCOMPARE(d.file.mid(1 + 21, 5), QByteArray(reinterpret_cast<const char *>(&info.GasSettings.Gases), 5));

        // The tool's loader takes it: every good record, oldest first.
        const LogLoadResult loaded = LoadDatalogImage(d.file);
        QCOMPARE(loaded.Status, lsOk);
        const int written = sim.host->cradle(0).withDetector(
            [](SimDetector &det, std::int64_t now) { return det.datalog(now).writtenRecords(); });
        // The loader drops exactly the damaged records.
        QCOMPARE(loaded.Log->Count(), written - int(planted.size()));
        QCOMPARE(loaded.Log->RecordTime(0), info.GasSettings.Log.TimeFirst);
        QCOMPARE(loaded.Log->RecordTime(loaded.Log->Count() - 1), info.GasSettings.Log.TimeLast);
        // Counts a ring that has wrapped: from AddrFirst to the end, plus up to AddrLast, divided
        // by 42, plus the last record itself.
        const double records = (0x800000 - double(info.GasSettings.Log.AddrFirst) + info.GasSettings.Log.AddrLast) / 42 + 1;
        QCOMPARE(int(records), written);
    }

    void earlyEnd()
    {
        CradleProfile profile = QuietProfile(0);
        profile.detector.datalog.records = 5000;
        profile.detector.datalog.writeSlot = 6000;
        // 5000 records end at slot 6000, so they occupy slots 1000..5999, and the download stops
        // after the last block that holds them.
        profile.detector.datalog.endEarly = true;
        SimFixture sim;
        QVERIFY(sim.start({profile}));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(client.link.SendCommand(cmdLogReadAll));
        const Download d = Collect(client, 1000);
        // Slots 1000..5999 end in block 6000 x 42 / 1024 rounded up = 247.
        QVERIFY(d.endWord);
        QCOMPARE(d.blocks, 1 + 247);
        // 1 + 256 + 1024 * 247 = 253185 bytes.
        QCOMPARE(d.file.size(), 1 + 256 + 1024 * 247);
        // The oldest record sits in slot 1000, which is 42000 bytes into the ring.
        QCOMPARE(RingPosition(d), 1000u * 42);
        QVERIFY(!client.waitFor(cmdLogReadAll, 200)); // nothing after the end
        const LogLoadResult loaded = LoadDatalogImage(d.file);
        QCOMPARE(loaded.Status, lsOk);
        // Here corruptSlots is a count of damaged records.
        QCOMPARE(loaded.Log->Count(), 5000 - profile.detector.datalog.corruptSlots);
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("cancelFrame");
        QTest::newRow("cmdLogCancel") << false;
        QTest::newRow("cancel frame") << true;
    }

    void cancel()
    {
        QFETCH(bool, cancelFrame);
        CradleProfile profile = QuietProfile(0);
        profile.pace = Pace::Usb; // about 18 ms a block: time to cancel
        SimFixture sim;
        QVERIFY(sim.start({profile}));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(client.link.SendCommand(cmdLogReadAll));
        QVERIFY(client.waitFor(cmdLogReadAll));
        QVERIFY(client.waitFor(cmdLogReadAll));
        if (cancelFrame)
            client.link.setLinkCancelReq(true); // the next block is answered with a cancel frame
        else
            QVERIFY(client.link.SendCommand(cmdLogCancel));
        QTest::qWait(300);
        // Counts only the replies that carry log blocks.
        const auto count = [&] {
            return std::count_if(client.replies.begin(), client.replies.end(),
                                 [](const QByteArray &r) { return std::uint8_t(r[0]) == cmdLogReadAll; });
        };
        const auto stopped = count();
        QTest::qWait(300);
        // No block arrived during the second 300 ms, so the stream really stopped.
        QCOMPARE(count(), stopped);
        // Fewer than 40 blocks came at the USB pace, far short of a full download.
        QVERIFY(stopped < 40);
        // The detector still answers afterwards.
        QVERIFY(client.request(cmdGetAll));
    }

    void filteredRead()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        // The mask selects record types 6, 7 and 8, which the loop below checks for.
        const std::uint64_t charge = (1ull << 6) | (1ull << 7) | (1ull << 8);
        QVERIFY(client.link.SendPacket(cmdLogRead, CommandSet::LogReadPayload(charge).constData(), 8));
        const Download d = Collect(client, 1000);
        QVERIFY(d.endWord);
        QVERIFY(d.blocks >= 2);
        // The filtered stream reports ring position 0 and packs its records from the first slot.
        QCOMPARE(RingPosition(d), 0u);
        int records = 0;
        // Stops at the last slot that still fits whole in the downloaded bytes.
        for (int slot = 0; 1 + 256 + (slot + 1) * kRecord <= d.file.size(); ++slot) {
            const std::uint8_t *record = SlotBytes(d, slot);
            // The first erased slot ends the filtered records.
            if (record[0] == 0xFF)
                break;
            QVERIFY(record[0] >= 6 && record[0] <= 8);
            ++records;
        }
        QVERIFY(records > 0);
        const LogLoadResult loaded = LoadDatalogImage(d.file);
        QCOMPARE(loaded.Status, lsOk);
        QCOMPARE(loaded.Log->Count(), records);
        // The loaded records must not go back in time.
        for (int i = 1; i < loaded.Log->Count(); ++i)
            QVERIFY(loaded.Log->RecordTime(i) >= loaded.Log->RecordTime(i - 1));
    }

    void erase()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            // Makes the download end after the written records instead of streaming the whole
            // ring.
            p.detector.datalog.endEarly = true;
        }));
        SimLinkClient client(sim.host->uid(0));
        QCOMPARE(client.status(cmdLogErase), std::optional<std::uint8_t>(0));
        const TLogInfo log = sim.host->allInfo(0).GasSettings.Log;
        QCOMPARE(log.AddrFirst, log.AddrLast); // one record: the erase itself
        QVERIFY(client.link.SendCommand(cmdLogReadAll));
        const Download d = Collect(client, 1000);
        // The header block plus one ring block holding the single record.
        QCOMPARE(d.blocks, 2);
        QVERIFY(d.endWord);
        const LogLoadResult loaded = LoadDatalogImage(d.file);
        QCOMPARE(loaded.Status, lsOk);
        QCOMPARE(loaded.Log->Count(), 1);
        // The record left after the erase has type 41.
        QCOMPARE(int(loaded.Log->RecordType(0)), 41);
    }

    void settingsChangeIsLogged()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        const TAllInfo before = sim.host->allInfo(0);
        // Built from the current settings, so the only effect is the log entry.
        TGasSettings1 gas{before.GasSettings, before.Alarm1, before.Alarm2};
        QCOMPARE(client.status(cmdSetGasSettings, kvt::test::Bytes(gas)), std::optional<std::uint8_t>(0));
        const TLogInfo after = sim.host->allInfo(0).GasSettings.Log;
        // One 42-byte record later, wrapping at the ring size of kSlots * 42 bytes.
        QCOMPARE(after.AddrLast, (before.GasSettings.Log.AddrLast + 42) % (kSlots * 42));
        const int type = sim.host->cradle(0).withDetector([&](SimDetector &det, std::int64_t now) {
            // The first byte of the newest record, at AddrLast, is its type.
            return int(det.datalog(now).image().RingImage()[after.AddrLast]);
        });
        QCOMPARE(type, 2); // "Change settings"
    }
};

// Runs with an event loop but no GUI, which qWait and waitFor need in order to deliver replies.
QTEST_GUILESS_MAIN(TestSimDatalog)
#include "tst_sim_datalog.moc"
