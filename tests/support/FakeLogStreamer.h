#pragma once

// The log side of a fake detector: cmdLogReadAll and cmdLogRead start a
// transfer of the image's header block and data blocks, one reply 27 each
// (block word 0 for the header, then the block number). Like the detector, it
// sends the next block when the tool has acknowledged the last one.
// cmdLogCancel or a cancel frame stops it. The link talking to the detector
// must be closed before the streamer goes (acknowledgements arrive on the
// port's read thread).
#include "FakeDetector.h"
#include "datalog/DatalogImageBuilder.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>
#include <QList>

#include <mutex>

namespace kvt::test {

class FakeLogStreamer {
public:
    static constexpr std::uint16_t kEndWord = 0xFFFF;

    FakeLogStreamer(FakeDetector &detector, const DatalogImageBuilder &image) : m_detector(detector), m_image(image)
    {
        detector.onFrame = [this](const QByteArray &frame) { return onFrame(frame); };
    }
    ~FakeLogStreamer() { m_detector.onFrame = nullptr; }

    // The last data block of a transfer; below 8192 it carries the end word.
    void setLastDataBlock(int block)
    {
        std::lock_guard lock(m_mutex);
        m_lastDataBlock = block;
    }
    // Goes quiet after this many block replies of a transfer (-1: never).
    void setPauseAfter(int blocks)
    {
        std::lock_guard lock(m_mutex);
        m_pauseAfter = blocks;
    }

    // Log commands received, in order (27, 25, 4, 26, 50).
    QList<int> logCommands() const
    {
        std::lock_guard lock(m_mutex);
        return m_logCommands;
    }
    QByteArray lastReadPayload() const
    {
        std::lock_guard lock(m_mutex);
        return m_lastReadPayload;
    }
    int blocksSent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    bool streaming() const
    {
        std::lock_guard lock(m_mutex);
        return m_streaming;
    }
    int cancelFrames() const
    {
        std::lock_guard lock(m_mutex);
        return m_cancelFrames;
    }

    // One block reply with any word and data (stale or short blocks).
    void sendBlock(std::uint16_t word, const QByteArray &data)
    {
        QByteArray payload;
        payload.append(char(word & 0xFF));
        payload.append(char(word >> 8));
        payload.append(data);
        m_detector.reply(cmdLogReadAll, payload);
    }

private:
    bool onFrame(const QByteArray &frame)
    {
        std::lock_guard lock(m_mutex);
        const auto type = std::uint8_t(frame[5]);
        if (type == link::kFrameTypeAck) {
            if (m_streaming)
                sendNextLocked();
            return true;
        }
        if (type == link::kFrameTypeCancel) {
            ++m_cancelFrames;
            m_streaming = false;
            return true;
        }
        if (frame.size() < 9 || type != link::kFrameTypeData)
            return false;
        const auto cmd = std::uint8_t(frame[6]);
        switch (cmd) {
        case cmdLogReadAll:
        case cmdLogRead:
            m_logCommands.append(cmd);
            m_lastReadPayload = frame.mid(7, frame.size() - 9);
            m_streaming = true;
            m_next = 0;
            m_sent = 0;
            sendNextLocked();
            return true;
        case cmdLogCancel:
            m_logCommands.append(cmd);
            m_streaming = false;
            return true;
        case cmdLogErase:
        case cmdLogMotion:
            m_logCommands.append(cmd);
            return false; // the detector answers as for any other command
        default:
            return false;
        }
    }

    void sendNextLocked()
    {
        if (m_pauseAfter >= 0 && m_sent >= m_pauseAfter)
            return;
        const int index = m_next++;
        const bool last = index >= m_lastDataBlock;
        const std::uint16_t word =
            index == 0 ? 0 : (last && m_lastDataBlock < DatalogImageBuilder::kDataBlocks ? kEndWord : std::uint16_t(index));
        if (last)
            m_streaming = false;
        ++m_sent;
        sendBlock(word, m_image.DownloadBlock(index).toByteArray());
    }

    FakeDetector &m_detector;
    const DatalogImageBuilder &m_image;
    mutable std::mutex m_mutex;
    int m_lastDataBlock = DatalogImageBuilder::kDataBlocks;
    int m_pauseAfter = -1;
    bool m_streaming = false;
    int m_next = 0;
    int m_sent = 0;
    int m_cancelFrames = 0;
    QList<int> m_logCommands;
    QByteArray m_lastReadPayload;
};

} // namespace kvt::test
