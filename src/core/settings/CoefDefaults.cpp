/*
 * Picks the default coefficient row for a gas code. The first eight codes take their own rows from
 * kCellDefaults, kZeroCode gets an all-zero row, and every other code in range gets the neutral
 * row. Codes outside the range give no value.
 */
#include "CoefDefaults.h"

namespace kvt {

namespace {

// The cells with their own calibration (codes 4 to 11).
constexpr std::array<CoefDefaultRow, 8> kCellDefaults{{
    // 4 O2
    {0.0f, 1.0f, 0.0f, 1.0f, 0.777037f, -0.37f, 0.0152f, -1e-06f, 0.0f, 1.096f, -0.004f, 4e-05f, 0.0f, 14.0f,
     180.1f, 4.1f, 3.1f, 1.6f, 0.0f},
    // 5 CO
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -237.247f, 0.473338f, 1.38551f, -0.0281409f, 0.000643346f, -1.77456e-05f,
     6.19641e-07f, -8.02179e-09f, -0.833496f, 0.0195893f, 0.00107079f, -4.81231e-05f, 1.22092e-06f, 9.60218e-09f},
    // 6 NO
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -241.58f, 0.199653f, 1.23058f, -0.00743351f, -0.000123728f, -6.07273e-06f,
     5.48443e-07f, -7.49938e-09f, -17.878f, 1.34061f, -0.0361826f, 0.000932816f, -2.11676e-05f, 2.1587e-07f},
    // 7 NO2
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 37.7541f, -0.022406f, 1.11589f, -0.00192089f, -0.000181751f, 2.21362e-06f,
     -3.86937e-08f, 1.11288e-09f, 0.0159643f, 0.00259591f, -1.60213e-05f, -1.66969e-05f, 5.55776e-07f,
     -4.2034e-09f},
    // 8 SO2
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -13.4885f, 0.026977f, 1.05826f, -0.00642173f, -0.000503093f, 6.98943e-05f,
     -2.36513e-06f, 2.53422e-08f, 0.341516f, -0.0599384f, -0.00757698f, 0.00110229f, -3.99491e-05f,
     4.39534e-07f},
    // 9 H2S
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -97.2f, 0.19f, 1.123f, -0.008903f, 0.000169f, -2.197e-06f, 0.0f, 0.0f,
     -0.3486f, 0.01061f, 0.0001326f, 0.0f, 0.0f, 0.0f},
    // 10 NH3
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -46.8023f, 0.0937763f, 0.963366f, 0.00666681f, 0.00183267f, -0.000216123f,
     7.15677e-06f, -7.37062e-08f, -0.103917f, 0.00986465f, 0.000466795f, -0.000101861f, 4.36494e-06f,
     -5.26883e-08f},
    // 11 H2
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -0.904164f, 0.00180849f, 1.9526f, -0.0713107f, -0.00064523f, 0.000228655f,
     -8.02541e-06f, 8.3234e-08f, 0.0338317f, -0.010515f, -0.000512579f, 0.00012749f, -5.0202e-06f,
     5.70976e-08f},
}};

// Unit amplitudes and unit first terms, everything else 0.
constexpr CoefDefaultRow kNeutral{0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// CoefDefaults returns a value-initialised row for this code, and that row is all zeros.
constexpr int kZeroCode = 19; // all rows 0

} // namespace

std::optional<CoefDefaultRow> CoefDefaults(int gasCode)
{
    if (gasCode < kCoefDefaultsFirstCode || gasCode > kCoefDefaultsLastCode)
        return std::nullopt;
    // Codes 4 to 11 land here; the index is the code minus the first code, e.g. code 7 reads
    // kCellDefaults[3].
    if (gasCode < kCoefDefaultsFirstCode + int(kCellDefaults.size()))
        return kCellDefaults[std::size_t(gasCode - kCoefDefaultsFirstCode)];
    // Checked before the neutral fallback, so this one code in the neutral range is all zeros
    // instead.
    if (gasCode == kZeroCode)
        return CoefDefaultRow{};
    // Every remaining code, e.g. 12 or 96.
    return kNeutral;
}

} // namespace kvt
