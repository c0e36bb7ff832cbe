#pragma once

#include "CoefGridState.h"
#include "ControlState.h"
#include "FSpinEditState.h"

namespace kvt {

// What a group's set button does when pressed; decided when the page is shown.
enum class MetrologyAction {
    SetCO,
    SetO2,
    SetCHEM2,
    SetCHEM3,
    SetCHEM4,
    SetH2S,
    CmdCO2, // command line of channel #3's infrared module
    CmdCH4, // command line of channel #4's infrared module
};

// Everything the "Metrology" page shows, control by control, under the
// controls' own names. The page logic reads and writes only this.
struct MetrologyView {
    CoefGridState StringGridCO;    // channel #1
    CoefGridState StringGridO2;    // channel #2 (O2 or CHEM2 layout)
    CoefGridState StringGridCHEM3; // channel #3
    CoefGridState StringGridCHEM4; // channel #4 (Chem or PID layout)
    CoefGridState StringGridH2S;   // channel #5

    // Group boxes; text is the caption.
    ControlState GroupBoxCoefCO, GroupBoxCoefO2, GroupBoxCoefCHEM3, GroupBoxCoefCHEM4, GroupBoxCoefH2S;

    // Set buttons (text is the caption, hint the tool tip).
    ControlState BitBtnSet1, BitBtnSet2, BitBtnSet3, BitBtnSet4, BitBtnSet5;
    QString BitBtnSet3Hint, BitBtnSet4Hint;
    // Left edge of the channel #3 and #4 set buttons: beside "Default" for
    // a grid, under the command line for a sensor module.
    static constexpr int kSetButtonLeftGrid = 136;
    static constexpr int kSetButtonLeftCommand = 74;
    int BitBtnSet3Left = kSetButtonLeftGrid;
    int BitBtnSet4Left = kSetButtonLeftGrid;
    MetrologyAction BitBtnSet2Action = MetrologyAction::SetO2;
    MetrologyAction BitBtnSet3Action = MetrologyAction::SetCHEM3;
    MetrologyAction BitBtnSet4Action = MetrologyAction::SetCHEM4;

    // "Default" buttons.
    ControlState BtCODefs, BtO2Defs, BtCO2Defs, BtCH4Defs, BtH2SDefs;

    // Sensor module pass-through: channel #4 (…1) and channel #3 (…2).
    ControlState LabelSnsCmd1, LabelSnsAnsw1, LabelSnsCmd2, LabelSnsAnsw2; // "Command:", "Answer:"
    ControlState EditSnsCmd1, EditSnsAnsw1, EditSnsCmd2, EditSnsAnsw2;

    // Infrared multipliers: 0 to 9.999 in steps of 0.001.
    ControlState LabelMultCO2, LabelMultCH4; // "Multiplier:"
    FSpinEditState FSpinEditMultCO2{0.0, 9.999, 3, 0.001};
    FSpinEditState FSpinEditMultCH4{0.0, 9.999, 3, 0.001};
    ControlState BitBtnSetMultCO2, BitBtnSetMultCH4; // "Set Mult"
};

} // namespace kvt
