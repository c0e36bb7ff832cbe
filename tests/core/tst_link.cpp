// The link over an in-memory cradle: acknowledgements, events, sending, closing.
#include "hid/MemoryHidDevice.h"
#include "link/CRC16.h"
#include "link/LinkFrames.h"
#include "link/TMVlinkUSB.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

using namespace kvt;
using namespace std::chrono_literals;

namespace {

// Builds a frame as the device would send it. The size limit passed is `link::kReceiveBufferSize`,
// so payloads larger than host-side frames allow are still accepted.
QByteArray deviceFrame(std::uint8_t cmd, const QByteArray &payload)
{
    return BuildDataFrame(cmd, payload.constData(), std::uint16_t(payload.size()), link::kReceiveBufferSize);
}

// Boot replies carry no length: A5, command, status, CRC.
QByteArray bootReply(std::uint8_t cmd, std::uint8_t status)
{
    // The CRC covers the three bytes A5, command and status. It is appended low byte first.
    QByteArray reply = QByteArray::fromHex("A5");
    reply.append(char(cmd)).append(char(status));
    const std::uint16_t crc = CRC16(reinterpret_cast<const std::uint8_t *>(reply.constData()), 3);
    return reply.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// Queues the frame as device input, one report per piece, in piece order.
void pushFrame(MemoryHidDevice &device, const QByteArray &frame)
{
    for (const auto &r : SplitIntoReports(frame))
        device.pushInput(r);
}

// Reverses the split. Byte 3 of each report gives how many frame bytes follow from byte 4, and
// those bytes are concatenated. For example, a report with byte 3 equal to 9 adds nine bytes.
QByteArray frameOf(const std::vector<HidReport> &reports)
{
    QByteArray frame;
    for (const auto &r : reports)
        frame += QByteArray(reinterpret_cast<const char *>(r.data()) + 4, r[3]);
    return frame;
}

// `acksSeen` stores the device's output count at the moment the event ran. A value of 1 proves the
// acknowledgement was written before the handler was called.
struct Delivery {
    QString event;
    QByteArray packet;
    std::size_t acksSeen = 0;
};

} // namespace

class TestLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults()
    {
        TMVlinkUSB link;
        QCOMPARE(link.WaitAck, false);
        QCOMPARE(link.SendAck(), true);
        QCOMPARE(link.ResponseTimeout, 1000);
        QCOMPARE(int(link.SendRetries), 1);
        QCOMPARE(link.LinkCancelReq(), false);
    }

    // The 13 bytes are the report header 01 01 00 09 (report id 1, one piece, index 0, nine
    // bytes), then the 9-byte command frame for command 18 (0x12).
    void sendCommandWritesOneReport()
    {
        MemoryHidDevice device(QStringLiteral("send"));
        TMVlinkUSB link;
        QVERIFY(link.Open(device.path()));
        QVERIFY(link.SendCommand(18));
        const auto out = device.takeOutput();
        QCOMPARE(out.size(), std::size_t(1));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out[0].data()), 13),
                 QByteArray::fromHex("01010009550001FFFF0212A28C"));
    }

    // With zero retries no train is written, and `SendCommand` reports false.
    void sendRetriesZeroSendsNothing()
    {
        MemoryHidDevice device(QStringLiteral("retries"));
        TMVlinkUSB link;
        QVERIFY(link.Open(device.path()));
        link.SendRetries = 0;
        QVERIFY(!link.SendCommand(18));
        QCOMPARE(device.outputCount(), std::size_t(0));
    }

    // `WaitAck` makes each train wait `ResponseTimeout` ms for a reply. A silent device therefore
    // receives `SendRetries` (3) trains, and `SendCommand` still returns true.
    void waitAckRetriesUntilAnswered()
    {
        MemoryHidDevice device(QStringLiteral("waitack"));
        TMVlinkUSB link;
        QVERIFY(link.Open(device.path()));
        link.WaitAck = true;
        link.ResponseTimeout = 30;
        link.SendRetries = 3;
        QVERIFY(link.SendCommand(18)); // nobody answers: three trains
        QCOMPARE(device.outputCount(), std::size_t(3));

        // An answering device: one train is enough.
        device.setOnOutput([&device](const HidReport &r) {
            // Every output report whose id byte is 1 is answered at once with a 4-byte-payload
            // frame for command 18.
            if (r[0] == 1)
                pushFrame(device, deviceFrame(18, QByteArray(4, 'x')));
        });
        device.takeOutput();
        QVERIFY(link.SendCommand(18));
        QTRY_VERIFY(device.outputCount() >= 5); // 3 + request + ack of the answer
        const auto out = device.takeOutput();
        int requests = 0;
        for (const auto &r : out)
            requests += frameOf({r}).mid(5, 2) == QByteArray::fromHex("0212") ? 1 : 0;
        QCOMPARE(requests, 1);
        device.setOnOutput({});
    }

    void writeFailureStopsTheTrain()
    {
        MemoryHidDevice device(QStringLiteral("failwrite"));
        TMVlinkUSB link;
        QVERIFY(link.Open(device.path()));
        device.setFailWrites(true);
        // A 160-byte payload makes a 169-byte frame, which needs three reports. The failing write
        // makes the send return false.
        const QByteArray payload(160, 'g');
        QVERIFY(!link.SendPacket(20, payload.constData(), 160));
        QVERIFY(!link.SendCradleCommand(1));
    }

    void cradleCommandReport()
    {
        MemoryHidDevice device(QStringLiteral("cradlecmd"));
        TMVlinkUSB link;
        QVERIFY(link.Open(device.path()));
        QVERIFY(link.SendCradleCommand(1));
        const auto out = device.takeOutput();
        QCOMPARE(out.size(), std::size_t(1));
        // A cradle command is a single report: id 3, then the command byte.
        QCOMPARE(int(out[0][0]), 3);
        QCOMPARE(int(out[0][1]), 1);
    }

    // The acknowledgement is written before the events run; hook before plain.
    void goodFrameAckedBeforeEvents()
    {
        MemoryHidDevice device(QStringLiteral("ack"));
        TMVlinkUSB link;
        link.LinkID = 7;
        QList<Delivery> deliveries;
        auto record = [&](const QString &name) {
            // `name` is captured by value, so the hook and the plain handler each keep their own
            // label. The other state is captured by reference.
            return [&, name](TMVlinkUSB *sender, int id, const std::uint8_t *packet, std::uint16_t size) {
                QCOMPARE(sender, &link);
                QCOMPARE(id, 7);
                deliveries.append({name, QByteArray(reinterpret_cast<const char *>(packet), size), device.outputCount()});
            };
        };
        link.OnDataReceiveHookEvent = record(QStringLiteral("hook"));
        link.OnDataReceiveEvent = record(QStringLiteral("plain"));
        QVERIFY(link.Open(device.path()));

        const QByteArray payload = QByteArray::fromHex("2A00AABB");
        pushFrame(device, deviceFrame(18, payload));
        QTRY_COMPARE(deliveries.size(), 2);
        QCOMPARE(deliveries[0].event, QStringLiteral("hook"));
        QCOMPARE(deliveries[1].event, QStringLiteral("plain"));
        // The packet is the command byte followed by the payload: 1 + 4 = 5 bytes, which is the
        // 13-byte frame minus 8.
        QCOMPARE(deliveries[0].packet, QByteArray(1, char(18)) + payload); // DataSize = frame - 8
        QCOMPARE(deliveries[0].acksSeen, std::size_t(1));
        // The only output is the bare acknowledgement frame, whose CRC is 0x1EBC written low byte
        // first.
        QCOMPARE(frameOf(device.takeOutput()), QByteArray::fromHex("550000FFFF01BC1E"));
        QVERIFY(link.AnswerWaitEvent().isSet());
    }

    void badCrcNeitherAckedNorDelivered()
    {
        MemoryHidDevice device(QStringLiteral("badcrc"));
        TMVlinkUSB link;
        int delivered = 0;
        link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *, std::uint16_t) { ++delivered; };
        QVERIFY(link.Open(device.path()));
        QByteArray bad = deviceFrame(18, QByteArray(100, 'a'));
        // Flipping one bit inside the payload breaks the CRC. The bad frame is then neither
        // acknowledged nor delivered, and it does not block the frame queued after it.
        bad[20] = char(bad[20] ^ 0x40);
        pushFrame(device, bad);
        pushFrame(device, deviceFrame(19, QByteArray(1, '\0'))); // a good one behind it
        QTRY_COMPARE(delivered, 1);
        // The short wait gives any late delivery of the bad frame time to show up before the count
        // is checked again.
        QTest::qWait(20);
        QCOMPARE(delivered, 1);
        QCOMPARE(device.outputCount(), std::size_t(1)); // only the good frame's ack
        QCOMPARE(link.Receiver().badCrcFrames.load(), 1u);
    }

    void cancelRequestAnswersWithCancelFrame()
    {
        MemoryHidDevice device(QStringLiteral("cancel"));
        TMVlinkUSB link;
        QVERIFY(link.Open(device.path()));
        // With the cancel request set, the next good frame is answered with the cancel frame (07
        // at byte 5) instead of an acknowledgement. The flag then clears, so the second frame gets
        // a plain ack.
        link.setLinkCancelReq(true);
        pushFrame(device, deviceFrame(27, QByteArray(10, 'b')));
        pushFrame(device, deviceFrame(27, QByteArray(10, 'c')));
        QVERIFY(device.waitForOutput(2, 2000ms));
        const auto out = device.takeOutput();
        QCOMPARE(frameOf({out[0]}), QByteArray::fromHex("550000FFFF073C1C"));
        QCOMPARE(frameOf({out[1]}), QByteArray::fromHex("550000FFFF01BC1E"));
        QCOMPARE(link.LinkCancelReq(), false);
    }

    void cradleReportEventsAndOrder()
    {
        MemoryHidDevice device(QStringLiteral("cradle"));
        TMVlinkUSB link;
        QStringList order;
        link.OnCradleSysHookEvent = [&](TMVlinkUSB *, int, const std::uint8_t *packet) {
            // The cradle handlers receive the report from byte 1 onward, so `packet[17]` is report
            // byte 18, which was set to 3.
            order << QStringLiteral("hook%1").arg(packet[17]);
        };
        link.OnCradleSysEvent = [&](TMVlinkUSB *, int, const std::uint8_t *) { order << QStringLiteral("plain"); };
        link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *p, std::uint16_t) {
            order << QStringLiteral("frame%1").arg(p[0]);
        };
        QVERIFY(link.Open(device.path()));
        const auto reports = SplitIntoReports(deviceFrame(18, QByteArray(200, 'z')));
        // The cradle report (id 4) arrives between the first piece and the remaining pieces of a
        // 200-byte-payload frame. Its events fire at once, before the frame completes, and
        // assembly of the frame is not disturbed.
        device.pushInput(reports[0]);
        HidReport cradle{};
        cradle[0] = 4;
        cradle[1] = 1;
        cradle[18] = 3;
        device.pushInput(cradle);
        for (std::size_t i = 1; i < reports.size(); ++i)
            device.pushInput(reports[i]);
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order, (QStringList{QStringLiteral("hook3"), QStringLiteral("plain"), QStringLiteral("frame18")}));
    }

    void bootReplyDelivered()
    {
        MemoryHidDevice device(QStringLiteral("boot"));
        TMVlinkUSB link;
        QByteArray got;
        link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *p, std::uint16_t n) {
            got = QByteArray(reinterpret_cast<const char *>(p), n);
        };
        QVERIFY(link.Open(device.path()));
        const QByteArray page(516, '\x5A');
        // A 516-byte page becomes a 522-byte boot frame. At 60 bytes per report that is nine
        // reports (8 × 60 + 42).
        QVERIFY(link.BootWritePage(page.constData(), 516));
        QCOMPARE(device.takeOutput().size(), std::size_t(9));
        pushFrame(device, bootReply(17, 0));
        // The boot reply is delivered as its command and status bytes, 0x11 and 0x00, without the
        // A5 or the CRC.
        QTRY_COMPARE(got, QByteArray::fromHex("1100"));
    }

    void bootSendLockWaitsForA3()
    {
        MemoryHidDevice device(QStringLiteral("lock"));
        TMVlinkUSB link;
        QVERIFY(link.Open(device.path()));
        QVERIFY(!link.BootSendLock()); // silence: 500 ms, false
        // The lone A3 byte arrives 50 ms into the second wait, well inside the lock wait, from
        // another thread while `BootSendLock` blocks.
        std::thread answer([&] {
            std::this_thread::sleep_for(50ms);
            pushFrame(device, QByteArray::fromHex("A3"));
        });
        QVERIFY(link.BootSendLock());
        answer.join();
        QCOMPARE(device.outputCount(), std::size_t(0)); // not acknowledged
    }

    // Frames on their way when the link closes are dropped, without deadlock.
    void closeWhileDelivering()
    {
        // Twenty rounds with waits of 0, 1 or 2 ms close the link at different points of delivery.
        for (int round = 0; round < 20; ++round) {
            MemoryHidDevice device(QStringLiteral("closing"));
            auto link = std::make_unique<TMVlinkUSB>();
            std::atomic<int> delivered{0};
            link->OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *, std::uint16_t) { ++delivered; };
            QVERIFY(link->Open(device.path()));
            for (int i = 0; i < 50; ++i)
                pushFrame(device, deviceFrame(27, QByteArray(1026, char(i))));
            QTest::qWait(round % 3); // let some frames be posted
            link->Close();
            // Anything already posted but not yet run when `Close` returns must not reach the
            // handler afterwards.
            const int atClose = delivered.load();
            QCoreApplication::processEvents();
            QCOMPARE(delivered.load(), atClose);
            link.reset(); // destroying with posted events pending must be safe
            QCoreApplication::processEvents();
        }
    }

    // A handler that closes the link stops the plain event of the same frame.
    void handlerClosingTheLink()
    {
        MemoryHidDevice device(QStringLiteral("selfclose"));
        TMVlinkUSB link;
        int plain = 0;
        // The hook closes the link from inside its own delivery. The plain handler for that same
        // frame must then be skipped.
        link.OnDataReceiveHookEvent = [&](TMVlinkUSB *l, int, const std::uint8_t *, std::uint16_t) { l->Close(); };
        link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *, std::uint16_t) { ++plain; };
        QVERIFY(link.Open(device.path()));
        pushFrame(device, deviceFrame(18, QByteArray(3, 'q')));
        QTRY_VERIFY(!link.IsOpen());
        QCoreApplication::processEvents();
        QCOMPARE(plain, 0);
    }

    void readFailureIsSignalled()
    {
        MemoryHidDevice device(QStringLiteral("readfail"));
        TMVlinkUSB link;
        QSignalSpy spy(&link, &TMVlinkUSB::readFailed);
        QVERIFY(link.Open(device.path()));
        // Unplugging makes the next read fail. This is reported once through `readFailed` and also
        // kept in `ReadErrorText`.
        device.unplug();
        QTRY_COMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).toString().startsWith(QLatin1String("HID read error: ")));
        QVERIFY(link.ReadErrorText().startsWith(QLatin1String("HID read error: ")));
    }

    // Overflow does not end the read thread: the next frame still arrives.
    void overflowThenResync()
    {
        MemoryHidDevice device(QStringLiteral("overflow"));
        TMVlinkUSB link;
        QByteArray last;
        link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *p, std::uint16_t n) {
            last = QByteArray(reinterpret_cast<const char *>(p), n);
        };
        QVERIFY(link.Open(device.path()));
        HidReport piece{};
        // Thirty 60-byte pieces claim an 1800-byte frame, more than the receive buffer holds. This
        // drives the assembler into overflow.
        piece[0] = 1;
        piece[1] = 30;
        piece[3] = 60;
        for (int i = 0; i < 30; ++i) {
            piece[2] = std::uint8_t(i);
            device.pushInput(piece);
        }
        pushFrame(device, deviceFrame(32, QByteArray(44, 'k')));
        // The 44-byte payload arrives as 45 bytes, command included. The empty `ReadErrorText`
        // shows that overflow is not treated as a read error.
        QTRY_COMPARE(last.size(), 45);
        QVERIFY(link.ReadErrorText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
