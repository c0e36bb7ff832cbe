// Cost of one enumeration of the watcher, which runs on every device notice.
#include "../tests/support/ListeningSocket.h"

#include "hid/SimCradleSource.h"
#include "hid/UdevHidSource.h"

#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace kvt;

namespace {

// Creates one listening socket per cradle in a temporary directory, named c0.sock, c1.sock and so
// on, and collects their uids as the known set.
struct SimDirectory {
    QTemporaryDir temp;
    std::vector<std::unique_ptr<ListeningSocket>> sockets;
    QSet<QString> uids;

    explicit SimDirectory(int cradles)
    {
        for (int i = 0; i < cradles; ++i) {
            sockets.push_back(std::make_unique<ListeningSocket>(temp.filePath(QStringLiteral("c%1.sock").arg(i))));
            uids.insert(sockets.back()->uid());
        }
    }
};

} // namespace

// Cradles already known only have to be sockets still.
static void BM_SimEnumerateKnown(benchmark::State &state)
{
    SimDirectory dir(int(state.range(0)));
    SimCradleSource source;
    source.setDirectory(dir.temp.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Enumerate(dir.uids));
    // Items are the cradles covered by each enumeration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimEnumerateKnown)->Arg(3)->Arg(32);

// New cradles are each tried with a connection.
static void BM_SimEnumerateNew(benchmark::State &state)
{
    SimDirectory dir(int(state.range(0)));
    SimCradleSource source;
    source.setDirectory(dir.temp.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Enumerate());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimEnumerateNew)->Arg(3)->Arg(32);

// Uses the real udev source, so the figure depends on the devices of the machine it runs on.
static void BM_HardwareEnumerate(benchmark::State &state)
{
    UdevHidSource source;
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Enumerate());
}
BENCHMARK(BM_HardwareEnumerate);
