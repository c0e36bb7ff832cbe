#pragma once

#include "CheckBoxState.h"
#include "ComboBoxState.h"
#include "ControlState.h"
#include "FSpinEditState.h"
#include "model/GasChannel.h"

namespace kvt {

// The "Simulation" group (GBoxSim) of the "Other settings" sub-page of
// "Debug": per channel a gas box and a unit box that only show the Settings
// page's choice, and the concentration to simulate.
struct SimulationView {
    ControlState GBoxSim;                                   // "Simulation"
    ControlState HeadingGas, HeadingDimension, HeadingVolume; // "Gas", "Dimension", "Volume"

    ComboBoxState SimCOGasType, SimO2GasType, SimCO2GasType, SimCH4GasType, SimH2SGasType;
    ComboBoxState SimCODim, SimO2Dim, SimCO2Dim, SimCH4Dim, SimH2SDim;
    FSpinEditState SimCOConc{0.0, 0.0, 0, 1.0}, SimO2Conc{0.0, 0.0, 0, 1.0}, SimCO2Conc{0.0, 0.0, 0, 1.0},
        SimCH4Conc{0.0, 0.0, 0, 1.0}, SimH2SConc{0.0, 0.0, 0, 1.0};

    CheckBoxState SimEnabled; // "Enabled", hint "On / Off simulation"
    QString SimEnabledHint;
    ControlState BtSimSet;    // "Set"

    struct Row {
        ComboBoxState *gasType;
        ComboBoxState *dimension;
        FSpinEditState *concentration;
    };
    Row row(GasChannel channel);
    const FSpinEditState &concentration(GasChannel channel) const;
};

} // namespace kvt
