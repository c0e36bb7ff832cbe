/*
 * Maps calibration channel indexes 0..4 onto the fixed reading, voltage, gas-code, enable and unit
 * fields of a detector record and its sample. Gas and GasV1 both read the code through GasCode but
 * look it up in different tables: Gas uses the one the corrected record version selects, GasV1
 * always uses GasTableV1. Out-of-range indexes return sentinels (0xFFFF, 0.0, 0xFF, nullptr,
 * false) instead of failing.
 */
#include "CalibrationChannel.h"

#include "model/GasChannel.h"
#include "model/GasTables.h"
#include "model/GasUnits.h"
#include "model/SlotAccess.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace kvt::CalibrationChannel {

namespace {

// Indexes kGasChannels without a bounds check; each caller in this file checks IsValidIndex first.
GasChannel ChannelOf(int index) { return kGasChannels[static_cast<std::size_t>(index)]; }

// Entry i is the enable bit of channel index i, in the same order as Reading.
constexpr std::array<std::uint32_t, kCount> kEnableBits{GasFlag::EnableCO, GasFlag::EnableO2, GasFlag::EnableCO2,
                                                         GasFlag::EnableCH4, GasFlag::EnableH2S};

} // namespace

std::uint16_t Reading(const TDbgShort4 &sample, int index)
{
    switch (index) {
    case 0: return sample.ValueCO;
    case 1: return sample.ValueO2;
    case 2: return sample.ValueCO2;
    case 3: return sample.ValueCH4;
    case 4: return sample.ValueH2S;
    // 0xFFFF is above kMaxValid, so an unknown index reads as having no value.
    default: return 0xFFFF;
    }
}

std::uint16_t ShownReading(const TAllInfo &record, const TDbgShort4 &sample, int index)
{
    // Only indexes 2 and 3 are gated. A disabled one returns 65531 whatever the sample holds,
    // while the others ignore their enable bit here.
    if ((index == 2 || index == 3) && !Enabled(record, index))
        return kNoValue;
    return Reading(sample, index);
}

float Voltage(const TDbgShort4 &sample, int index)
{
    switch (index) {
    case 0: return sample.VoltCO;
    case 1: return sample.VoltO2;
    case 2: return sample.VoltCHEM3;
    case 3: return sample.VoltCHEM4;
    case 4: return sample.VoltH2S;
    default: return 0.0f;
    }
}

std::uint8_t GasCode(const TAllInfo &record, int index)
{
    if (!IsValidIndex(index))
        return 0xFF;
    const TGas_Type gases = record.GasSettings.Gases;
    return SlotValue(gases, ChannelOf(index));
}

std::uint8_t TableVersion(const TAllInfo &record)
{
    return EffectiveGasSettingsVersion(record.GasSettings.Version, record.HWversionH, record.SWversionH,
                                       record.SWversionL);
}

const GasDescriptor *Gas(const TAllInfo &record, int index)
{
    if (!IsValidIndex(index))
        return nullptr;
    return FindGas(GasTableForVersion(TableVersion(record)), GasCode(record, index));
}

const GasDescriptor *GasV1(const TAllInfo &record, int index)
{
    if (!IsValidIndex(index))
        return nullptr;
    return FindGas(GasTableV1, GasCode(record, index));
}

bool SecondUnit(const TAllInfo &record, int index)
{
    if (!IsValidIndex(index))
        return false;
    std::array<std::uint8_t, kOptionFlagsSize> flags{};
    static_assert(sizeof(record.GasSettings.OptionFlags) == kOptionFlagsSize);
    // Flags are copied into an aligned local array, so ShowsUnit2 gets no pointer into the record.
    // The static_assert keeps the copy length equal to the field.
    std::memcpy(flags.data(), record.GasSettings.OptionFlags, flags.size());
    return ShowsUnit2(std::span<const std::uint8_t, kOptionFlagsSize>(flags), ChannelOf(index));
}

bool Enabled(const TAllInfo &record, int index)
{
    if (!IsValidIndex(index))
        return false;
    std::uint32_t flags = 0;
    // Flags are copied out by byte offset instead of being bound by reference to the record's
    // member.
    std::memcpy(&flags, reinterpret_cast<const char *>(&record) + offsetof(TAllInfo, GasSettings)
                            + offsetof(TGasSettings, Flags),
                sizeof flags);
    return (flags & kEnableBits[static_cast<std::size_t>(index)]) != 0;
}

TDbgShort4 NoAnswerSample()
{
    TDbgShort4 sample{};
    // Every reading is above kMaxValid, so each channel of this sample counts as having no value.
    sample.ValueCH4 = sample.ValueCO2 = sample.ValueO2 = sample.ValueCO = sample.ValueH2S = 0xFFFF;
    sample.Temp = 65535.0f;
    return sample;
}

} // namespace kvt::CalibrationChannel
