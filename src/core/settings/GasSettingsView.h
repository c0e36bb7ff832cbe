#pragma once

#include "CheckBoxState.h"
#include "ComboBoxState.h"
#include "ControlState.h"
#include "FSpinEditState.h"
#include "SpinBoxState.h"
#include "model/GasChannel.h"

namespace kvt {

// Everything the "Gas settings" group shows, control by control, under the
// controls' own names. The page logic reads and writes only this; the window
// copies it to its widgets after every logic call and writes the user's
// changes back before calling the matching handler.
struct GasSettingsView {
    // Channel group boxes; text is the caption ("#1: CO" ...).
    ControlState GroupCO, GroupO2, GroupCO2, GroupCH4, GroupH2S;

    // Enable boxes; caption "Enabled" / "Disabled" follows the check state.
    CheckBoxState CheckBoxCO, CheckBoxO2, CheckBoxCO2, CheckBoxCH4, CheckBoxH2S;

    // Gas selectors (channel #5 has none); items are the offered gases.
    ComboBoxState COGasType, O2GasType, CO2GasType, CH4GasType;
    // Unit selectors: item 0 the gas's first unit, item 1 its second.
    ComboBoxState CODimension, O2Dimension, CO2Dimension, CH4Dimension, H2SDimension;

    FSpinEditState Alarm1COEdit, Alarm2COEdit;
    FSpinEditState Alarm1O2Edit, Alarm2O2Edit;
    FSpinEditState Alarm1CO2Edit, Alarm2CO2Edit;
    FSpinEditState Alarm1CH4Edit, Alarm2CH4Edit;
    FSpinEditState Alarm1H2SEdit, Alarm2H2SEdit;
    FSpinEditState COZeroLevel, O2ZeroLevel, CO2ZeroLevel, CH4ZeroLevel, H2SZeroLevel;

    // #1: measuring range "<= 500" / "> 500", zero-level filter, maximum threshold.
    ComboBoxState ComboBoxRangeCO;
    SpinBoxState COZeroLevelFilter{0, 255};
    SpinBoxState COMAX5{0, 2550};
    // #2
    SpinBoxState O2ZeroLevelFilter{0, 255};
    SpinBoxState O2Max5{0, 2550};
    // #3 front end
    ComboBoxState CHEM3Ref, CHEM3SensorAMP, CHEM3Bias;
    CheckBoxState chkChem3BiasPos; // "Negative"
    ControlState LabelCHEM3Bias;   // "Bias:"
    SpinBoxState CHEM3ZeroLevelFilter{0, 255};
    // #5 front end
    ComboBoxState H2SRef, H2SSensorAMP, H2SBias;
    CheckBoxState chkBiasPos;   // "Negative"
    ControlState LabelH2SBias;  // "Bias:"
    SpinBoxState H2SZeroLevelFilter{0, 255};

    CheckBoxState chkCOComboSensor; // "CO-H2S Sensor Installed"
    CheckBoxState chkSensAutoZero;  // "Sensor Auto Zero"
    SpinBoxState StartUpDelay{10, 255, 10};
    ControlState LabelStartUpDelay; // "Startup Delay:"

    // Column headings.
    ControlState HeadingCaption, HeadingDimension, HeadingAlarm1, HeadingAlarm2, HeadingZeroLevel,
        HeadingAnalogAmp, HeadingZeroLevelFilter, HeadingMaxThreshold;

    ControlState ButtonSet; // "Set"

    // The controls every channel has, by channel (gasType and zeroLevelFilter
    // are null where the channel has none).
    struct Channel {
        ControlState *group;
        CheckBoxState *enableBox;
        ComboBoxState *gasType;
        ComboBoxState *dimension;
        FSpinEditState *alarm1;
        FSpinEditState *alarm2;
        FSpinEditState *zeroLevel;
        SpinBoxState *zeroLevelFilter;
    };
    Channel channel(GasChannel ch);
    const ComboBoxState *gasType(GasChannel ch) const;
    FSpinEditState &alarm(GasChannel ch, int alarmNumber);
};

} // namespace kvt
