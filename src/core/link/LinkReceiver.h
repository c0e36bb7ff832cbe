#pragma once

#include "FrameAssembler.h"

#include <atomic>
#include <functional>

namespace kvt {

// The receiving half of a link, run in the port's read thread: joins reports
// into frames, drops bad ones, acknowledges good ones (before anyone sees them)
// and hands frames and cradle reports on.
class LinkReceiver {
public:
    struct Handlers {
        // Writes one output report (the acknowledgement or cancel frame).
        std::function<bool(const LinkReport &)> sendReport;
        // A good frame; isData: a data frame (type 2, >= 8 bytes); isBoot: starts with 0xA5.
        std::function<void(const std::uint8_t *frame, int size, bool isData, bool isBoot)> onFrame;
        // A cradle report: the bytes from report offset 1 on.
        std::function<void(const std::uint8_t *message, std::size_t size)> onCradleReport;
        // Every good frame and the boot lock answer.
        std::function<void()> onAnswer;
    };

    explicit LinkReceiver(Handlers handlers);

    void ReceiveReport(const std::uint8_t *report, std::size_t size);
    void reset() { m_assembler.reset(); }

    std::atomic<bool> SendAck{true};
    std::atomic<bool> LinkCancelReq{false};
    std::atomic<bool> BootLockWait{false};

    // Counters of what was dropped (transfers check them for lost frames).
    std::atomic<unsigned> badCrcFrames{0};
    std::atomic<unsigned> droppedFrames{0}; // malformed, too long, or never completed
    unsigned lostFrames() const { return badCrcFrames.load() + droppedFrames.load(); }

private:
    void processFrame();

    Handlers m_handlers;
    FrameAssembler m_assembler;
    std::vector<LinkReport> m_ackReports;
    std::vector<LinkReport> m_cancelReports;
};

} // namespace kvt
