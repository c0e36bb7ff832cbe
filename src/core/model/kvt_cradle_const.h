#pragma once

#include <cstdint>

namespace kvt {

// The one cradle command (cradle output report, report number 3).
constexpr std::uint8_t cradleGetState = 1;

// The cradle's answer: message byte 0 is cradleGetState, byte 17 the state bits.
constexpr int kCradleStateByte = 17;
namespace CradleStateBit {
constexpr std::uint8_t Valid = 1u << 0; // no state text without it
constexpr std::uint8_t Charge = 1u << 1;
constexpr std::uint8_t ChargeFail = 1u << 2; // wins over Charge
} // namespace CradleStateBit

} // namespace kvt
