#pragma once

#include "model/GasDescriptor.h"
#include "model/kvt_mirvane_const.h"
#include "shell/TSoftLevel.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kvt {

// Span targets of the infrared modules' text commands (channel indexes 2
// and 3); the zero sets them to 0.
struct CalibrationTargets {
    std::uint16_t CalbConcCO2 = 0;
    std::uint16_t CalbConcCH4 = 0;
};

// What the panel asks of a span on one channel.
struct SpanRequest {
    float Concentration = 0.0f;  // as entered, in the selected unit
    int UnitIndex = 0;           // selected item of the channel's unit list
    GasUnit SelectedUnit = guPpm; // the unit that item names
    std::uint8_t CalbGas = 0;    // the panel's gas code for the channel
};

enum class CalibrationWriteState {
    NotSent, // nothing to do for this slot (no valid reading, span skipped)
    Sent,    // the record (or sensor text) was corrected; send Payload with Command
    Failed,  // the slot cannot be corrected; Reason says why, the record is untouched
};

// One write decided by a zero or a span.
struct CalibrationWrite {
    CalibrationWriteState State = CalibrationWriteState::NotSent;
    std::uint8_t Command = 0;   // cmdSetCoef... or cmdSnsCmd
    QByteArray Payload;         // the bytes after the command byte
    bool SensorText = false;    // Payload is sensor number + text, not a record
    QString StatusText;         // "Set coef. CO" ... shown when sent
    QString Reason;             // why a Failed slot was left alone

    bool sent() const { return State == CalibrationWriteState::Sent; }
};

// Zero and span arithmetic of the write phase, in single precision as the
// detector computes its readings.
namespace CalibrationMath {

// a[0] + a[1] v + ... + a[n-1] v^(n-1), term by term from a[0], every
// partial sum and power rounded to a float.
float Poly(const float *a, int n, float v);

// The concentration the channel's record gives for a sensor voltage in
// millivolts at the sample's temperature.
float Estimate(const TAllInfo &record, int index, float millivolts, float temperature);

// The record write for the channel: command code and record bytes.
struct RecordWrite {
    std::uint8_t Command = 0;
    QByteArray Payload;
};
RecordWrite ChannelRecord(const TAllInfo &record, int index);
// True when channel index 2 or 3 is served by its infrared module (the
// gas is gkVolume in GasTableV1), so it gets the sensor text instead.
bool UsesSensorText(const TAllInfo &record, int index);
// 2 for channel index 2, 1 for index 3.
std::uint8_t SensorNumber(int index);
// "ZERO2" or "CALB 0nnn" followed by CR.
QByteArray SensorText(std::uint16_t target);
// "Set coef. CO", ... (translated).
QString StatusText(int index);

// Zero of one channel: corrects `record` in place and returns the write.
CalibrationWrite Zero(TAllInfo &record, const TDbgShort4 &sample, int index, TSoftLevel level,
                      CalibrationTargets &targets);
// Span of one channel to the concentration of `request`.
CalibrationWrite Span(TAllInfo &record, const TDbgShort4 &sample, int index, TSoftLevel level,
                      const SpanRequest &request, CalibrationTargets &targets);

// Unit divisor R of a span: UnitFactor for any unit item but the first,
// times 293.15 / (temperature + 273.15) for mg/m3.
float UnitDivisor(const GasDescriptor &gas, int unitIndex, GasUnit selectedUnit, float temperature);

} // namespace CalibrationMath

} // namespace kvt
