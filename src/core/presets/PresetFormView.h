#pragma once

#include <QDateTime>
#include <QStringList>

namespace kvt {

// The preset window's controls as plain values: what the window shows and
// what "Start" and the preset files work on. Alarm limits follow the unit
// currently selected.
struct PresetFormView {
    struct Alarms {
        double Alarm1 = 0;
        double Alarm2 = 0;
        double Min = 0;
        double Max = 0;
    };

    // "CH4" (channel #4)
    bool EnableCH4 = false;
    Alarms CH4;
    int CH4Dim = 0;   // "% VOL", "% LEL"
    int CH4Type = -1; // "CH4", "C3H8", "C2H6"

    // "Custom" (channel #3)
    bool EnableCO2 = false;
    Alarms CO2;
    int CO2Sensor = 0; // "CO2", "NO", "NO2", "SO2"
    int CO2Amp = 0;    // amplifier list position
    int CO2Bias = 0;   // "Bias:" list position
    bool CO2BiasNeg = false;

    // "CO" (channel #1)
    bool EnableCO = false;
    Alarms CO;
    int COrange = 0; // "0-500", "0-2000"
    int CODim = 0;   // "ppm", "мг/м3"
    int COTitle = 0; // "CO", "NO", "NO2", "SO2"

    // "O2" (channel #2)
    bool EnableO2 = false;
    Alarms O2;

    // "H2S" (channel #5)
    bool EnableH2S = false;
    Alarms H2S;
    int H2SAmp = 0;
    int H2SDim = 0; // "ppm", "мг/м3"
    int H2SBias = 0;
    bool H2SBiasNeg = false;

    int LogInterval = 1;
    int Language = 0; // "Polish", "English", "Russian"

    // Value cells of the coefficient grids, in their row order.
    QStringList CoefCO;
    QStringList CoefH2S;
    QStringList CoefCHEM3;
    QStringList CoefO2;

    // " Manufacturing "
    int DeviceNum = 0;
    bool AutoIncrement = false;
    QDateTime ProductionDate; // wall-clock date and time
    bool ComboSensor = false;   // "CO-H2S Sensor Installed"
    bool DisplayModel2 = false; // "Display Model 2"
    bool SensorAutoZero = false;
};

} // namespace kvt
