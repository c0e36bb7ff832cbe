// Datalog figures on a full log: 8 388 865-byte file, ring position inside the
// ring, all 199 728 slots valid, measurements mixed with every event type.
#include "FullDatalog.h"

#include "datalog/DatalogLoader.h"
#include "datalog/LogCsvExport.h"
#include "datalog/LogFilter.h"
#include "datalog/LogTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kvt;
using namespace kvt::datalog;
using kvt::bench::Full;

static void BM_LogLoadFull(benchmark::State &state)
{
    const QString path = Full().path;
    // Figures only describe a full log if the fixture has exactly kMaxFileSize bytes.
    if (QFile(path).size() != qint64(kMaxFileSize)) {
        state.SkipWithError("fixture file has the wrong size");
        return;
    }
    for (auto _ : state) {
        const LogLoadResult r = LoadDatalogFile(path);
        // Every iteration checks that all kSlotCount slots loaded. It breaks after SkipWithError
        // so no further iterations run.
        if (!r.Log || std::size_t(r.Log->Count()) != kSlotCount) {
            state.SkipWithError("not every slot loaded");
            break;
        }
        // Reading record 0 keeps the load result in use.
        benchmark::DoNotOptimize(r.Log->Record(0));
    }
    // Bytes processed are iterations times the full file size.
    state.SetBytesProcessed(state.iterations() * std::int64_t(kMaxFileSize));
}
BENCHMARK(BM_LogLoadFull)->Unit(benchmark::kMillisecond);

static void BM_LogFilter(benchmark::State &state)
{
    const TLogUserAll &log = *Full().log;
    // The mask combines three event groups. The rows counter reports how many of the log's records
    // pass it.
    const LogTypeMask mask = LogTypeMaskOfGroups((1u << egCharge) | (1u << egCalibration) | (1u << egPump));
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<int> passing = FilterLogRecords(log, mask);
        rows = passing.size();
        benchmark::DoNotOptimize(passing.data());
    }
    state.counters["rows"] = double(rows);
    // Every record of the log is examined once per iteration.
    state.SetItemsProcessed(state.iterations() * log.Count());
}
BENCHMARK(BM_LogFilter)->Unit(benchmark::kMillisecond);

// The viewer's refill: filter plus time order.
static void BM_LogFilterTable(benchmark::State &state)
{
    // The table is built once, and each iteration reapplies the same mask.
    LogTable table(Full().log, kLogColumnsFull);
    const LogTypeMask mask = LogTypeMaskOfGroups(1u << egMeasurement);
    for (auto _ : state) {
        table.ApplyFilter(mask);
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.counters["rows"] = double(table.RowCount());
}
BENCHMARK(BM_LogFilterTable)->Unit(benchmark::kMillisecond);

static void BM_LogCsvExport(benchmark::State &state)
{
    const LogTable table(Full().log, kLogColumnsFull);
    // Each export is written into the fixture's temporary directory and truncated per iteration,
    // so the size is that of one export.
    const QString path = Full().dir.filePath(QStringLiteral("export.csv"));
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !WriteLogCsv(table, file)) {
            state.SkipWithError("export failed");
            break;
        }
        bytes = file.size();
    }
    state.counters["rows"] = double(table.RowCount());
    // Bytes are divided by 2^20, so 10485760 bytes give 10.
    state.counters["MiB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_LogCsvExport)->Unit(benchmark::kMillisecond);
