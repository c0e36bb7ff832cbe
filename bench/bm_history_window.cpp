// History window figures: the window opened on a history of 100,000 events
// over 300 detectors, from construction to its tables painted with the first
// detector's events. The database is built once (outside the timing) and
// kept in a temporary folder for later runs.
#ifdef KVT_BENCH_WIDGETS

#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

using namespace kvt::history;

namespace {

constexpr int kDetectors = 300;
constexpr int kEvents = 100000;

// Event i belongs to detector i % 300, lies i × 600 s after start, and cycles through three
// station names.
HistoryEvent BenchEvent(int i, const QDateTime &start)
{
    const int d = i % kDetectors;
    HistoryEvent e;
    e.time = start.addSecs(qint64(i) * 600);
    e.station = QStringLiteral("bench-%1").arg(i % 3);
    e.operatorName = QStringLiteral("operator");
    // The cpuId is 0xA0000000 + d in upper-case hex, padded with zeros to 24 digits.
    e.detector = {QStringLiteral("%1").arg(0xA0000000u + unsigned(d), 24, 16, QLatin1Char('0')).toUpper(), 1000 + d,
                  QStringLiteral("2.1"), QStringLiteral("5.12")};
    e.status = QStringLiteral("Ok");
    // The kind follows the block of 300 events, as in the fleet database; calibrations carry five
    // channels here.
    switch (i / kDetectors % 10) {
    case 0: {
        e.kind = EventKind::Calibration;
        e.summary = QStringLiteral("span: CO, O2, CH4");
        CalibrationRecord record;
        record.time = e.time;
        record.detector = e.detector;
        record.procedure = QStringLiteral("span");
        for (int c = 0; c < 5; ++c) {
            CalibrationChannelRecord channel;
            channel.channel = c;
            channel.gas = QStringLiteral("G%1").arg(c);
            channel.reference = 50;
            channel.unit = QStringLiteral("ppm");
            channel.before = 47;
            channel.after = 50;
            channel.coefficients = {1.0, 0.5};
            channel.result = QStringLiteral("Ok");
            record.channels << channel;
        }
        e.calibration = record;
        break;
    }
    case 1:
        e.kind = EventKind::Download;
        e.summary = QStringLiteral("12000 records");
        e.details = QJsonObject{{"path", "/tmp/x.kvt"}, {"size", 8388608}, {"records", 12000}};
        break;
    case 2:
        e.kind = EventKind::Firmware;
        e.summary = QStringLiteral("5.11 -> 5.12");
        break;
    case 3:
    case 4:
    case 5:
        e.kind = EventKind::SettingsWrite;
        e.summary = QStringLiteral("cmdSetGasSettings");
        e.details = QJsonObject{{"command", 17}, {"payload", "00 11 22 33"}};
        break;
    default:
        e.kind = EventKind::DetectorSeen;
        e.summary = QStringLiteral("seen");
        break;
    }
    return e;
}

// The history of the benchmark, built on first use and kept in the temporary folder.
QString BenchDatabaseUrl()
{
    // The lambda runs once per process. The file name carries the schema version and the user id,
    // so a new schema or another user gets a separate file, while an existing file is reused
    // across runs.
    static const QString url = []() -> QString {
        const QString dir = QDir::tempPath();
        const QString path = QStringLiteral("%1/kvt-bench-history-v%2-%3.sqlite")
                                 .arg(dir)
                                 .arg(HistoryStore::currentSchemaVersion())
                                 .arg(getuid());
        if (QFile::exists(path))
            return QStringLiteral("sqlite:") + path;
        // The database is built under a .part name and renamed only after every chunk succeeds, so
        // an interrupted build never leaves a file that a later run would take as complete. Any
        // stale .part is removed first.
        const QString part = path + QStringLiteral(".part");
        QFile::remove(part);
        HistoryStore store;
        if (!store.open(QStringLiteral("sqlite:") + part)) {
            std::fprintf(stderr, "history: %s\n", qPrintable(store.errorText()));
            return QString();
        }
        // The start lies 100000 × 600 = 60000000 s back, so the newest event falls near the
        // present.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-qint64(kEvents) * 600);
        // A few thousand events per transaction.
        constexpr int kChunk = 5000;
        for (int i = 0; i < kEvents; i += kChunk) {
            QVector<HistoryEvent> chunk;
            // std::min clamps the last chunk; 100000 / 5000 gives exactly 20 full chunks.
            for (int k = i; k < std::min(kEvents, i + kChunk); ++k)
                chunk << BenchEvent(k, start);
            if (!store.recordAll(chunk)) {
                std::fprintf(stderr, "history: %s\n", qPrintable(store.errorText()));
                return QString();
            }
        }
        // The store is closed before the rename.
        store.close();
        if (!QFile::rename(part, path))
            return QString();
        return QStringLiteral("sqlite:") + path;
    }();
    return url;
}

} // namespace

// Construction (own connection, first fill, the first detector's events) to
// both tables painted.
static void BM_HistoryOpen(benchmark::State &state)
{
    const QString url = BenchDatabaseUrl();
    if (url.isEmpty()) {
        state.SkipWithError("the benchmark history could not be built");
        return;
    }
    int detectors = 0;
    int events = 0;
    for (auto _ : state) {
        // Construction, showing and grabbing both table viewports (found by object name) are timed
        // together.
        auto window = std::make_unique<HistoryWindow>(url);
        window->resize(1100, 700);
        window->show();
        const QPixmap top = window->findChild<QTableView *>(QStringLiteral("DetectorsTable"))->viewport()->grab();
        const QPixmap bottom = window->findChild<QTableView *>(QStringLiteral("EventsTable"))->viewport()->grab();
        benchmark::DoNotOptimize(top.cacheKey() + bottom.cacheKey());

        // Row counts are read and the window destroyed outside the timing.
        state.PauseTiming();
        detectors = window->DetectorsModel().rowCount();
        events = window->EventsModel().rowCount();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["detectors"] = detectors;
    state.counters["events_shown"] = events;
}
BENCHMARK(BM_HistoryOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

#endif // KVT_BENCH_WIDGETS
