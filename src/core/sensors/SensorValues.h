#pragma once

#include "model/GasChannel.h"
#include "model/kvt_mirvane_const.h"

#include <QString>

#include <array>
#include <optional>

namespace kvt {

// The five concentrations of one sample, channels #1 to #5; a channel
// without a value (no H2S point on old hardware) is empty.
using ChannelValues = std::array<std::optional<double>, 5>;

inline constexpr std::size_t ChannelIndex(GasChannel channel)
{
    return static_cast<std::size_t>(GasChannelNumber(channel) - 1);
}

// A sample of cmdGetSensors as shown: raw × k / 10^Digits rounded to the
// gas's decimals, k with the sample's temperature for mg/m3 and the CH4
// rule on #3 and #4. Empty when a stored gas code lies outside the table
// edition the detector uses.
std::optional<ChannelValues> SampleToShown(const TAllInfo &record, const TDbgShort4 &sample);

// The unsolicited live record (raw values in slot order) as shown: no
// rounding and no temperature term; channel #5 only with hardware major 2
// and above. Empty when a stored gas code lies outside the table.
std::optional<ChannelValues> LiveRecordToShown(const TAllInfo &record, const TAIAlarm &raw);

// What the Settings page shows for a channel after a read: the GasTableV1
// name of the stored gas (the channel's usual gas when the code is unknown;
// always "H2S" on #5), its unit, and whether it is enabled.
struct SensorChannelLabel {
    QString Gas;
    QString Unit;
    bool Enabled = false;
};
std::array<SensorChannelLabel, 5> SensorChannelLabels(const TAllInfo &record);

// Title of a user chart series: the gas name and the shown unit
// ("CO, ppm"); channel #5 is always "H2S, " + unit.
QString SensorSeriesTitle(const TAllInfo &record, GasChannel channel);

// Whether the Settings page shows the channel as enabled.
bool SensorChannelEnabled(const TAllInfo &record, GasChannel channel);

} // namespace kvt
