// One of three detectors pulled out of its cradle in each phase of a zero
// calibration, on a fake clock: the other two finish, nobody is written twice,
// and the record file keeps one column layout from start to end.
#include "FakeCalibrationClock.h"
#include "FakeCalibrationDevices.h"
#include "RecordingNotifier.h"
#include "calibration/CalibrationSession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using namespace kvt::test;

namespace {

// Three fake detectors. The data table pairs each of the four phases with each of them, giving 12
// rows. The record header must name all three unless one left during the opening round.
constexpr int kDetectors = 3;

// The phase in which the detector is pulled out. The data table stores it as int, so the test
// casts it back with When(when).
enum class When { Opening, Settling, Writing, Checking };

// Reduces each write to its first byte, read as unsigned, which is the command code. A detector's
// writes then compare as a list of codes such as {cmdSetCoefCO, cmdSetCoefO2}.
QList<int> Commands(const QList<QByteArray> &writes)
{
    QList<int> result;
    for (const QByteArray &w : writes)
        result << int(std::uint8_t(w[0]));
    return result;
}

} // namespace

class TestFaultsCalibration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Row names count detectors from 1, while removed is the 0-based index into devices: "writing,
    // detector 2" carries When::Writing and removed = 1.
    void unplugOneOfThree_data()
    {
        QTest::addColumn<int>("when");
        QTest::addColumn<int>("removed");
        const std::pair<When, const char *> phases[] = {
            {When::Opening, "opening round"},
            {When::Settling, "settling"},
            {When::Writing, "writing"},
            {When::Checking, "final check"},
        };
        for (const auto &[when, name] : phases) {
            for (int removed = 0; removed < kDetectors; ++removed)
                QTest::addRow("%s, detector %d", name, removed + 1) << int(when) << removed;
        }
    }
    void unplugOneOfThree()
    {
        QFETCH(int, when);
        QFETCH(int, removed);
        // Declared so that the session goes first.
        FakeCalibrationClock clock;
        FakeCalibrationDevices devices{clock};
        RecordingNotifier notifier;
        QTemporaryDir dir;
        // Held by pointer so that pullOut can capture it before the session exists; it is created
        // once the settings are filled in.
        std::unique_ptr<CalibrationSession> session_;
        std::vector<FakeCalibrationDetector *> detectors;
        for (int i = 0; i < kDetectors; ++i) {
            // The ids are 41, 42 and 43. The first sample values 3, 4 and 5 are what the record
            // file later shows as each detector's channel #1 reading.
            FakeCalibrationDetector &d = devices.add(std::uint16_t(41 + i));
            d.sample = CalibrationSample(std::uint16_t(3 + i), 209, 0, 0, 0);
            detectors.push_back(&d);
        }
        // The pulled-out detector's requests, kept after the table lets it go.
        QList<QByteArray> removedRequests;
        // Copies the request log before the table drops the detector, then tells the session that
        // the same index is gone, so the fake devices and the session agree on which slot left.
        const auto pullOut = [&] {
            removedRequests = devices.at(removed).requests;
            devices.remove(removed);
            session_->DevRemove(removed);
        };

        CalibrationSession::Settings settings;
        settings.calbTimeSec = 3;
        // QTemporaryDir::path() carries no trailing separator, so one is appended.
        settings.calbDir = dir.path() + QLatin1Char('/');
        session_ = std::make_unique<CalibrationSession>(devices, clock, settings);
        CalibrationSession &session = *session_;
        session.FormCreate();
        QSignalSpy finished(&session, &CalibrationSession::procedureFinished);

        // Opening round: wait up to 5000 fake ms until the session is busy with the chosen
        // detector, and pull it out right then, before any record file exists.
        if (When(when) == When::Opening) {
            QVERIFY(clock.advanceUntil([&] { return session.DevActive() == removed; }, 5000));
            pullOut();
        }
        // 300 ms per detector plus one spare slot, 1200 ms for three, lets the opening round
        // finish before initialization is checked.
        clock.advance(300 * (kDetectors + 1));
        QVERIFY(session.xInitialized());
        // Only channels 0 and 1 are checked. That is why each remaining detector later expects
        // exactly cmdSetCoefCO then cmdSetCoefO2, and why the column header starts with ch1:CO.
        for (int c = 0; c < 5; ++c)
            session.setChannelChecked(c, c < 2);
        QVERIFY(session.ActionZeroExecute());
        const QString path = session.recordFilePath();
        QVERIFY(!path.isEmpty());

        const auto phaseReached = [&](CalibrationSession::Phase phase) {
            return clock.advanceUntil([&] { return session.UpdatePhase() == phase; }, 120000);
        };
        switch (When(when)) {
        case When::Opening:
            break;
        // Settling: pull out 1500 fake ms into the polling phase.
        case When::Settling:
            QVERIFY(phaseReached(CalibrationSession::phPoll));
            clock.advance(1500);
            pullOut();
            break;
        case When::Writing:
            // Writing: one write out means the first channel is written and the second is not, so
            // the detector leaves between its two writes.
            QVERIFY(clock.advanceUntil([&] { return devices.at(removed).writes().size() == 1; }, 120000));
            QCOMPARE(session.UpdatePhase(), int(CalibrationSession::phWrite));
            pullOut();
            break;
        case When::Checking:
            QVERIFY(phaseReached(CalibrationSession::phCheck));
            pullOut();
            break;
        }
        // Whatever the phase, the session must end by itself within 120000 fake ms, emit
        // procedureFinished once, show Done and close the record file.
        QVERIFY(clock.advanceUntil([&] { return !session.xCalbibration(); }, 120000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(session.view().status, QStringLiteral("Done"));
        QVERIFY(!session.recordFileOpen());
        clock.advance(20000); // nothing is sent late

        // The others: both channels, once each.
        for (int i = 0; i < devices.count(); ++i)
            QCOMPARE(Commands(devices.at(i).writes()), (QList<int>{cmdSetCoefCO, cmdSetCoefO2}));
        // The one pulled out: never a channel twice.
        QList<int> removedWrites;
        // Polls (cmdGetAll, cmdGetSensors) are dropped so that only writes remain in
        // removedWrites.
        for (const QByteArray &r : removedRequests) {
            const int cmd = std::uint8_t(r[0]);
            if (cmd != cmdGetAll && cmd != cmdGetSensors)
                removedWrites << cmd;
        }
        QVERIFY(removedWrites.count(cmdSetCoefCO) <= 1);
        QVERIFY(removedWrites.count(cmdSetCoefO2) <= 1);
        // Before the writing phase, nothing at all may have been written to the pulled-out
        // detector.
        if (When(when) != When::Writing && When(when) != When::Checking)
            QVERIFY(removedWrites.isEmpty());
        QVERIFY(notifier.messages.size() >= 1); // the gas supply prompt

        // Every row holds whole detectors, each reading under its own
        // detector: the pulled-out one's readings stop, nobody else's move
        // into its place out of order.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Rows end in "\r\n". Splitting on '\n' leaves a trailing '\r' on each line, which
        // chopped(1) removes.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY(lines.size() > 5);
        // A detector pulled out during the opening round never reaches the file, so the header
        // names two detectors; otherwise it names three.
        const int detectorsInFile = When(when) == When::Opening ? kDetectors - 1 : kDetectors;
        QCOMPARE(lines[0].chopped(1).count("\t\xE2\x84\x96"), qsizetype(detectorsInFile)); // "\t№"
        QVERIFY(lines[2].startsWith("\tch1:CO\t"));
        const QByteArray removedReading = QByteArray::number(3 + removed);
        QList<QByteArray> others;
        for (int i = 0; i < kDetectors; ++i) {
            if (i != removed)
                others << QByteArray::number(3 + i);
        }
        int rows = 0;
        // gone starts true when the detector never made it into the file, so any three-detector
        // row then fails.
        bool gone = When(when) == When::Opening;
        for (int line = 3; line < lines.size(); ++line) {
            if (!lines[line].startsWith('\t'))
                continue;
            QVERIFY2(lines[line].endsWith('\r'), lines[line].constData());
            const QList<QByteArray> fields = lines[line].chopped(1).split('\t');
            // One empty leading field, five per detector and two empty trailing ones: three
            // detectors give 18 fields, two give 13.
            QVERIFY2(fields.size() >= 3 && (fields.size() - 3) % 5 == 0, lines[line].constData());
            QVERIFY(fields.first().isEmpty() && fields.last().isEmpty() && fields[fields.size() - 2].isEmpty());
            QList<QByteArray> co; // channel #1 of each detector in the row
            // For 18 fields, f takes 1, 6 and 11 and then stops because 16 + 5 exceeds 16. This
            // picks the first field of each detector's five.
            for (qsizetype f = 1; f + 5 <= fields.size() - 2; f += 5)
                co << fields[f].trimmed();
            // A full row must come before any short row and carry the removed detector's own
            // reading in its own column. A short row marks the detector gone and must hold the
            // others' readings, in order.
            if (co.size() == kDetectors) {
                QVERIFY2(!gone, lines[line].constData());
                QCOMPARE(co.at(removed), removedReading);
            } else {
                gone = true;
                QCOMPARE(co, others);
            }
            ++rows;
        }
        // Only for a pull-out during the final check is a file made entirely of full rows
        // accepted.
        QVERIFY(gone || When(when) == When::Checking);
        QVERIFY(rows >= 3);
    }
};

QTEST_GUILESS_MAIN(TestFaultsCalibration)
#include "tst_faults_calibration.moc"
