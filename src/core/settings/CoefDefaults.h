#pragma once

#include "CoefGridState.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kvt {

// Default coefficients of a sensor cell per gas code, 19 singles in grid-row
// order (TarOfs, TarAmp, InitOfs, InitAmp, dT, then the record's singles).
using CoefDefaultRow = std::array<float, CoefGridState::kBaseRows>;

inline constexpr int kCoefDefaultsFirstCode = 4;
inline constexpr int kCoefDefaultsLastCode = 96;

// The defaults of a gas code; nothing outside codes 4 to 96.
std::optional<CoefDefaultRow> CoefDefaults(int gasCode);

} // namespace kvt
