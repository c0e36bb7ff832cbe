#pragma once

#include "CheckBoxState.h"
#include "ControlState.h"
#include "SpinBoxState.h"

#include <QStringList>

namespace kvt {

// The "Mipex Terminal" sub-page of "Debug", control by control.
struct MipexTerminalView {
    static constexpr int kMaxPeriodMs = 1000000;

    ControlState LabelTermCmd;  // "Command:"
    ControlState EditTermCmd;   // text: the command line
    ControlState LabelTermTime; // "Period, ms:"
    SpinBoxState EditTermTime{0, kMaxPeriodMs, 0};
    CheckBoxState RBtCH4;       // "ch.CH4", checked at start
    CheckBoxState RBtCO2;       // "ch.CO2"
    CheckBoxState CBoxR;        // "+'\r'"
    CheckBoxState CBoxN;        // "+'\n'"
    ControlState BtTermCmd;     // "Send", "Stop" while repeating
    ControlState BtTermSave;    // "Save"
    ControlState BtTermClear;   // "Clear"
    ControlState MemoTerm;      // the read-only log; its lines are below
    QStringList MemoTermLines;
};

} // namespace kvt
