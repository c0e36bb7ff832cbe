#pragma once

#include "model/GasChannel.h"
#include "model/kvt_mirvane_const.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte layout of a datalog file ("*.kvt") and of the detector's log ring:
// one version byte, the 256-byte log header, then the 8 MiB ring area as the
// detector stores it (slots of 42 bytes from ring offset 0).
namespace kvt {

namespace datalog {
inline constexpr std::uint8_t kFileVersion = 2;           // written by the download
inline constexpr std::size_t kHeaderSize = 256;
inline constexpr std::size_t kRingSize = 0x800000;         // 8 MiB
inline constexpr std::size_t kRecordSize = 42;
inline constexpr std::size_t kSlotCount = kRingSize / kRecordSize;   // 199 728
inline constexpr std::size_t kMaxFileSize = 1 + kHeaderSize + kRingSize; // 8 388 865
inline constexpr std::size_t kFileBodySize = kHeaderSize + kRingSize;    // after the version byte
inline constexpr std::uint8_t kErasedByte = 0xFF;
inline constexpr int kLastRecordType = 42;

// Offsets within the log header.
inline constexpr std::size_t kHdrLogVersion = 1;   // u16
inline constexpr std::size_t kHdrRingPosition = 3; // u32, byte offset of the oldest data
inline constexpr std::size_t kHdrDeviceNumber = 7; // u16
inline constexpr std::size_t kHdrCpuId = 9;        // 12 bytes
inline constexpr std::size_t kHdrGases = 21;       // 5 bytes, slot order CH4, CO2, O2, CO, H2S
inline constexpr std::size_t kCpuIdSize = 12;

// Offsets within a record.
inline constexpr std::size_t kRecType = 0;
inline constexpr std::size_t kRecTime = 1;         // u32 Unix seconds, wall clock
inline constexpr std::size_t kRecPayload = 5;
inline constexpr std::size_t kRecCrc = 40;         // CRC-16 of bytes 0..39, low byte first
} // namespace datalog

// The gas code a channel has in a TGas_Type.
constexpr std::uint8_t GasCodeOf(const TGas_Type &gases, GasChannel channel)
{
    switch (channel) {
    case GasChannel::CH4: return gases.CH4;
    case GasChannel::CO2: return gases.CO2;
    case GasChannel::O2: return gases.O2;
    case GasChannel::CO: return gases.CO;
    case GasChannel::H2S: return gases.H2S;
    }
    return 0xFF;
}

using LogRecordBytes = std::array<std::uint8_t, datalog::kRecordSize>;
using LogCpuId = std::array<std::uint8_t, datalog::kCpuIdSize>;

namespace datalog {

// Little-endian field access, independent of alignment and host byte order.
inline std::uint16_t ReadU16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t ReadI16(const std::uint8_t *p)
{
    return static_cast<std::int16_t>(ReadU16(p));
}
inline std::uint32_t ReadU32(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
}
inline float ReadF32(const std::uint8_t *p)
{
    const std::uint32_t bits = ReadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline void WriteU16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void WriteU32(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void WriteF32(std::uint8_t *p, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteU32(p, bits);
}

} // namespace datalog
} // namespace kvt
