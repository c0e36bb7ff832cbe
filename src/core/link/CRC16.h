#pragma once

#include <cstddef>
#include <cstdint>

namespace kvt {

// CRC-16/MODBUS: reflected polynomial 0xA001, initial 0xFFFF, no final XOR.
// Stored low byte first on the wire, so the CRC over a frame including its
// two CRC bytes is 0. A length of 0 gives the initial value.
std::uint16_t CRC16(const std::uint8_t *data, std::uint16_t length);

// Same, for lengths beyond 16 bits (datalog files).
std::uint16_t CRC16Long(const std::uint8_t *data, std::size_t length, std::uint16_t crc = 0xFFFF);

} // namespace kvt
