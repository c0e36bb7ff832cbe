// What the operations on detectors leave in the instrument history: a
// recorder on a temporary SQLite file, the operations driven against fake
// detectors, and the entries read back through the store.
#include "FakeCalibrationClock.h"
#include "FakeCalibrationDevices.h"
#include "FakeDetector.h"
#include "FakeLogStreamer.h"
#include "ManualStepTimer.h"
#include "RecordingNotifier.h"
#include "calibration/CalibrationHistory.h"
#include "calibration/CalibrationSession.h"
#include "datalog/DatalogImageBuilder.h"
#include "datalog/LogRecordBuilder.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "model/GasTables.h"
#include "presets/PresetSession.h"
#include "session/CradleTable.h"
#include "session/DatalogDownload.h"
#include "session/DeviceSession.h"
#include "session/FirmwareUpdate.h"
#include "session/HistoryEvents.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace kvt;
using namespace kvt::test;

namespace {

constexpr std::uint16_t kDeviceNum = 1234;

// Fills the 12-byte CPU id with seed, seed+1, … seed+11, wrapping modulo 256 through the uint8_t
// cast. With seed 0x40 the bytes run from 0x40 to 0x4B, which detectorSeenOncePerArrival expects
// CPUidToStr to render as "404142434445464748494A4B".
void SetCpuId(TAllInfo &record, std::uint8_t seed)
{
    for (int i = 0; i < 12; ++i)
        record.CPUid[i] = std::uint8_t(seed + i);
}

// A recorder on a temporary database, the program's recorder while it lives.
struct HistoryRig {
    // Owns the temporary folder that holds the database file, so every rig starts with an empty
    // history that is removed together with the rig.
    QTemporaryDir dir;
    QString url;
    std::unique_ptr<history::HistoryRecorder> recorder;

    // With install false the rig still has its own started recorder and database but leaves the
    // program-wide instance alone, as withoutRecorderNothingIsRecorded needs.
    explicit HistoryRig(bool install = true)
    {
        url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("history.sqlite"));
        recorder = std::make_unique<history::HistoryRecorder>();
        // The recorder is started before it is installed, so any session that looks up the
        // instance finds one that already has its database URL.
        recorder->start(url);
        if (install)
            history::HistoryRecorder::setInstance(recorder.get());
    }
    // Clears the global pointer only while it still points at this rig's recorder, so it never
    // dangles once the unique_ptr frees the recorder, and a recorder installed later by someone
    // else is left in place.
    ~HistoryRig()
    {
        if (history::HistoryRecorder::instance() == recorder.get())
            history::HistoryRecorder::setInstance(nullptr);
    }

    // Everything recorded so far, newest first, of one detector (all when empty).
    QVector<history::HistoryEvent> events(const QString &cpuId = {})
    {
        // Flushing first lets events still queued in the recorder reach the file, because they are
        // read back through a separate HistoryStore that opens the same URL on its own.
        recorder->flush();
        history::HistoryStore store;
        // If the store cannot open, the result is empty, so size checks fail on zero rather than
        // on an error.
        if (!store.open(url))
            return {};
        if (!cpuId.isEmpty())
            return store.events(cpuId);
        // With no CPU id the lists of all detectors are joined one after another, so the result is
        // grouped by detector in the order the store lists them, not sorted across detectors.
        QVector<history::HistoryEvent> all;
        for (const history::DetectorSummary &d : store.detectors({}))
            all += store.events(d.detector.cpuId);
        return all;
    }
    // Filters the result of events() in memory and keeps its order. Callers that need creation
    // order sort by id themselves.
    QVector<history::HistoryEvent> eventsOfKind(history::EventKind kind, const QString &cpuId = {})
    {
        QVector<history::HistoryEvent> out;
        for (const history::HistoryEvent &e : events(cpuId)) {
            if (e.kind == kind)
                out << e;
        }
        return out;
    }
};

// A detector behind an in-memory cradle with a device session on it.
struct SessionRig {
    // Seeds the CPU id with 0x40 and sets firmware 5.7 and hardware 4.1. The tests expect these to
    // be recorded as "5.07" and "4.1", and they name this detector through cpuId().
    explicit SessionRig(const QString &name)
        : detector(name, kDeviceNum)
    {
        SetCpuId(detector.record, 0x40);
        detector.record.SWversionH = 5;
        detector.record.SWversionL = 7;
        detector.record.HWversionH = 4;
        detector.record.HWversionL = 1;
    }
    // Announces the detector, waits for exactly one established cradle entry, then opens the
    // session on it. The spy is created before OpenDevice so a recordReady emitted at once is not
    // missed. Returns false if either wait times out, the second after 2000 ms.
    bool open()
    {
        table.DeviceArrival({detector.path()});
        if (!QTest::qWaitFor([&] { return table.count() == 1 && table.entry(0)->Established; }))
            return false;
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        session.OpenDevice(table.entry(0), &window);
        return ready.wait(2000);
    }
    // The hex form of the record's CPU id. The history is keyed by this string, so every query in
    // the tests goes through it.
    QString cpuId() const { return Conversion::CPUidToStr(detector.record.CPUid); }

    // Members are built in declaration order and destroyed in reverse. The detector therefore
    // exists before the table and session that talk to it and outlives them, and the constructor
    // can use it.
    FakeDetector detector;
    CradleTable table;
    QObject window;
    DeviceSession session;
};

// A firmware file: the 21-byte header, then the image.
QByteArray FirmwareFileBytes(std::uint8_t major, std::uint8_t minor, std::uint8_t build, int imageSize)
{
    // Starts with kHeaderSize zero bytes. Bytes 2–4 hold major, minor and build. Bytes 13–16 hold
    // the header size and bytes 17–20 hold the image size. The test comments pair build 41 with
    // hardware 4.1 and build 31 with hardware 3.1.
    QByteArray bytes(FirmwareFile::kHeaderSize, '\0');
    bytes[2] = char(major);
    bytes[3] = char(minor);
    bytes[4] = char(build);
    // Writes v little-endian, lowest byte first. For example 100 becomes 64 00 00 00 at offsets
    // at..at+3.
    const auto putU32 = [&bytes](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    putU32(13, FirmwareFile::kHeaderSize);
    putU32(17, std::uint32_t(imageSize));
    // The image is imageSize bytes of 0x5A after the header. For FirmwareFileBytes(6, 9, 41, 100)
    // the result is kHeaderSize + 100 bytes and names version 6.09.
    bytes.append(QByteArray(imageSize, char(0x5A)));
    return bytes;
}

// Calibration detectors on a fake clock, with the session's panel read.
struct CalibrationRig {
    // The clock must be declared before devices, because devices{clock} takes it during member
    // initialisation.
    FakeCalibrationClock clock;
    FakeCalibrationDevices devices{clock};
    RecordingNotifier notifier;
    // Held by pointer so that the session is built only in create(), after the test has added its
    // detectors to devices.
    std::unique_ptr<CalibrationSession> session;

    void create()
    {
        // A two-second calibration time keeps each procedure short on the fake clock, which the
        // tests step by hand through advanceUntil.
        CalibrationSession::Settings settings;
        settings.calbTimeSec = 2;
        settings.recordAutomatically = false;
        session = std::make_unique<CalibrationSession>(devices, clock, settings);
        session->FormCreate();
        // Advances 300 for each detector plus 300 more. With two detectors that is 900, the same
        // amount zeroCalibrationRecordsEveryChannel advances by hand before it checks
        // xInitialized.
        clock.advance(300 * (devices.count() + 1));
    }
    // Sets all five channels: a channel is checked only if it is listed. checkOnly({0}) leaves
    // just channel 0 checked.
    void checkOnly(std::initializer_list<int> channels)
    {
        for (int c = 0; c < 5; ++c)
            session->setChannelChecked(c, std::find(channels.begin(), channels.end(), c) != channels.end());
    }
};

// Injects raw bytes into the session as if the detector had sent them. The length is passed as 16
// bits, so a packet must stay within 65535 bytes.
void Feed(DeviceSession &session, const QByteArray &packet)
{
    session.OnDeviceData(reinterpret_cast<const std::uint8_t *>(packet.constData()), std::uint16_t(packet.size()));
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the _data suffix supplies the rows its
// partner fetches with QFETCH.
class TestHistoryRecording : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detectorSeenOncePerArrival();
    void settingsWriteRecordsItsAnswer_data();
    void settingsWriteRecordsItsAnswer();
    void longPayloadIsCutInTheSummary();
    void downloadRecordsTheFileItWrote();
    void downloadThatBreaksOffIsAnError();
    void firmwareUpdateRecordsFromAndTo();
    void firmwareRefusedAndAborted();
    void zeroCalibrationRecordsEveryChannel();
    void spanRecordsReferenceInItsUnit();
    void calibrationClosedMidwayKeepsWhatWasWritten();
    void spanReadingsFollowTheReferenceUnit();
    void productionUploadRecordsStepsAndNumber();
    void productionUploadAbandonedOnClose();
    void withoutRecorderNothingIsRecorded();
    void unavailableDatabaseLeavesOperationsWorking_data();
    void unavailableDatabaseLeavesOperationsWorking();
};

void TestHistoryRecording::detectorSeenOncePerArrival()
{
    HistoryRig history;
    SessionRig rig(QStringLiteral("hist-seen"));
    // The arrival is announced by hand instead of through rig.open(), so no DeviceSession is
    // opened. The DetectorSeen event checked below comes from the cradle table handling the
    // arrival.
    rig.table.DeviceArrival({rig.detector.path()});
    QTRY_VERIFY(rig.table.count() == 1 && rig.table.entry(0)->Established);
    // Polls bring the same record again and again.
    for (int i = 0; i < 3; ++i)
        rig.table.entry(0)->Link->SendCommand(cmdGetAll);
    // The three extra cmdGetAll plus the one made while the entry was established give four
    // requests. This proves the detector answered the same record four times.
    QTRY_COMPARE(rig.detector.getAllRequests, 4);
    // Gives the repeated records time to be handled, so the count of one below shows that the
    // repeats added no events.
    QTest::qWait(50);

    QVector<history::HistoryEvent> seen = history.eventsOfKind(history::EventKind::DetectorSeen, rig.cpuId());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].detector.cpuId, QStringLiteral("404142434445464748494A4B"));
    QCOMPARE(seen[0].detector.deviceNum, int(kDeviceNum));
    // The firmware minor version is shown with two digits (7 becomes "07") and the hardware minor
    // with one (1 stays "1").
    QCOMPARE(seen[0].detector.firmwareVersion, QStringLiteral("5.07"));
    QCOMPARE(seen[0].detector.hardwareVersion, QStringLiteral("4.1"));

    // Pulled out and put back: a new arrival.
    rig.table.DeviceRemove({rig.detector.path()});
    rig.table.DeviceArrival({rig.detector.path()});
    QTRY_VERIFY(rig.table.count() == 1 && rig.table.entry(0)->Established);
    QTRY_COMPARE(history.eventsOfKind(history::EventKind::DetectorSeen, rig.cpuId()).size(), 2);
}

void TestHistoryRecording::settingsWriteRecordsItsAnswer_data()
{
    // The row's answer is the status byte the fake detector replies with. A value of -1 makes the
    // detector silent instead.
    QTest::addColumn<int>("answer"); // status byte, -1: silent
    QTest::addColumn<QString>("status");
    QTest::newRow("accepted") << 0 << QStringLiteral("Ok");
    QTest::newRow("refused") << 1 << QStringLiteral("Error");
    QTest::newRow("silent") << -1 << QStringLiteral("No answer");
}

void TestHistoryRecording::settingsWriteRecordsItsAnswer()
{
    QFETCH(int, answer);
    QFETCH(QString, status);
    HistoryRig history;
    SessionRig rig(QStringLiteral("hist-write"));
    QVERIFY(rig.open());
    // The short answer timeout lets the silent row reach its "No answer" event quickly.
    rig.session.setWriteAnswerTimeout(100);
    rig.detector.silent = answer < 0;
    // The max clamps -1 to 0. In the silent row the status byte is never sent, so its value does
    // not matter.
    rig.detector.statusAnswer = std::uint8_t(std::max(answer, 0));
    QSignalSpy reported(&rig.session, &DeviceSession::statusReported);

    // DeviceNumPayload(0x10E1) is expected to produce the bytes E1 10, low byte first, which is
    // the payload text checked below.
    QVERIFY(rig.session.SendPacket(cmdSetNum, CommandSet::DeviceNumPayload(0x10E1)));
    // Only rows that get an answer wait for statusReported. The silent row relies on the QTRY
    // below to see the event written after the 100 ms timeout.
    if (answer >= 0)
        QVERIFY(reported.wait(2000));
    QTRY_COMPARE(history.eventsOfKind(history::EventKind::SettingsWrite, rig.cpuId()).size(), 1);

    const history::HistoryEvent event = history.eventsOfKind(history::EventKind::SettingsWrite, rig.cpuId()).first();
    QCOMPARE(event.status, status);
    QCOMPARE(event.details.value(QStringLiteral("command")).toInt(), int(cmdSetNum));
    QCOMPARE(event.details.value(QStringLiteral("commandName")).toString(), QStringLiteral("cmdSetNum"));
    QCOMPARE(event.details.value(QStringLiteral("payload")).toString(), QStringLiteral("E1 10"));
    QCOMPARE(event.detector.deviceNum, int(kDeviceNum));
    // Requests that answer with data are no settings writes.
    QVERIFY(rig.session.SendCommand(cmdGetSensors));
    QTest::qWait(150);
    QCOMPARE(history.eventsOfKind(history::EventKind::SettingsWrite, rig.cpuId()).size(), 1);
}

void TestHistoryRecording::longPayloadIsCutInTheSummary()
{
    // Bytes 0x00 to 0x9F, 160 in all.
    QByteArray payload;
    for (int i = 0; i < 160; ++i)
        payload.append(char(i));
    const QString summary = HistoryEvents::PayloadSummary(payload);
    QVERIFY(summary.startsWith(QStringLiteral("00 01 02 ")));
    // The summary keeps the first 64 bytes (00 to 3F), then an ellipsis and the full length. Byte
    // 0x40, the 65th, must not appear.
    QVERIFY(summary.contains(QStringLiteral(" 3E 3F … (160 bytes)")));
    QVERIFY(!summary.contains(QStringLiteral(" 40 ")));
    // At exactly 64 bytes there is no suffix: splitting on spaces gives 64 hex tokens.
    QCOMPARE(HistoryEvents::PayloadSummary(payload.left(64)).split(QLatin1Char(' ')).size(), 64);
}

void TestHistoryRecording::downloadRecordsTheFileItWrote()
{
    HistoryRig history;
    SessionRig rig(QStringLiteral("hist-download"));
    DatalogImageBuilder image;
    image.SetDeviceNumber(kDeviceNum);
    // Thirty pump-on events one minute apart, so the last one is at kFirst + 29 * 60.
    constexpr std::uint32_t kFirst = 1'700'000'000;
    for (int k = 0; k < 30; ++k)
        image.Append(logrec::Event(lrPumpOn, kFirst + std::uint32_t(60 * k)));
    FakeLogStreamer streamer(rig.detector, image);
    streamer.setLastDataBlock(2);
    QVERIFY(rig.open());
    QTemporaryDir logs;
    DatalogDownload download(rig.session, logs.path());
    QSignalSpy finished(&download, &DatalogDownload::finished);
    QVERIFY(download.DownloadAll());
    // The finished signal carries the path of the file written into logs.path(). The history must
    // record the same file by its absolute path.
    QVERIFY(finished.wait(10000));
    const QString path = finished.at(0).at(0).toString();

    const QVector<history::HistoryEvent> downloads = history.eventsOfKind(history::EventKind::Download, rig.cpuId());
    QCOMPARE(downloads.size(), 1);
    const history::HistoryEvent &event = downloads[0];
    QCOMPARE(event.status, QStringLiteral("Ok"));
    QCOMPARE(event.details.value(QStringLiteral("path")).toString(), QFileInfo(path).absoluteFilePath());
    // The size comes back from the details as a double and is truncated to qint64 to compare with
    // the file's real size.
    QCOMPARE(qint64(event.details.value(QStringLiteral("size")).toDouble()), QFileInfo(path).size());
    QCOMPARE(event.details.value(QStringLiteral("records")).toInt(), 30);
    // The detector's wall-clock times, no zone added.
    QCOMPARE(event.details.value(QStringLiteral("first")).toString(),
             Conversion::DevTimeToDateTime(kFirst).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    QCOMPARE(event.details.value(QStringLiteral("last")).toString(),
             Conversion::DevTimeToDateTime(kFirst + 29 * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

void TestHistoryRecording::downloadThatBreaksOffIsAnError()
{
    HistoryRig history;
    SessionRig rig(QStringLiteral("hist-download-silent"));
    DatalogImageBuilder image;
    image.Append(logrec::Event(lrPumpOn, 1'700'000'000));
    FakeLogStreamer streamer(rig.detector, image);
    // The streamer goes silent after a pause point. The 100 ms silence timeout turns that into a
    // quick failed signal.
    streamer.setPauseAfter(2);
    QVERIFY(rig.open());
    QTemporaryDir logs;
    DatalogDownload download(rig.session, logs.path());
    download.setSilenceTimeout(100);
    QSignalSpy failed(&download, &DatalogDownload::failed);
    QVERIFY(download.DownloadAll());
    QVERIFY(failed.wait(5000));

    const QVector<history::HistoryEvent> downloads = history.eventsOfKind(history::EventKind::Download, rig.cpuId());
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads[0].status, QStringLiteral("Error"));
    // The recorded message must equal the text the failed signal carried. No partial log file may
    // be left behind.
    QCOMPARE(downloads[0].details.value(QStringLiteral("message")).toString(), failed.at(0).at(0).toString());
    QVERIFY(QDir(logs.path()).entryList(QDir::Files).isEmpty());
}

void TestHistoryRecording::firmwareUpdateRecordsFromAndTo()
{
    HistoryRig history;
    SessionRig rig(QStringLiteral("hist-firmware"));
    QVERIFY(rig.open());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.mbin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Major 6 and minor 9 name version 6.09. The 100-byte image fits one block, hence the single
    // "Send block 1".
    file.write(FirmwareFileBytes(6, 9, 41, 100)); // one page, for hardware 4.1
    file.close();

    FirmwareUpdate update(rig.session);
    QSignalSpy finished(&update, &FirmwareUpdate::finished);
    QVERIFY(update.LoadFile(path));
    // The steps must follow in order: the state must reach "Connected" before the bootloader
    // replies are fed in. The bootReqInfo reply moves the update to sending block 1, and the
    // write-page answer with kBootStatusOk completes the only block.
    update.Upload(); // the fake detector accepts cmdEnterBoot
    QTRY_COMPARE_WITH_TIMEOUT(update.StatusState(), QStringLiteral("Connected"), 3000);
    Feed(rig.session, QByteArray(1, char(bootReqInfo)));
    QTRY_VERIFY(update.StatusDetail().startsWith(QStringLiteral("Send block 1")));
    QByteArray pageAnswer(1, char(bootWritePage));
    pageAnswer.append(char(kBootStatusOk));
    Feed(rig.session, pageAnswer);
    // On timeout, the message shows the state and detail the update was left in.
    QVERIFY2(finished.wait(2000), qPrintable(update.StatusState() + QLatin1Char('/') + update.StatusDetail()));

    const QVector<history::HistoryEvent> updates = history.eventsOfKind(history::EventKind::Firmware, rig.cpuId());
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates[0].status, QStringLiteral("Ok"));
    QCOMPARE(updates[0].details.value(QStringLiteral("from")).toString(), QStringLiteral("5.07"));
    QCOMPARE(updates[0].details.value(QStringLiteral("to")).toString(), QStringLiteral("6.09"));
    QCOMPARE(updates[0].details.value(QStringLiteral("result")).toString(), QStringLiteral("Ok"));
    // The detector now runs the new version.
    history.recorder->flush();
    history::HistoryStore store;
    QVERIFY(store.open(history.url));
    history::DetectorFilter filter;
    filter.cpuId = rig.cpuId();
    const QVector<history::DetectorSummary> detectors = store.detectors(filter);
    QCOMPARE(detectors.size(), 1);
    QCOMPARE(detectors[0].detector.firmwareVersion, QStringLiteral("6.09"));
}

void TestHistoryRecording::firmwareRefusedAndAborted()
{
    HistoryRig history;
    SessionRig rig(QStringLiteral("hist-firmware-refused"));
    QVERIFY(rig.open());
    // With the detector silent, Upload never reaches the bootloader, so the Stop below finds the
    // update still waiting.
    rig.detector.silent = true; // the bootloader is never reached
    QTemporaryDir dir;
    const QString wrong = dir.filePath(QStringLiteral("wrong.mbin"));
    const QString right = dir.filePath(QStringLiteral("right.mbin"));
    // Two files that differ only in build: 31 is refused by LoadFile and 41 is accepted. Each
    // QFile closes at the end of its loop iteration, before LoadFile reads the file.
    for (const auto &[path, build] : {std::pair{wrong, 31}, std::pair{right, 41}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FirmwareFileBytes(6, 10, std::uint8_t(build), 600));
    }

    FirmwareUpdate update(rig.session);
    QVERIFY(!update.LoadFile(wrong)); // made for hardware 3.1
    QVERIFY(update.LoadFile(right));
    update.Upload();
    update.Stop(); // the window closes while the detector is asked to restart

    QVector<history::HistoryEvent> updates = history.eventsOfKind(history::EventKind::Firmware, rig.cpuId());
    QCOMPARE(updates.size(), 2);
    // Sorted by ascending id, which puts the events in the order they were recorded: the refusal
    // from LoadFile first, then the abort from Stop.
    std::sort(updates.begin(), updates.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    QCOMPARE(updates[0].status, QStringLiteral("Refused"));
    // Minor 10 is shown as "10", so the refused target reads "6.10".
    QCOMPARE(updates[0].details.value(QStringLiteral("to")).toString(), QStringLiteral("6.10"));
    QVERIFY(updates[0].details.value(QStringLiteral("reason")).toString().contains(QStringLiteral("Invalid firmware version")));
    QCOMPARE(updates[1].status, QStringLiteral("Aborted"));
    QCOMPARE(updates[1].details.value(QStringLiteral("from")).toString(), QStringLiteral("5.07"));
    // The detector kept its version.
    QCOMPARE(updates[1].detector.firmwareVersion, QStringLiteral("5.07"));
}

void TestHistoryRecording::zeroCalibrationRecordsEveryChannel()
{
    HistoryRig history;
    FakeCalibrationClock clock;
    FakeCalibrationDevices devices{clock};
    RecordingNotifier notifier;
    FakeCalibrationDetector &a = devices.add(101);
    a.sample = CalibrationSample(3, 209, 0, 0, 15); // CO 3 ppm, O2 20.9 %, H2S 1.5 ppm
    FakeCalibrationDetector &b = devices.add(102);
    b.sample = CalibrationSample(2, 209, 0, 0, 0);
    // A non-zero status makes this detector refuse its writes. The tests expect its channel result
    // and its history event to read "Error", while detector 101 reads "Ok".
    b.status = 1; // refuses its writes
    CalibrationSession::Settings settings;
    settings.calbTimeSec = 2;
    settings.recordAutomatically = false;
    CalibrationSession session(devices, clock, settings);
    session.FormCreate();
    clock.advance(900);
    QVERIFY(session.xInitialized());
    for (int c = 0; c < 5; ++c)
        session.setChannelChecked(c, c == 0 || c == 4);
    QSignalSpy recorded(&session, &CalibrationSession::procedureRecorded);

    QVERIFY(session.ActionZeroExecute());
    // Steps the fake clock until the calibration flag clears, giving up after 60000.
    QVERIFY(clock.advanceUntil([&] { return !session.xCalbibration(); }, 60000));
    QCOMPARE(recorded.count(), 1);
    // One procedureRecorded signal carries the records of both detectors, in the order they were
    // added.
    const auto records = recorded.at(0).at(0).value<QVector<history::CalibrationRecord>>();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].procedure, QStringLiteral("zero"));
    QCOMPARE(records[0].detector.deviceNum, 101);
    QVERIFY(!records[0].station.isEmpty());
    QVERIFY(records[0].time.isValid());
    QCOMPARE(records[0].channels.size(), 2);

    const history::CalibrationChannelRecord &co = records[0].channels[0];
    QCOMPARE(co.channel, 0);
    QCOMPARE(co.gas, QStringLiteral("CO"));
    QCOMPARE(co.reference, 0.0);
    QCOMPARE(co.unit, QStringLiteral("ppm"));
    QCOMPARE(co.displayStep, 1.0);
    QCOMPARE(co.before, 3.0);
    QCOMPARE(co.result, QStringLiteral("Ok"));
    // The user level moves TarOfs only.
    QCOMPARE(co.coefficients, (QVector<double>{0.0, 1.0, -3.0, 1.0}));
    const history::CalibrationChannelRecord &h2s = records[0].channels[1];
    QCOMPARE(h2s.channel, 4);
    QCOMPARE(h2s.before, 1.5);
    // The H2S raw value 15 is read as 1.5 with a display step of 0.1, whereas CO shows whole ppm
    // with a step of 1.
    QCOMPARE(h2s.displayStep, 0.1);
    QCOMPARE(records[1].channels[0].result, QStringLiteral("Error"));

    // The history holds the same, one event per detector.
    const QString cpuA = Conversion::CPUidToStr(a.record.CPUid);
    const QVector<history::HistoryEvent> events = history.eventsOfKind(history::EventKind::Calibration, cpuA);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].status, QStringLiteral("Ok"));
    QVERIFY(events[0].calibration);
    QCOMPARE(events[0].calibration->channels.size(), 2);
    QCOMPARE(events[0].calibration->channels[0].coefficients, co.coefficients);
    const QString cpuB = Conversion::CPUidToStr(b.record.CPUid);
    // value(0) yields a default event when none was recorded, so a missing event fails on the
    // status check instead of indexing out of range.
    QCOMPARE(history.eventsOfKind(history::EventKind::Calibration, cpuB).value(0).status, QStringLiteral("Error"));
}

void TestHistoryRecording::spanRecordsReferenceInItsUnit()
{
    HistoryRig history;
    CalibrationRig rig;
    rig.devices.add(201).sample = CalibrationSample(40, 209, 0, 0, 0); // CO reads 40 ppm
    rig.create();
    QVERIFY(rig.session->xInitialized());
    rig.checkOnly({0});
    // The reference is entered as 58 with unit index 1 selected. It is recorded in that unit, not
    // converted to ppm.
    rig.session->setConcentration(0, 58.0); // test gas given in mg/m3
    rig.session->setUnitIndex(0, 1);
    QCOMPARE(rig.session->view().channels[0].units.value(1), QStringLiteral("mg/m3"));
    QSignalSpy recorded(rig.session.get(), &CalibrationSession::procedureRecorded);

    QVERIFY(rig.session->ActionCalbExecute());
    QVERIFY(rig.clock.advanceUntil([&] { return recorded.count() == 1; }, 60000));
    const auto records = recorded.at(0).at(0).value<QVector<history::CalibrationRecord>>();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].procedure, QStringLiteral("span"));
    QCOMPARE(records[0].channels.size(), 1);
    const history::CalibrationChannelRecord &co = records[0].channels[0];
    QCOMPARE(co.reference, 58.0);
    QCOMPARE(co.unit, QStringLiteral("mg/m3"));
    // 40 ppm at 20 °C is 47 mg/m3 on the display: comparable with the reference.
    QCOMPARE(co.before, 47.0);
    QCOMPARE(co.result, QStringLiteral("Ok"));
    QCOMPARE(co.coefficients.size(), 4);
    // A span is expected to change the fourth coefficient, unlike the zero, which leaves it at
    // 1.0.
    QVERIFY(co.coefficients[3] != 1.0); // the span moves TarAmp
}

void TestHistoryRecording::calibrationClosedMidwayKeepsWhatWasWritten()
{
    HistoryRig history;
    CalibrationRig rig;
    rig.devices.add(301).sample = CalibrationSample(4, 209, 0, 0, 0);
    rig.devices.add(302).sample = CalibrationSample(6, 209, 0, 0, 0);
    rig.create();
    rig.checkOnly({0});
    QSignalSpy recorded(rig.session.get(), &CalibrationSession::procedureRecorded);
    QSignalSpy answered(rig.session.get(), &CalibrationSession::writeAnswered);
    QVERIFY(rig.session->ActionZeroExecute());
    // The window closes once the first detector took its zero.
    QVERIFY(rig.clock.advanceUntil([&] { return answered.count() == 1; }, 60000));
    rig.session->FormClose();

    // Closing emits one record, holding only detector 301. Its "after" reading is NaN because the
    // procedure never reached it.
    QCOMPARE(recorded.count(), 1);
    const auto records = recorded.at(0).at(0).value<QVector<history::CalibrationRecord>>();
    QCOMPARE(records.size(), 1); // the second detector was never written
    QCOMPARE(records[0].detector.deviceNum, 301);
    QCOMPARE(records[0].channels.value(0).result, QStringLiteral("Ok"));
    QVERIFY(std::isnan(records[0].channels.value(0).after));
    // Closing again records nothing twice.
    rig.session->FormClose();
    QCOMPARE(recorded.count(), 1);
    QCOMPARE(history.eventsOfKind(history::EventKind::Calibration).size(), 1);
}

void TestHistoryRecording::spanReadingsFollowTheReferenceUnit()
{
    const GasDescriptor *co = FindGas(GasTableV1, kGasCodeCO);
    QVERIFY(co);
    // 50 ppm of CO read at 20 °C and at 40 °C, in ppm and in mg/m3.
    QCOMPARE(CalibrationHistory::DisplayValue(50, *co, 0, false, 20.0f), 50.0);
    QCOMPARE(CalibrationHistory::DisplayValue(50, *co, 0, true, 20.0f),
             std::round(50 * double(co->UnitFactor)));
    QVERIFY(CalibrationHistory::DisplayValue(50, *co, 0, true, 40.0f) < CalibrationHistory::DisplayValue(50, *co, 0, true, 20.0f));
    QVERIFY(std::isnan(CalibrationHistory::DisplayValue(65531, *co, 0, false, 20.0f)));

    using Outcome = CalibrationSession::Outcome;
    const auto result = [](Outcome outcome, std::uint16_t before) {
        CalibrationSession::ChannelResult r;
        r.outcome = outcome;
        r.before = before;
        return r;
    };
    // A channel that got no answer reads "Error". A skipped channel reads "Skip" when its before
    // is 0, and "Off" when its before is 65535 or the second argument is true.
    QCOMPARE(CalibrationHistory::ResultText(result(Outcome::NoAnswer, 10), false), QStringLiteral("Error"));
    QCOMPARE(CalibrationHistory::ResultText(result(Outcome::Skipped, 0), false), QStringLiteral("Skip"));
    QCOMPARE(CalibrationHistory::ResultText(result(Outcome::Skipped, 65535), false), QStringLiteral("Off"));
    QCOMPARE(CalibrationHistory::ResultText(result(Outcome::Skipped, 10), true), QStringLiteral("Off"));

    CalibrationWrite text;
    text.State = CalibrationWriteState::Sent;
    text.SensorText = true;
    // The literal is split after "\x02" because a hex escape would otherwise swallow the following
    // "C" and "A" as hex digits. A sent text write yields its number, 250, while a failed one
    // yields no coefficients.
    text.Payload = QByteArray("\x02" "CALB 0250\r");
    QCOMPARE(CalibrationHistory::WrittenCoefficients(text), QVector<double>{250.0});
    text.State = CalibrationWriteState::Failed;
    QVERIFY(CalibrationHistory::WrittenCoefficients(text).isEmpty());
}

// A detector the preset window can upload to, on an open link of its own.
static void PrepareProductionDetector(FakeDetector &detector, std::uint8_t cpuByte, TConnectInfo &entry)
{
    // Gives the detector a distinct CPU id, firmware major 5, hardware major 4, a log period and
    // version-4 gas settings, then opens a link of the test's own. Callers reset entry.Link when
    // they finish.
    SetCpuId(detector.record, cpuByte);
    detector.record.SWversionH = 5;
    detector.record.HWversionH = 4;
    detector.record.LogPeriod = 10;
    detector.record.GasSettings.Version = 4;
    detector.record.GasSettings.Gases = {1, 3, 4, 5, 9};
    entry.UID = detector.path();
    entry.Link = std::make_unique<TMVlinkUSB>();
    entry.Open = entry.Link->Open(entry.UID);
}

void TestHistoryRecording::productionUploadRecordsStepsAndNumber()
{
    HistoryRig history;
    FakeDetector detector(QStringLiteral("hist-preset"), 77);
    TConnectInfo entry;
    PrepareProductionDetector(detector, 0x70, entry);
    PresetSession session(std::make_unique<ManualStepTimer>(true), std::make_unique<ManualStepTimer>(false));
    session.OpenDevice(&entry);
    QTRY_VERIFY(session.recordRead());
    // A fixed number with auto-increment off, so both uploads write 4321 and the history can be
    // checked against it.
    session.View().DeviceNum = 4321;
    session.View().AutoIncrement = false;
    QSignalSpy failed(&session.Upload(), &PresetUpload::failed);
    QSignalSpy done(&session.Upload(), &PresetUpload::done);

    // The detector refuses the gas settings: the number went through before.
    detector.onFrame = [&](const QByteArray &frame) {
        if (frame.size() >= 9)
            detector.statusAnswer = std::uint8_t(frame[6]) == cmdSetGasSettings ? 1 : 0;
        return false;
    };
    QString message;
    QVERIFY2(session.Start(&message), qPrintable(message));
    // The first run stops at the gas step. The four steps before it (log, language, date, number)
    // have succeeded, so number 4321 is already on the detector.
    QTRY_COMPARE(failed.count(), 1);
    // Then the whole upload again.
    detector.onFrame = nullptr;
    detector.statusAnswer = 0;
    QSignalSpy steps(&session.Upload(), &PresetUpload::stepEntered);
    QVERIFY2(session.Start(&message), qPrintable(message));
    QTRY_COMPARE(done.count(), 1);

    const QString cpuId = Conversion::CPUidToStr(detector.record.CPUid);
    QVector<history::HistoryEvent> uploads = history.eventsOfKind(history::EventKind::Production, cpuId);
    QCOMPARE(uploads.size(), 2);
    std::sort(uploads.begin(), uploads.end(), [](const auto &x, const auto &y) { return x.id < y.id; });
    QCOMPARE(uploads[0].status, QStringLiteral("Error"));
    QCOMPARE(uploads[0].details.value(QStringLiteral("failedStep")).toString(), SendStepText(ssSendGas));
    QCOMPARE(uploads[0].details.value(QStringLiteral("steps")).toInt(), 4); // log, language, date, number
    QCOMPARE(uploads[0].details.value(QStringLiteral("deviceNum")).toInt(), 4321);
    QCOMPARE(uploads[1].status, QStringLiteral("Ok"));
    QCOMPARE(uploads[1].details.value(QStringLiteral("failedStep")).toString(), QString());
    // The final "Done" state also emits stepEntered, so the recorded step count is one less than
    // the spy's count.
    QCOMPARE(uploads[1].details.value(QStringLiteral("steps")).toInt(), int(steps.count()) - 1); // "Done" is no step
    QCOMPARE(uploads[1].detector.deviceNum, 4321);
    // Closes the link the test opened, while the detector it talks to still exists.
    entry.Link.reset();
}

void TestHistoryRecording::productionUploadAbandonedOnClose()
{
    HistoryRig history;
    FakeDetector detector(QStringLiteral("hist-preset-close"), 78);
    TConnectInfo entry;
    PrepareProductionDetector(detector, 0x90, entry);
    {
        PresetSession session(std::make_unique<ManualStepTimer>(true), std::make_unique<ManualStepTimer>(false));
        session.OpenDevice(&entry);
        QTRY_VERIFY(session.recordRead());
        // The first step, the log period, never gets an answer. The upload is left waiting on
        // ssSendLog when Close is called.
        detector.silent = true; // the first step stays unanswered
        QString message;
        QVERIFY2(session.Start(&message), qPrintable(message));
        QTRY_COMPARE(session.Upload().SendSteps(), ssSendLog);
        session.Close(); // the window goes while it waits
    }
    const QVector<history::HistoryEvent> uploads =
        history.eventsOfKind(history::EventKind::Production, Conversion::CPUidToStr(detector.record.CPUid));
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads[0].status, QStringLiteral("Error"));
    QCOMPARE(uploads[0].details.value(QStringLiteral("failedStep")).toString(), SendStepText(ssSendLog));
    QCOMPARE(uploads[0].details.value(QStringLiteral("steps")).toInt(), 0);
    // No step completed, so the record carries zero steps and -1 as the device number, since no
    // number was sent.
    QCOMPARE(uploads[0].details.value(QStringLiteral("deviceNum")).toInt(), -1);
    entry.Link.reset();
}

void TestHistoryRecording::withoutRecorderNothingIsRecorded()
{
    // Without an installed recorder, both the direct recordEvent and the session's settings write
    // must leave this rig's database empty.
    HistoryRig history(false); // a database, but not the program's recorder
    QVERIFY(!history::HistoryRecorder::instance());
    history::recordEvent(HistoryEvents::DetectorSeen(CalibrationRecord(5, 0x22)));
    SessionRig rig(QStringLiteral("hist-none"));
    QVERIFY(rig.open());
    QSignalSpy reported(&rig.session, &DeviceSession::statusReported);
    QVERIFY(rig.session.SendPacket(cmdSetNum, CommandSet::DeviceNumPayload(9)));
    QVERIFY(reported.wait(2000));
    // The write still completes normally and reports success with its usual text, even though
    // nothing is recorded.
    QCOMPARE(reported.at(0).at(1).toBool(), true);
    QCOMPARE(reported.at(0).at(2).toString(), QStringLiteral("Set num: OK."));
    QVERIFY(history.events().isEmpty());
}

void TestHistoryRecording::unavailableDatabaseLeavesOperationsWorking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only file") << QStringLiteral("read-only");
    QTest::newRow("folder in the file's place") << QStringLiteral("folder");
    QTest::newRow("not a database") << QStringLiteral("garbage");
}

void TestHistoryRecording::unavailableDatabaseLeavesOperationsWorking()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    if (kind == QLatin1String("read-only")) {
        // Root ignores permission bits, so a read-only database cannot be produced and the row is
        // skipped.
        if (::geteuid() == 0)
            QSKIP("root writes read-only files");
        { // a good database first, then made read-only
            history::HistoryStore store;
            QVERIFY(store.open(QStringLiteral("sqlite:") + path));
        }
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    } else if (kind == QLatin1String("folder")) {
        // A directory takes the file's place, so the path cannot be opened as a database file.
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' fill the file, so it exists but is not a SQLite database.
        file.write(QByteArray(4096, 'x'));
    }

    history::HistoryRecorder recorder;
    // The spy is attached before start, so an unavailable signal emitted during start is also
    // caught.
    QSignalSpy unavailable(&recorder, &history::HistoryRecorder::unavailable);
    recorder.start(QStringLiteral("sqlite:") + path);
    history::HistoryRecorder::setInstance(&recorder);
    {
        SessionRig rig(QStringLiteral("hist-unavailable"));
        QVERIFY(rig.open());
        QSignalSpy reported(&rig.session, &DeviceSession::statusReported);
        QVERIFY(rig.session.SendPacket(cmdSetNum, CommandSet::DeviceNumPayload(9)));
        QVERIFY(reported.wait(2000));
        QCOMPARE(reported.at(0).at(1).toBool(), true);
        // After a flush the recorder must report itself unavailable, and must have emitted
        // unavailable exactly once, while the session's write still succeeded.
        recorder.flush();
        QVERIFY(!recorder.isAvailable());
        QTRY_COMPARE(unavailable.count(), 1);
        // Later events are dropped without a second report.
        QVERIFY(rig.session.SendPacket(cmdSetNum, CommandSet::DeviceNumPayload(9)));
        QVERIFY(reported.wait(2000));
        recorder.flush();
        // A short wait lets any queued signal arrive before checking that the second dropped event
        // did not report again.
        QTest::qWait(20);
        QCOMPARE(unavailable.count(), 1);
    }
    // Uninstalls the stack recorder before it goes out of scope.
    history::HistoryRecorder::setInstance(nullptr);
    // Gives the owner write access to the folder again so QTemporaryDir can remove it. In the
    // other rows this only sets permissions the owner already had.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs the tests under a QCoreApplication without a GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHistoryRecording)
#include "tst_historyrecording.moc"
