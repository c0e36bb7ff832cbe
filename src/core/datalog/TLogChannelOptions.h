#pragma once

#include "model/GasChannel.h"

namespace kvt {

// The main window's channel options: a channel switched off starts with its
// log columns at width 0 and is left out of log charts.
struct TLogChannelOptions {
    bool opShowCH4 = true;
    bool opShowCO2 = true;
    bool opShowCO = true;
    bool opShowO2 = true;
    bool opShowH2S = true;

    constexpr bool Shows(GasChannel channel) const
    {
        switch (channel) {
        case GasChannel::CH4: return opShowCH4;
        case GasChannel::CO2: return opShowCO2;
        case GasChannel::CO: return opShowCO;
        case GasChannel::O2: return opShowO2;
        case GasChannel::H2S: return opShowH2S;
        }
        return true;
    }
};

} // namespace kvt
