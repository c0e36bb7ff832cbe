#pragma once

#include "LinkFrames.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvt {

// Joins incoming 64-byte reports back into frames and checks their CRC.
// Pieces are not checked for order: a frame is whatever was collected from
// the last index-0 piece up to the piece whose index is count - 1.
class FrameAssembler {
public:
    enum class Result {
        Pending,      // piece stored, frame not complete
        CradleReport, // report number 4: cradleMessage() holds it
        GoodFrame,    // frame() holds a frame with a good CRC
        BadCrc,       // completed frame failed the CRC; dropped
        Overflow,     // frame would exceed the buffer; dropped until the next index-0 piece
        Malformed,    // piece header inconsistent with the report; frame dropped
        BootLock,     // bootloader lock answer (0xA3) while waiting for it
    };

    Result Feed(const std::uint8_t *report, std::size_t size);

    const std::uint8_t *frame() const { return m_buffer.data(); }
    int frameSize() const { return m_count; }
    const std::uint8_t *cradleMessage() const { return m_cradleMessage; }
    std::size_t cradleMessageSize() const { return m_cradleMessageSize; }

    // While set, a completed frame starting with 0xA3 is the boot lock answer.
    void setBootLockWait(bool wait) { m_bootLockWait = wait; }
    void reset();
    // Frames given up because a new frame began before their last piece came.
    unsigned abandonedFrames() const { return m_abandoned; }

private:
    Result completeFrame();

    std::array<std::uint8_t, link::kReceiveBufferSize> m_buffer{};
    int m_count = 0;
    bool m_discarding = false;
    bool m_bootLockWait = false;
    bool m_collecting = false; // pieces stored, last piece still missing
    unsigned m_abandoned = 0;
    const std::uint8_t *m_cradleMessage = nullptr;
    std::size_t m_cradleMessageSize = 0;
};

} // namespace kvt
