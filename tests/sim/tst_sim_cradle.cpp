// Cradles as sockets: plugging, several tools on one cradle, several cradles
// at once, frames the tool got wrong, the trace.
#include "SimFixture.h"
#include "SimLinkClient.h"
#include "link/CRC16.h"
#include "link/LinkFrames.h"
#include "model/kvt_cradle_const.h"
#include "model/CommandSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::QuietProfile;
using kvt::test::SimFixture;
using kvt::test::SimLinkClient;

namespace {

// Returns 0xFFFF both for no reply and for a record that does not decode, so a real DeviceNum of
// 0xFFFF could not be told apart from a failure.
std::uint16_t DeviceNumber(SimLinkClient &client)
{
    const auto reply = client.request(cmdGetAll);
    if (!reply)
        return 0xFFFF;
    const auto info = CommandSet::DecodeAllInfo(reinterpret_cast<const std::uint8_t *>(reply->constData()),
                                                std::uint16_t(reply->size()));
    return info ? info->DeviceNum : 0xFFFF;
}

// Sends the reports of a frame as the tool would, whatever the frame holds.
bool SendRaw(const QString &socketPath, const QByteArray &frame)
{
    // SOCK_SEQPACKET keeps each report a separate message. Failures at any step (socket, connect,
    // send) leave ok false.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // The frame is split into transport-sized reports. Because of &&, sending stops at the first
    // failure.
    for (const LinkReport &report : SplitIntoReports(frame))
        ok = ok && ::send(fd, report.data(), report.size(), 0) == ssize_t(report.size());
    // Gives the simulator time to read the reports before the socket closes.
    QTest::qWait(100);
    ::close(fd);
    return ok;
}

} // namespace

class TestSimCradle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void socketsAppearAndGo()
    {
        SimFixture sim;
        QVERIFY(sim.start(3));
        for (int i = 0; i < 3; ++i) {
            // Socket files are named cradle<i>.sock in the fixture's directory, and the uid is
            // that path prefixed with "sim:".
            QCOMPARE(sim.host->socketPath(i), sim.dir.filePath(QStringLiteral("cradle%1.sock").arg(i)));
            QCOMPARE(sim.host->uid(i), QStringLiteral("sim:") + sim.host->socketPath(i));
            QVERIFY(QFileInfo(sim.host->socketPath(i)).exists());
        }
        // Stopping the host removes every socket file it created.
        sim.host->stop();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!QFileInfo::exists(sim.dir.filePath(QStringLiteral("cradle%1.sock").arg(i))));
    }

    void cradlesRunAtOnce()
    {
        SimFixture sim;
        QVERIFY(sim.start(3));
        std::vector<std::unique_ptr<SimLinkClient>> clients;
        for (int i = 0; i < 3; ++i) {
            clients.push_back(std::make_unique<SimLinkClient>(sim.host->uid(i)));
            // A full log download is started on each cradle before the queries below, so the
            // cradles are busy when they answer.
            QVERIFY(clients.back()->link.SendCommand(cmdLogReadAll));
        }
        // While all three stream their logs, each still answers for itself.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(DeviceNumber(*clients[std::size_t(i)]), std::uint16_t(i + 1));
        // Two cradles must not share a 12-byte CPU id.
        const TAllInfo a = sim.host->allInfo(0);
        const TAllInfo b = sim.host->allInfo(1);
        QVERIFY(std::memcmp(a.CPUid, b.CPUid, 12) != 0);
        // Stops the downloads before the fixture goes away.
        for (auto &client : clients)
            QVERIFY(client->link.SendCommand(cmdLogCancel));
    }

    void everyConnectionHearsTheCradle()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient first(sim.host->uid(0));
        SimLinkClient second(sim.host->uid(0));
        // Polls until the cradle has counted both connections.
        QTRY_COMPARE(sim.host->cradle(0).stats().connections, 2);
        QVERIFY(second.link.SendCommand(cmdGetAll));
        // The reply to a command sent on one connection is delivered on the other connection as
        // well.
        QVERIFY(first.waitFor(cmdGetAll));
        QVERIFY(second.waitFor(cmdGetAll));
        // Closing one connection leaves the other working, and the connection count drops back to
        // 1.
        first.link.Close();
        QTRY_COMPARE(sim.host->cradle(0).stats().connections, 1);
        QCOMPARE(DeviceNumber(second), std::uint16_t(1));
    }

    void unplugAndPlug()
    {
        SimFixture sim;
        QVERIFY(sim.start(2));
        SimLinkClient client(sim.host->uid(1));
        // The bytes 39 30, read low byte first, are 0x3039 = 12345, the number checked after
        // plugging back in.
        QCOMPARE(client.status(cmdSetNum, QByteArray::fromHex("3930")), std::optional<std::uint8_t>(0));
        QSignalSpy failed(&client.link, &TMVlinkUSB::readFailed);
        QVERIFY(sim.host->unplug(1));
        QVERIFY(!QFileInfo::exists(sim.host->socketPath(1)));
        QVERIFY(QFileInfo::exists(sim.host->socketPath(0))); // the other stays
        // The open link must report exactly one read failure when the socket goes away.
        QTRY_COMPARE(failed.count(), 1);
        SimLinkClient refused(sim.host->uid(1));
        // A new client cannot open a cradle that is unplugged.
        QVERIFY(!refused.opened);

        QVERIFY(sim.host->plug(1));
        SimLinkClient again(sim.host->uid(1));
        QVERIFY(again.opened);
        // 12345 shows the detector's state survived the unplug.
        QCOMPARE(DeviceNumber(again), std::uint16_t(12345)); // the detector kept its state
    }

    void toolFramesThatAreWrong()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        QByteArray broken = BuildDataFrame(cmdSetNum, "\x07\x00", 2);
        // Flips the low bit of the last byte, the high byte of the CRC, so the frame fails its
        // check.
        broken[broken.size() - 1] = char(broken[broken.size() - 1] ^ 0x01);
        QVERIFY(SendRaw(sim.host->socketPath(0), broken));
        // The bad frame is counted, and the number set by the frame is not applied.
        QCOMPARE(sim.host->cradle(0).stats().badFrames, 1L);
        QCOMPARE(sim.host->allInfo(0).DeviceNum, std::uint16_t(1));
        QVERIFY(client.replies.empty()); // no answer to anybody

        // A frame whose length field disagrees with its size is ignored as well.
        QByteArray lying = BuildDataFrame(cmdSetNum, "\x07\x00", 2);
        // Sets the length field to 9. The CRC is then recomputed over everything but its own two
        // bytes and stored low byte first, so the length is the only thing wrong.
        lying[2] = 9;
        const std::uint16_t crc = CRC16Long(reinterpret_cast<const std::uint8_t *>(lying.constData()), std::size_t(lying.size() - 2));
        lying[lying.size() - 2] = char(crc & 0xFF);
        lying[lying.size() - 1] = char(crc >> 8);
        QVERIFY(SendRaw(sim.host->socketPath(0), lying));
        QCOMPARE(sim.host->allInfo(0).DeviceNum, std::uint16_t(1));
        // The cradle still answers normally after the two bad frames.
        QVERIFY(DeviceNumber(client) == 1);
    }

    void acknowledgementsAreTolerated()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        for (int i = 0; i < 3; ++i)
            QVERIFY(client.request(cmdGetSensors));
        // The test expects the cradle to count three acknowledgements for the three requests.
        QTRY_COMPARE(sim.host->cradle(0).stats().acks, 3L);
        QTest::qWait(100);
        // Still exactly three replies, so no acknowledgement was answered.
        QCOMPARE(client.replies.size(), std::size_t(3)); // an acknowledgement is never answered
    }

    void staleSocketIsReplacedButNoOtherFile()
    {
        QTemporaryDir dir;
        // A socket file nobody listens on, as a crashed simulator leaves it.
        const QString stale = dir.filePath(QStringLiteral("cradle0.sock"));
        {
            // Binding creates the socket file, and closing without listening leaves it behind with
            // nobody listening on it.
            const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, stale.toLocal8Bit().constData(), std::size_t(stale.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
        }
        // A regular file that takes the second socket's name.
        QFile other(dir.filePath(QStringLiteral("cradle1.sock")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("keep me");
        other.close();

        SimulatorHost host(dir.path());
        QString error;
        // Starting two cradles fails because cradle1.sock is not a socket, and the error names
        // that file.
        QVERIFY(!host.start(std::vector<CradleProfile>{QuietProfile(0), QuietProfile(1)}, &error));
        QVERIFY(error.contains(QStringLiteral("cradle1.sock")));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("keep me"));
        other.close();
        // The stale socket was replaced during start and then removed when start failed, while the
        // regular file was left untouched.
        QVERIFY(!QFileInfo::exists(stale)); // rolled back: nothing of ours is left

        // With one cradle only, the same directory now starts.
        QVERIFY(host.start(std::vector<CradleProfile>{QuietProfile(0)}, &error));
        SimLinkClient client(host.uid(0));
        QCOMPARE(DeviceNumber(client), std::uint16_t(1));
    }

    void directoryOfAnotherUserIsRefused()
    {
        // Handing a directory to another uid needs root, so the test is skipped otherwise.
        if (::getuid() != 0)
            QSKIP("needs root to give a directory away");
        QTemporaryDir dir;
        const QString foreign = dir.filePath(QStringLiteral("foreign"));
        QVERIFY(QDir().mkdir(foreign));
        QCOMPARE(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        SimulatorHost host(foreign);
        QString error;
        QVERIFY(!host.start(1, nullptr, &error));
        QVERIFY(error.contains(QStringLiteral("not a directory of this user")));
        // A refused start creates nothing in the foreign directory.
        QVERIFY(QDir(foreign).isEmpty());
    }

    void createdDirectoryIsPrivate()
    {
        QTemporaryDir dir;
        // Neither a nor a/b exists yet, so the host has to create both levels.
        const QString fresh = dir.filePath(QStringLiteral("a/b"));
        SimulatorHost host(fresh);
        QVERIFY(host.start(1));
        // None of the group or other read and write bits may be set.
        QCOMPARE(QFileInfo(fresh).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFileDevice::Permissions());
    }

    void trace()
    {
        SimFixture sim;
        QVERIFY(sim.dir.isValid());
        // The host is built by hand because the trace file has to be set before start.
        sim.host = std::make_unique<SimulatorHost>(sim.dir.path());
        const QString tracePath = sim.dir.filePath(QStringLiteral("trace.txt"));
        QVERIFY(sim.host->setTraceFile(tracePath));
        QVERIFY(sim.host->start(std::vector<CradleProfile>{QuietProfile(0)}));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(client.request(cmdGetAll));
        QVERIFY(client.link.SendCradleCommand(cradleGetState));
        QTRY_COMPARE(client.cradleMessages.size(), std::size_t(1));
        QTRY_VERIFY(sim.host->cradle(0).stats().acks >= 1);
        sim.host->stop();
        QFile file(tracePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Incoming lines use two spaces after "in", so they line up with "out", and end with the
        // frame bytes in hex.
        QVERIFY(text.contains(QStringLiteral("cradle0 in  18 cmdGetAll size=1 55 00 01 ff ff 02 12 a2 8c")));
        QVERIFY(text.contains(QStringLiteral("cradle0 out 18 cmdGetAll size=685 55 02 ad ff ff 02 12")));
        QVERIFY(text.contains(QStringLiteral("cradle0 in  ack")));
        QVERIFY(text.contains(QStringLiteral("c-out cradle 1")));
    }
};

QTEST_GUILESS_MAIN(TestSimCradle)
#include "tst_sim_cradle.moc"
