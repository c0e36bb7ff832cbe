#include "CRC16.h"

#include <array>
#include <cstddef>

namespace kvt {

namespace {

// Two byte tables (high and low half of the running CRC), as the classic
// MODBUS implementation uses; built once at compile time.
struct CrcTables {
    std::array<std::uint8_t, 256> hi{};
    std::array<std::uint8_t, 256> lo{};
};

constexpr CrcTables makeTables()
{
    CrcTables t;
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<std::uint16_t>(crc >> 1);
        t.lo[i] = static_cast<std::uint8_t>(crc & 0xFF);
        t.hi[i] = static_cast<std::uint8_t>(crc >> 8);
    }
    return t;
}

constexpr CrcTables kTables = makeTables();

} // namespace

std::uint16_t CRC16Long(const std::uint8_t *data, std::size_t length, std::uint16_t crc)
{
    std::uint8_t lo = static_cast<std::uint8_t>(crc & 0xFF);
    std::uint8_t hi = static_cast<std::uint8_t>(crc >> 8);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t index = lo ^ data[i];
        lo = static_cast<std::uint8_t>(hi ^ kTables.lo[index]);
        hi = kTables.hi[index];
    }
    return static_cast<std::uint16_t>((hi << 8) | lo);
}

std::uint16_t CRC16(const std::uint8_t *data, std::uint16_t length)
{
    return CRC16Long(data, length);
}

} // namespace kvt
