#pragma once

#include "GasChannel.h"
#include "GasDescriptor.h"

#include <cstdint>
#include <optional>

namespace kvt {

// Stored concentrations are Unit1 values times 10^Digits: words (TAIAlarm),
// singles (TAIAlarm_v1), bytes (TZeroZone) and raw live values. k is the
// unit factor of the shown unit (GasUnits.h); pass the H2S row for channel #5.

// Alarm threshold as shown: stored / 10^Digits * k, not rounded.
double ThresholdToShown(double stored, const GasDescriptor &gas, double k);

struct StoredThreshold {
    std::uint16_t Word; // for TAIAlarm, rounded half to even
    float Single;       // for TAIAlarm_v1, unrounded
};

// Both stored forms of a shown threshold; nullopt when the word would fall
// outside 0..65535 (or the input is not a number, or k is not positive).
std::optional<StoredThreshold> ThresholdToStored(double shown, const GasDescriptor &gas, double k);

// Zero level as shown: byte / 10^Digits * k, rounded to Digits decimals.
double ZeroLevelToShown(std::uint8_t stored, const GasDescriptor &gas, double k);

// Zero level byte of a shown value; nullopt outside 0..255.
std::optional<std::uint8_t> ZeroLevelToStored(double shown, const GasDescriptor &gas, double k);

// Live sensor value, raw * k / 10^Digits, without rounding. Channel #5's raw
// value is always in tenths, whatever gas its slot names.
double LiveValue(std::uint16_t raw, const GasDescriptor &gas, GasChannel channel, double k);

// Same, rounded to the gas's Digits decimals.
double LiveValueToShown(std::uint16_t raw, const GasDescriptor &gas, GasChannel channel, double k);

// Raw 16-bit value of a shown concentration (simulated concentrations):
// Round(shown * 10^Digits / k); nullopt outside 0..65535.
std::optional<std::uint16_t> ShownToRawWord(double shown, const GasDescriptor &gas, double k);

// Ranges of a channel's alarm and zero-level inputs, in the shown unit.
struct ThresholdLimits {
    double AlarmMin = 0.0;
    double AlarmMax = 0.0;
    double ZeroLevelMax = 0.0; // the zero-level input starts at 0
    int Decimals = 0;
    double Step = 1.0;
};

// Channel #1's measuring range; only CO (code 5) is limited to 500 ppm.
inline constexpr double kCoLowRangeMax = 500.0;

// Limits for the gas on the channel with factor k (from UnitFactor()). The
// CH4 rule raises methane's top to 5 Vol%; channel #1 with CO in the
// "<= 500" range (coHighRange false) tops out at 500 ppm.
ThresholdLimits ChannelThresholdLimits(const GasDescriptor &gas, GasChannel channel, double k,
                                       int langMode, bool coHighRange);

// Values the inputs take after the user picks a new gas (in Unit1, which
// becomes the selected unit): alarm 1 is a tenth of the table's maximum,
// alarm 2 twice alarm 1 as shown, zero level 0; O2 on channel #2 gets 19
// and 23 Vol%. Each alarm is rounded to the inputs' decimals and clamped
// to limits (taken in Unit1), as the inputs would.
struct DefaultThresholds {
    double Alarm1 = 0.0;
    double Alarm2 = 0.0;
    double ZeroLevel = 0.0;
};
DefaultThresholds DefaultThresholdsFor(const GasDescriptor &gas, GasChannel channel,
                                       const ThresholdLimits &unit1Limits);

} // namespace kvt
