// The device session: opening, reply dispatch, status answers, freezing.
#include "FakeDetector.h"
#include "session/CradleTable.h"
#include "session/DeviceSession.h"

#include <QSignalSpy>
#include <QTest>

using namespace kvt;
using kvt::test::FakeDetector;

namespace {

QByteArray packet(std::uint8_t code, const QByteArray &payload)
{
    // A packet as OnDeviceData receives it: the reply code byte followed by the payload.
    return QByteArray(1, char(code)) + payload;
}

void feed(DeviceSession &s, const QByteArray &p)
{
    // The length is cast to 16 bits; every packet in these tests is far below 65536 bytes.
    s.OnDeviceData(reinterpret_cast<const std::uint8_t *>(p.constData()), std::uint16_t(p.size()));
}

} // namespace

// Most cases feed bytes to a DeviceSession that has no device. The open and frost cases go through
// a FakeDetector and a CradleTable, and they wait with QTRY because replies arrive asynchronously.
class TestDeviceSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openReadsTheRecordOnce()
    {
        FakeDetector detector(QStringLiteral("open42"), 42);
        CradleTable table;
        table.DeviceArrival({detector.path()});
        QTRY_VERIFY(table.entry(0)->Established);
        // The counter is reset after the table has established the link, so it counts only the
        // session's own record reads.
        detector.getAllRequests = 0;

        QObject window;
        DeviceSession session;
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        QSignalSpy caption(&session, &DeviceSession::captionChanged);
        // OpenDevice emits the caption at once, with the device number padded to six digits, binds
        // the window to the entry's hWin, and requests the record once.
        session.OpenDevice(table.entry(0), &window);
        QCOMPARE(caption.count(), 1);
        QCOMPARE(caption.at(0).at(0).toString(), QStringLiteral("№: 000042"));
        QCOMPARE(table.entry(0)->hWin.data(), &window);
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(detector.getAllRequests, 1);
        QCOMPARE(session.EE().DeviceNum, std::uint16_t(42));
        QCOMPARE(session.SMode, smConnected);

        // The discovery window's hook still sees the replies.
        detector.record.DeviceNum = 43;
        session.GetSettings();
        QTRY_COMPARE(ready.count(), 2);
        QCOMPARE(table.entry(0)->DeviceNum, std::uint16_t(43));

        // Close clears hWin and releases the link's data callback.
        session.Close();
        QVERIFY(table.entry(0)->hWin.isNull());
        QVERIFY(!table.entry(0)->Link->OnDataReceiveEvent);
    }

    void recordSizes_data()
    {
        QTest::addColumn<int>("dataSize");
        QTest::addColumn<bool>("shown");
        // Only the 685 and 645 packet lengths show the record; the other lengths are dropped. The
        // lengths count the code byte.
        QTest::newRow("685") << 685 << true;
        QTest::newRow("645") << 645 << true;
        QTest::newRow("201") << 201 << false;
        QTest::newRow("600") << 600 << false;
    }
    void recordSizes()
    {
        QFETCH(int, dataSize);
        QFETCH(bool, shown);
        DeviceSession session;
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        TAllInfo info{};
        info.SWversionH = 4;
        QByteArray p = packet(cmdGetAll, QByteArray(reinterpret_cast<const char *>(&info), sizeof(info)) + QByteArray(2, '\0'));
        p.truncate(dataSize);
        feed(session, p);
        // recordReady waits for the update delay, so the check waits 50 ms past it before
        // counting.
        QTest::qWait(DeviceSession::kUpdateDelayMs + 50);
        QCOMPARE(ready.count(), shown ? 1 : 0);
    }

    void firmwareBound_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("supported");
        // The limit is 3.02, compared by major then minor, so 2.99 is refused even though its
        // minor number is high.
        QTest::newRow("2.99") << 2 << 99 << false;
        QTest::newRow("3.01") << 3 << 1 << false;
        QTest::newRow("3.02") << 3 << 2 << true;
        QTest::newRow("3.05") << 3 << 5 << true;
        QTest::newRow("5.00") << 5 << 0 << true;
    }
    void firmwareBound()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, supported);
        DeviceSession session;
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        QSignalSpy refused(&session, &DeviceSession::unsupportedFirmware);
        QSignalSpy closing(&session, &DeviceSession::closeRequested);
        TAllInfo info{};
        info.SWversionH = std::uint8_t(major);
        info.SWversionL = std::uint8_t(minor);
        feed(session, packet(cmdGetAll, QByteArray(reinterpret_cast<const char *>(&info), sizeof(info)) + QByteArray(2, '\0')));
        // QTRY waits for either outcome. A refusal emits unsupportedFirmware with text that names
        // 3.02, and then closeRequested.
        QTRY_COMPARE(ready.count() + refused.count(), 1);
        QCOMPARE(ready.count(), supported ? 1 : 0);
        QCOMPARE(closing.count(), supported ? 0 : 1);
        if (!supported)
            QVERIFY(refused.at(0).at(0).toString().contains(QLatin1String("3.02")));
    }

    // A record read right after a finished download: both happen.
    void updateTagsDoNotOverwriteEachOther()
    {
        DeviceSession session;
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        QSignalSpy datalog(&session, &DeviceSession::datalogReady);
        // The datalog update is pending when the record arrives and schedules its own update; both
        // signals must fire, so neither update replaces the other.
        session.scheduleUpdate(DeviceSession::UpdateOpenDatalog);
        TAllInfo info{};
        info.SWversionH = 4;
        feed(session, packet(cmdGetAll, QByteArray(reinterpret_cast<const char *>(&info), sizeof(info)) + QByteArray(2, '\0')));
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(datalog.count(), 1);
    }

    void statusAnswers()
    {
        DeviceSession session;
        QSignalSpy reported(&session, &DeviceSession::statusReported);
        int followUps = 0;
        // The follow-up is registered for one reply code and runs only when the status byte is 0.
        session.setStatusFollowUp(cmdSetNum, [&] { ++followUps; });
        // The arguments of statusReported are the code, success and the message. A status byte of
        // 0 means OK, and a nonzero byte such as 3 means Error.
        feed(session, packet(cmdSetNum, QByteArray(1, '\0')));
        feed(session, packet(cmdSetNum, QByteArray(1, '\3')));
        QCOMPARE(reported.count(), 2);
        QCOMPARE(reported.at(0).at(2).toString(), QStringLiteral("Set num: OK."));
        QCOMPARE(reported.at(0).at(1).toBool(), true);
        QCOMPARE(reported.at(1).at(2).toString(), QStringLiteral("Set num: Error!"));
        QCOMPARE(followUps, 1); // only on success
        feed(session, packet(cmdSetNum, QByteArray())); // no status byte: refused
        QCOMPARE(reported.at(2).at(1).toBool(), false);
        QCOMPARE(followUps, 1);
    }

    void rebootClosesAfterTheMessage()
    {
        DeviceSession session;
        QStringList order;
        connect(&session, &DeviceSession::statusReported, this, [&](std::uint8_t, bool, const QString &m) { order << m; });
        connect(&session, &DeviceSession::closeRequested, this, [&] { order << QStringLiteral("close"); });
        // A failed reboot does not close the session. A successful one reports its message first
        // and asks to close afterwards.
        feed(session, packet(cmdReboot, QByteArray(1, '\1')));
        feed(session, packet(cmdReboot, QByteArray(1, '\0')));
        QCOMPARE(order, (QStringList{QStringLiteral("Reboot: Error!"), QStringLiteral("Reboot: OK."), QStringLiteral("close")}));
    }

    void reply16DependsOnFlashing()
    {
        DeviceSession session;
        QSignalSpy reported(&session, &DeviceSession::statusReported);
        int bootInfo = 0;
        session.setBootInfoHandler([&](const std::uint8_t *, std::uint16_t) { ++bootInfo; });
        // While flashing, code 16 goes to the boot-info handler and no status is reported.
        // Otherwise it is the status reply of "Set system flags".
        session.SMode = smFlashing;
        feed(session, packet(16, QByteArray(1, '\0')));
        QCOMPARE(bootInfo, 1);
        QCOMPARE(reported.count(), 0);
        session.SMode = smConnected;
        feed(session, packet(16, QByteArray(1, '\0')));
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(2).toString(), QStringLiteral("Set system flags: OK."));
    }

    void dataRepliesNeedTheirSize()
    {
        DeviceSession session;
        QList<int> seen;
        for (std::uint8_t code : {cmdGetSensors, cmdLiveValues, cmdGetCross, cmdSnsCmd, cmdGetBattery})
            session.setReplyHandler(code, [&seen](const std::uint8_t *p, std::uint16_t) { seen << p[0]; });
        // Each data reply reaches its handler only at its expected payload length: sensors at 44
        // but not 43, live values at 14 but not 15, cross at 592 but not 100. The SnsCmd reply of
        // 300 bytes is not passed on, while the battery reply of 20 bytes is.
        feed(session, packet(cmdGetSensors, QByteArray(44, '\0')));
        feed(session, packet(cmdGetSensors, QByteArray(43, '\0')));
        feed(session, packet(cmdLiveValues, QByteArray(14, '\0')));
        feed(session, packet(cmdLiveValues, QByteArray(15, '\0')));
        feed(session, packet(cmdGetCross, QByteArray(592, '\0')));
        feed(session, packet(cmdGetCross, QByteArray(100, '\0')));
        feed(session, packet(cmdSnsCmd, QByteArray(300, '\0')));
        feed(session, packet(cmdGetBattery, QByteArray(20, '\0')));
        feed(session, packet(99, QByteArray(3, '\0'))); // unknown: ignored
        QCOMPARE(seen, (QList<int>{cmdGetSensors, cmdLiveValues, cmdGetCross, cmdGetBattery}));
    }

    void frostStopsRunningPollsAndDefrostRestartsThem()
    {
        FakeDetector detector(QStringLiteral("frost"), 3);
        CradleTable table;
        table.DeviceArrival({detector.path()});
        QTRY_VERIFY(table.entry(0)->Established);
        QObject window;
        DeviceSession session;
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        session.OpenDevice(table.entry(0), &window);
        QTRY_COMPARE(ready.count(), 1);

        bool sensors = true;
        bool battery = false;
        // A poll is given as {is running, start, stop}. Frost stops every poll that is running.
        session.registerPoll({[&] { return sensors; }, [&] { sensors = true; }, [&] { sensors = false; }});
        session.registerPoll({[&] { return battery; }, [&] { battery = true; }, [&] { battery = false; }});
        session.Frost();
        QVERIFY(!sensors && !battery);

        // Another window takes the link meanwhile; closing the frozen device
        // window must not take it away again.
        QObject calibration;
        int calibrationReplies = 0;
        table.entry(0)->Link->TakeDataReceiveEvent(&calibration, [&](TMVlinkUSB *, int, const std::uint8_t *, std::uint16_t) {
            ++calibrationReplies;
        });
        table.entry(0)->Link->SendCommand(cmdGetAll);
        QTRY_COMPARE(calibrationReplies, 1);

        // Defrost restarts only the polls that were running at the freeze, so battery stays off.
        // It also takes the link's data callback back from the window that took it meanwhile.
        session.Defrost();
        QVERIFY(sensors && !battery);
        QCOMPARE(table.entry(0)->Link->DataReceiveOwner(), &session);
    }
};

// Builds main with a QCoreApplication and no GUI; the .moc include serves the Q_OBJECT class
// declared here.
QTEST_GUILESS_MAIN(TestDeviceSession)
#include "tst_devicesession.moc"
