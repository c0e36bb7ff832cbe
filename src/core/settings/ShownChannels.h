#pragma once

#include "model/GasChannel.h"
#include "model/kvt_mirvane_const.h"

#include <QString>

#include <vector>

namespace kvt {

// One channel as the Settings page shows it right after a read.
struct ShownChannel {
    GasChannel Channel = GasChannel::CO;
    bool Enabled = false;
    std::uint8_t GasCode = 0; // as stored (channel #5: always H2S)
    QString Gas;              // GasTableV1 name of the stored code; empty when the code is unknown
    QString Unit;             // the unit the values are shown in
    double Alarm1 = 0.0;
    double Alarm2 = 0.0;
    double Zero = 0.0;
    int Decimals = 0;         // decimals the page shows
};

// The five channels, #1 to #5, of a record as read from a detector.
std::vector<ShownChannel> ShownChannels(const TAllInfo &record);

} // namespace kvt
