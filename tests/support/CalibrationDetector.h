#pragma once

// The detector the calibration tests start from: current firmware (gas table
// edition 1), the usual gas on each channel, every channel enabled.
#include "model/GasChannel.h"
#include "model/kvt_mirvane_const.h"

#include <cstdint>

namespace kvt::test {

inline TAllInfo CalibrationDetector(std::uint16_t number = 0)
{
    TAllInfo r{};
    r.SWversionH = 5;
    r.SWversionL = 20;
    r.HWversionH = 4;
    r.DeviceNum = number;
    r.GasSettings.Version = 5;
    r.GasSettings.Flags = GasFlag::EnableCO | GasFlag::EnableO2 | GasFlag::EnableCO2 | GasFlag::EnableCH4
        | GasFlag::EnableH2S;
    TGas_Type gases{};
    gases.CO = kGasCodeCO;
    gases.O2 = kGasCodeO2;
    gases.CO2 = kGasCodeCO2;
    gases.CH4 = kGasCodeCH4;
    gases.H2S = kGasCodeH2S;
    r.GasSettings.Gases = gases;
    return r;
}

} // namespace kvt::test
