// The simulator: building a detector's log, and a whole download through
// the socket transport and the tool's link.
#include "SimDatalog.h"
#include "SimProfile.h"
#include "SimulatorHost.h"
#include "link/TMVlinkUSB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kvt;
using namespace kvt::sim;

// Only generation is timed: each iteration builds a fresh SimDatalog from the default cradle 0
// profile with the same timestamp argument, so every iteration gets the same input.
static void BM_SimDatalogGenerate(benchmark::State &state)
{
    const CradleProfile profile = DefaultCradleProfile(0);
    for (auto _ : state) {
        SimDatalog log;
        log.generate(profile.detector.datalog, profile.detector.info, 1700000000u);
        // Using the record count keeps the generated log from being optimised away.
        benchmark::DoNotOptimize(log.writtenRecords());
    }
}
BENCHMARK(BM_SimDatalogGenerate)->Unit(benchmark::kMillisecond);

// 8193 block replies of the fast pace, received by the tool's link.
static void BM_SimFullDownloadFast(benchmark::State &state)
{
    // The simulator's files go to a directory that is removed when the benchmark returns.
    QTemporaryDir dir;
    CradleProfile profile = DefaultCradleProfile(0);
    profile.pace = Pace::Fast;
    SimulatorHost host(dir.path());
    if (!host.start(std::vector<CradleProfile>{profile})) {
        state.SkipWithError("simulator did not start");
        return;
    }
    for (auto _ : state) {
        TMVlinkUSB link;
        int blocks = 0;
        link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *packet, std::uint16_t) {
            // Only replies whose first byte is the command that was sent count as blocks.
            if (packet[0] == 27)
                ++blocks;
        };
        link.Open(host.uid(0));
        link.SendCommand(27);
        QElapsedTimer timer;
        timer.start();
        // The event loop runs in 5 ms slices until all blocks arrive or 60 s pass. A timeout is
        // not an error; the counter shows how many arrived.
        while (blocks < 8193 && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.counters["blocks"] = blocks;
    }
}
BENCHMARK(BM_SimFullDownloadFast)->Unit(benchmark::kMillisecond)->Iterations(2);
