#include "FrameAssembler.h"

#include <cstring>

namespace kvt {

void FrameAssembler::reset()
{
    m_count = 0;
    m_discarding = false;
    m_collecting = false;
}

FrameAssembler::Result FrameAssembler::Feed(const std::uint8_t *report, std::size_t size)
{
    if (size < 1)
        return Result::Pending;
    if (report[0] == link::kReportCradle) {
        m_cradleMessage = report + 1;
        m_cradleMessageSize = size - 1;
        return Result::CradleReport;
    }
    if (size < std::size_t(link::kPieceHeader)) {
        m_discarding = true;
        m_collecting = false;
        return Result::Malformed;
    }
    const int count = report[1];
    const int index = report[2];
    int length = report[3];
    const std::uint8_t *data = report + link::kPieceHeader;

    if (index == 0) {
        if (m_collecting)
            ++m_abandoned;
        m_collecting = false;
        m_count = 0;
        m_discarding = false;
        if (length > 0 && size > std::size_t(link::kPieceHeader) && data[0] == 0xFF) {
            ++data;
            --length;
        }
    }
    if (m_discarding)
        return Result::Pending;
    if (data + length > report + size) {
        // The piece claims more bytes than the report holds.
        m_discarding = true;
        m_collecting = false;
        m_count = 0;
        return Result::Malformed;
    }
    if (m_count + length > link::kReceiveBufferSize) {
        m_discarding = true;
        m_collecting = false;
        m_count = 0;
        return Result::Overflow;
    }
    std::memcpy(m_buffer.data() + m_count, data, std::size_t(length));
    m_count += length;
    m_collecting = index != count - 1;
    if (!m_collecting)
        return completeFrame();
    return Result::Pending;
}

FrameAssembler::Result FrameAssembler::completeFrame()
{
    if (m_bootLockWait && m_count > 0 && m_buffer[0] == link::kBootLockAnswer)
        return Result::BootLock;
    return FrameCrcOk(m_buffer.data(), m_count) ? Result::GoodFrame : Result::BadCrc;
}

} // namespace kvt
