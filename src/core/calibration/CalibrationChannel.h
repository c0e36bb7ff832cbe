#pragma once

#include "model/GasDescriptor.h"
#include "model/kvt_mirvane_const.h"

#include <cstdint>

namespace kvt {

// The calibration window numbers its channels by index 0..4 (#1 CO, #2 O2,
// #3 CO2, #4 CH4, #5 H2S); these helpers map an index to the fixed fields
// of a detector's records.
namespace CalibrationChannel {

inline constexpr int kCount = 5;
// Readings of 65531 and above carry no valid value.
inline constexpr std::uint16_t kNoValue = 65531;
inline constexpr std::uint16_t kMaxValid = 65530;

constexpr bool IsValidIndex(int index) { return index >= 0 && index < kCount; }

// The raw reading of the channel as the sample holds it.
std::uint16_t Reading(const TDbgShort4 &sample, int index);
// The reading the bar chart shows: channels #3 and #4 read kNoValue unless
// their enable bit is set in the gas settings.
std::uint16_t ShownReading(const TAllInfo &record, const TDbgShort4 &sample, int index);
// The channel's sensor voltage in volts.
float Voltage(const TDbgShort4 &sample, int index);

// The gas code stored for the channel.
std::uint8_t GasCode(const TAllInfo &record, int index);
// The descriptor of that code in the table the detector's Version selects;
// nullptr for a code outside it.
const GasDescriptor *Gas(const TAllInfo &record, int index);
// The descriptor of that code in GasTableV1; nullptr outside it.
const GasDescriptor *GasV1(const TAllInfo &record, int index);
// The channel's "shows Unit2" bit of the gas settings.
bool SecondUnit(const TAllInfo &record, int index);
// The channel's enable bit of the gas settings.
bool Enabled(const TAllInfo &record, int index);

// The record Version after the firmware correction, which selects the table.
std::uint8_t TableVersion(const TAllInfo &record);

// The no-answer sample: all readings 65535, Temp 65535.0, the rest 0.
TDbgShort4 NoAnswerSample();

} // namespace CalibrationChannel

} // namespace kvt
