// History figures: the UI thread's cost of recording one event, and opening
// the History window (detector table plus one detector's events) on a
// database of 100 000 events over 300 detectors. SQLite in a temporary folder.
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kvt::history;

namespace {

constexpr int kDetectors = 300;
constexpr int kEvents = 100000;

// Formats 0x1F0000A0 + detector as upper-case hex padded with zeros to 24 digits. Detector 1 gives
// sixteen zeros followed by 1F0000A1.
QString cpuIdOf(int detector)
{
    return QStringLiteral("%1").arg(0x1F0000A0 + detector, 24, 16, QLatin1Char('0')).toUpper();
}

DetectorIdentity identityOf(int detector)
{
    // Serial numbers are 1000 + detector, with fixed version strings.
    return {cpuIdOf(detector), 1000 + detector, QStringLiteral("2.1"), QStringLiteral("5.12")};
}

// What a settings write records: the most frequent event of a session.
HistoryEvent settingsWrite(int detector)
{
    HistoryEvent e;
    e.kind = EventKind::SettingsWrite;
    e.detector = identityOf(detector);
    e.summary = QStringLiteral("Set gas settings: channel 1 CH4");
    e.status = QStringLiteral("Ok");
    e.details = QJsonObject{
        {QStringLiteral("command"), 0x22},
        {QStringLiteral("commandName"), QStringLiteral("cmdSetGasSettings")},
        {QStringLiteral("payload"), QStringLiteral("01 00 32 00 0A 00 14 00 00 00 80 3F 00 00 00 00 02 01")}};
    return e;
}

// Builds four channels with reference 50. A passed calibration ends at 50.0 with result Ok; a
// failed one ends at 41.0 with Error.
HistoryEvent calibration(int detector, const QDateTime &time, bool passed)
{
    HistoryEvent e;
    e.kind = EventKind::Calibration;
    e.detector = identityOf(detector);
    e.time = time;
    e.station = QStringLiteral("station-1");
    e.operatorName = QStringLiteral("bench");
    e.summary = QStringLiteral("span");
    e.status = passed ? QStringLiteral("Ok") : QStringLiteral("Error");
    CalibrationRecord c;
    c.procedure = QStringLiteral("span");
    const char *gases[] = {"CH4", "O2", "CO", "H2S"};
    for (int ch = 0; ch < 4; ++ch) {
        CalibrationChannelRecord r;
        r.channel = ch;
        r.gas = QString::fromLatin1(gases[ch]);
        r.reference = 50;
        r.unit = QStringLiteral("% LEL");
        r.before = 46.5;
        r.after = passed ? 50.0 : 41.0;
        r.coefficients = {1.0, 0.02, 0.0001};
        r.result = passed ? QStringLiteral("Ok") : QStringLiteral("Error");
        c.channels.append(r);
    }
    e.calibration = c;
    return e;
}

// Built once per run: a year of a 300-detector fleet.
struct FleetDatabase {
    QTemporaryDir dir;
    QString url;
    bool ok = false;

    FleetDatabase()
    {
        url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("history.sqlite"));
        HistoryStore store;
        if (!store.open(url))
            return;
        // 100000 events 315 s apart span 31500000 s, about 364.6 days, so the last event falls
        // near the present.
        const QDateTime start = QDateTime::currentDateTime().addDays(-365);
        QVector<HistoryEvent> batch;
        for (int i = 0; i < kEvents; ++i) {
            const int detector = i % kDetectors;
            const QDateTime time = start.addSecs(qint64(i) * 315);
            HistoryEvent e;
            // The kind depends on which block of 300 events i falls in, so each detector gets one
            // event of the same kind per block. Blocks ending in 0 are calibrations, 1–2
            // downloads, 3–5 settings writes and 6–9 sightings. A calibration fails when i % 7 ==
            // 0.
            switch ((i / kDetectors) % 10) {
            case 0:
                e = calibration(detector, time, i % 7 != 0);
                break;
            case 1:
            case 2:
                e.kind = EventKind::Download;
                e.details = QJsonObject{{QStringLiteral("path"), QStringLiteral("/logs/%1.dat").arg(detector)},
                                        {QStringLiteral("size"), 8388865},
                                        {QStringLiteral("records"), 199728}};
                break;
            case 3:
            case 4:
            case 5:
                e = settingsWrite(detector);
                break;
            default:
                e.kind = EventKind::DetectorSeen;
                break;
            }
            // Identity, time, station and operator are set after the switch, so every kind carries
            // them, including events from the helpers.
            e.detector = identityOf(detector);
            e.time = time;
            e.station = QStringLiteral("station-1");
            e.operatorName = QStringLiteral("bench");
            batch.append(std::move(e));
            // Events go to the store in transactions of 5000. A failed write returns early and
            // leaves ok false.
            if (batch.size() == 5000) {
                if (!store.recordAll(batch))
                    return;
                batch.clear();
            }
        }
        // Writes any remainder; since 100000 is a multiple of 5000, the batch is already empty
        // here.
        ok = batch.isEmpty() || store.recordAll(batch);
    }
};

} // namespace

static void BM_HistoryRecord(benchmark::State &state)
{
    QTemporaryDir dir;
    HistoryRecorder recorder;
    recorder.start(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("history.sqlite")));
    int detector = 0;
    std::int64_t sinceFlush = 0;
    for (auto _ : state) {
        // Detectors cycle through 0–31. Every 2000 records the pending events are flushed outside
        // the timing.
        recorder.record(settingsWrite(detector));
        detector = (detector + 1) % 32;
        if (++sinceFlush == 2000) {
            state.PauseTiming();
            recorder.flush();
            sinceFlush = 0;
            state.ResumeTiming();
        }
    }
    // Outside the timed loop already.
    recorder.flush();
    // Availability is checked only after the final flush, so a database failure marks the whole
    // run.
    if (!recorder.isAvailable())
        state.SkipWithError("the history database failed");
}
BENCHMARK(BM_HistoryRecord)->Unit(benchmark::kMicrosecond);

// Opening the History window: a new connection, the detector table, the
// first detector's events.
static void BM_HistoryOpen_Query(benchmark::State &state)
{
    // Static, so the 100000-event database is built once, on the first run of this benchmark.
    static FleetDatabase fleet;
    if (!fleet.ok) {
        state.SkipWithError("the fleet database could not be built");
        return;
    }
    std::size_t rows = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        // A new store is opened in each iteration, so connection setup is part of the timing.
        HistoryStore store;
        if (!store.open(fleet.url)) {
            state.SkipWithError("open failed");
            break;
        }
        const QVector<DetectorSummary> detectors = store.detectors({});
        const QVector<HistoryEvent> history =
            store.events(detectors.isEmpty() ? QString() : detectors.first().detector.cpuId);
        rows = std::size_t(detectors.size());
        events = std::size_t(history.size());
        benchmark::DoNotOptimize(history.data());
    }
    state.counters["detectors"] = double(rows);
    state.counters["events"] = double(events);
}
BENCHMARK(BM_HistoryOpen_Query)->Unit(benchmark::kMillisecond);
