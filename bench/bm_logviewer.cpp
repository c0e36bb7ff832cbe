// Log viewer figures on a full log: the window from opening the file to its
// first rows painted, with the memory the log adds to an empty viewer; a
// refill after "Assign"; a jump to the end; a chart of every row.
#ifdef KVT_BENCH_WIDGETS

#include "FullDatalog.h"

#include "datalog/ChartUnit.h"
#include "datalog/LogTableModel.h"
#include "datalog/LogUserUnit.h"

#include <QCheckBox>
#include <QPixmap>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>

using kvt::bench::Full;

namespace {

double ResidentMiB()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::unique_ptr<TLogUserForm> ShownViewer()
{
    auto viewer = std::make_unique<TLogUserForm>();
    viewer->resize(1280, 800);
    viewer->show();
    viewer->Grid()->viewport()->grab();
    return viewer;
}

void Paint(const TLogUserForm &viewer)
{
    const QPixmap shown = viewer.Grid()->viewport()->grab();
    benchmark::DoNotOptimize(shown.cacheKey());
}

} // namespace

// From OpenLogFile to the first rows painted.
static void BM_LogViewerOpen(benchmark::State &state)
{
    const QString path = Full().path;
    double aboveEmpty = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto viewer = ShownViewer();
        malloc_trim(0);
        const double before = ResidentMiB();
        state.ResumeTiming();

        viewer->OpenLogFile(path);
        Paint(*viewer);

        state.PauseTiming();
        malloc_trim(0);
        aboveEmpty = ResidentMiB() - before;
        rows = viewer->Model()->rowCount();
        viewer.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["MiB_above_empty"] = aboveEmpty;
}
BENCHMARK(BM_LogViewerOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Assign" with "Measurement" checked: filter, time order, repaint.
static void BM_LogViewerAssign(benchmark::State &state)
{
    auto viewer = ShownViewer();
    viewer->OpenLogFile(Full().path);
    bool measurementsOnly = false;
    for (auto _ : state) {
        measurementsOnly = !measurementsOnly;
        viewer->FilterCheckBox(kvt::egMeasurement)->setChecked(measurementsOnly);
        viewer->OpenTimerTimer();
        Paint(*viewer);
    }
    state.counters["rows"] = viewer->Model()->rowCount();
}
BENCHMARK(BM_LogViewerAssign)->Unit(benchmark::kMillisecond);

// Jumping between the start and the end of the table: rows decoded on demand.
static void BM_LogViewerScroll(benchmark::State &state)
{
    auto viewer = ShownViewer();
    viewer->OpenLogFile(Full().path);
    bool atEnd = false;
    for (auto _ : state) {
        atEnd = !atEnd;
        if (atEnd)
            viewer->Grid()->scrollToBottom();
        else
            viewer->Grid()->scrollToTop();
        Paint(*viewer);
    }
}
BENCHMARK(BM_LogViewerScroll)->Unit(benchmark::kMillisecond);

// A chart of every row: points taken, window built and painted.
static void BM_LogViewerChartAll(benchmark::State &state)
{
    auto viewer = ShownViewer();
    viewer->OpenLogFile(Full().path);
    viewer->Grid()->selectAll();
    viewer->ActionMarkSelectedExecute();
    int points = 0;
    for (auto _ : state) {
        std::unique_ptr<TChartForm> chart(viewer->ActionChartExecute());
        chart->resize(1000, 600);
        const QPixmap shown = chart->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        points = chart->MaxRepIdx();
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_LogViewerChartAll)->Unit(benchmark::kMillisecond)->Iterations(3);

#endif // KVT_BENCH_WIDGETS
