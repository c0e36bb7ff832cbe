// The calibration's poll rounds over many cradles: how long one round takes
// and how much CPU the tool's own thread spends per detector and round.
#include "SimProfile.h"
#include "SimulatorHost.h"
#include "calibration/CalibrationSession.h"
#include "calibration/CradleCalibrationDevices.h"
#include "calibration/QtCalibrationClock.h"
#include "session/CradleTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace kvt;

namespace {

// Returns CPU time used by the calling thread alone, in milliseconds. For example, 2 s and 500000
// ns give 2000.5.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// Runs the event loop in slices of at most 5 ms until pred holds or limitMs passes. The final
// pred() is evaluated again, so a condition met during the last slice still counts.
template <typename Pred>
bool WaitFor(Pred pred, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

} // namespace

// 32 cradles at the fast pace; one iteration is one poll round ("&Get" on
// channel #1, nothing written). round_ms includes the round timer's second.
static void BM_CalibrationRound32(benchmark::State &state)
{
    constexpr int kCradles = 32;
    QTemporaryDir dir;
    std::vector<sim::CradleProfile> profiles;
    for (int i = 0; i < kCradles; ++i) {
        sim::CradleProfile p = sim::DefaultCradleProfile(i);
        p.pace = sim::Pace::Fast;
        // The leading-FF fault rate is set to zero, which turns that fault off so it does not vary
        // the round times.
        p.faults.leadingFFRate = 0.0;
        profiles.push_back(p);
    }
    sim::SimulatorHost host(dir.path());
    if (!host.start(profiles)) {
        state.SkipWithError("simulator did not start");
        return;
    }
    QStringList uids;
    for (int i = 0; i < kCradles; ++i)
        uids << host.uid(i);
    CradleTable table;
    table.DeviceArrival(uids);
    // Calibration devices are built only after every cradle in the table reports Established.
    if (!WaitFor(
            [&] {
                for (int i = 0; i < table.count(); ++i) {
                    if (!table.entry(i)->Established)
                        return false;
                }
                return true;
            },
            10000)) {
        state.SkipWithError("cradles did not answer");
        return;
    }
    CradleCalibrationDevices devices(table);
    QtCalibrationClock clock;
    CalibrationSession::Settings settings;
    settings.level = slRoot;
    settings.calbDir = dir.path() + QLatin1Char('/');
    CalibrationSession session(devices, clock, settings);
    session.FormCreate();
    if (!WaitFor([&] { return session.xInitialized() && session.DevActive() >= session.DevNum(); }, 20000)) {
        state.SkipWithError("records did not arrive");
        return;
    }
    int rounds = 0;
    // This connection lasts for the whole benchmark. The first poll round is waited out so the
    // timed iterations start with polling already running.
    QObject::connect(&session, &CalibrationSession::roundFinished, [&] { ++rounds; });
    session.ActionPollExecute();
    WaitFor([&] { return rounds >= 1; }, 5000);

    double roundMs = 0;
    double cpuMs = 0;
    int measured = 0;
    for (auto _ : state) {
        // The target is the next round number: with rounds = 3, the loop quits on the
        // roundFinished that raises rounds to 4. The counting slot was connected earlier, so Qt
        // runs it before this slot.
        const int target = rounds + 1;
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ThreadCpuMs();
        // Blocks in the event loop (no busy waiting), so the thread's CPU
        // time is the tool's own work on replies, timers and bars.
        QEventLoop loop;
        const auto done = QObject::connect(&session, &CalibrationSession::roundFinished, &loop, [&] {
            if (rounds >= target)
                loop.quit();
        });
        // The 10 s single shot ends a stalled iteration instead of blocking forever.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        // The slot is dropped explicitly before the loop goes out of scope.
        QObject::disconnect(done);
        const double cpu = ThreadCpuMs() - cpu0;
        const double elapsed = double(wall.nsecsElapsed()) / 1e6;
        // Manual time is given in seconds, as UseManualTime requires.
        state.SetIterationTime(elapsed / 1000.0);
        roundMs += elapsed;
        cpuMs += cpu;
        ++measured;
    }
    session.ActionPollExecute();
    session.FormClose();
    if (measured > 0) {
        state.counters["round_ms"] = roundMs / measured;
        // Subtracts the session's fixed round interval and update constants from the mean wall
        // time, leaving the time spent on polling itself.
        state.counters["poll_ms"] = roundMs / measured - CalibrationSession::kRoundIntervalMs
                                    - CalibrationSession::kRoundUpdateMs;
        // Total CPU ms × 1000 gives µs, which is divided by rounds and by 32 detectors. For
        // example, 160 ms over 5 rounds is 1000 µs per detector and round.
        state.counters["cpu_us_per_detector_round"] = cpuMs * 1000.0 / measured / kCradles;
    }
}
BENCHMARK(BM_CalibrationRound32)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
