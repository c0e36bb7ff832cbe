// Faults on demand: each does what it says, seen through the real transport
// or, where the tool would hide it, through a raw connection.
#include "SimFixture.h"
#include "SimLinkClient.h"
#include "link/FrameAssembler.h"
#include "link/LinkFrames.h"
#include "model/kvt_cradle_const.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::QuietProfile;
using kvt::test::SimFixture;
using kvt::test::SimLinkClient;

namespace {

// A bare connection to a cradle socket: whole reports in and out.
class RawConnection {
public:
    // SOCK_SEQPACKET keeps each report a separate message, so one send and one recv move exactly
    // one report. If connect fails, the descriptor is closed and set to -1, which ok() reports.
    explicit RawConnection(const QString &path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawConnection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }

    void sendFrame(const QByteArray &frame)
    {
        // The frame is cut into reports the same way the link does, and each send must write the
        // whole report.
        for (const LinkReport &report : SplitIntoReports(frame))
            QCOMPARE(::send(m_fd, report.data(), report.size(), 0), ssize_t(report.size()));
    }

    // Every report that arrives within timeoutMs of the previous one.
    // Reports until the cradle stays quiet for quietMs; the first one may take
    // longer on a loaded machine.
    std::vector<LinkReport> receive(int quietMs = 500)
    {
        std::vector<LinkReport> reports;
        pollfd fd{m_fd, POLLIN, 0};
        // With quietMs 300, the first report may take up to 5000 ms and each later gap up to 300
        // ms. The loop also stops when recv returns 0 or an error.
        while (::poll(&fd, 1, reports.empty() ? std::max(quietMs, 5000) : quietMs) > 0) {
            LinkReport report{};
            if (::recv(m_fd, report.data(), report.size(), 0) <= 0)
                break;
            reports.push_back(report);
        }
        return reports;
    }

private:
    int m_fd = -1;
};

QByteArray GetAllFrame()
{
    // A cmdGetAll request with an empty payload, framed as the tool would send it.
    return BuildDataFrame(cmdGetAll, nullptr, 0);
}

} // namespace

class TestSimFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void silentDetector()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.faults.silent = true;
        }));
        SimLinkClient client(sim.host->uid(0));
        // The 300 ms timeout keeps the expected silence short.
        QVERIFY(!client.request(cmdGetAll, {}, 300));
        QVERIFY(client.link.SendCradleCommand(cradleGetState)); // the cradle itself still answers
        QTRY_COMPARE(client.cradleMessages.size(), std::size_t(1));
        // Faults can be changed while the cradle runs; the same client gets answers once silent is
        // cleared.
        SimFaults faults = sim.host->faults(0);
        faults.silent = false;
        sim.host->setFaults(0, faults);
        QVERIFY(client.request(cmdGetAll));
    }

    void brokenCrc()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.faults.crcErrorRate = 1.0;
        }));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(!client.request(cmdGetAll, {}, 300));
        QTRY_VERIFY(client.link.Receiver().badCrcFrames.load() >= 1);
        // No frame passed its CRC, so the cradle counted no acknowledgements.
        QCOMPARE(sim.host->cradle(0).stats().acks, 0L); // nothing was acknowledged

        SimFaults faults = sim.host->faults(0);
        faults.crcErrorRate = 0.5;
        sim.host->setFaults(0, faults);
        // At a 0.5 rate, some of the 16 requests should be answered and some lost. If each reply
        // fails independently with probability 0.5, getting all or none happens about 2 times in
        // 65536.
        int answered = 0;
        for (int i = 0; i < 16; ++i)
            answered += client.request(cmdGetSensors, {}, 600).has_value();
        QVERIFY2(answered > 0 && answered < 16, qPrintable(QString::number(answered)));
    }

    void lostLastPiece()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.faults.lostLastPieceRate = 1.0;
        }));
        RawConnection raw(sim.host->socketPath(0));
        QVERIFY(raw.ok());
        raw.sendFrame(GetAllFrame());
        const std::vector<LinkReport> reports = raw.receive(300);
        // The reply is 685 bytes, the current GetAll layout, plus 8. Every piece but the last must
        // arrive, so there is one report fewer than PieceCount.
        QCOMPARE(int(reports.size()), PieceCount(685 + 8) - 1);
        QCOMPARE(int(reports.back()[2]), int(reports.back()[1]) - 2); // the last index never comes

        // The tool starts over at the next first piece.
        SimLinkClient client(sim.host->uid(0));
        // The incomplete frame gives this client no reply until the fault is cleared.
        QVERIFY(!client.request(cmdGetAll, {}, 300));
        SimFaults faults = sim.host->faults(0);
        faults.lostLastPieceRate = 0.0;
        sim.host->setFaults(0, faults);
        QVERIFY(client.request(cmdGetAll));
    }

    void leadingFF_data()
    {
        QTest::addColumn<double>("rate");
        QTest::newRow("always") << 1.0;
        QTest::newRow("never") << 0.0;
    }

    void leadingFF()
    {
        QFETCH(double, rate);
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.faults.leadingFFRate = rate;
        }));
        RawConnection raw(sim.host->socketPath(0));
        QVERIFY(raw.ok());
        raw.sendFrame(GetAllFrame());
        const std::vector<LinkReport> reports = raw.receive(300);
        QVERIFY(!reports.empty());
        // Byte 4 of the first report is 0xFF when the fault always fires and 0x55 when it never
        // does. In both cases FrameAssembler must still produce a good 693-byte frame, so the
        // leading 0xFF is tolerated.
        QCOMPARE(reports[0][4], std::uint8_t(rate > 0 ? 0xFF : 0x55));
        FrameAssembler assembler;
        FrameAssembler::Result result = FrameAssembler::Result::Pending;
        for (const LinkReport &report : reports)
            result = assembler.Feed(report.data(), report.size());
        QCOMPARE(result, FrameAssembler::Result::GoodFrame);
        QCOMPARE(assembler.frameSize(), 685 + 8);

        SimLinkClient client(sim.host->uid(0));
        QVERIFY(client.request(cmdGetAll));
    }

    void unplugAfterBlocks()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.faults.unplugAfterBlocks = 10;
        }));
        SimLinkClient client(sim.host->uid(0));
        // After 10 log blocks the cradle unplugs: the link emits readFailed once, exactly 10
        // cmdLogReadAll replies arrived, and the socket file is gone.
        QSignalSpy failed(&client.link, &TMVlinkUSB::readFailed);
        QVERIFY(client.link.SendCommand(cmdLogReadAll));
        QTRY_COMPARE(failed.count(), 1);
        const auto blocks = std::count_if(client.replies.begin(), client.replies.end(),
                                          [](const QByteArray &r) { return std::uint8_t(r[0]) == cmdLogReadAll; });
        QCOMPARE(int(blocks), 10);
        QVERIFY(!QFileInfo::exists(sim.host->socketPath(0)));
        QVERIFY(!sim.host->isPlugged(0));
        // Replugging creates the socket again; a new client is needed because the old link has
        // already failed.
        QVERIFY(sim.host->plug(0));
        SimLinkClient again(sim.host->uid(0));
        QVERIFY(again.request(cmdGetAll));
    }

    void refusedStatusCanBeLifted()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        // The refusal makes the set answer status 7 and leaves LangMode at 1. Clearing the refuse
        // map and applying the faults again lets the same command through, and LangMode becomes 2.
        SimFaults faults;
        faults.leadingFFRate = 0.0;
        faults.refuse[cmdSetLang] = 7;
        sim.host->setFaults(0, faults);
        QCOMPARE(client.status(cmdSetLang, QByteArray(1, 2)), std::optional<std::uint8_t>(7));
        QCOMPARE(sim.host->allInfo(0).LangMode, std::uint16_t(1));
        faults.refuse.clear();
        sim.host->setFaults(0, faults);
        QCOMPARE(client.status(cmdSetLang, QByteArray(1, 2)), std::optional<std::uint8_t>(0));
        QCOMPARE(sim.host->allInfo(0).LangMode, std::uint16_t(2));
    }
};

QTEST_GUILESS_MAIN(TestSimFaults)
#include "tst_sim_faults.moc"
