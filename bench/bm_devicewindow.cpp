// The device window at the service level, every page built (Settings,
// Metrology, cross tables, charts): from the double-click on a discovery row
// to the record painted, against a demo cradle at the cradle's own pace.
#ifdef KVT_BENCH_WIDGETS

#include "SimulatorHost.h"
#include "device/DeviceUnit.h"
#include "shell/DemoCradles.h"
#include "shell/FindUnit.h"
#include "shell/TSoftStatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Returns false as soon as the timeout is exceeded, without checking the condition again.
template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

static void BM_DeviceWindowOpenRoot(benchmark::State &state)
{
    // Root level is set for the run so every service page is built. The previous level is put back
    // after the loop.
    const kvt::TSoftLevel previousLevel = kvt::SoftStatus().Level;
    kvt::SoftStatus().Level = kvt::slRoot;
    QTemporaryDir dir;
    kvt::sim::SimulatorHost host(dir.path());
    if (!host.start(DemoCradles::Profiles(1))) {
        state.SkipWithError("simulator did not start");
        return;
    }
    TFindForm find;
    // Each device window is sized to 1280×800, so the painted area is the same in every iteration.
    find.setDeviceWindowFactory([](TFindForm *) {
        auto *form = new TDeviceForm;
        form->resize(1280, 800);
        return form;
    });
    find.DeviceArrival({host.uid(0)});
    if (!WaitUntil([&] { return find.CI().count() == 1 && find.CI().entry(0)->Established; }, 10000)) {
        state.SkipWithError("the cradle did not answer");
        return;
    }
    for (auto _ : state) {
        find.OpenRow(0);
        // The window is found through the cradle's entry; null means none was opened.
        TDeviceForm *form = TFindForm::DeviceWindowOf(*find.CI().entry(0));
        if (!form || !WaitUntil([form] { return form->Session().recordShown(); }, 10000)) {
            state.SkipWithError("the record was not shown");
            break;
        }
        // Grabbing forces a paint, so the timing includes painting the record.
        const QPixmap painted = form->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        // Closing the window and waiting until the entry no longer refers to it happen outside the
        // timing.
        state.PauseTiming();
        form->CloseNow();
        WaitUntil([&] { return TFindForm::DeviceWindowOf(*find.CI().entry(0)) == nullptr; }, 5000);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    kvt::SoftStatus().Level = previousLevel;
}
// Ten iterations measured in real time, since the waits run the event loop.
BENCHMARK(BM_DeviceWindowOpenRoot)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

#endif
