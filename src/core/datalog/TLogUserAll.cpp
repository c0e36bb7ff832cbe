#include "TLogUserAll.h"

#include "link/CRC16.h"

#include <cstring>

namespace kvt {

using namespace datalog;

TLogUserAll::TLogUserAll()
    : FRecords(std::make_unique_for_overwrite<std::uint8_t[]>(kSlotCount * kRecordSize))
{
}

void TLogUserAll::Assign(std::uint8_t fileVersion, const std::uint8_t *body)
{
    FFileVersion = fileVersion;
    FHeader = LogHeader::Parse(body);
    const std::uint8_t *ring = body + kHeaderSize;
    std::uint8_t *out = FRecords.get();
    std::size_t count = 0;
    auto visit = [&](std::size_t from, std::size_t to) {
        for (std::size_t slot = from; slot < to; ++slot) {
            const std::uint8_t *rec = ring + slot * kRecordSize;
            if (rec[kRecType] == kErasedByte || CRC16Long(rec, kRecordSize) != 0)
                continue;
            std::memcpy(out + count * kRecordSize, rec, kRecordSize);
            ++count;
        }
    };
    // A start beyond the last slot leaves the first pass empty; the second
    // pass is bounded by the ring either way.
    const std::size_t start = FHeader.StartSlot();
    visit(std::min(start, kSlotCount), kSlotCount);
    visit(0, std::min(start, kSlotCount));
    FCount = int(count);
}

} // namespace kvt
