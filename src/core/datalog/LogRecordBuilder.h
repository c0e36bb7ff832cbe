#pragma once

#include "LogFormat.h"
#include "TLogRecordType.h"

#include <cstdint>

namespace kvt {

// Raw fields of a measurement record, as the detector stores them.
struct LogMeasurement {
    std::uint16_t CH4 = 0;           // raw, scaled by the channel's gas digits
    std::uint16_t CO2 = 0;
    std::uint16_t CO = 0;
    std::uint16_t O2 = 0;
    std::uint16_t H2S = 0;           // tenths of ppm
    std::uint16_t WorkMinutes = 0;
    std::int16_t Temperature = 0;    // tenths of °C
    std::int16_t BatteryCapacity = 0;
    std::uint8_t BatteryCode = 0;    // volts = (code + 200) / 100
    std::uint32_t Pressure = 0;      // Pa (kPa × 1000)
    std::uint8_t StateCH4 = 0;
    std::uint8_t StateCO2 = 0;
    std::uint16_t VoltCO = 0;        // hundredths of a volt
    std::uint16_t VoltO2 = 0;
    std::uint16_t VoltCO2 = 0;
    std::uint16_t VoltCH4 = 0;
    std::uint16_t VoltH2S = 0;
};

// Builders of valid 42-byte log records (type, time, payload, CRC-16), for the
// simulated detector and for test files. Payload bytes a type does not use are 0.
namespace logrec {

// Writes the CRC-16 of bytes 0..39 into bytes 40..41.
void Seal(LogRecordBytes &record);

LogRecordBytes Measurement(std::uint32_t time, const LogMeasurement &m);
// Any type with an empty payload (Flashlight ON, Pump OFF, ...).
LogRecordBytes Event(TLogRecordType type, std::uint32_t time);
// lrSetTime: the newly set clock.
LogRecordBytes SetTime(std::uint32_t time, std::uint32_t newTime);
// lrChargeStart .. lrSwitchOff.
LogRecordBytes Battery(TLogRecordType type, std::uint32_t time, std::int16_t capacity,
                       std::uint8_t voltageCode, std::uint16_t batteryTime);
// lrInvalidPassword (code entered), lrChangePassword (new code, 0 = disabled).
LogRecordBytes Code(TLogRecordType type, std::uint32_t time, std::uint16_t code);
// lrCalibrationCH4 .. lrCalibrationO2b, lrCalibrationH2S, lrCalibrationH2Sb.
LogRecordBytes Calibration(TLogRecordType type, std::uint32_t time, float measured, float point,
                           bool failed);
// lrWarningAlarmCH4 .. lrWarningAlarmH2S: thresholds as stored (before the divisor).
LogRecordBytes AlarmChange(TLogRecordType type, std::uint32_t time, float oldThreshold,
                           float newThreshold);
// lrSensorsZeroChanged: O2 offset word, CO and H2S differences.
LogRecordBytes ZeroChanged(std::uint32_t time, std::uint16_t o2Offset, std::uint16_t coDiff,
                           std::uint16_t h2sDiff);
// lrPressureCompensation: offset word.
LogRecordBytes PressureCompensation(std::uint32_t time, std::uint16_t offset);

} // namespace logrec
} // namespace kvt
