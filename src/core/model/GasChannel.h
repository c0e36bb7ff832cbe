#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvt {

// The five measuring channels as the user numbers them (#1 .. #5). The
// detector's records hold them in another order, see GasSlot().
enum class GasChannel : std::uint8_t {
    CO = 1,  // #1
    O2 = 2,  // #2, or a second Chem cell
    CO2 = 3, // #3, Mipex module or a third Chem cell
    CH4 = 4, // #4, Mipex module, a fourth Chem cell or a PID sensor
    H2S = 5, // #5, always H2S
};

// Channels in the order the user interface shows them.
inline constexpr std::array<GasChannel, 5> kGasChannels{
    GasChannel::CO, GasChannel::O2, GasChannel::CO2, GasChannel::CH4, GasChannel::H2S};

// Number of slots of TGas_Type, TAIAlarm, TAIAlarm_v1 and TZeroZone.
inline constexpr int kGasSlotCount = 5;

// The channel's user number, 1 to 5.
constexpr int GasChannelNumber(GasChannel channel) { return static_cast<int>(channel); }

// Index of the channel in the record slot order CH4, CO2, O2, CO, H2S.
constexpr int GasSlot(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CH4: return 0;
    case GasChannel::CO2: return 1;
    case GasChannel::O2: return 2;
    case GasChannel::CO: return 3;
    case GasChannel::H2S: return 4;
    }
    return 0;
}

// Inverse of GasSlot(); slot must be 0 to 4.
constexpr GasChannel GasChannelOfSlot(int slot)
{
    constexpr std::array<GasChannel, kGasSlotCount> bySlot{
        GasChannel::CH4, GasChannel::CO2, GasChannel::O2, GasChannel::CO, GasChannel::H2S};
    return bySlot[static_cast<std::size_t>(slot)];
}

inline constexpr std::uint8_t kGasCodeCH4 = 0;
inline constexpr std::uint8_t kGasCodeCO2 = 3;
inline constexpr std::uint8_t kGasCodeO2 = 4;
inline constexpr std::uint8_t kGasCodeCO = 5;
inline constexpr std::uint8_t kGasCodeH2S = 9;

// The gas a channel is built for; channel #5 never measures anything else.
constexpr std::uint8_t DefaultGasCode(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CO: return kGasCodeCO;
    case GasChannel::O2: return kGasCodeO2;
    case GasChannel::CO2: return kGasCodeCO2;
    case GasChannel::CH4: return kGasCodeCH4;
    case GasChannel::H2S: return kGasCodeH2S;
    }
    return kGasCodeCO;
}

} // namespace kvt
