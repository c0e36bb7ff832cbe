// The calibration sequence on a fake clock: opening round, poll rounds,
// settling, write phase and final check, with detectors that answer late,
// never, or carry another gas.
#include "FakeCalibrationClock.h"
#include "FakeCalibrationDevices.h"
#include "RecordingNotifier.h"
#include "ScriptedFilePicker.h"
#include "calibration/CalibrationSession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace kvt;
using namespace kvt::test;

namespace {

// Settling time, in seconds, given to every session. The record-file tests expect at least
// kSettleSec - 1 reading rows per settling stretch, and the progress maximum is counted from it.
constexpr int kSettleSec = 3;
// Gas code put into a detector's channel #1 slot so that the detector measures something other
// than CO there. The span path skips such a detector, while zero still corrects it.
constexpr std::uint8_t kGasCodeNO = 6;

// Holds what each test needs around one session: clock, device table, notifier and a temporary
// record directory. The device table is built on the same clock object, so nothing timed happens
// until a test advances that clock.
struct Rig {
    FakeCalibrationClock clock;
    FakeCalibrationDevices devices{clock};
    RecordingNotifier notifier;
    // Record files are written here. notReady checks that this directory is still empty
    // afterwards.
    QTemporaryDir dir;
    // Declared last so it is destroyed first, before the devices and clock it was built on. It is
    // filled only by create(), so a test can add and set up detectors beforehand.
    std::unique_ptr<CalibrationSession> session;

    // Builds the session at the given software level and calls FormCreate, which begins the
    // opening round.
    void create(TSoftLevel level = slUser)
    {
        CalibrationSession::Settings settings;
        settings.level = level;
        settings.calbTimeSec = kSettleSec;
        // The trailing slash matters: tests expect record paths to be this directory, then "/",
        // then the file name.
        settings.calbDir = dir.path() + QLatin1Char('/');
        session = std::make_unique<CalibrationSession>(devices, clock, settings);
        session->FormCreate();
    }
    // Lets the opening round ask every detector.
    void open() { clock.advance(300 * (devices.count() + 1)); }
    // Advances fake time until no calibration is running and AccumMode has left the value 3. It
    // returns false once limitMs of fake time has passed, so a hung procedure fails the QVERIFY
    // around it.
    bool runToIdle(qint64 limitMs = 120000)
    {
        // Both parts are checked together because the calibration flag can drop before the
        // accumulation mode moves on.
        return clock.advanceUntil([this] { return !session->xCalbibration() && session->AccumMode() != 3; }, limitMs);
    }
    // Ticks exactly the listed channels among the five and unticks the rest. An empty list leaves
    // nothing checked, which is one of the not-ready cases.
    void checkOnly(std::initializer_list<int> channels)
    {
        for (int c = 0; c < 5; ++c)
            session->setChannelChecked(c, std::find(channels.begin(), channels.end(), c) != channels.end());
    }
};

// Byte 0 of a write payload is the command code, so the coefficient structure starts at offset 1.
// memcpy reads the float without relying on alignment inside the QByteArray.
float TarOfsOf(const QByteArray &payload)
{
    float v;
    std::memcpy(&v, payload.constData() + 1 + offsetof(TAICoefCHEM, TarOfs), sizeof v);
    return v;
}

// Same layout as TarOfsOf, for the gain field that span writes as target over reading.
float TarAmpOf(const QByteArray &payload)
{
    float v;
    std::memcpy(&v, payload.constData() + 1 + offsetof(TAICoefCHEM, TarAmp), sizeof v);
    return v;
}

// Returns the command byte of each captured write, in send order.
QList<int> Commands(const QList<QByteArray> &writes)
{
    QList<int> result;
    // The cast to uint8 comes first, so codes above 127 do not turn negative where char is signed.
    for (const QByteArray &w : writes)
        result << int(std::uint8_t(w[0]));
    return result;
}

// A (normal), B (silent), C (NO on channel #1), D (removed during a round).
void AddFour(Rig &rig)
{
    // A answers normally: a reading of 3 on channel #1 and 15 on the fifth channel.
    FakeCalibrationDetector &a = rig.devices.add(101);
    a.sample = CalibrationSample(3, 209, 0, 0, 15);
    // B never replies, so it never gets a record and is never written.
    rig.devices.add(102).silent = true;
    FakeCalibrationDetector &c = rig.devices.add(103);
    // C carries NO on channel #1 instead of CO.
    SetSlotValue(c.record.GasSettings.Gases, GasChannel::CO, kGasCodeNO);
    c.sample = CalibrationSample(2, 209, 0, 0, 0);
    // D has a valid record. The zero and span tests remove it while a poll round is asking it.
    rig.devices.add(104).sample = CalibrationSample(5, 209, 0, 0, 0);
}

} // namespace

// Each private slot below drives one session through the fake clock and checks what the detectors
// received, what the view shows and what the record file holds.
class TestCalibrationSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingRoundSetsUpPanelFromFirstAnsweringDetector();
    void openingRoundMovesOnPastSilentDetector();
    void calbLevelSendsNoRequestAndServesFourChannels();
    void shortRecordKeepsWhatItCarries();
    void shortRecordsAreNotReady();
    void zeroOverSeveralDetectors();
    void spanOverSeveralDetectors();
    void notReady_data();
    void notReady();
    void detectorWrittenOnceWhenTableChangesDuringWritePhase();
    void newDetectorJoinsNextProcedure();
    void resortedSlotIsNotWrittenBeforeRecordMatches();
    void refusedPromptHandsWindowBack();
    void recordFileLinesInOrder();
    void spanOfTwoChannelsRecordsEachInTurn();
    void rootRecordFileStaysOpenUntilClosed();
    void getPollsWithoutWriting();
    void getWritesReadingRowsUntilProcedureStarts();
    void finalCheckShowsReadingsAndKeepsWriteOutcomes_data();
    void finalCheckShowsReadingsAndKeepsWriteOutcomes();
    void closeReleasesLinks();
};

// Two detectors carry different channel #1 gases. The panel must follow the first one.
void TestCalibrationSession::openingRoundSetsUpPanelFromFirstAnsweringDetector()
{
    Rig rig;
    rig.devices.add(7);
    FakeCalibrationDetector &second = rig.devices.add(8);
    SetSlotValue(second.record.GasSettings.Gases, GasChannel::CO, kGasCodeNO);
    rig.create();
    // Nothing has answered yet, because create() only starts the round and the clock has not
    // moved.
    QVERIFY(!rig.session->xInitialized());
    rig.open();
    QVERIFY(rig.session->xInitialized());
    // Each detector is asked for its record exactly once during the opening round.
    QCOMPARE(rig.devices.at(0).count(cmdGetAll), 1);
    QCOMPARE(rig.devices.at(1).count(cmdGetAll), 1);
    const CalibrationView &view = rig.session->view();
    // The first detector's gases, not the second one's.
    QCOMPARE(view.channels[0].caption, QStringLiteral("№1: CO"));
    QCOMPARE(rig.session->CalbGas()[0], kGasCodeCO);
    QVERIFY(view.channels[0].checked);
    // CO without the high range: at most 500, half of it to start with.
    QCOMPARE(view.channels[0].maximum, 500.0);
    QCOMPARE(view.channels[0].concentration, 250.0);
    QCOMPARE(view.channels[0].units, (QStringList{QStringLiteral("ppm"), QStringLiteral("mg/m3")}));
    QCOMPARE(view.channels[1].decimals, 1);
    // Bar titles use the detector id padded to six digits.
    QCOMPARE(rig.session->bars().bar(0).Title, QStringLiteral("№ 000007"));
    QCOMPARE(rig.session->DevNum(), 2);
}

// The first detector stays silent. The round must give up on it and ask the second one.
void TestCalibrationSession::openingRoundMovesOnPastSilentDetector()
{
    Rig rig;
    rig.devices.add(1).silent = true;
    rig.devices.add(2);
    rig.create();
    // After 110 ms only the silent detector has been asked.
    rig.clock.advance(100 + 10);
    QCOMPARE(rig.devices.at(0).count(cmdGetAll), 1);
    QCOMPARE(rig.devices.at(1).count(cmdGetAll), 0);
    // By 310 ms the session has moved on. So the wait for a silent detector ends somewhere between
    // 110 and 310 ms.
    rig.clock.advance(200);
    QCOMPARE(rig.devices.at(1).count(cmdGetAll), 1);
    rig.clock.advance(300);
    QVERIFY(rig.session->xInitialized());
    // The session still initialises from the detector that answered. The silent slot keeps no
    // record.
    QVERIFY(!rig.session->slots()[0].hasRecord);
    QVERIFY(rig.session->slots()[1].hasRecord);
}

// At slCalb the session itself sends nothing. It relies on replies that other code requests.
void TestCalibrationSession::calbLevelSendsNoRequestAndServesFourChannels()
{
    Rig rig;
    rig.devices.add(3);
    rig.create(slCalb);
    rig.clock.advance(2000);
    QCOMPARE(rig.devices.at(0).requests.size(), 0);
    // Only four channels are served. The fifth is hidden and unchecked, and the toolbar is hidden
    // too.
    QCOMPARE(rig.session->ChannelNums(), 4);
    QVERIFY(!rig.session->view().channels[4].visible);
    QVERIFY(!rig.session->view().channels[4].checked);
    QVERIFY(!rig.session->view().toolbarVisible);
    // The discovery table's own request brings the record.
    const QByteArray reply = QByteArray(1, char(cmdGetAll))
        + QByteArray(reinterpret_cast<const char *>(&rig.devices.at(0).record), sizeof(TAllInfo)) + QByteArray(2, 0);
    rig.devices.deliver(rig.devices.at(0).id, reply);
    QVERIFY(rig.session->xInitialized());
    // Initialising from that reply must not re-check the hidden fifth channel.
    QVERIFY(!rig.session->view().channels[4].checked);
    rig.clock.advance(2000);
    // Even after setup, two more seconds bring no requests of its own.
    QCOMPARE(rig.devices.at(0).requests.size(), 0);
}

// A record shorter than TAllInfo is taken up to its length, and the rest of the held copy is zero.
void TestCalibrationSession::shortRecordKeepsWhatItCarries()
{
    Rig rig;
    FakeCalibrationDetector &d = rig.devices.add(5);
    d.record.Alarm2 = {};
    QByteArray bytes(reinterpret_cast<const char *>(&d.record), sizeof(TAllInfo));
    // Marks the bytes past 644 with 0x5A, so the test can tell they were not copied from anywhere.
    std::memset(bytes.data() + 644, 0x5A, bytes.size() - 644);
    d.recordReply = bytes.left(644); // DataSize 645
    rig.create();
    rig.open();
    const TAllInfo &ee = rig.session->slots()[0].EE;
    const QByteArray held(reinterpret_cast<const char *>(&ee), sizeof ee);
    QCOMPARE(held.left(644), bytes.left(644));
    // The tail of the held record compares equal to zeros, not to the marker bytes.
    QCOMPARE(held.mid(644), QByteArray(int(sizeof(TAllInfo)) - 644, '\0'));
    QVERIFY(rig.session->slots()[0].hasRecord);
}

// A 200-byte reply is too short to count. The slot has no record, the session stays uninitialised
// and the bar reads "Not ready".
void TestCalibrationSession::shortRecordsAreNotReady()
{
    Rig rig;
    FakeCalibrationDetector &d = rig.devices.add(5);
    d.recordReply = QByteArray(200, '\x11'); // the older layout, DataSize 201
    rig.create();
    rig.open();
    QVERIFY(!rig.session->slots()[0].hasRecord);
    QVERIFY(!rig.session->xInitialized());
    QCOMPARE(rig.session->bars().bar(0).Title, QStringLiteral("№ 000005: Not ready"));
}

void TestCalibrationSession::zeroOverSeveralDetectors()
{
    Rig rig;
    AddFour(rig);
    rig.create();
    rig.open();
    QVERIFY(rig.session->xInitialized());
    QSignalSpy finished(rig.session.get(), &CalibrationSession::procedureFinished);

    // Zero starts at once: the prompt is shown and the calibration flag is already set when the
    // call returns.
    QVERIFY(rig.session->ActionZeroExecute());
    QCOMPARE(rig.notifier.texts().last(), QStringLiteral("Turn on the gas supply of channel №0 and press Ok."));
    QVERIFY(rig.session->xCalbibration());
    QCOMPARE(rig.session->view().status, QStringLiteral("Set Zero"));
    // With kSettleSec = 3 this is 3 + 24 = 27.
    QCOMPARE(rig.session->view().progressMaximum, kSettleSec + 4 * 6);
    QVERIFY(!rig.session->view().panelEnabled);

    // Remove D while a poll round is asking it.
    QVERIFY(rig.clock.advanceUntil([&] { return rig.session->DevActive() == 3; }, 5000));
    // The fake table and the session are updated for the same index, in the order a real table
    // change would come.
    rig.devices.remove(3);
    rig.session->DevRemove(3);
    // Removing the active slot leaves no active slot. Three slots and three bars remain.
    QCOMPARE(rig.session->DevActive(), -1);
    QCOMPARE(rig.session->DevNum(), 3);
    QCOMPARE(rig.session->bars().count(), 3);

    QVERIFY(rig.runToIdle());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(rig.session->view().status, QStringLiteral("Done"));
    // After a zero the session stays in phCheck with AccumMode amZero. Span instead returns to
    // amIdle.
    QCOMPARE(rig.session->UpdatePhase(), int(CalibrationSession::phCheck));
    QCOMPARE(rig.session->AccumMode(), int(CalibrationSession::amZero));
    QVERIFY(rig.session->view().panelEnabled);

    // A: every channel once, in channel order; infrared channels get their text.
    const QList<QByteArray> a = rig.devices.at(0).writes();
    // Two plain coefficient writes come first, then two sensor-command writes, then H2S. No
    // channel is written twice.
    QCOMPARE(Commands(a), (QList<int>{cmdSetCoefCO, cmdSetCoefO2, cmdSnsCmd, cmdSnsCmd, cmdSetCoefH2S}));
    // Zero sets the offset to minus the reading: reading 3 gives -3. The fifth channel's 15 at one
    // decimal is 1.5, which gives -1.5.
    QCOMPARE(TarOfsOf(a[0]), -3.0f);
    QCOMPARE(TarOfsOf(a[4]), -1.5f);
    // The sensor commands carry a channel byte, 2 first and then 1, before their text.
    QCOMPARE(a[2], QByteArray("\x18\x02ZERO2\r"));
    QCOMPARE(a[3], QByteArray("\x18\x01ZERO2\r"));
    // The whole corrected record goes out.
    TAICoefCHEM expected = rig.devices.at(0).record.CoefCO;
    expected.TarOfs = -3.0f;
    QCOMPARE(a[0].mid(1), QByteArray(reinterpret_cast<const char *>(&expected), sizeof expected));
    // B never sent its record: polled, never written.
    QCOMPARE(rig.devices.at(1).writes().size(), 0);
    // B was polled but had no record, so its result is NotReady.
    QCOMPARE(rig.session->slots()[1].results[0].outcome, CalibrationSession::Outcome::NotReady);
    // C is zeroed although its channel #1 gas differs.
    QCOMPARE(Commands(rig.devices.at(2).writes()).first(), int(cmdSetCoefCO));
    // C gets all five writes, just as A does. A gas mismatch does not stop zero.
    QCOMPARE(rig.devices.at(2).writes().size(), 5);
    // The result keeps the reading from before the write.
    QCOMPARE(rig.session->slots()[0].results[0].before, std::uint16_t(3));
    QCOMPARE(rig.session->slots()[0].results[0].outcome, CalibrationSession::Outcome::Ok);
}

// Channel #1 readings are 40 for A and C and 45 for D. Only channel 0 is checked, with a target of
// 50.
void TestCalibrationSession::spanOverSeveralDetectors()
{
    Rig rig;
    AddFour(rig);
    rig.devices.at(0).sample = CalibrationSample(40, 209, 0, 0, 0);
    rig.devices.at(2).sample = CalibrationSample(40, 209, 0, 0, 0);
    rig.devices.at(3).sample = CalibrationSample(45, 209, 0, 0, 0);
    rig.create();
    rig.open();
    rig.checkOnly({0});
    rig.session->setConcentration(0, 50);
    QVERIFY(rig.session->ActionCalbExecute());
    // Unlike zero, the calibration flag has to be awaited on the clock after the call.
    QVERIFY(rig.clock.advanceUntil([&] { return rig.session->xCalbibration(); }, 1000));
    QCOMPARE(rig.notifier.texts().last(), QStringLiteral("Turn on the gas supply of channel №1 and press Ok."));
    QCOMPARE(rig.session->view().status, QStringLiteral("Calibration Channel1: CO=50"));
    // 3 + 12 = 15 for a single-channel span.
    QCOMPARE(rig.session->view().progressMaximum, kSettleSec + 4 * 3);

    QVERIFY(rig.clock.advanceUntil([&] { return rig.session->DevActive() == 3; }, 5000));
    rig.devices.remove(3);
    rig.session->DevRemove(3);

    QVERIFY(rig.runToIdle());
    // Span ends in amIdle, while zero leaves amZero.
    QCOMPARE(rig.session->AccumMode(), int(CalibrationSession::amIdle));
    const QList<QByteArray> a = rig.devices.at(0).writes();
    QCOMPARE(a.size(), 1);
    QCOMPARE(int(std::uint8_t(a[0][0])), int(cmdSetCoefCO));
    // The gain is target over reading: 50 / 40 = 1.25. There is a single write, for CO only.
    QCOMPARE(TarAmpOf(a[0]), 1.25f);
    QCOMPARE(rig.devices.at(1).writes().size(), 0);
    // C measures NO on channel #1: not spanned, shown "Off".
    QCOMPARE(rig.devices.at(2).writes().size(), 0);
    QCOMPARE(rig.session->bars().bar(2).Title, QStringLiteral("№ 000103: Off"));
    QCOMPARE(rig.session->slots()[2].results[0].outcome, CalibrationSession::Outcome::Skipped);
    QCOMPARE(rig.session->slots()[0].results[0].outcome, CalibrationSession::Outcome::Ok);
}

// Each row describes one way the session is not ready. Both zero and span must refuse in each
// case.
void TestCalibrationSession::notReady_data()
{
    QTest::addColumn<int>("detectors");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("anyChecked");
    QTest::addColumn<bool>("removeAll");
    QTest::newRow("panel not set up") << 1 << false << true << false;
    QTest::newRow("no channel checked") << 1 << true << false << false;
    QTest::newRow("every cradle removed") << 2 << true << true << true;
}

void TestCalibrationSession::notReady()
{
    QFETCH(int, detectors);
    QFETCH(bool, open);
    QFETCH(bool, anyChecked);
    QFETCH(bool, removeAll);
    // Each procedure gets a fresh rig, so the notifier text and the directory check start from
    // empty.
    for (bool span : {false, true}) {
        Rig rig;
        for (int i = 0; i < detectors; ++i)
            rig.devices.add(std::uint16_t(10 + i));
        rig.create();
        if (open)
            rig.open();
        if (!anyChecked)
            rig.checkOnly({});
        if (removeAll) {
            // Removes the front entry from both tables until none remain.
            while (rig.devices.count() > 0) {
                rig.devices.remove(0);
                rig.session->DevRemove(0);
            }
        }
        const bool started = span ? rig.session->ActionCalbExecute() : rig.session->ActionZeroExecute();
        QVERIFY(!started);
        // Exactly one message, the refusal, and no gas prompt.
        QCOMPARE(rig.notifier.texts(), QStringList{QStringLiteral("Error: Not ready")});
        QVERIFY(!rig.session->xCalbibration());
        QCOMPARE(rig.session->AccumMode(), int(CalibrationSession::amIdle));
        QVERIFY(!rig.session->recordFileOpen());
        // Twenty seconds of fake time must bring no writes and no record file.
        rig.clock.advance(20000);
        for (int i = 0; i < rig.devices.count(); ++i)
            QCOMPARE(rig.devices.at(i).writes().size(), 0);
        QVERIFY(QDir(rig.dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// Three detectors with two channels checked. Table changes during the write phase must not make
// any detector get its writes twice.
void TestCalibrationSession::detectorWrittenOnceWhenTableChangesDuringWritePhase()
{
    Rig rig;
    for (int i = 0; i < 3; ++i)
        rig.devices.add(std::uint16_t(20 + i)).sample = CalibrationSample(4, 209, 0, 0, 0);
    rig.create();
    rig.open();
    rig.checkOnly({0, 1});
    QVERIFY(rig.session->ActionZeroExecute());
    // Into the write phase, after the first detector's writes.
    QVERIFY(rig.clock.advanceUntil([&] { return rig.devices.at(1).writes().size() == 1; }, 60000));
    QCOMPARE(rig.session->UpdatePhase(), int(CalibrationSession::phWrite));
    // A cradle arrives and the last one leaves: both restart the walk.
    rig.devices.add(99).sample = CalibrationSample(4, 209, 0, 0, 0);
    // The new cradle takes index 3 before index 2 is removed. After the removal, index 2 in the
    // fake table is the newcomer.
    rig.session->DevAdd(3);
    rig.devices.remove(2);
    rig.session->DevRemove(2);
    QVERIFY(rig.runToIdle());
    // Two checked channels give exactly two writes per original detector, even though the walk
    // restarted.
    QCOMPARE(rig.devices.at(0).writes().size(), 2);
    QCOMPARE(rig.devices.at(1).writes().size(), 2);
    // The newcomer joins the next procedure only.
    QCOMPARE(rig.devices.at(2).writes().size(), 0);
}

void TestCalibrationSession::newDetectorJoinsNextProcedure()
{
    Rig rig;
    rig.devices.add(30).sample = CalibrationSample(4, 209, 0, 0, 0);
    rig.create();
    rig.open();
    rig.checkOnly({0});
    QVERIFY(rig.session->ActionZeroExecute());
    // The newcomer arrives 1.5 s into a running zero.
    rig.clock.advance(1500);
    rig.devices.add(31).sample = CalibrationSample(6, 209, 0, 0, 0);
    rig.session->DevAdd(1);
    QCOMPARE(rig.devices.at(1).count(cmdGetAll), 1); // attached at once
    QVERIFY(rig.runToIdle());
    QCOMPARE(rig.devices.at(0).writes().size(), 1);
    // It is left out of the procedure already under way.
    QCOMPARE(rig.devices.at(1).writes().size(), 0);
    // It is polled and shown meanwhile.
    QVERIFY(rig.devices.at(1).count(cmdGetSensors) > 0);

    // The second zero includes it: the first detector's count goes from 1 to 2, the newcomer's
    // from 0 to 1.
    QVERIFY(rig.session->ActionZeroExecute());
    QVERIFY(rig.runToIdle());
    QCOMPARE(rig.devices.at(0).writes().size(), 2);
    QCOMPARE(rig.devices.at(1).writes().size(), 1);
}

// Reorders the table after setup. Each slot must be written only with the record that belongs to
// its own detector.
void TestCalibrationSession::resortedSlotIsNotWrittenBeforeRecordMatches()
{
    Rig rig;
    rig.devices.add(40).sample = CalibrationSample(4, 209, 0, 0, 0);
    rig.devices.add(41).sample = CalibrationSample(8, 209, 0, 0, 0);
    rig.create();
    rig.open();
    rig.checkOnly({0});
    // The table is sorted the other way round; the second detector no
    // longer answers its record.
    rig.devices.move(1, 0);
    rig.devices.at(0).recordReply = QByteArray(200, '\0');
    // After the refresh the slot follows the new order, but neither slot counts as matched.
    rig.session->Refresh(2);
    QCOMPARE(rig.session->slots()[0].uid, rig.devices.at(0).uid);
    QVERIFY(!rig.session->slots()[0].recordMatched);
    QVERIFY(!rig.session->slots()[1].recordMatched);
    QVERIFY(rig.session->ActionZeroExecute());
    QVERIFY(rig.runToIdle());
    // The one whose record came back is corrected with its own record.
    const QList<QByteArray> first = rig.devices.at(1).writes();
    QCOMPARE(first.size(), 1);
    QCOMPARE(TarOfsOf(first[0]), -4.0f);
    // Detector 41 has no usable record, so it is not written and its result is NotReady.
    QCOMPARE(rig.devices.at(0).writes().size(), 0);
    QCOMPARE(rig.session->slots()[0].results[0].outcome, CalibrationSession::Outcome::NotReady);
}

// Answering No to the gas prompt ends the procedure cleanly, for both zero and span.
void TestCalibrationSession::refusedPromptHandsWindowBack()
{
    for (bool span : {false, true}) {
        Rig rig;
        rig.devices.add(50);
        rig.create();
        rig.open();
        rig.notifier.scriptAnswer(Notifier::NoButton);
        QSignalSpy finished(rig.session.get(), &CalibrationSession::procedureFinished);
        if (span)
            rig.session->ActionCalbExecute();
        else
            QVERIFY(!rig.session->ActionZeroExecute());
        rig.clock.advance(10000);
        // procedureFinished is still emitted once, so listeners get the window back.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!rig.session->xCalbibration());
        QVERIFY(rig.session->view().zeroEnabled);
        QCOMPARE(rig.session->CalbCount(), 0);
        QVERIFY(!rig.session->recordFileOpen());
        // No poll and no write reach the detector after the refusal.
        QCOMPARE(rig.devices.at(0).count(cmdGetSensors), 0);
        QCOMPARE(rig.devices.at(0).writes().size(), 0);
    }
}

// Traces a zero's record file line by line, with one detector whose sensor readings never come
// back.
void TestCalibrationSession::recordFileLinesInOrder()
{
    Rig rig;
    rig.devices.add(123).sample = CalibrationSample(48, 209, 0, 0, 0);
    rig.devices.add(124).sensorsSilent = true;
    rig.create();
    rig.open();
    rig.checkOnly({0});
    QVERIFY(rig.session->ActionZeroExecute());
    // At slUser the procedure opens its own file as it starts, and its name ends in "_zero".
    QVERIFY(rig.session->recordFileOpen());
    const QString path = rig.dir.path() + QStringLiteral("/11122026_2130_zero.clb");
    QCOMPARE(rig.session->recordFilePath(), path);
    QCOMPARE(rig.session->view().caption, QStringLiteral("Calibration to ") + path);
    QVERIFY(rig.runToIdle());
    // The file is closed at the end and the caption goes back to plain "Calibration".
    QVERIFY(!rig.session->recordFileOpen());
    QCOMPARE(rig.session->view().caption, QStringLiteral("Calibration"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines are split on '\n', so each line keeps its '\r'.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 6);
    QVERIFY(lines.first().endsWith('\r'));
    // Header: a tab, then each detector's id followed by a tab.
    QCOMPARE(QString::fromLocal8Bit(lines[0].chopped(1)), QStringLiteral("\t№000123\t№000124\t"));
    QVERIFY(lines[1].endsWith(" Start\r"));
    // The gas header is repeated for each detector.
    QVERIFY(lines[2].startsWith("\tch1:CO\tch2:O2\tch3:CO2\tch4:CH4\tch5:H2S\tch1:CO"));
    // One row per round during the settling time: every channel of both
    // detectors; the silent one's readings are "---".
    int rows = 0;
    int line = 3;
    // Reading rows are the lines that start with a tab. The next event line ends the loop.
    for (; line < lines.size() && lines[line].startsWith('\t'); ++line, ++rows) {
        const QList<QByteArray> fields = lines[line].chopped(1).split('\t');
        // One empty field before the first tab, ten readings (two detectors with five channels
        // each), then two empty fields.
        QCOMPARE(fields.size(), 1 + 10 + 2);
        // Readings are right-aligned to width 5. The silent detector's first channel shows "---".
        QCOMPARE(fields[1], QByteArray("   48"));
        QCOMPARE(fields[6], QByteArray("---"));
    }
    // With kSettleSec = 3, at least 2 rows.
    QVERIFY(rows >= kSettleSec - 1);
    // The event line, then the final check row, then the empty piece left after the last '\n'.
    QVERIFY(lines[line].endsWith(" Set Zero\r"));
    QVERIFY(lines[line + 1].startsWith("\t   48\t"));
    QCOMPARE(lines[line + 2], QByteArray());
}

// "Calibrate" with two channels checked: each gets its prompt, its settling,
// its writes and its final check, all in one record file. A cradle whose link
// is not established is named in the header but adds no column, so the
// detector after it moves left.
void TestCalibrationSession::spanOfTwoChannelsRecordsEachInTurn()
{
    // Channel #1 reads 40 and 45. Fifth-channel raw values are 200 for the first detector and
    // 65531 for the third.
    Rig rig;
    rig.devices.add(201).sample = CalibrationSample(40, 209, 0, 0, 200);
    // This cradle has no established link. It gets no requests and no column in the record file.
    rig.devices.add(202).established = false;
    rig.devices.add(203).sample = CalibrationSample(45, 209, 0, 0, 65531);
    rig.create();
    rig.open();
    rig.checkOnly({0, 4});
    rig.session->setConcentration(0, 50);
    rig.session->setConcentration(4, 25);
    QSignalSpy settling(rig.session.get(), &CalibrationSession::settlingStarted);
    QVERIFY(rig.session->ActionCalbExecute());
    QVERIFY(rig.session->recordFileOpen());
    const QString path = rig.dir.path() + QStringLiteral("/11122026_2130_calb.clb");
    QCOMPARE(rig.session->recordFilePath(), path);
    // Waits until both channels have had their settling and the session is idle again.
    QVERIFY(rig.clock.advanceUntil([&] { return rig.session->AccumMode() == 0 && !rig.session->xCalbibration()
                                                && settling.count() == 2; },
                                   120000));
    QCOMPARE(rig.notifier.texts(),
             (QStringList{QStringLiteral("Turn on the gas supply of channel №1 and press Ok."),
                          QStringLiteral("Turn on the gas supply of channel №5 and press Ok.")}));
    // settlingStarted carries the channel index: 0 first, then 4.
    QCOMPARE(settling.at(0).at(0).toInt(), 0);
    QCOMPARE(settling.at(1).at(0).toInt(), 4);
    QVERIFY(!rig.session->recordFileOpen());
    QCOMPARE(rig.session->view().status, QStringLiteral("Done"));

    // CO on both answering detectors, H2S only where it has a reading.
    const QList<QByteArray> a = rig.devices.at(0).writes();
    QCOMPARE(Commands(a), (QList<int>{cmdSetCoefCO, cmdSetCoefH2S}));
    QCOMPARE(TarAmpOf(a[0]), 1.25f);  // 50 / 40
    QCOMPARE(TarAmpOf(a[1]), 1.25f);  // 25 ppm at one decimal: 250 / 200
    QCOMPARE(rig.devices.at(1).requests.size(), 0);
    const QList<QByteArray> c = rig.devices.at(2).writes();
    QCOMPARE(Commands(c), QList<int>{cmdSetCoefCO});
    // Here the gain is 50 / 45.
    QCOMPARE(TarAmpOf(c[0]), 50.0f / 45.0f);
    // The third detector's H2S reading is shown as "---" and is not spanned.
    QCOMPARE(rig.session->slots()[2].results[4].outcome, CalibrationSession::Outcome::Skipped);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    // The file ends with '\n', so the split leaves one empty last piece.
    QCOMPARE(lines.takeLast(), QByteArray());
    for (QByteArray &line : lines) {
        QVERIFY(line.endsWith('\r'));
        line.chop(1);
    }
    int at = 0;
    // The header names all three cradles, including the one with no link.
    QCOMPARE(QString::fromLocal8Bit(lines[at++]), QStringLiteral("\t№000201\t№000202\t№000203\t"));
    // Checks one channel's block in order: event line, bracketed gas line, settling rows equal to
    // row, the "Calibrate" line, then the final check row.
    const auto channelBlock = [&](const QByteArray &event, const QByteArray &gas, const QByteArray &row) {
        const QByteArray eventText = QByteArray(" ") + event;
        QVERIFY2(lines[at].endsWith(eventText), lines[at].constData());
        ++at;
        const QByteArray field = QByteArray("\t[") + gas + QByteArray("]\t");
        QVERIFY2(lines[at].startsWith(field), lines[at].constData());
        QVERIFY(lines[at].endsWith(field));
        ++at;
        int rows = 0;
        for (; at < lines.size() && lines[at].startsWith('\t'); ++at, ++rows)
            QCOMPARE(lines[at], row);
        QVERIFY(rows >= kSettleSec - 1);
        QVERIFY2(lines[at].endsWith(" Calibrate"), lines[at].constData());
        ++at;
        QCOMPARE(lines[at++], row); // the final check
    };
    channelBlock("Calibration Channel1: CO=50", "CO", "\t   40\t   45\t\t");
    // A raw 200 at one decimal prints as " 20.0". The third detector shows "---".
    channelBlock("Calibration Channel5: H2S=25", "H2S", "\t 20.0\t---\t\t");
    // No lines remain after the two blocks.
    QCOMPARE(at, lines.size());
}

void TestCalibrationSession::rootRecordFileStaysOpenUntilClosed()
{
    Rig rig;
    rig.devices.add(80).sample = CalibrationSample(4, 209, 0, 0, 0);
    ScriptedFilePicker picker;
    // The scripted picker serves file dialogs for the rest of this scope.
    const kvt::ScopedCurrent<FilePicker> installed(&picker);
    rig.create(slRoot);
    rig.open();
    rig.checkOnly({0});
    // Cancelled dialog: nothing opens.
    QVERIFY(!rig.session->ActionWriteFileExecute());
    QCOMPARE(picker.requests.last().directory, rig.dir.path() + QStringLiteral("/11122026_2130.clb"));
    QCOMPARE(picker.requests.last().filter, QStringLiteral("Calb log files (*.clb);;All files (*.*)"));
    picker.scriptAnswer(rig.dir.path() + QStringLiteral("/run"));
    // The answer is given without an extension, and ".clb" is added.
    QVERIFY(rig.session->ActionWriteFileExecute());
    // While a file is open, Write is disabled and Close is enabled.
    QVERIFY(!rig.session->view().writeEnabled);
    QVERIFY(rig.session->view().closeEnabled);
    QCOMPARE(rig.session->recordFilePath(), rig.dir.path() + QStringLiteral("/run.clb"));
    QVERIFY(rig.session->ActionZeroExecute());
    QVERIFY(rig.runToIdle());
    // At slRoot the procedure does not close the operator's file.
    QVERIFY(rig.session->recordFileOpen());
    QCOMPARE(rig.devices.at(0).writes().size(), 1);
    rig.session->ActionCloseFileExecute();
    QVERIFY(!rig.session->recordFileOpen());
    QVERIFY(rig.session->view().writeEnabled);
    // The only file present is the operator's. The procedure created none of its own.
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("run.clb")});
}

// At slRoot, Get toggles polling: rounds run and update the bars, but nothing is written.
void TestCalibrationSession::getPollsWithoutWriting()
{
    Rig rig;
    rig.devices.add(60).sample = CalibrationSample(12, 209, 0, 0, 0);
    rig.create(slRoot);
    rig.open();
    QVERIFY(rig.session->view().toolbarVisible);
    QSignalSpy rounds(rig.session.get(), &CalibrationSession::roundFinished);
    rig.session->ActionPollExecute();
    QVERIFY(rig.session->polling());
    rig.clock.advance(10000);
    // Ten seconds give at least eight rounds.
    QVERIFY(rounds.count() >= 8);
    QCOMPARE(rig.devices.at(0).writes().size(), 0);
    QCOMPARE(rig.session->bars().bar(0).Title, QStringLiteral("№ 000060: Ready"));
    // A second call stops polling. After that the poll count stays where it was.
    rig.session->ActionPollExecute();
    QVERIFY(!rig.session->polling());
    const int polled = rig.devices.at(0).count(cmdGetSensors);
    rig.clock.advance(10000);
    QCOMPARE(rig.devices.at(0).count(cmdGetSensors), polled);
}

// "&Get" at slRoot: reading rows of the first checked channel go into the
// operator's open record file, until a procedure takes over.
void TestCalibrationSession::getWritesReadingRowsUntilProcedureStarts()
{
    Rig rig;
    rig.devices.add(61).sample = CalibrationSample(12, 209, 0, 0, 0);
    // A raw 65535 on channel #1 leaves this bar titled "Off", and its row field shows "---".
    rig.devices.add(62).sample = CalibrationSample(65535, 209, 0, 0, 0);
    ScriptedFilePicker picker;
    const kvt::ScopedCurrent<FilePicker> installed(&picker);
    rig.create(slRoot);
    rig.open();
    rig.checkOnly({0});
    const QString path = rig.dir.path() + QStringLiteral("/get.clb");
    picker.scriptAnswer(path);
    QVERIFY(rig.session->ActionWriteFileExecute());
    QSignalSpy rounds(rig.session.get(), &CalibrationSession::roundFinished);
    rig.session->ActionPollExecute();
    QVERIFY(rig.clock.advanceUntil([&] { return rounds.count() == 3; }, 10000));
    // Three rounds in, the first bar holds two segments.
    QCOMPARE(rig.session->bars().bar(0).Segments.size(), std::size_t(2));
    QCOMPARE(rig.session->bars().bar(1).Title, QStringLiteral("№ 000062: Off"));

    // "Set Zero" stops the reading rows of "&Get".
    QVERIFY(rig.session->ActionZeroExecute());
    QVERIFY(!rig.session->polling());
    QVERIFY(rig.runToIdle());
    rig.session->ActionCloseFileExecute();
    QCOMPARE(rig.devices.at(0).writes().size(), 1);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(QString::fromLocal8Bit(lines[0]), QStringLiteral("\t№000061\t№000062\t\r"));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(lines[i], QByteArray("\t   12\t---\t\t\r"));
    // The next line is the procedure's Start event, so Get wrote no further rows once zero began.
    QVERIFY2(lines[4].endsWith(" Start\r"), lines[4].constData());
}

void TestCalibrationSession::finalCheckShowsReadingsAndKeepsWriteOutcomes_data()
{
    QTest::addColumn<bool>("span");
    QTest::newRow("zero") << false;
    QTest::newRow("span") << true;
}

// The write phase titles each bar with its outcome; the final check shows the
// readings again ("Ready") while the results keep what the writes came to:
// accepted, refused, not computable (the status bar said why at the time), or
// no record to compute from.
void TestCalibrationSession::finalCheckShowsReadingsAndKeepsWriteOutcomes()
{
    // Four outcomes side by side: accepted, refused by the detector (status 1), not computable
    // because TarAmp is 0, and no usable record (200 bytes).
    QFETCH(bool, span);
    Rig rig;
    rig.devices.add(401).sample = CalibrationSample(40, 209, 0, 0, 0);
    FakeCalibrationDetector &refusing = rig.devices.add(402);
    refusing.sample = CalibrationSample(40, 209, 0, 0, 0);
    refusing.status = 1;
    FakeCalibrationDetector &broken = rig.devices.add(403);
    broken.sample = CalibrationSample(40, 209, 0, 0, 0);
    broken.record.CoefCO.TarAmp = 0.0f;
    FakeCalibrationDetector &late = rig.devices.add(404);
    late.sample = CalibrationSample(40, 209, 0, 0, 0);
    late.recordReply = QByteArray(200, '\0');
    rig.create();
    rig.open();
    rig.checkOnly({0});
    rig.session->setConcentration(0, 50);
    QStringList statuses;
    // Keeps each distinct status in order, so short-lived messages such as "TarAmp is 0" are seen.
    connect(rig.session.get(), &CalibrationSession::viewChanged, this, [&] {
        if (statuses.isEmpty() || statuses.last() != rig.session->view().status)
            statuses << rig.session->view().status;
    });
    QVERIFY(span ? rig.session->ActionCalbExecute() : rig.session->ActionZeroExecute());
    QVERIFY(rig.clock.advanceUntil([&] { return rig.session->view().status == QStringLiteral("Done"); }, 60000));
    QVERIFY(statuses.contains(QStringLiteral("TarAmp is 0")));
    QCOMPARE(rig.devices.at(0).writes().size(), 1);
    QCOMPARE(rig.devices.at(1).writes().size(), 1);
    // The broken and late detectors are never written, under both zero and span.
    QCOMPARE(rig.devices.at(2).writes().size(), 0);
    QCOMPARE(rig.devices.at(3).writes().size(), 0);
    QVERIFY(statuses.contains(QStringLiteral("Update data")));
    using Outcome = CalibrationSession::Outcome;
    // The refused write and the uncomputable one both end as Error.
    const Outcome expected[] = {Outcome::Ok, Outcome::Error, Outcome::Error, Outcome::NotReady};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(rig.session->slots()[std::size_t(i)].results[0].outcome, expected[i]);
    // The final check shows "Ready" on the first three bars even though their write outcomes
    // differ.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(rig.session->bars().bar(i).Title.endsWith(QStringLiteral(": Ready")),
                 qPrintable(rig.session->bars().bar(i).Title));
    // Lets the procedure finish before the rig is destroyed.
    QVERIFY(rig.runToIdle());
}

// FormClose releases the links once and empties the table. Later clock time brings no new
// requests.
void TestCalibrationSession::closeReleasesLinks()
{
    Rig rig;
    rig.devices.add(70);
    rig.create();
    rig.open();
    rig.session->FormClose();
    QCOMPARE(rig.devices.releases, 1);
    QCOMPARE(rig.session->DevNum(), 0);
    const int requests = rig.devices.at(0).requests.size();
    rig.clock.advance(5000);
    QCOMPARE(rig.devices.at(0).requests.size(), requests);
}

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestCalibrationSession)
#include "tst_calibration_session.moc"
