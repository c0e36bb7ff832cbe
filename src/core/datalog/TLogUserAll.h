#pragma once

#include "LogFormat.h"
#include "LogHeader.h"

#include <cstdint>
#include <memory>

namespace kvt {

// A loaded datalog: the file's version byte, its header, and the valid records
// in chronological (ring) order, 42 bytes each, in one area sized for a full ring.
class TLogUserAll
{
public:
    TLogUserAll();
    TLogUserAll(TLogUserAll &&) noexcept = default;
    TLogUserAll &operator=(TLogUserAll &&) noexcept = default;

    std::uint8_t FileVersion() const { return FFileVersion; }
    const LogHeader &Header() const { return FHeader; }
    std::uint16_t DeviceNumber() const { return FHeader.DeviceNumber; }
    int LogVersion() const { return FHeader.LogVersion; }
    const TGas_Type &Gases() const { return FHeader.Gases; }

    int Count() const { return FCount; }
    const std::uint8_t *Record(int index) const { return FRecords.get() + std::size_t(index) * datalog::kRecordSize; }
    std::uint8_t RecordType(int index) const { return Record(index)[datalog::kRecType]; }
    std::uint32_t RecordTime(int index) const { return datalog::ReadU32(Record(index) + datalog::kRecTime); }

    // Fills the log from a file body (header + ring area, datalog::kFileBodySize
    // bytes, missing bytes already 0xFF): ring order from the header's ring
    // position, erased slots and slots failing the CRC-16 left out.
    void Assign(std::uint8_t fileVersion, const std::uint8_t *body);

private:
    std::uint8_t FFileVersion = datalog::kFileVersion;
    LogHeader FHeader;
    int FCount = 0;
    std::unique_ptr<std::uint8_t[]> FRecords;
};

} // namespace kvt
