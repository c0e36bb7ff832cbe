#pragma once

#include "SimProfile.h"
#include "datalog/DatalogImageBuilder.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace kvt::sim {

// The detector's log: the 256-byte header and the 8 MiB ring of 42-byte
// records, generated from the profile: measurements every log period and
// events of every type with plausible payloads, a ring that has wrapped, the
// erased gap ahead of the write position, and a few corrupt slots.
class SimDatalog {
public:
    static constexpr int kHeaderSize = int(datalog::kHeaderSize);
    static constexpr int kBlockSize = DatalogImageBuilder::kBlockSize;
    static constexpr int kBlockCount = DatalogImageBuilder::kDataBlocks;
    static constexpr int kSlotCount = int(datalog::kSlotCount);

    // Builds the log of a detector whose newest record is at newestTime.
    void generate(const DatalogProfile &profile, const TAllInfo &info, std::uint32_t newestTime);
    // Clears the ring; the detector then logs the erase itself.
    void erase();
    // Writes one record after the newest (the log keeps running).
    void append(std::uint8_t type, std::uint32_t time, const std::uint8_t *payload35);

    // Block of a download: 0 the header (256 bytes), 1..8192 the ring (1024 bytes).
    QByteArrayView block(int index) const { return m_image.DownloadBlock(index); }
    const DatalogImageBuilder &image() const { return m_image; }
    // The log window of the gas settings.
    TLogInfo logInfo() const;
    // Number of the last block (1..8192) holding a written slot; 0 when empty.
    int lastWrittenBlock() const;
    int writtenRecords() const { return m_image.Count(); }
    // Slots planted with a broken CRC.
    const std::vector<int> &corruptSlots() const { return m_corrupt; }

    // A log of only the records whose type bit is set in mask, oldest first
    // from slot 0, with its own header (ring position 0); whole blocks, at least one.
    struct Extract {
        QByteArray header;
        QByteArray ring;
        int blocks() const { return int(ring.size() / kBlockSize); }
        QByteArrayView block(int index) const;
    };
    Extract extract(std::uint64_t mask) const;

private:
    DatalogImageBuilder m_image;
    std::vector<int> m_corrupt;
};

} // namespace kvt::sim
