#pragma once

#include <cstdint>

namespace kvt {

// Record types of the detector's log (byte 0 of a record). Where two types
// share an event text the detector distinguishes them; the tool shows both alike.
enum TLogRecordType : std::uint8_t {
    lrMeasurement = 0,
    lrBatteryEmpty = 1,
    lrChangeSettings = 2,
    lrFlashlightOn = 3,
    lrFlashlightOff = 4,
    lrSetTime = 5,
    lrChargeStart = 6,
    lrChargeDone = 7,
    lrChargeBreak = 8,
    lrSwitchOn = 9,
    lrSwitchOff = 10,
    lrUnlock = 11,
    lrInvalidPassword = 12,
    lrChangePassword = 13,
    lrSettingMenu = 14,
    lrConnectPC = 15,
    lrCalibrationCH4 = 16,
    lrCalibrationCO2 = 17,
    lrCalibrationCH4b = 18,
    lrCalibrationCO2b = 19,
    lrCalibrationCO = 20,
    lrCalibrationCOb = 21,
    lrCalibrationO2 = 22,
    lrCalibrationO2b = 23,
    lrRangeLow = 24,
    lrRangeHigh = 25,
    lrWarningAlarmCH4 = 26,
    lrWarningAlarmCO2 = 27,
    lrWarningAlarmCO = 28,
    lrWarningAlarmO2 = 29,
    lrDangerAlarmCH4 = 30,
    lrDangerAlarmCO2 = 31,
    lrDangerAlarmCO = 32,
    lrDangerAlarmO2 = 33,
    lrDangerAlarmH2S = 34,
    lrWarningAlarmH2S = 35,
    lrCalibrationH2S = 36,
    lrCalibrationH2Sb = 37,
    lrSensorsZeroChanged = 38,
    lrPumpOn = 39,
    lrPumpOff = 40,
    lrLogErased = 41,
    lrPressureCompensation = 42,
};

} // namespace kvt
