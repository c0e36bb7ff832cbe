#pragma once

#include "LogFormat.h"

#include <QStringList>

namespace kvt {

// Columns of the log table. Event rows put their information text into
// lcInfo, which the table shows spanning lcInfo..lcInfoLast.
enum TLogColumn : int {
    lcNumber,
    lcDate,
    lcTime,
    lcEvent,
    lcTemperature,
    lcPressure,
    lcCH4,
    lcCO2,
    lcCO,
    lcO2,
    lcH2S,
    lcStateCH4,
    lcStateCO2,
    lcWorkTime,
    lcVoltage,
    lcCapacity,
    lcVoltCH4,
    lcVoltCO2,
    lcVoltCO,
    lcVoltO2,
    lcVoltH2S,
};
inline constexpr int lcInfo = lcTemperature;
inline constexpr int lcInfoLast = lcO2;
inline constexpr int kLogColumnsUser = 15; // access level slUser
inline constexpr int kLogColumnsFull = 21; // slRoot, slCalb

// Title row: from the header's gas types for log version 2 or more, fixed
// titles below; a gas type outside GasTableV1 leaves its columns untitled.
QStringList LogColumnTitles(int logVersion, const TGas_Type &gases, int columnCount);

} // namespace kvt
