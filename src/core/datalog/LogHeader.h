#pragma once

#include "LogFormat.h"

#include <cstdint>

namespace kvt {

// The 256-byte log header the detector keeps in front of its ring area.
struct LogHeader {
    std::uint16_t LogVersion = 2;     // 2 or more: gas column titles from Gases
    std::uint32_t RingPosition = 0;   // ring byte offset of the oldest record
    std::uint16_t DeviceNumber = 0;
    LogCpuId CpuId{};
    TGas_Type Gases{};

    // Reads the fields from a header image of datalog::kHeaderSize bytes.
    static LogHeader Parse(const std::uint8_t *header);
    // Writes the fields into a header image; bytes outside the fields are kept.
    void WriteTo(std::uint8_t *header) const;

    // First slot visited when the ring is read in chronological order.
    std::uint32_t StartSlot() const { return RingPosition / datalog::kRecordSize; }
};

} // namespace kvt
