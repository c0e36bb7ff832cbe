/*
 * Turns a detector's raw channel words into shown concentrations, and builds the channel labels
 * used by the Settings page and chart titles. Both conversions share one loop. It picks the gas
 * table for the detector's effective settings version, looks up each channel's stored gas code,
 * and passes the raw word to a conversion lambda supplied by the caller. A single unknown code
 * empties the whole result. The labels come from ShownChannels, with GasTableV1 as the fallback
 * source of names.
 */
#include "SensorValues.h"

#include "model/GasConversion.h"
#include "model/GasTables.h"
#include "model/GasUnits.h"
#include "model/SlotAccess.h"
#include "settings/ShownChannels.h"

#include <QCoreApplication>

namespace kvt {

namespace {

// Raw values of a sample in slot order, as the live record holds them.
TAIAlarm SampleRaw(const TDbgShort4 &sample)
{
    // Value-initialised, so the record is zeroed before the five channel values go into their
    // slots.
    TAIAlarm raw{};
    SetSlotValue(raw, GasChannel::CH4, sample.ValueCH4);
    SetSlotValue(raw, GasChannel::CO2, sample.ValueCO2);
    SetSlotValue(raw, GasChannel::O2, sample.ValueO2);
    SetSlotValue(raw, GasChannel::CO, sample.ValueCO);
    SetSlotValue(raw, GasChannel::H2S, sample.ValueH2S);
    return raw;
}

// Per channel: the descriptor of the stored code, in the detector's edition.
template <typename Convert>
std::optional<ChannelValues> ConvertChannels(const TAllInfo &record, const TAIAlarm &raw, Convert &&convert)
{
    const TGasSettings &gs = record.GasSettings;
    // The table edition follows the version given by the settings, hardware and firmware words
    // together, not the settings version alone.
    const auto table = GasTableForVersion(
        EffectiveGasSettingsVersion(gs.Version, record.HWversionH, record.SWversionH, record.SWversionL));
    const std::span<const std::uint8_t, kOptionFlagsSize> flags(gs.OptionFlags);
    ChannelValues values;
    for (GasChannel channel : kGasChannels) {
        const GasDescriptor *gas = FindGas(table, SlotValue(gs.Gases, channel));
        // One code missing from the edition discards every channel, not just the channel that
        // holds it.
        if (!gas)
            return std::nullopt;
        values[ChannelIndex(channel)] =
            convert(SlotValue(raw, channel), *gas, channel, ShowsUnit2(flags, channel), int(record.LangMode));
    }
    return values;
}

} // namespace

std::optional<ChannelValues> SampleToShown(const TAllInfo &record, const TDbgShort4 &sample)
{
    // Captured by value, so the lambda applies the sample's own temperature to every channel's
    // factor.
    const double temperature = sample.Temp;
    return ConvertChannels(record, SampleRaw(sample),
                           [temperature](std::uint16_t raw, const GasDescriptor &gas, GasChannel channel,
                                         bool unit2, int langMode) {
                               const double k = LiveUnitFactor(gas, channel, unit2, langMode, temperature);
                               return LiveValueToShown(raw, gas, channel, k);
                           });
}

std::optional<ChannelValues> LiveRecordToShown(const TAllInfo &record, const TAIAlarm &raw)
{
    auto values = ConvertChannels(record, raw,
                                  [](std::uint16_t value, const GasDescriptor &gas, GasChannel channel, bool unit2,
                                     int langMode) {
                                      return LiveValue(value, gas, channel, UnitFactor(gas, channel, unit2, langMode));
                                  });
    // Without hardware 2 the live record's H2S word means nothing.
    if (values && record.HWversionH < 2)
        (*values)[ChannelIndex(GasChannel::H2S)].reset();
    return values;
}

std::array<SensorChannelLabel, 5> SensorChannelLabels(const TAllInfo &record)
{
    std::array<SensorChannelLabel, 5> labels;
    // Channels that ShownChannels leaves out keep a default label: empty texts and not enabled.
    for (const ShownChannel &c : ShownChannels(record)) {
        SensorChannelLabel &label = labels[ChannelIndex(c.Channel)];
        // Channel #5 is named H2S whatever its stored gas text is; the other channels take the
        // shown gas name.
        label.Gas = c.Channel == GasChannel::H2S ? QStringLiteral("H2S") : c.Gas;
        // An empty name falls back to the name of the channel's default code in the first table
        // edition.
        if (label.Gas.isEmpty())
            label.Gas = FindGas(GasTableV1, DefaultGasCode(c.Channel))->name();
        label.Unit = c.Unit;
        label.Enabled = c.Enabled;
    }
    return labels;
}

QString SensorSeriesTitle(const TAllInfo &record, GasChannel channel)
{
    // All five labels are built to read one; the chosen label is copied out.
    const SensorChannelLabel label = SensorChannelLabels(record)[ChannelIndex(channel)];
    return label.Gas + QStringLiteral(", ") + label.Unit;
}

bool SensorChannelEnabled(const TAllInfo &record, GasChannel channel)
{
    return SensorChannelLabels(record)[ChannelIndex(channel)].Enabled;
}

} // namespace kvt
