#include "LinkReceiver.h"

namespace kvt {

LinkReceiver::LinkReceiver(Handlers handlers)
    : m_handlers(std::move(handlers)),
      m_ackReports(SplitIntoReports(BuildAckFrame())),
      m_cancelReports(SplitIntoReports(BuildCancelFrame()))
{
}

void LinkReceiver::ReceiveReport(const std::uint8_t *report, std::size_t size)
{
    m_assembler.setBootLockWait(BootLockWait.load(std::memory_order_relaxed));
    const unsigned abandonedBefore = m_assembler.abandonedFrames();
    const FrameAssembler::Result result = m_assembler.Feed(report, size);
    // A frame whose last piece never came is as lost as a broken one.
    if (m_assembler.abandonedFrames() != abandonedBefore)
        ++droppedFrames;
    switch (result) {
    case FrameAssembler::Result::CradleReport:
        if (m_handlers.onCradleReport)
            m_handlers.onCradleReport(m_assembler.cradleMessage(), m_assembler.cradleMessageSize());
        break;
    case FrameAssembler::Result::GoodFrame:
        processFrame();
        break;
    case FrameAssembler::Result::BootLock:
        if (m_handlers.onAnswer)
            m_handlers.onAnswer();
        break;
    case FrameAssembler::Result::BadCrc:
        ++badCrcFrames;
        break;
    case FrameAssembler::Result::Overflow:
    case FrameAssembler::Result::Malformed:
        ++droppedFrames;
        break;
    case FrameAssembler::Result::Pending:
        break;
    }
}

void LinkReceiver::processFrame()
{
    const std::uint8_t *frame = m_assembler.frame();
    const int size = m_assembler.frameSize();

    // The acknowledgement goes out before anybody sees the frame.
    const std::vector<LinkReport> *answer = nullptr;
    if (LinkCancelReq.exchange(false))
        answer = &m_cancelReports;
    else if (SendAck.load(std::memory_order_relaxed))
        answer = &m_ackReports;
    if (answer && m_handlers.sendReport) {
        for (const LinkReport &r : *answer) {
            if (!m_handlers.sendReport(r))
                break;
        }
    }

    const bool isData = size >= 8 && frame[5] == link::kFrameTypeData;
    const bool isBoot = size >= 3 && frame[0] == link::kBootStart;
    if ((isData || isBoot) && m_handlers.onFrame)
        m_handlers.onFrame(frame, size, isData, isBoot);
    if (m_handlers.onAnswer)
        m_handlers.onAnswer();
}

} // namespace kvt
