#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace kvt {

namespace {

constexpr std::array<double, 10> kPowersOfTen{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Relative distance from an exact half that still counts as a tie: far above
// the error of parsing and scaling a decimal (a few ulps, ~1e-16), far below
// any real difference in the values this program rounds.
constexpr double kTieTolerance = 1e-12;

// Above this every double is an integer.
constexpr double kIntegralLimit = 4503599627370496.0; // 2^52

} // namespace

double RoundHalfEven(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= kIntegralLimit)
        return value;
    const double lower = std::floor(value);
    const double fraction = value - lower;
    const double tolerance = kTieTolerance * std::max(1.0, std::fabs(value));
    if (std::fabs(fraction - 0.5) <= tolerance)
        return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    return fraction < 0.5 ? lower : lower + 1.0;
}

double PowerOfTen(int exponent)
{
    return kPowersOfTen[static_cast<std::size_t>(std::clamp(exponent, 0, 9))];
}

double RoundToDecimals(double value, int decimals)
{
    const double scale = PowerOfTen(decimals);
    return RoundHalfEven(value * scale) / scale;
}

} // namespace kvt
