#pragma once

#include "GasChannel.h"
#include "GasDescriptor.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>

namespace kvt {

// Items of a channel's unit selector: Unit1, then Unit2 when it differs.
// Channel #5 uses the H2S row (code 9), which gives "ppm" and "mg/m3".
QStringList UnitSelectorItems(const GasDescriptor &gas);

inline constexpr int kOptionFlagsSize = 30;

// Where a channel's "shows Unit2" bit sits in the OptionFlags of the gas
// settings.
struct UnitFlagBit {
    int Byte;
    int Bit;
};
UnitFlagBit UnitFlagPosition(GasChannel channel);

bool ShowsUnit2(std::span<const std::uint8_t, kOptionFlagsSize> optionFlags, GasChannel channel);
void SetShowsUnit2(std::span<std::uint8_t, kOptionFlagsSize> optionFlags, GasChannel channel, bool unit2);

// LangMode values of the detector's display language.
inline constexpr int kLangPolish = 0;
inline constexpr int kLangEnglish = 1;
inline constexpr int kLangRussian = 2;

// The CH4 rule: methane on channels #3 and #4 uses an LEL factor of 20 and a
// top threshold of 5 Vol% unless the detector speaks Russian.
inline constexpr double kCh4RuleLelFactor = 20.0;
inline constexpr double kCh4RuleMaxValue = 5.0;
bool Ch4RuleApplies(GasChannel channel, int code, int langMode);

// Factor from Unit1 to Unit2 for alarm thresholds and zero levels: the
// table's UnitFactor, 20 under the CH4 rule, 1 for single-unit gases.
double Unit2Factor(const GasDescriptor &gas, GasChannel channel, int langMode);

// Factor k by which a Unit1 value is multiplied to give the shown value of
// a threshold or zero level: 1 in Unit1, else Unit2Factor().
double UnitFactor(const GasDescriptor &gas, GasChannel channel, bool showUnit2, int langMode);

// Same for a live sensor value of temperature temperatureC: mg/m3 is
// corrected from 20 °C to the sample's temperature. A temperature at or
// below absolute zero (or not a number) leaves the 20 °C factor.
double LiveUnitFactor(const GasDescriptor &gas, GasChannel channel, bool showUnit2, int langMode,
                      double temperatureC);

} // namespace kvt
