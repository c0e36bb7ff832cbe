/*
 * Maps each gas channel to the view's own controls, so the page logic can treat the five channels
 * alike. channel() returns pointers into this view object, so they stay valid only as long as the
 * view does. gasType() is a read-only lookup for the gas selector, and alarm() picks one of a
 * channel's two alarm inputs through channel().
 */
#include "GasSettingsView.h"

namespace kvt {

GasSettingsView::Channel GasSettingsView::channel(GasChannel ch)
{
    switch (ch) {
    case GasChannel::CO:
        return {&GroupCO, &CheckBoxCO, &COGasType, &CODimension, &Alarm1COEdit, &Alarm2COEdit, &COZeroLevel,
                &COZeroLevelFilter};
    case GasChannel::O2:
        return {&GroupO2, &CheckBoxO2, &O2GasType, &O2Dimension, &Alarm1O2Edit, &Alarm2O2Edit, &O2ZeroLevel,
                &O2ZeroLevelFilter};
    case GasChannel::CO2:
        // Channel #3's zero-level filter is the CHEM3 spin box; no CO2-named filter exists.
        return {&GroupCO2, &CheckBoxCO2, &CO2GasType, &CO2Dimension, &Alarm1CO2Edit, &Alarm2CO2Edit,
                &CO2ZeroLevel, &CHEM3ZeroLevelFilter};
    case GasChannel::CH4:
        // CH4 has no zero-level filter, so callers must test zeroLevelFilter for null.
        return {&GroupCH4, &CheckBoxCH4, &CH4GasType, &CH4Dimension, &Alarm1CH4Edit, &Alarm2CH4Edit,
                &CH4ZeroLevel, nullptr};
    case GasChannel::H2S:
        // H2S has no gas selector, so gasType is null here.
        return {&GroupH2S, &CheckBoxH2S, nullptr, &H2SDimension, &Alarm1H2SEdit, &Alarm2H2SEdit, &H2SZeroLevel,
                &H2SZeroLevelFilter};
    }
    // Reached only for a value outside the enum, which falls back to CO's controls.
    return channel(GasChannel::CO);
}

const ComboBoxState *GasSettingsView::gasType(GasChannel ch) const
{
    switch (ch) {
    case GasChannel::CO: return &COGasType;
    case GasChannel::O2: return &O2GasType;
    case GasChannel::CO2: return &CO2GasType;
    case GasChannel::CH4: return &CH4GasType;
    case GasChannel::H2S: return nullptr;
    }
    return nullptr;
}

FSpinEditState &GasSettingsView::alarm(GasChannel ch, int alarmNumber)
{
    const Channel c = channel(ch);
    // Any number other than 2 selects alarm 1, e.g. 0 or 3.
    return alarmNumber == 2 ? *c.alarm2 : *c.alarm1;
}

} // namespace kvt
