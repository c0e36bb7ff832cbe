#pragma once

namespace kvt {

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). A value a
// few units in the last place off an exact half counts as a tie, so decimal
// input such as 1.015 rounds at the hundredths like the decimal it was typed
// as. NaN and infinities come back unchanged.
double RoundHalfEven(double value);

// Rounds to the given number of decimals (0 to 9) with ties to even.
double RoundToDecimals(double value, int decimals);

// 10^exponent for exponent 0 to 9, exact.
double PowerOfTen(int exponent);

} // namespace kvt
