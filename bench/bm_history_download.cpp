// The user-interface thread's share of recording a finished datalog
// download: the file is read back for its record count and times.
#include "FullDatalog.h"
#include "session/HistoryEvents.h"

#include <benchmark/benchmark.h>

#include <QFile>

using kvt::bench::Full;

static void BM_HistoryDownloadEvent(benchmark::State &state)
{
    const QString path = Full().path;
    const kvt::TAllInfo record{};
    for (auto _ : state) {
        const kvt::history::HistoryEvent event = kvt::HistoryEvents::DownloadFinished(record, path);
        if (event.details.value(QStringLiteral("records")).toInt() <= 0) {
            state.SkipWithError("no records read back");
            break;
        }
        benchmark::DoNotOptimize(event.summary);
    }
}
BENCHMARK(BM_HistoryDownloadEvent)->Unit(benchmark::kMillisecond);
