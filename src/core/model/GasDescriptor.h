#pragma once

#include <QString>

#include <cstdint>

namespace kvt {

// Kind of sensor that measures a gas. The values are the detector's.
enum GasSensorKind : std::uint8_t {
    gkVolume = 0, // Vol% (combustibles with an LEL unit); Mipex module on channels #3 and #4
    gkChem = 1,   // electrochemical cell
    gkPID = 2,    // photo-ionisation sensor
};

enum GasUnit : std::uint8_t {
    guVolPercent, // "Vol%"
    guLEL,        // "LEL"
    guPpm,        // "ppm"
    guMgM3,       // "mg/m3"
};

// The unit's name as the user sees it (translatable).
QString GasUnitName(GasUnit unit);

// One row of a gas table. Stored integers of a gas are its Unit1 value
// times 10^Digits; UnitFactor turns a Unit1 value into Unit2 (mg/m3 at 20 °C).
struct GasDescriptor {
    std::uint8_t Code;     // equals the row's index in its table
    const char *Name;      // source text; name() gives the shown text
    GasSensorKind SensorKind;
    std::uint8_t Digits;   // decimals of Unit1
    GasUnit Unit1;
    GasUnit Unit2;         // equals Unit1 for gases with one unit
    float UnitFactor;
    float MinValue;        // smallest alarm threshold in Unit1
    float MaxValue;        // largest alarm threshold in Unit1

    QString name() const;
    QString unit1Name() const { return GasUnitName(Unit1); }
    QString unit2Name() const { return GasUnitName(Unit2); }
    bool hasTwoUnits() const { return Unit1 != Unit2; }
};

} // namespace kvt
