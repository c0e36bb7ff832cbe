/*
 * Converts gas concentrations between the detector's stored integers and the values shown to the
 * user, and derives input ranges and default alarm values. Stored forms are Unit1 values times
 * 10^Digits, so each conversion scales by PowerOfTen(Digits) and the unit factor k.
 * toStoredInteger does the shared rounding and range check behind the three conversions to stored
 * form.
 */
#include "GasConversion.h"

#include "GasUnits.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvt {

namespace {

// O2 default alarms in Vol%, used instead of the tenth-of-maximum rule.
constexpr double kO2DefaultAlarm1 = 19.0;
constexpr double kO2DefaultAlarm2 = 23.0;

double scaleOf(const GasDescriptor &gas) { return PowerOfTen(gas.Digits); }

// Zero, negative, infinite and NaN factors are refused before anything is divided by k.
bool usableFactor(double k) { return std::isfinite(k) && k > 0.0; }

// Round(shown * 10^Digits / k) if it lies within 0..maximum.
std::optional<std::uint32_t> toStoredInteger(double shown, const GasDescriptor &gas, double k,
                                             std::uint32_t maximum)
{
    if (!std::isfinite(shown) || !usableFactor(k))
        return std::nullopt;
    // For example, 1.25 Vol% with Digits 2 and k 1 gives 125, and 0.125 gives the tie 12.5, which
    // RoundHalfEven settles.
    const double rounded = RoundHalfEven(shown * scaleOf(gas) / k);
    // Written as a negated range test so that a NaN result also fails.
    if (!(rounded >= 0.0 && rounded <= maximum))
        return std::nullopt;
    return static_cast<std::uint32_t>(rounded);
}

double clampTo(double value, double low, double high)
{
    // Inputs whose limits coincide do not clamp.
    if (low == high)
        return value;
    // Limits may arrive in either order, so clampTo(12, 10, 5) gives 10.
    return std::clamp(value, std::min(low, high), std::max(low, high));
}

} // namespace

double ThresholdToShown(double stored, const GasDescriptor &gas, double k)
{
    return stored / scaleOf(gas) * k;
}

std::optional<StoredThreshold> ThresholdToStored(double shown, const GasDescriptor &gas, double k)
{
    const auto word = toStoredInteger(shown, gas, k, std::numeric_limits<std::uint16_t>::max());
    if (!word)
        return std::nullopt;
    // Word holds the rounded integer, while Single keeps the unrounded scaled value narrowed to
    // float.
    return StoredThreshold{static_cast<std::uint16_t>(*word),
                           static_cast<float>(shown * scaleOf(gas) / k)};
}

double ZeroLevelToShown(std::uint8_t stored, const GasDescriptor &gas, double k)
{
    return RoundToDecimals(stored / scaleOf(gas) * k, gas.Digits);
}

std::optional<std::uint8_t> ZeroLevelToStored(double shown, const GasDescriptor &gas, double k)
{
    const auto byte = toStoredInteger(shown, gas, k, std::numeric_limits<std::uint8_t>::max());
    if (!byte)
        return std::nullopt;
    return static_cast<std::uint8_t>(*byte);
}

double LiveValue(std::uint16_t raw, const GasDescriptor &gas, GasChannel channel, double k)
{
    // Channel #5 always divides by 10, so raw 125 with k 1 reads 12.5 whatever Digits its gas has.
    const double divisor = channel == GasChannel::H2S ? 10.0 : scaleOf(gas);
    return raw * k / divisor;
}

double LiveValueToShown(std::uint16_t raw, const GasDescriptor &gas, GasChannel channel, double k)
{
    return RoundToDecimals(LiveValue(raw, gas, channel, k), gas.Digits);
}

std::optional<std::uint16_t> ShownToRawWord(double shown, const GasDescriptor &gas, double k)
{
    const auto word = toStoredInteger(shown, gas, k, std::numeric_limits<std::uint16_t>::max());
    if (!word)
        return std::nullopt;
    return static_cast<std::uint16_t>(*word);
}

ThresholdLimits ChannelThresholdLimits(const GasDescriptor &gas, GasChannel channel, double k,
                                       int langMode, bool coHighRange)
{
    double maxValue = gas.MaxValue;
    // The CH4 rule replaces the table maximum first; the CO low-range top then applies only to
    // code CO on channel #1.
    if (Ch4RuleApplies(channel, gas.Code, langMode))
        maxValue = kCh4RuleMaxValue;
    if (channel == GasChannel::CO && gas.Code == kGasCodeCO && !coHighRange)
        maxValue = kCoLowRangeMax;

    ThresholdLimits limits;
    // Limits are Unit1 table values times k, so with CO's factor 1.1644 the 500 ppm top becomes
    // 582.2 mg/m3.
    limits.AlarmMin = static_cast<double>(gas.MinValue) * k;
    limits.AlarmMax = maxValue * k;
    limits.ZeroLevelMax = limits.AlarmMax;
    limits.Decimals = gas.Digits;
    // One stored unit, for example 0.01 for Digits 2.
    limits.Step = 1.0 / scaleOf(gas);
    return limits;
}

DefaultThresholds DefaultThresholdsFor(const GasDescriptor &gas, GasChannel channel,
                                       const ThresholdLimits &unit1Limits)
{
    const auto asInput = [&unit1Limits](double value) {
        return clampTo(RoundToDecimals(value, unit1Limits.Decimals), unit1Limits.AlarmMin,
                       unit1Limits.AlarmMax);
    };
    DefaultThresholds defaults;
    if (channel == GasChannel::O2 && gas.Code == kGasCodeO2) {
        defaults.Alarm1 = asInput(kO2DefaultAlarm1);
        defaults.Alarm2 = asInput(kO2DefaultAlarm2);
    } else {
        // CH4's maximum of 4.4 gives alarm 1 0.44 and alarm 2 0.88; alarm 2 doubles the already
        // rounded alarm 1.
        defaults.Alarm1 = asInput(static_cast<double>(gas.MaxValue) / 10.0);
        defaults.Alarm2 = asInput(2.0 * defaults.Alarm1);
    }
    return defaults;
}

} // namespace kvt
