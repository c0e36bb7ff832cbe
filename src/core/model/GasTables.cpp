/*
 * Holds the two editions of the gas table, indexed by gas code, and chooses the one a detector's
 * settings use. The second edition is written out row by row. The first is built at compile time
 * by copying the second's leading rows and then overwriting the rows that differ. Static
 * assertions check that every row's Code equals its index, which FindGas relies on when it indexes
 * directly by code. EffectiveGasSettingsVersion forces edition 0 for older hardware and firmware,
 * whatever version the detector reports.
 */
#include "GasTables.h"

#include <QtGlobal>

#include <cstddef>

namespace kvt {

namespace {

using TableV1 = std::array<GasDescriptor, kGasTableV1Size>;
using TableV0 = std::array<GasDescriptor, kGasTableV0Size>;

// Columns follow GasDescriptor: code, source name, sensor kind, Unit1 decimals, Unit1, Unit2,
// factor from Unit1 to Unit2, and smallest and largest alarm threshold in Unit1. Rows must stay in
// code order with no gaps. Worked factors: 4.4 Vol% CH4 times 22.7273 is 100 LEL, and 10 ppm CO
// times 1.1644 is 11.644 mg/m3. Several formulas appear in two rows of different sensor kinds, for
// example CH3OH at 26 and 27, so the code, not the name, identifies a gas. QT_TRANSLATE_NOOP only
// marks a name for translation and leaves the plain string in the row.
constexpr TableV1 kTableV1{{
    {0, "CH4", gkVolume, 2, guVolPercent, guLEL, 22.7273f, 0.01f, 4.4f},
    {1, "C3H8", gkVolume, 2, guVolPercent, guLEL, 58.8235f, 0.01f, 1.7f},
    {2, "C2H6", gkVolume, 2, guVolPercent, guLEL, 41.6667f, 0.01f, 2.4f},
    {3, "CO2", gkVolume, 2, guVolPercent, guVolPercent, 1.0f, 0.01f, 5.0f},
    {4, "O2", gkChem, 1, guVolPercent, guVolPercent, 1.0f, 1.0f, 30.0f},
    {5, "CO", gkChem, 0, guPpm, guMgM3, 1.1644f, 1.0f, 2000.0f},
    {6, "NO", gkChem, 0, guPpm, guMgM3, 1.248f, 0.1f, 2000.0f},
    {7, "NO2", gkChem, 1, guPpm, guMgM3, 1.913f, 0.1f, 2000.0f},
    {8, "SO2", gkChem, 1, guPpm, guMgM3, 2.663f, 0.1f, 2000.0f},
    {9, "H2S", gkChem, 1, guPpm, guMgM3, 1.4167f, 0.1f, 1000.0f},
    {10, "NH3", gkChem, 0, guPpm, guMgM3, 0.708f, 1.0f, 1000.0f},
    {11, "H2", gkChem, 2, guVolPercent, guLEL, 25.0f, 0.01f, 4.0f},
    {12, "PID", gkPID, 1, guPpm, guMgM3, 1.0f, 0.1f, 6000.0f},
    {13, "HCN", gkChem, 1, guPpm, guMgM3, 1.2f, 0.1f, 50.0f},
    {14, "i-C4H8", gkPID, 1, guPpm, guMgM3, 2.3321f, 0.1f, 40.0f},
    {15, "CL2", gkChem, 1, guPpm, guMgM3, 2.95f, 0.1f, 200.0f},
    {16, "Diesel", gkVolume, 2, guVolPercent, guLEL, 111.111f, 0.01f, 0.9f},
    {17, "Petrol", gkVolume, 2, guVolPercent, guLEL, 102.041f, 0.01f, 0.98f},
    {18, "HCL", gkChem, 1, guPpm, guMgM3, 1.5156f, 0.1f, 20.0f},
    {19, "C6H14", gkVolume, 2, guVolPercent, guLEL, 100.0f, 0.01f, 1.0f},
    {20, "COCL2", gkChem, 2, guPpm, guMgM3, 4.1118f, 0.01f, 1.0f},
    {21, "iC4H10", gkPID, 0, guPpm, guMgM3, 2.4163f, 1.0f, 999.0f},
    {22, "C6H6", gkPID, 1, guPpm, guMgM3, 3.2473f, 0.1f, 20.0f},
    {23, "C8H8", gkPID, 2, guPpm, guMgM3, 3.2473f, 0.01f, 10.0f},
    {24, "C4H10", gkPID, 0, guPpm, guMgM3, 2.4163f, 1.0f, 999.0f},
    {25, "C7H16", gkPID, 1, guPpm, guMgM3, 4.1656f, 0.1f, 999.0f},
    {26, "CH3OH", gkPID, 0, guPpm, guMgM3, 1.332f, 1.0f, 999.0f},
    {27, "CH3OH", gkVolume, 2, guVolPercent, guLEL, 16.6667f, 0.01f, 3.0f},
    {28, "C6H14", gkPID, 0, guPpm, guMgM3, 3.5825f, 1.0f, 300.0f},
    {29, QT_TRANSLATE_NOOP("Gas", "C2H5OH (TLV)"), gkChem, 1, guPpm, guMgM3, 1.9151f, 0.1f, 500.0f},
    {30, "C2H5SH", gkPID, 1, guPpm, guMgM3, 2.5828f, 0.1f, 14.0f},
    {31, QT_TRANSLATE_NOOP("Gas", "CH3OH (TLV)"), gkChem, 1, guPpm, guMgM3, 1.332f, 0.1f, 99.0f},
    {32, "AsH3", gkChem, 2, guPpm, guMgM3, 3.2403f, 0.01f, 1.0f},
    {33, "AsH3", gkPID, 2, guPpm, guMgM3, 3.2403f, 0.01f, 1.5f},
    {34, "Br2", gkChem, 1, guPpm, guMgM3, 6.6434f, 0.1f, 5.0f},
    {35, "F2", gkChem, 2, guPpm, guMgM3, 1.5796f, 0.01f, 1.0f},
    {36, "HF", gkChem, 1, guPpm, guMgM3, 0.8317f, 0.1f, 10.0f},
    {37, "NO", gkPID, 2, guPpm, guMgM3, 1.2474f, 0.01f, 10.0f},
    {38, "O3", gkChem, 2, guPpm, guMgM3, 1.9953f, 0.01f, 1.0f},
    {39, "PH3", gkChem, 2, guPpm, guMgM3, 1.4133f, 0.01f, 1000.0f},
    {40, "PH3", gkPID, 2, guPpm, guMgM3, 1.4133f, 0.01f, 1.5f},
    {41, "SiH4", gkChem, 1, guPpm, guMgM3, 1.3351f, 0.1f, 50.0f},
    {42, "CH2O", gkChem, 1, guPpm, guMgM3, 1.2482f, 0.1f, 10.0f},
    {43, "CH3SH", gkChem, 1, guPpm, guMgM3, 1.9997f, 0.1f, 10.0f},
    {44, "CH3SH", gkPID, 2, guPpm, guMgM3, 1.9997f, 0.01f, 10.0f},
    {45, "C2HCL3", gkPID, 1, guPpm, guMgM3, 5.4616f, 0.1f, 24.0f},
    {46, "C2H4", gkVolume, 2, guVolPercent, guLEL, 43.4783f, 0.01f, 2.3f},
    {47, QT_TRANSLATE_NOOP("Gas", "C2H4 (TLV)"), gkChem, 0, guPpm, guMgM3, 1.1662f, 1.0f, 100.0f},
    {48, "C2H4", gkPID, 0, guPpm, guMgM3, 1.1662f, 1.0f, 999.0f},
    {49, "C2H4O", gkVolume, 2, guVolPercent, guLEL, 38.4615f, 0.01f, 2.6f},
    {50, "C2H4O", gkPID, 1, guPpm, guMgM3, 1.8313f, 0.1f, 99.0f},
    {51, "C2H4O2", gkPID, 1, guPpm, guMgM3, 2.4964f, 0.1f, 100.0f},
    {52, "C2H5SH", gkChem, 1, guPpm, guMgM3, 2.5828f, 0.1f, 14.0f},
    {53, "C2H6", gkPID, 0, guPpm, guMgM3, 1.25f, 1.0f, 560.0f},
    {54, "C2H6CO", gkVolume, 2, guVolPercent, guLEL, 40.0f, 0.01f, 2.5f},
    {55, "C2H6CO", gkPID, 0, guPpm, guMgM3, 2.4145f, 1.0f, 999.0f},
    {56, "C3H6", gkVolume, 2, guVolPercent, guLEL, 50.0f, 0.01f, 2.0f},
    {57, "C3H6", gkPID, 0, guPpm, guMgM3, 1.7494f, 1.0f, 999.0f},
    {58, "C3H7OH", gkPID, 1, guPpm, guMgM3, 2.4983f, 0.1f, 10.0f},
    {59, "C3H8", gkPID, 0, guPpm, guMgM3, 1.8332f, 1.0f, 999.0f},
    {60, "C4H8O2", gkPID, 3, guPpm, guMgM3, 3.6627f, 0.001f, 1.0f},
    {61, "C4H9OH", gkPID, 1, guPpm, guMgM3, 3.0814f, 0.1f, 10.0f},
    {62, "C4H10", gkVolume, 2, guVolPercent, guLEL, 71.4286f, 0.01f, 1.4f},
    {63, "i-C4H10", gkVolume, 2, guVolPercent, guLEL, 76.9231f, 0.01f, 1.3f},
    {64, "C5H12", gkVolume, 2, guVolPercent, guLEL, 90.9091f, 0.01f, 1.1f},
    {65, "C5H12", gkPID, 0, guPpm, guMgM3, 2.9994f, 1.0f, 400.0f},
    {66, "C6H4C2H6", gkPID, 1, guPpm, guMgM3, 4.4135f, 0.1f, 20.0f},
    {67, "C6H5OH", gkVolume, 2, guVolPercent, guLEL, 76.9231f, 0.01f, 1.3f},
    {68, "C6H5OH", gkPID, 3, guPpm, guMgM3, 3.9124f, 0.001f, 1.0f},
    {69, "C6H6", gkVolume, 2, guVolPercent, guLEL, 83.3333f, 0.01f, 1.2f},
    {70, "C7H8", gkVolume, 2, guVolPercent, guLEL, 100.0f, 0.01f, 1.0f},
    {71, "C7H8", gkPID, 1, guPpm, guMgM3, 3.8304f, 0.1f, 20.0f},
    {72, "C8H10", gkPID, 2, guPpm, guMgM3, 4.4135f, 0.01f, 50.0f},
    {73, "C8H18", gkVolume, 2, guVolPercent, guLEL, 125.0f, 0.01f, 0.8f},
    {74, "C8H18", gkPID, 0, guPpm, guMgM3, 4.7488f, 1.0f, 999.0f},
    {75, "C10H8", gkPID, 1, guPpm, guMgM3, 5.3283f, 0.1f, 16.0f},
    {76, "C2H5OH", gkVolume, 2, guVolPercent, guLEL, 32.2581f, 0.01f, 3.1f},
    {77, "CH3CO(CH3)3", gkVolume, 2, guVolPercent, guLEL, 66.6667f, 0.01f, 1.5f},
    {78, "C7H16", gkVolume, 2, guVolPercent, guLEL, 90.9091f, 0.01f, 1.1f},
    {79, "C8H8", gkVolume, 2, guVolPercent, guLEL, 90.9091f, 0.01f, 1.1f},
    {80, "C9H20", gkVolume, 2, guVolPercent, guLEL, 142.857f, 0.01f, 0.7f},
    {81, "C10H22", gkVolume, 2, guVolPercent, guLEL, 142.857f, 0.01f, 0.7f},
    {82, QT_TRANSLATE_NOOP("Gas", "CH4 (100%Vol)"), gkVolume, 2, guVolPercent, guVolPercent, 1.0f, 0.01f, 100.0f},
    {83, "C4H8O2", gkVolume, 2, guVolPercent, guLEL, 45.4545f, 0.01f, 1.1f},
    {84, "H2", gkChem, 0, guPpm, guMgM3, 0.0829f, 1.0f, 1000.0f},
    {85, "Diesel", gkPID, 0, guPpm, guPpm, 1.0f, 1.0f, 1000.0f},
    {86, "Petrol", gkPID, 0, guPpm, guPpm, 1.0f, 1.0f, 1000.0f},
    {87, "Kerosine", gkVolume, 2, guVolPercent, guLEL, 142.857f, 0.01f, 0.35f},
    {88, "Kerosine", gkPID, 0, guPpm, guPpm, 1.0f, 1.0f, 1000.0f},
    {89, "White Spirit", gkVolume, 2, guVolPercent, guLEL, 71.4286f, 0.01f, 0.7f},
    {90, "White Spirit", gkPID, 0, guPpm, guPpm, 1.0f, 1.0f, 1000.0f},
    {91, "Jet Fuel", gkVolume, 2, guVolPercent, guLEL, 100.0f, 0.01f, 0.5f},
    {92, "Petrol Aircraft", gkVolume, 2, guVolPercent, guLEL, 16.6667f, 0.01f, 3.0f},
    {93, "Petrol Unleaded", gkVolume, 2, guVolPercent, guLEL, 100.0f, 0.01f, 0.5f},
    {94, "i-C4H8", gkVolume, 2, guVolPercent, guLEL, 62.5f, 0.01f, 0.8f},
    {95, "C1-C10", gkVolume, 2, guVolPercent, guLEL, 22.7273f, 0.01f, 4.4f},
    {96, "C2-C10", gkVolume, 2, guVolPercent, guLEL, 58.8235f, 0.01f, 1.7f},
}};

// Rows in which the first edition differs from the second.
constexpr std::array<GasDescriptor, 12> kTableV0Differences{{
    {2, "C2H6", gkVolume, 2, guVolPercent, guLEL, 40.0f, 0.01f, 2.5f},
    {5, "CO", gkChem, 0, guPpm, guMgM3, 1.1644f, 1.0f, 10000.0f},
    {14, "i-C4H8", gkPID, 1, guPpm, guMgM3, 2.3321f, 0.1f, 10000.0f},
    {17, "Gasoline", gkVolume, 2, guVolPercent, guLEL, 102.041f, 0.01f, 0.98f},
    {23, "C8H8", gkPID, 1, guPpm, guMgM3, 3.2473f, 0.1f, 15.0f},
    {24, "C4H10", gkPID, 1, guPpm, guMgM3, 2.4163f, 0.1f, 999.0f},
    {26, "C7H16", gkPID, 1, guPpm, guMgM3, 4.1656f, 0.1f, 999.0f},
    {30, "C2H5SH", gkPID, 2, guPpm, guMgM3, 2.5828f, 0.01f, 14.0f},
    {52, "C2H5SH", gkChem, 2, guPpm, guMgM3, 2.5828f, 0.01f, 14.0f},
    {55, "C2H6CO", gkPID, 1, guPpm, guMgM3, 2.4145f, 0.1f, 999.0f},
    {56, "C3H6", gkVolume, 2, guVolPercent, guLEL, 25.0f, 0.01f, 4.0f},
    {74, "C8H18", gkPID, 1, guPpm, guMgM3, 4.7488f, 0.1f, 999.0f},
}};

// Copies the first kGasTableV0Size rows of the second edition, then overwrites each row listed in
// kTableV0Differences at its Code. Codes from that size on therefore exist only in the second
// edition, and CO, for example, tops out at 10000 instead of 2000 in the first.
constexpr TableV0 makeTableV0()
{
    // Value-initialised so that every element exists before the rows are assigned, as a constexpr
    // function needs.
    TableV0 table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = kTableV1[i];
    // Difference rows are applied in order, so a later row with the same Code would replace an
    // earlier one.
    for (const GasDescriptor &row : kTableV0Differences)
        table[row.Code] = row;
    return table;
}

// Checks that the row at each index carries that index as its Code.
template<std::size_t N>
constexpr bool codesMatchIndexes(const std::array<GasDescriptor, N> &table)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].Code != i)
            return false;
    }
    return true;
}

// A misplaced or missing row in either edition stops the build, including the first edition's
// patched rows, which keeps FindGas's direct indexing correct.
static_assert(codesMatchIndexes(kTableV1));
static_assert(codesMatchIndexes(makeTableV0()));

} // namespace

// constinit makes both tables constant-initialised, so code running during other files' static
// initialisation already sees the filled rows.
constinit const std::array<GasDescriptor, kGasTableV0Size> GasTableV0 = makeTableV0();
constinit const std::array<GasDescriptor, kGasTableV1Size> GasTableV1 = kTableV1;

// Version 0 selects the first edition; every other value, including ones not otherwise known,
// selects the second.
std::span<const GasDescriptor> GasTableForVersion(std::uint8_t version)
{
    if (version == 0)
        return GasTableV0;
    return GasTableV1;
}

const GasDescriptor *FindGas(std::span<const GasDescriptor> table, int code)
{
    // Negative and past-the-end codes give null, so a code that exists only in the second edition
    // gives null when looked up in the first.
    if (code < 0 || static_cast<std::size_t>(code) >= table.size())
        return nullptr;
    // Direct indexing relies on each row's Code equalling its index, which the static assertions
    // check.
    return &table[static_cast<std::size_t>(code)];
}

std::uint8_t EffectiveGasSettingsVersion(std::uint8_t version, std::uint8_t hwMajor,
                                         std::uint8_t swMajor, std::uint8_t swMinor)
{
    // The old layout covers any hardware below 3, hardware 3 running firmware 3.x below 3.87, and
    // hardware 4 running any firmware major below 5. Hardware 3 on 3.86 therefore gets 0, while on
    // 3.87 or 4.0 it keeps the reported version.
    const bool oldLayout = hwMajor < 3
                           || (hwMajor == 3 && swMajor == 3 && swMinor < 87)
                           || (hwMajor == 4 && swMajor < 5);
    // Outside the old layout the reported version is returned unchanged, even when it is 0.
    return oldLayout ? 0 : version;
}

} // namespace kvt
