#pragma once

#include "CalibrationMath.h"
#include "CalibrationSession.h"
#include "history/HistoryTypes.h"
#include "model/GasDescriptor.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>

namespace kvt {

// What a finished zero or span leaves in the instrument history: one record
// per detector that took part, built from the session's slots and panel.
namespace CalibrationHistory {

// "zero" or "span".
QString ProcedureName(int accumMode);

// "Ok", "Error", "Skip" or "Off" for a channel's outcome; gasMismatch: the
// detector carries another gas on the channel than the panel's.
QString ResultText(const CalibrationSession::ChannelResult &result, bool gasMismatch);

// The coefficients a write sends: the four trim values (InitOfs, InitAmp,
// TarOfs, TarAmp) of a record write, or the target of an infrared module's
// text ("ZERO2" 0, "CALB 0nnn" nnn). Empty when nothing is sent.
QVector<double> WrittenCoefficients(const CalibrationWrite &write);

// A reading in display units: raw / 10^decimals (channel #5 always in
// tenths), times the unit factor in the second unit, mg/m3 corrected from
// 20 °C to `temperature`. NaN for a reading without a valid value.
double DisplayValue(std::uint16_t raw, const GasDescriptor &gas, int channel, bool secondUnit, float temperature);
// The smallest change the display shows on the channel.
double DisplayStep(const GasDescriptor &gas, int channel);

// One record per detector of the procedure with a settings record and at
// least one checked channel that was handled. Time, station and operator
// are filled; the id stays 0 until the history has stored it.
QVector<history::CalibrationRecord> Records(const CalibrationSession &session, const QString &procedure,
                                            const QDateTime &time);

} // namespace CalibrationHistory

} // namespace kvt
