#pragma once

#include "GasDescriptor.h"

#include <array>
#include <cstdint>
#include <span>

namespace kvt {

inline constexpr int kGasTableV0Size = 83; // codes 0 to 82
inline constexpr int kGasTableV1Size = 97; // codes 0 to 96

// The two editions of the gas table, indexed by gas code. Detectors whose
// gas settings have Version 0 use GasTableV0; all others GasTableV1. Names
// of gases and units in captions, chart titles, the datalog viewer and the
// preset editor always come from GasTableV1.
extern const std::array<GasDescriptor, kGasTableV0Size> GasTableV0;
extern const std::array<GasDescriptor, kGasTableV1Size> GasTableV1;

// The edition chosen by the Version byte of the gas settings (after
// EffectiveGasSettingsVersion()).
std::span<const GasDescriptor> GasTableForVersion(std::uint8_t version);

// The row for code, or nullptr when the code lies outside the table.
const GasDescriptor *FindGas(std::span<const GasDescriptor> table, int code);

// The Version of the gas settings the tool works with: older detectors
// report a Version their firmware does not really implement, so it is taken
// as 0 for hardware below 3, hardware 3 with firmware 3.x below 3.87, and
// hardware 4 with firmware below 5.
std::uint8_t EffectiveGasSettingsVersion(std::uint8_t version, std::uint8_t hwMajor,
                                         std::uint8_t swMajor, std::uint8_t swMinor);

} // namespace kvt
