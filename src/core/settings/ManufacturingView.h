#pragma once

#include "CheckBoxState.h"
#include "ComboBoxState.h"
#include "ControlState.h"
#include "SpinBoxState.h"

#include <QDateTime>

namespace kvt {

// The groups "Manufacturing", " Device info" and "Production date" and the
// "Reboot" button of the Settings page, control by control. Read-only
// fields carry their content in text.
struct ManufacturingView {
    // "Manufacturing"
    SpinBoxState LogPeriodEdit{1, 60, 1}; // "Log interval, sec.:"
    ControlState SetLogPeriodButton;
    ComboBoxState LangComboBox;           // "Polish", "English", "Russian"
    ControlState SetLangButton;
    ControlState LabelNumEdit;            // "№ device:"
    SpinBoxState NumEdit{0, 65000};
    ControlState SetNumButton;            // "Set" ("Set device number")
    ControlState TimeEdit;                // "Date/Time:", read only
    ControlState SetTimeButton;           // "Set" ("Set time")

    CheckBoxState chkBattCapacity; // "Set Battery Capacity 1850mAh"
    CheckBoxState DisplayType;     // "Display Model 2"
    CheckBoxState DebugCheckBox;   // "Debug"
    CheckBoxState PumpCheckBox;    // "Pump"
    CheckBoxState BeepOffCheckBox; // "Beep off"
    CheckBoxState CheckBoxBlockO2; // "Block value O2"
    CheckBoxState MotionCheckBox;  // "Motion detect"
    CheckBoxState ClockCheckBox;   // "Hide clock"
    CheckBoxState TermCheckBox;    // "Hide temperature"
    ControlState SetSysFlagsButton;

    // " Device info"
    ControlState IDEdit;        // "ID"
    ControlState VerEdit;       // " FW version:"
    ControlState ManufDateEdit; // "Product. year:"
    ControlState CurrentPwd;    // "Current password:"

    // "Production date"
    ControlState GroupProductionDate;
    ControlState ManufDateTimeLabel; // after "Current: "
    QDateTime DevelopCalendar;       // the month calendar's date (and time of day)
    ControlState SetManufDateButton;

    ControlState RebootButton; // "Reboot"
};

} // namespace kvt
