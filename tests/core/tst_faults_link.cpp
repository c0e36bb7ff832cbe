// Frames that break on the way into the tool: each one is counted as lost,
// so that a transfer can tell its data has a hole, and the frames around it
// still arrive.
#include "link/LinkFrames.h"
#include "link/LinkReceiver.h"

#include <QTest>

using namespace kvt;

namespace {

// Collects each frame the receiver delivers, in order. The lambda captures this, so a Receiver
// must stay where it was built and not be copied or moved.
struct Receiver {
    QList<QByteArray> frames;
    LinkReceiver link{{
        [](const LinkReport &) { return true; },
        [this](const std::uint8_t *frame, int size, bool, bool) {
            frames << QByteArray(reinterpret_cast<const char *>(frame), size);
        },
        {},
        {},
    }};
    // Hands one report's bytes to the receiver, one report per call.
    void feed(const LinkReport &report) { link.ReceiveReport(report.data(), report.size()); }
};

// Payload bytes all equal cmd, so frames of 300, 500 and 200 bytes differ only by length.
QByteArray frameOf(std::uint8_t cmd, int payloadSize)
{
    const QByteArray payload(payloadSize, char(cmd));
    return BuildDataFrame(cmd, payload.constData(), std::uint16_t(payload.size()));
}

} // namespace

class TestFaultsLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void brokenFramesAreCounted_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<unsigned>("badCrc");
        QTest::addColumn<unsigned>("dropped");
        // Per the table, a missing last piece counts as a dropped frame, while a missing middle
        // piece and a corrupted byte each count as a bad CRC.
        QTest::newRow("last piece missing") << "lost last" << 0u << 1u;
        QTest::newRow("middle piece missing") << "lost middle" << 1u << 0u;
        QTest::newRow("broken CRC") << "crc" << 1u << 0u;
        QTest::newRow("whole frame") << "none" << 0u << 0u;
    }
    void brokenFramesAreCounted()
    {
        QFETCH(QString, fault);
        QFETCH(unsigned, badCrc);
        QFETCH(unsigned, dropped);
        Receiver r;
        const QByteArray before = frameOf(27, 300);
        QByteArray broken = frameOf(27, 500);
        const QByteArray after = frameOf(27, 200);
        // Flipping bits of byte 10 corrupts the frame so that its CRC no longer matches.
        if (fault == "crc")
            broken[10] = char(broken[10] ^ 0x5A);
        std::vector<LinkReport> pieces = SplitIntoReports(broken);
        // More than three pieces are needed so that erasing index 2 removes a middle piece and
        // never the last.
        QVERIFY(pieces.size() > 3);
        if (fault == "lost last")
            pieces.pop_back();
        if (fault == "lost middle")
            pieces.erase(pieces.begin() + 2);

        for (const LinkReport &p : SplitIntoReports(before))
            r.feed(p);
        for (const LinkReport &p : pieces)
            r.feed(p);
        for (const LinkReport &p : SplitIntoReports(after))
            r.feed(p);

        QCOMPARE(r.link.badCrcFrames.load(), badCrc);
        QCOMPARE(r.link.droppedFrames.load(), dropped);
        QCOMPARE(r.link.lostFrames(), badCrc + dropped);
        // The broken frame is delivered only when whole. In every case the frames before and after
        // it still arrive, in order.
        QList<QByteArray> expected{before};
        if (fault == "none")
            expected << broken;
        expected << after;
        QCOMPARE(r.frames, expected);
    }
};

QTEST_GUILESS_MAIN(TestFaultsLink)
#include "tst_faults_link.moc"
