// Frame building, splitting into reports and reassembly.
#include "link/CRC16.h"
#include "link/FrameAssembler.h"
#include "link/LinkFrames.h"

#include <QRandomGenerator>
#include <QTest>

#include <set>

using namespace kvt;

namespace {

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

QByteArray bytesOf(const LinkReport &r, int from, int count)
{
    return QByteArray(reinterpret_cast<const char *>(r.data()) + from, count);
}

// A device-side data frame with `payload` bytes of a pattern.
QByteArray deviceFrame(std::uint8_t cmd, int payload, std::uint8_t seed = 0)
{
    // Byte i is seed + 7·i modulo 256, so different seeds give different contents for the same
    // length.
    QByteArray data(payload, '\0');
    for (int i = 0; i < payload; ++i)
        data[i] = char(seed + i * 7);
    return BuildDataFrame(cmd, data.constData(), std::uint16_t(payload), link::kReceiveBufferSize);
}

} // namespace

class TestLinkFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void crcKnownValues_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("crc");
        // The nine-character check string gives 0x4B37.
        QTest::newRow("check string") << QByteArray("123456789") << 0x4B37;
        // 0x1EBC is the CRC of the acknowledgement frame's first six bytes. It appears low byte
        // first as BC 1E at the end of that frame.
        QTest::newRow("ack header") << hex("550000FFFF01") << 0x1EBC;
        QTest::newRow("single zero") << hex("00") << 0x40BF;
    }
    void crcKnownValues()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, crc);
        QCOMPARE(int(CRC16(reinterpret_cast<const std::uint8_t *>(data.constData()), std::uint16_t(data.size()))), crc);
    }

    void fixedFrames()
    {
        // A data frame with no payload still has L = 1, which is the command byte alone.
        QCOMPARE(BuildDataFrame(18, nullptr, 0), hex("550001FFFF0212A28C"));
        QCOMPARE(BuildAckFrame(), hex("550000FFFF01BC1E"));
        QCOMPARE(BuildCancelFrame(), hex("550000FFFF073C1C"));
    }

    void frameCrcCoversWholeFrame()
    {
        const QByteArray payload(300, char(0xA7));
        for (const QByteArray &f : {BuildDataFrame(20, payload.constData(), 300), BuildBootFrame(17, payload.constData(), 300)}) {
            QVERIFY(FrameCrcOk(reinterpret_cast<const std::uint8_t *>(f.constData()), int(f.size())));
        }
    }

    void dataFrameLayout()
    {
        const QByteArray payload = hex("0102030405");
        const QByteArray f = BuildDataFrame(19, payload.constData(), 5);
        // The length field L counts the command byte plus the payload: 1 + 5 = 6. Eight bytes of
        // overhead (55, L, FF FF, 02, CRC) make 14.
        QCOMPARE(f.size(), 6 + 8);
        QCOMPARE(f.left(7), hex("550006FFFF0213")); // L = 6, big-endian
        QCOMPARE(f.mid(7, 5), payload);
    }

    void bootFrameLayout()
    {
        QByteArray page(516, '\x11');
        const QByteArray f = BuildBootFrame(17, page.constData(), 516);
        QCOMPARE(f.size(), 522);
        // L = 516 + 1 = 517 = 0x0205, stored as 05 02. The frame is 517 bytes plus A5, two length
        // bytes and two CRC bytes, giving 522.
        QCOMPARE(f.left(4), hex("A5050211")); // L = 517, little-endian
        QCOMPARE(BuildBootFrame(16, nullptr, 0).left(4), hex("A5010010"));
        QCOMPARE(SplitIntoReports(f).size(), std::size_t(9));
    }

    void oversizedPayloadsAreRefused()
    {
        const QByteArray big(600, 'x');
        // A data frame is payload + 9 bytes and a boot frame is payload + 6 bytes. Both limits
        // therefore stop at a 550-byte frame: 541 + 9 and 544 + 6.
        QVERIFY(BuildDataFrame(20, big.constData(), 542).isEmpty());
        QVERIFY(!BuildDataFrame(20, big.constData(), 541).isEmpty());
        QVERIFY(BuildBootFrame(17, big.constData(), 545).isEmpty());
        QVERIFY(!BuildBootFrame(17, big.constData(), 544).isEmpty());
    }

    void splitting_data()
    {
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<QList<int>>("chunks");
        QTest::newRow("9") << 9 << QList<int>{9};
        QTest::newRow("60") << 60 << QList<int>{60};
        QTest::newRow("61") << 61 << QList<int>{60, 1};
        // 693 = 11 × 60 + 33, so there are eleven full reports and a 33-byte last one.
        QTest::newRow("693") << 693 << QList<int>{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 33};
    }
    void splitting()
    {
        QFETCH(int, frameLength);
        QFETCH(QList<int>, chunks);
        QByteArray frame(frameLength, '\0');
        for (int i = 0; i < frameLength; ++i)
            frame[i] = char(i);
        const auto reports = SplitIntoReports(frame);
        QCOMPARE(int(reports.size()), int(chunks.size()));
        QByteArray joined;
        for (int i = 0; i < int(reports.size()); ++i) {
            // Each report header holds id 1, the total piece count, this piece's index, and the
            // number of frame bytes it carries.
            QCOMPARE(int(reports[i][0]), 1);
            QCOMPARE(int(reports[i][1]), int(chunks.size()));
            QCOMPARE(int(reports[i][2]), i);
            QCOMPARE(int(reports[i][3]), chunks[i]);
            joined += bytesOf(reports[i], 4, chunks[i]);
        }
        QCOMPARE(joined, frame);
    }

    void commandFrameInOneReport()
    {
        const auto reports = SplitIntoReports(BuildDataFrame(18, nullptr, 0));
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(bytesOf(reports[0], 0, 13), hex("01010009550001FFFF0212A28C"));
    }

    void cradleReport()
    {
        const QByteArray data(70, '\x42');
        const LinkReport r = BuildCradleReport(1, data.constData(), 70);
        QCOMPARE(int(r[0]), 3);
        QCOMPARE(int(r[1]), 1);
        // A cradle report has room for 62 data bytes after its two header bytes. The remaining 8
        // of the 70 bytes are dropped.
        QCOMPARE(bytesOf(r, 2, 62), data.left(62)); // cut to 62
        QCOMPARE(bytesOf(BuildCradleReport(1, nullptr, 0), 0, 4), hex("03010000"));
    }

    void reassemblyRoundTrip()
    {
        FrameAssembler a;
        // A 684-byte payload makes the 693-byte frame of the 12-report splitting row.
        const QByteArray frame = deviceFrame(18, 684);
        FrameAssembler::Result last = FrameAssembler::Result::Pending;
        for (const auto &r : SplitIntoReports(frame))
            last = a.Feed(r.data(), r.size());
        QCOMPARE(last, FrameAssembler::Result::GoodFrame);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(a.frame()), a.frameSize()), frame);
    }

    void leadingFFIsSkipped()
    {
        const QByteArray frame = deviceFrame(32, 44);
        // The cradle sometimes puts 0xFF before the first frame byte.
        auto reports = SplitIntoReports(QByteArray(1, char(0xFF)) + frame);
        FrameAssembler a;
        FrameAssembler::Result last{};
        for (const auto &r : reports)
            last = a.Feed(r.data(), r.size());
        QCOMPARE(last, FrameAssembler::Result::GoodFrame);
        QCOMPARE(a.frameSize(), int(frame.size()));
    }

    void badCrcIsReported()
    {
        QByteArray frame = deviceFrame(18, 100);
        // Only the last piece can complete the frame, so a flipped bit shows up as `BadCrc` on
        // that final `Feed`.
        frame[50] = char(frame[50] ^ 0x01);
        FrameAssembler a;
        FrameAssembler::Result last{};
        for (const auto &r : SplitIntoReports(frame))
            last = a.Feed(r.data(), r.size());
        QCOMPARE(last, FrameAssembler::Result::BadCrc);
    }

    void cradleReportInsideFrame()
    {
        const QByteArray frame = deviceFrame(18, 200);
        const auto reports = SplitIntoReports(frame);
        FrameAssembler a;
        QCOMPARE(a.Feed(reports[0].data(), 64), FrameAssembler::Result::Pending);
        LinkReport cradle{};
        cradle[0] = 4;
        cradle[1] = 1;
        cradle[18] = 0x03;
        // The assembler hands the cradle message out separately. `cradleMessage()` starts at
        // report byte 1, so index 17 is byte 18.
        QCOMPARE(a.Feed(cradle.data(), 64), FrameAssembler::Result::CradleReport);
        QCOMPARE(int(a.cradleMessage()[17]), 3);
        FrameAssembler::Result last{};
        for (std::size_t i = 1; i < reports.size(); ++i)
            last = a.Feed(reports[i].data(), 64);
        QCOMPARE(last, FrameAssembler::Result::GoodFrame);
    }

    void lostLastPieceStartsOver()
    {
        const auto first = SplitIntoReports(deviceFrame(18, 200, 1));
        const auto second = SplitIntoReports(deviceFrame(18, 150, 2));
        FrameAssembler a;
        // The last piece of the first frame is withheld. The second frame's piece 0 must then
        // discard the partial frame instead of appending to it, and 150 + 9 gives its size.
        for (std::size_t i = 0; i + 1 < first.size(); ++i)
            a.Feed(first[i].data(), 64);
        FrameAssembler::Result last{};
        for (const auto &r : second)
            last = a.Feed(r.data(), 64);
        QCOMPARE(last, FrameAssembler::Result::GoodFrame);
        QCOMPARE(a.frameSize(), 150 + 9);
    }

    void overflowDropsUntilNextFrame()
    {
        // 26 pieces of 60 bytes claim a 1560-byte frame: more than the buffer.
        FrameAssembler a;
        LinkReport piece{};
        piece[0] = 1;
        piece[1] = 26;
        piece[3] = 60;
        std::set<FrameAssembler::Result> seen;
        for (int i = 0; i < 26; ++i) {
            piece[2] = std::uint8_t(i);
            seen.insert(a.Feed(piece.data(), 64));
        }
        QVERIFY(seen.count(FrameAssembler::Result::Overflow));
        QVERIFY(!seen.count(FrameAssembler::Result::GoodFrame));
        // The pieces that arrive after the overflow are discarded until a new frame starts, so no
        // CRC check is made on them.
        QVERIFY(!seen.count(FrameAssembler::Result::BadCrc)); // the tail was discarded, not judged
        // The next frame comes through whole.
        FrameAssembler::Result last{};
        // A 1026-byte payload makes a 1035-byte frame, which fits once the overflow has been
        // cleared.
        for (const auto &r : SplitIntoReports(deviceFrame(27, 1026)))
            last = a.Feed(r.data(), 64);
        QCOMPARE(last, FrameAssembler::Result::GoodFrame);
    }

    void malformedPieces()
    {
        FrameAssembler a;
        const std::uint8_t tiny[2] = {1, 1};
        QCOMPARE(a.Feed(tiny, 2), FrameAssembler::Result::Malformed);
        LinkReport lying{};
        lying[0] = 1;
        lying[1] = 1;
        lying[3] = 61; // more than a report can carry
        QCOMPARE(a.Feed(lying.data(), 64), FrameAssembler::Result::Malformed);
        // A zero-length report is ignored and leaves the assembler pending rather than malformed.
        QCOMPARE(a.Feed(lying.data(), 0), FrameAssembler::Result::Pending);
    }

    void bootReplyAndLockAnswer()
    {
        // Boot replies have no length field: A5, cmd, status, CRC.
        QByteArray reply = hex("A51100");
        const std::uint16_t crc = CRC16(reinterpret_cast<const std::uint8_t *>(reply.constData()), 3);
        reply.append(char(crc & 0xFF)).append(char(crc >> 8));
        FrameAssembler a;
        const auto r = SplitIntoReports(reply);
        // The five-byte boot reply fits in one report and passes its CRC without any length field.
        QCOMPARE(a.Feed(r[0].data(), 64), FrameAssembler::Result::GoodFrame);

        const auto lock = SplitIntoReports(hex("A3"));
        // A lone A3 only counts as the lock answer after `setBootLockWait(true)`. Without it, the
        // byte is judged as a frame and fails the CRC check.
        QCOMPARE(a.Feed(lock[0].data(), 64), FrameAssembler::Result::BadCrc);
        a.setBootLockWait(true);
        QCOMPARE(a.Feed(lock[0].data(), 64), FrameAssembler::Result::BootLock);
    }

    // Long random report streams with good frames mixed in: nothing crashes,
    // every good frame arrives once, no frame with a wrong CRC gets through.
    void randomStreams()
    {
        // A fixed seed makes every run feed the same streams.
        QRandomGenerator rng(20261213);
        for (int round = 0; round < 20; ++round) {
            FrameAssembler a;
            std::multiset<QByteArray> sent;
            std::multiset<QByteArray> received;
            for (int step = 0; step < 300; ++step) {
                if (rng.bounded(3) == 0) {
                    // Payloads up to 1199 bytes stay within the receive-buffer limit that
                    // `deviceFrame` passes. A frame that large spans up to 21 reports.
                    const QByteArray frame = deviceFrame(std::uint8_t(rng.bounded(256)), int(rng.bounded(1200)),
                                                         std::uint8_t(rng.bounded(256)));
                    sent.insert(frame);
                    for (const auto &r : SplitIntoReports(frame)) {
                        if (a.Feed(r.data(), 64) == FrameAssembler::Result::GoodFrame)
                            received.insert(QByteArray(reinterpret_cast<const char *>(a.frame()), a.frameSize()));
                    }
                } else {
                    LinkReport junk;
                    for (auto &b : junk)
                        b = std::uint8_t(rng.bounded(256));
                    // Index 0 makes the junk look like the first piece of a frame, which tests the
                    // restart path.
                    if (rng.bounded(2))
                        junk[2] = 0; // often a frame start
                    // About one junk report in four gets a random size from 0 to 64, covering
                    // short and empty reports.
                    const std::size_t size = rng.bounded(4) == 0 ? rng.bounded(65) : 64;
                    if (a.Feed(junk.data(), size) == FrameAssembler::Result::GoodFrame) {
                        const QByteArray f(reinterpret_cast<const char *>(a.frame()), a.frameSize());
                        QVERIFY(FrameCrcOk(a.frame(), a.frameSize()));
                        // A good frame that came out of junk must not add to the count of a frame
                        // that was really sent.
                        QVERIFY2(!sent.count(f) || received.count(f) < sent.count(f), "duplicate delivery");
                    }
                }
            }
            // Junk-made frames are never added to `received`, so equality means each sent frame
            // arrived exactly once despite the junk between frames.
            QCOMPARE(received, sent);
        }
    }
};

QTEST_APPLESS_MAIN(TestLinkFrames)
#include "tst_linkframes.moc"
