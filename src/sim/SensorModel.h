#pragma once

#include "model/kvt_mirvane_const.h"

#include <functional>

namespace kvt::sim {

// The detector's arithmetic from a sensor voltage (millivolts) and its
// temperature to a reading in the gas's first unit:
//   S = sensor term of the coefficient record,
//   reading = ((S + InitOfs) x InitAmp + TarOfs) x TarAmp.
// Polynomials run term by term in single precision, as the firmware does.
namespace SensorModel {

// a[0] + a[1] v + ... + a[n-1] v^(n-1), every partial sum and power a float.
float Poly(const float *a, int n, float v);

// Electrochemical cell (CO, H2S, CHEM2, CHEM3, and CHEM4 with a Chem gas).
float ChemTerm(const TAICoefCHEM &c, float millivolts, float temperature);
// The O2 cell.
float O2Term(const TAICoefO2 &c, float millivolts, float temperature);
// Channel #4 with a PID (or other non-Chem) sensor; gasCoef is Coef of the gas settings.
float PidTerm(const TAICoefCHEM &c, const float gasCoef[5], float millivolts, float temperature);

template <typename Record>
float Trim(const Record &c, float sensorTerm)
{
    return ((sensorTerm + c.InitOfs) * c.InitAmp + c.TarOfs) * c.TarAmp;
}

// The voltage at which reading(millivolts) equals target: a bracketed
// bisection over the cells' range; the closest point when none crosses.
double InvertReading(const std::function<double(double millivolts)> &reading, double target);

} // namespace SensorModel

} // namespace kvt::sim
