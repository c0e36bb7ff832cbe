// Replies that do not fit what was asked: a wrong size, another command's
// code, or an answer to a request nobody made. They are ignored or reported,
// never taken for the answer that was awaited.
#include "FakeCalibrationClock.h"
#include "FakeCalibrationDevices.h"
#include "RecordingNotifier.h"
#include "calibration/CalibrationSession.h"
#include "sensors/BatteryPoll.h"
#include "sensors/BatteryRecord.h"
#include "sensors/SensorPoll.h"
#include "session/DatalogDownload.h"
#include "session/DeviceSession.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace kvt;
using namespace kvt::test;

namespace {

// Builds a reply as the device sends it: one code byte, then the payload.
QByteArray packet(std::uint8_t code, const QByteArray &payload)
{
    return QByteArray(1, char(code)) + payload;
}

// Passes the packet to the session, with its size cast to 16 bits.
void feed(DeviceSession &s, const QByteArray &p)
{
    s.OnDeviceData(reinterpret_cast<const std::uint8_t *>(p.constData()), std::uint16_t(p.size()));
}

// The raw bytes of a TAllInfo in memory layout, used to build a record reply.
QByteArray recordBytes(const TAllInfo &info)
{
    return QByteArray(reinterpret_cast<const char *>(&info), sizeof info);
}

} // namespace

class TestFaultsReplies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The device window's pages behind one session, fed odd packets.
    void oddRepliesToTheDeviceWindow_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Payloads are cut from one run of zero bytes. The short and long rows sit one byte either
        // side of payloads of kAllInfoDataSizeFull - 1, kSensorsDataSize - 1 and
        // BatteryRecord::kDataSize - 1 bytes.
        const QByteArray zeros(800, '\0');
        QTest::newRow("record one byte short") << packet(cmdGetAll, zeros.left(kAllInfoDataSizeFull - 2));
        QTest::newRow("record one byte long") << packet(cmdGetAll, zeros.left(kAllInfoDataSizeFull));
        QTest::newRow("record, code only") << packet(cmdGetAll, {});
        QTest::newRow("sensors one byte short") << packet(cmdGetSensors, zeros.left(kSensorsDataSize - 2));
        QTest::newRow("sensors one byte long") << packet(cmdGetSensors, zeros.left(kSensorsDataSize));
        QTest::newRow("battery one byte short") << packet(cmdGetBattery, zeros.left(BatteryRecord::kDataSize - 2));
        QTest::newRow("battery one byte long") << packet(cmdGetBattery, zeros.left(BatteryRecord::kDataSize));
        // With a single byte, a cmdLogReadAll block lacks its word. With 1026 bytes it arrives
        // while no download has been started.
        QTest::newRow("log block without its word") << packet(cmdLogReadAll, zeros.left(1));
        QTest::newRow("log block never asked for") << packet(cmdLogReadAll, zeros.left(1026));
        QTest::newRow("unknown code") << packet(200, zeros.left(40));
        QTest::newRow("live values of another size") << packet(cmdLiveValues, zeros.left(7));
    }
    void oddRepliesToTheDeviceWindow()
    {
        QFETCH(QByteArray, reply);
        QTemporaryDir logs;
        DeviceSession session;
        TAllInfo known{};
        known.DeviceNum = 4321;
        known.SWversionH = 5;
        known.SWversionL = 20;
        // Seeds the session with a valid record (the TAllInfo plus two zero bytes) so that EE()
        // holds known before the odd reply arrives. The memcmp below proves the reply changed none
        // of it.
        feed(session, packet(cmdGetAll, recordBytes(known) + QByteArray(2, '\0')));
        QTRY_VERIFY(session.recordShown());

        // The pages are attached only after the record is shown, so their spies see just the odd
        // reply.
        SensorPoll sensors(session);
        BatteryPoll battery(session);
        DatalogDownload download(session, logs.path());
        QSignalSpy points(&sensors, &SensorPoll::pointsAdded);
        QSignalSpy debugSamples(&sensors, &SensorPoll::debugSample);
        QSignalSpy records(&battery, &BatteryPoll::recordAdded);
        QSignalSpy statuses(&session, &DeviceSession::statusReported);
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        QSignalSpy closing(&session, &DeviceSession::closeRequested);

        feed(session, reply);
        // Waits twice the session's update delay so that any delayed update would already have
        // fired.
        QTest::qWait(DeviceSession::kUpdateDelayMs * 2);
        QCOMPARE(points.count() + debugSamples.count(), 0);
        QCOMPARE(records.count(), 0);
        QCOMPARE(statuses.count(), 0);
        QCOMPARE(ready.count(), 0);
        QCOMPARE(closing.count(), 0);
        QCOMPARE(std::memcmp(&session.EE(), &known, sizeof known), 0);
        QVERIFY(!battery.lastRecord());
        QVERIFY(!download.transferring());
        QCOMPARE(download.BlockCounter(), 0);
        // No log file, hidden ones included, may appear in the log directory.
        QVERIFY(QDir(logs.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A status answer without its status byte is a refusal, never a success.
    void statusWithoutItsByteIsRefused()
    {
        DeviceSession session;
        QSignalSpy statuses(&session, &DeviceSession::statusReported);
        QSignalSpy closing(&session, &DeviceSession::closeRequested);
        // A reboot code with no payload: statusReported must fire once with its second argument
        // false, and no close may be requested.
        feed(session, packet(cmdReboot, {}));
        QCOMPARE(statuses.count(), 1);
        QCOMPARE(statuses.first().at(1).toBool(), false);
        QCOMPARE(closing.count(), 0);
    }

    // A detector being written answers with another command's status: the
    // write counts as unanswered, not as accepted.
    void calibrationWriteAnsweredByAnotherCommand_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("another write's status") << int(cmdSetCoefO2) << QByteArray(1, '\0');
        // The live-values payload is one byte shorter than kLiveValuesDataSize; the other replies
        // carry one zero byte.
        QTest::newRow("live values") << int(cmdLiveValues) << QByteArray(int(kLiveValuesDataSize) - 1, '\0');
        QTest::newRow("a reboot's status") << int(cmdReboot) << QByteArray(1, '\0');
    }
    void calibrationWriteAnsweredByAnotherCommand()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        FakeCalibrationClock clock;
        FakeCalibrationDevices devices{clock};
        RecordingNotifier notifier;
        QTemporaryDir dir;
        // Two detectors, 51 and 52. The slots and signal indexes below are 0 and 1 in this order.
        FakeCalibrationDetector &first = devices.add(51);
        first.sample = CalibrationSample(4, 209, 0, 0, 0);
        devices.add(52).sample = CalibrationSample(5, 209, 0, 0, 0);
        CalibrationSession::Settings settings;
        settings.calbTimeSec = 3;
        settings.calbDir = dir.path() + QLatin1Char('/');
        CalibrationSession session(devices, clock, settings);
        session.FormCreate();
        // 300 ms per detector plus one spare slot lets the opening round finish.
        clock.advance(300 * 3);
        for (int c = 0; c < 5; ++c)
            session.setChannelChecked(c, c == 0);
        QSignalSpy answered(&session, &CalibrationSession::writeAnswered);
        QSignalSpy unanswered(&session, &CalibrationSession::writeUnanswered);
        QVERIFY(session.ActionZeroExecute());

        // The first detector stops answering once its write is out; what
        // comes instead is the other command's reply.
        QVERIFY(clock.advanceUntil([&] { return session.UpdatePhase() == CalibrationSession::phWrite; }, 120000));
        // Silencing the detector before its write goes out means its own status never comes. The
        // foreign reply is delivered in its place, and answering then resumes so that later polls
        // go through.
        first.silent = true;
        QVERIFY(clock.advanceUntil([&] { return first.writes().size() == 1; }, 10000));
        devices.deliver(first.id, packet(std::uint8_t(code), payload));
        first.silent = false;
        QVERIFY(clock.advanceUntil([&] { return !session.xCalbibration(); }, 120000));

        // The foreign reply leaves slot 0 at NoAnswer, reported once with index 0, while slot 1 is
        // answered and Ok.
        QCOMPARE(session.slots()[0].results[0].outcome, CalibrationSession::Outcome::NoAnswer);
        QCOMPARE(unanswered.count(), 1);
        QCOMPARE(unanswered.first().at(0).toInt(), 0);
        // The other detector is written and answers as usual.
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().at(0).toInt(), 1);
        QCOMPARE(session.slots()[1].results[0].outcome, CalibrationSession::Outcome::Ok);
        // The write to the first detector is not repeated after going unanswered.
        QCOMPARE(first.writes().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFaultsReplies)
#include "tst_faults_replies.moc"
