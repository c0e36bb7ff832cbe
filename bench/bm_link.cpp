// Receive-path throughput of the link: reports of 1035-byte frames.
#include "hid/MemoryHidDevice.h"
#include "hid/TQZhid.h"
#include "link/LinkFrames.h"
#include "link/LinkReceiver.h"
#include "link/TMVlinkUSB.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <vector>

using namespace kvt;

namespace {

// A 1035-byte frame, the size of a datalog block reply.
std::vector<LinkReport> blockReports(std::uint8_t fill)
{
    // 1035 - 9 gives a 1026-byte payload, which BuildDataFrame turns into a frame split into HID
    // reports.
    const std::vector<std::uint8_t> payload(1035 - 9, fill);
    const QByteArray frame = BuildDataFrame(27, payload.data(), std::uint16_t(payload.size()),
                                            link::kReceiveBufferSize);
    return SplitIntoReports(frame);
}

} // namespace

static void BM_LinkReceive(benchmark::State &state)
{
    MemoryHidDevice device(QStringLiteral("bench-receive"));
    device.setKeepOutput(false);
    TQZhid port;
    if (port.Open(device.path()) != HidResult::Ok) {
        state.SkipWithError("cannot open in-memory port");
        return;
    }
    std::size_t frames = 0;
    // The first handler sends reports back through the port, counted later as acks; the second
    // counts completed frames; the other two are left empty.
    LinkReceiver receiver(LinkReceiver::Handlers{
        [&port](const LinkReport &r) { return port.SendBuf(r.data()) == HidResult::Ok; },
        [&frames](const std::uint8_t *, int, bool, bool) { ++frames; },
        {},
        {},
    });
    const auto reports = blockReports(0x5A);
    for (auto _ : state) {
        // Each iteration feeds every report of one frame, so frames must equal iterations.
        for (const auto &r : reports)
            receiver.ReceiveReport(r.data(), r.size());
    }
    // Any difference between the frame count and the iteration count is reported as lost frames.
    if (frames != std::size_t(state.iterations()))
        state.SkipWithError("frames lost");
    state.SetItemsProcessed(state.iterations() * std::int64_t(reports.size()));
    // Acks are the output reports the in-memory device received.
    state.counters["acks"] = double(device.outputCount());
    port.Close();
}
BENCHMARK(BM_LinkReceive);

static void BM_LinkReceiveToUiThread(benchmark::State &state)
{
    MemoryHidDevice device(QStringLiteral("bench-ui"));
    device.setKeepOutput(false);
    TMVlinkUSB link;
    if (!link.Open(device.path())) {
        state.SkipWithError("cannot open in-memory link");
        return;
    }
    const auto reports = blockReports(0x33);
    constexpr int kFramesPerBatch = 200;
    std::int64_t received = 0;
    std::int64_t target = 0;
    QEventLoop loop;
    // Counts only deliveries of 1035 - 8 bytes and quits the loop once the running total reaches
    // the target.
    link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *, std::uint16_t size) {
        if (size == 1035 - 8 && ++received >= target)
            loop.quit();
    };
    for (auto _ : state) {
        // The target grows by 200 frames per iteration. The loop runs only while deliveries lag
        // behind, so frames already delivered are not waited for again.
        target += kFramesPerBatch;
        for (int f = 0; f < kFramesPerBatch; ++f)
            for (const auto &r : reports)
                device.pushInput(r);
        if (received < target)
            loop.exec();
    }
    // Items are the reports pushed: 200 frames times the reports per frame, per iteration.
    state.SetItemsProcessed(state.iterations() * kFramesPerBatch * std::int64_t(reports.size()));
    link.Close();
}
// Real time is used because the work is done through the event loop.
BENCHMARK(BM_LinkReceiveToUiThread)->UseRealTime();
