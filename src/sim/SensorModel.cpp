/*
 * Implements the firmware's single-precision polynomial evaluation and the sensor terms built from
 * it, plus a numeric inverse that finds the voltage giving a wanted reading. ChemTerm, O2Term and
 * PidTerm each shift the temperature by the record's dT and multiply a voltage polynomial, less a
 * temperature baseline for the chemical and PID terms, by a temperature polynomial. InvertReading
 * takes any reading function, so callers can combine these terms with Trim before inverting.
 */
#include "SensorModel.h"

#include <cmath>
#include <limits>

namespace kvt::sim::SensorModel {

// Powers are built by repeated float multiplication in term order; n of zero gives 0.
float Poly(const float *a, int n, float v)
{
    float sum = 0.0f;
    float power = 1.0f;
    for (int i = 0; i < n; ++i) {
        sum = sum + a[i] * power;
        power = power * v;
    }
    return sum;
}

float ChemTerm(const TAICoefCHEM &c, float millivolts, float temperature)
{
    const float t = temperature - c.dT;
    return (Poly(c.CoefD, 2, millivolts) - Poly(c.CoefB, 6, t)) * Poly(c.CoefT, 6, t);
}

float O2Term(const TAICoefO2 &c, float millivolts, float temperature)
{
    const float t = temperature - c.dT;
    return Poly(c.CoefD, 4, millivolts) * Poly(c.CoefT, 4, t);
}

float PidTerm(const TAICoefCHEM &c, const float gasCoef[5], float millivolts, float temperature)
{
    const float t = temperature - c.dT;
    float a[4];
    // Above gasCoef[4] millivolts the gas settings' four coefficients are used; at or below it the
    // voltage polynomial takes CoefD[0], CoefD[1], CoefT[0] and CoefT[1].
    if (millivolts > gasCoef[4]) {
        for (int i = 0; i < 4; ++i)
            a[i] = gasCoef[i];
    } else {
        a[0] = c.CoefD[0];
        a[1] = c.CoefD[1];
        a[2] = c.CoefT[0];
        a[3] = c.CoefT[1];
    }
    return (Poly(a, 4, millivolts) - Poly(c.CoefB, 5, t)) * Poly(c.CoefT, 5, t);
}

double InvertReading(const std::function<double(double)> &reading, double target)
{
    // Cells and amplifiers stay within a few volts either side of zero.
    constexpr double kLow = -3000.0;
    constexpr double kHigh = 5000.0;
    constexpr int kSteps = 160;
    const auto error = [&](double x) { return reading(x) - target; };

    // The scan samples every 50 mV from -3000 to 5000 mV and keeps the finite sample closest to
    // the target as a fallback.
    double best = 0.0;
    double bestError = std::numeric_limits<double>::infinity();
    double previousX = kLow;
    double previousError = error(kLow);
    for (int step = 1; step <= kSteps; ++step) {
        const double x = kLow + (kHigh - kLow) * step / kSteps;
        const double e = error(x);
        if (std::isfinite(e) && std::abs(e) < bestError) {
            bestError = std::abs(e);
            best = x;
        }
        // The first sign change or exact hit ends the scan, so when several voltages reach the
        // target the lowest bracket wins; 60 halvings shrink the 50 mV bracket below any double's
        // precision.
        if (std::isfinite(e) && std::isfinite(previousError) && (e == 0.0 || (e > 0) != (previousError > 0))) {
            double lo = previousX, hi = x, eLo = previousError;
            for (int i = 0; i < 60; ++i) {
                const double mid = 0.5 * (lo + hi);
                const double eMid = error(mid);
                if ((eMid > 0) == (eLo > 0)) {
                    lo = mid;
                    eLo = eMid;
                } else {
                    hi = mid;
                }
            }
            return 0.5 * (lo + hi);
        }
        previousX = x;
        previousError = e;
    }
    // Without a crossing this is the closest finite sample, or 0 when no sample was finite.
    return best;
}

} // namespace kvt::sim::SensorModel
