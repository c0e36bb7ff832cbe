/*
 * Turns a gas row and a channel into unit choices and conversion factors. The OptionFlags bit of
 * each channel says whether Unit2 is shown, Ch4RuleApplies overrides the table factor for methane,
 * and LiveUnitFactor adds a temperature correction for mg/m3 on top of UnitFactor.
 */
#include "GasUnits.h"

#include <cmath>

namespace kvt {

namespace {

constexpr double kZeroCelsiusInKelvin = 273.15;
constexpr double kReferenceKelvin = 293.15; // mg/m3 factors of the tables are for 20 °C

} // namespace

QStringList UnitSelectorItems(const GasDescriptor &gas)
{
    QStringList items{gas.unit1Name()};
    if (gas.hasTwoUnits())
        items.append(gas.unit2Name());
    return items;
}

UnitFlagBit UnitFlagPosition(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CO: return {2, 1};
    case GasChannel::O2: return {2, 0};
    case GasChannel::CO2: return {4, 7};
    case GasChannel::CH4: return {2, 6};
    case GasChannel::H2S: return {2, 2};
    }
    // A value outside the five enumerators falls back to the CO position, byte 2 bit 1.
    return {2, 1};
}

bool ShowsUnit2(std::span<const std::uint8_t, kOptionFlagsSize> optionFlags, GasChannel channel)
{
    const UnitFlagBit at = UnitFlagPosition(channel);
    // For CO2 this reads bit 7 of byte 4.
    return (optionFlags[static_cast<std::size_t>(at.Byte)] >> at.Bit) & 1u;
}

void SetShowsUnit2(std::span<std::uint8_t, kOptionFlagsSize> optionFlags, GasChannel channel, bool unit2)
{
    const UnitFlagBit at = UnitFlagPosition(channel);
    std::uint8_t &byte = optionFlags[static_cast<std::size_t>(at.Byte)];
    const auto mask = static_cast<std::uint8_t>(1u << at.Bit);
    // Only the channel's bit changes; the other seven bits of the byte are kept.
    byte = static_cast<std::uint8_t>(unit2 ? (byte | mask) : (byte & ~mask));
}

bool Ch4RuleApplies(GasChannel channel, int code, int langMode)
{
    return (channel == GasChannel::CO2 || channel == GasChannel::CH4) && code == kGasCodeCH4
           && langMode != kLangRussian;
}

double Unit2Factor(const GasDescriptor &gas, GasChannel channel, int langMode)
{
    // A single-unit gas returns 1 before the CH4 rule is checked, so the rule never changes such a
    // row.
    if (!gas.hasTwoUnits())
        return 1.0;
    if (Ch4RuleApplies(channel, gas.Code, langMode))
        return kCh4RuleLelFactor;
    return gas.UnitFactor;
}

double UnitFactor(const GasDescriptor &gas, GasChannel channel, bool showUnit2, int langMode)
{
    return showUnit2 ? Unit2Factor(gas, channel, langMode) : 1.0;
}

double LiveUnitFactor(const GasDescriptor &gas, GasChannel channel, bool showUnit2, int langMode,
                      double temperatureC)
{
    const double k = UnitFactor(gas, channel, showUnit2, langMode);
    if (!showUnit2 || gas.Unit2 != guMgM3)
        return k;
    const double kelvin = temperatureC + kZeroCelsiusInKelvin;
    if (!std::isfinite(kelvin) || kelvin <= 0.0)
        return k;
    // Example: at 30 °C, kelvin is 303.15 and the factor becomes k × 293.15 / 303.15, about 0.967
    // k.
    return k * kReferenceKelvin / kelvin;
}

} // namespace kvt
