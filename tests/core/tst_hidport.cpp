// The HID port: result codes, the read thread, stopping, and the socket backend.
#include "hid/MemoryHidDevice.h"
#include "hid/TQZhid.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kvt;
using namespace std::chrono_literals;

namespace {

// A listening SOCK_SEQPACKET socket standing in for a simulated cradle.
class SocketCradle {
public:
    // Exercises TQZhid against two backends: MemoryHidDevice, which can inject open results, fail
    // writes, queue input and vanish, and SocketCradle, a SOCK_SEQPACKET listener reached through
    // a sim: path. SocketCradle binds and listens in its constructor; the test must call Open
    // before accept, which blocks until the port connects, and only then send, receive or
    // disconnect. Received reports and read errors reach the test through callbacks on the port's
    // read thread, so they are collected under a mutex or in atomics and awaited with QTRY_*. The
    // destructor closes both descriptors and unlinks the socket file.
    explicit SocketCradle(const QString &path) : m_path(path)
    {
        m_listen = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        // Zeroing the address leaves sun_path terminated after the copied bytes, because the
        // memcpy copies p.size() bytes and no terminator.
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = path.toLocal8Bit();
        std::memcpy(a.sun_path, p.constData(), std::size_t(p.size()));
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof(a));
        ::listen(m_listen, 4);
    }
    ~SocketCradle()
    {
        if (m_client >= 0)
            ::close(m_client);
        ::close(m_listen);
        ::unlink(m_path.toLocal8Bit().constData());
    }
    // Blocks until the port connects; m_client stays -1 until then, which the destructor checks.
    void accept() { m_client = ::accept(m_listen, nullptr, nullptr); }
    // SOCK_SEQPACKET keeps each report as one message, so the port receives it whole.
    void send(const HidReport &r) { ::send(m_client, r.data(), r.size(), 0); }
    QByteArray receive()
    {
        // 128 bytes exceeds one 64-byte report, so a single recv returns a whole message.
        char buf[128];
        const ssize_t n = ::recv(m_client, buf, sizeof(buf), 0);
        // Zero (peer closed) or -1 gives an empty array.
        return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
    }
    void disconnect()
    {
        ::close(m_client);
        // Reset so the destructor does not close it a second time.
        m_client = -1;
    }

private:
    QString m_path;
    int m_listen = -1;
    int m_client = -1;
};

HidReport report(std::uint8_t number, std::uint8_t tag)
{
    // Zero-filled, with byte 0 as the report number and byte 1 as a tag the tests use to tell
    // reports apart.
    HidReport r{};
    r[0] = number;
    r[1] = tag;
    return r;
}

} // namespace

class TestHidPort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openResultCodes_data()
    {
        QTest::addColumn<int>("injected");
        QTest::addColumn<int>("expected");
        // Open returns the injected result unchanged, and the port counts as connected only for
        // zero.
        QTest::newRow("ok") << 0 << 0;
        QTest::newRow("attributes") << 5 << 5;
        QTest::newRow("caps") << 6 << 6;
    }
    void openResultCodes()
    {
        QFETCH(int, injected);
        QFETCH(int, expected);
        MemoryHidDevice device(QStringLiteral("codes"));
        device.setOpenResult(std::uint8_t(injected));
        TQZhid port;
        QCOMPARE(int(port.Open(device.path())), expected);
        QCOMPARE(port.Connected(), expected == 0);
    }

    void unknownPathFailsAndSendSaysNotConnected()
    {
        TQZhid port;
        // A path no MemoryHidDevice has registered fails to open.
        QCOMPARE(int(port.Open(QStringLiteral("mem:nobody"))), int(HidResult::OpenFailed));
        QVERIFY(!port.Connected());
        const HidReport r{};
        QCOMPARE(int(port.SendBuf(r.data())), int(HidResult::NotConnected));

        TQZhid never;
        // A port never opened also reports NotConnected, and closing it is allowed.
        QCOMPARE(int(never.SendBuf(r.data())), int(HidResult::NotConnected));
        never.Close(); // nothing happens
    }

    void missingStringsReadBlank()
    {
        MemoryHidDevice device(QStringLiteral("nostrings"));
        device.setStringsAvailable(false);
        TQZhid port;
        QCOMPARE(int(port.Open(device.path())), 0);
        const THIDInfo info = port.HIDInfo();
        // Strings the device cannot supply read as a single space rather than empty, while the ids
        // and name still come through.
        QCOMPARE(info.ManufacturerString, QStringLiteral(" "));
        QCOMPARE(info.ProductString, QStringLiteral(" "));
        QCOMPARE(info.SerialNumberString, QStringLiteral(" "));
        QCOMPARE(info.VendorID, std::uint16_t(0x0483));
        QCOMPARE(info.HIDname, device.path());
    }

    void reportsReachTheReceiverInOrder()
    {
        MemoryHidDevice device(QStringLiteral("order"));
        TQZhid port;
        std::mutex m;
        QList<int> tags;
        // The callback runs on the read thread, so tags is guarded by m and the QTRY lambda takes
        // the same lock to read it.
        port.setOnReceiveData([&](TQZhid *, const std::uint8_t *data, std::uint16_t size) {
            QCOMPARE(int(size), 64);
            std::lock_guard lock(m);
            tags.append(data[1]);
        });
        QCOMPARE(int(port.Open(device.path())), 0);
        for (int i = 0; i < 100; ++i)
            device.pushInput(report(1, std::uint8_t(i)));
        // Up to 5000 ms for 100 reports; tags[i] equal to i then confirms delivery in push order.
        QTRY_COMPARE_WITH_TIMEOUT([&] { std::lock_guard lock(m); return tags.size(); }(), 100, 5000);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(tags[i], i);
    }

    void writesAreWholeReports()
    {
        MemoryHidDevice device(QStringLiteral("writes"));
        TQZhid port;
        QCOMPARE(int(port.Open(device.path())), 0);
        const HidReport r = report(3, 1);
        // SendBuf takes only a pointer and writes one full 64-byte report.
        QCOMPARE(int(port.SendBuf(r.data())), 0);
        device.setFailWrites(true);
        QCOMPARE(int(port.SendBuf(r.data())), int(HidResult::WriteFailed));
        const auto out = device.takeOutput();
        // Only the successful write reached the device; the failed one left nothing behind.
        QCOMPARE(out.size(), std::size_t(1));
        QCOMPARE(out[0], r);
    }

    void closeAbandonsPendingReadAtOnce()
    {
        MemoryHidDevice device(QStringLiteral("pending"));
        TQZhid port;
        QCOMPARE(int(port.Open(device.path())), 0);
        QTest::qWait(20); // the thread is now waiting for a report
        QElapsedTimer t;
        t.start();
        // Close must return without waiting for the blocked read to receive a report.
        port.Close();
        QVERIFY(!port.Connected());
        QVERIFY2(t.elapsed() < 1000, "Close waited for a report");
        // A deliberate close sets no read error text.
        QVERIFY(port.ReadErrorText().isEmpty());
    }

    void vanishedDeviceEndsReadingObservably()
    {
        MemoryHidDevice device(QStringLiteral("vanish"));
        TQZhid port;
        std::atomic<int> errors{0};
        port.setOnReadError([&](TQZhid *, const QString &text) {
            QVERIFY(text.startsWith(QLatin1String("HID read error: ")));
            ++errors;
        });
        QCOMPARE(int(port.Open(device.path())), 0);
        device.unplug();
        // Unplugging ends reading with exactly one error callback, and the text stays readable
        // afterwards.
        QTRY_COMPARE(errors.load(), 1);
        QVERIFY(port.ReadErrorText().startsWith(QLatin1String("HID read error: ")));
        port.Close();
    }

    void socketBackend()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c0.sock"));
        SocketCradle cradle(path);
        TQZhid port;
        std::atomic<int> received{0};
        std::atomic<int> errors{0};
        port.setOnReceiveData([&](TQZhid *, const std::uint8_t *data, std::uint16_t size) {
            // Counts only 64-byte reports numbered 4, the kind the cradle sends.
            if (size == 64 && data[0] == 4)
                ++received;
        });
        port.setOnReadError([&](TQZhid *, const QString &) { ++errors; });
        // The sim: prefix selects the socket backend; Open connects while the listener has not yet
        // accepted, which the listen backlog allows.
        QCOMPARE(int(port.Open(QStringLiteral("sim:") + path)), 0);
        cradle.accept();
        // The cradle has sent nothing yet, so these ids and the report length come from the
        // backend itself.
        QCOMPARE(port.HIDInfo().ProductID, std::uint16_t(0x5754));
        QCOMPARE(int(port.HIDInfo().OutputReportByteLength), 64);

        const HidReport out = report(3, 1);
        QCOMPARE(int(port.SendBuf(out.data())), 0);
        // The cradle receives exactly the 64 bytes passed to SendBuf.
        QCOMPARE(cradle.receive(), QByteArray(reinterpret_cast<const char *>(out.data()), 64));

        cradle.send(report(4, 1));
        QTRY_COMPARE(received.load(), 1);

        cradle.disconnect(); // the cradle went away
        // Closing the cradle's end stops the port's reading with one error.
        QTRY_COMPARE(errors.load(), 1);
        port.Close();
    }

    void socketBackendMissingPath()
    {
        QTemporaryDir dir;
        TQZhid port;
        // A missing socket file fails Open just like an unknown memory device.
        QCOMPARE(int(port.Open(QStringLiteral("sim:") + dir.filePath(QStringLiteral("none.sock")))),
                 int(HidResult::OpenFailed));
        QVERIFY(!port.Connected());
    }
};

QTEST_GUILESS_MAIN(TestHidPort)
#include "tst_hidport.moc"
