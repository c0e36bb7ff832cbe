/*
 * Describes what a device preset holds as sections of fields. Each field names an XML element and
 * points at the view control or grid cell it fills. Both orders come from the same section
 * builders and differ only in where CoefH2S and CoefCHEM3 stand. The returned layout keeps
 * pointers into the views passed in, so it is usable only while those views live. Fields made with
 * optionalField may be missing from a file; chem4Section also supplies the text that a missing row
 * gets.
 */
#include "DevicePresetLayout.h"

#include "CoefRowNames.h"

#include <algorithm>

namespace kvt::DevicePresetLayout {

namespace {

// The third member false marks a field that a file may lack. Fields written with two braced
// members take PresetField's defaults for the rest.
PresetField optionalField(const QString &name, PresetControl control) { return {name, control, false}; }

// Element names are matched by exact, case-sensitive name on read, so renaming one here stops
// existing files from filling that control. AutoZero is also listed in Misc and bound to the same
// check box.
PresetSection gasSection(GasSettingsView &v)
{
    const auto s = [](const char *name) { return QString::fromLatin1(name); };
    return {s("Gas"),
            {
                {s("EnableCO"), &v.CheckBoxCO},
                {s("COGas"), &v.COGasType},
                {s("CODim"), &v.CODimension},
                {s("Alarm1CO"), &v.Alarm1COEdit},
                {s("Alarm2CO"), &v.Alarm2COEdit},
                {s("COrange"), &v.ComboBoxRangeCO},
                optionalField(s("COzero"), &v.COZeroLevel),
                optionalField(s("COzeroflt"), &v.COZeroLevelFilter),
                optionalField(s("COmax5"), &v.COMAX5),
                {s("EnableO2"), &v.CheckBoxO2},
                {s("O2Gas"), &v.O2GasType},
                {s("Alarm1O2"), &v.Alarm1O2Edit},
                {s("Alarm2O2"), &v.Alarm2O2Edit},
                {s("O2Dim"), &v.O2Dimension},
                optionalField(s("O2zero"), &v.O2ZeroLevel),
                optionalField(s("O2zeroflt"), &v.O2ZeroLevelFilter),
                optionalField(s("O2max5"), &v.O2Max5),
                {s("EnableCO2"), &v.CheckBoxCO2},
                {s("CO2Gas"), &v.CO2GasType},
                {s("Alarm1CO2"), &v.Alarm1CO2Edit},
                {s("Alarm2CO2"), &v.Alarm2CO2Edit},
                {s("CO2Dim"), &v.CO2Dimension},
                optionalField(s("CO2zero"), &v.CO2ZeroLevel),
                {s("CO2Ref"), &v.CHEM3Ref},
                {s("CO2Amp"), &v.CHEM3SensorAMP},
                {s("CO2Bias"), &v.CHEM3Bias},
                {s("CO2BiasNeg"), &v.chkChem3BiasPos},
                optionalField(s("CO2zeroflt"), &v.CHEM3ZeroLevelFilter),
                {s("EnableCH4"), &v.CheckBoxCH4},
                {s("CH4Gas"), &v.CH4GasType},
                {s("Alarm1CH4"), &v.Alarm1CH4Edit},
                {s("Alarm2CH4"), &v.Alarm2CH4Edit},
                {s("CH4Dim"), &v.CH4Dimension},
                optionalField(s("CH4zero"), &v.CH4ZeroLevel),
                {s("EnableH2S"), &v.CheckBoxH2S},
                {s("Alarm1H2S"), &v.Alarm1H2SEdit},
                {s("Alarm2H2S"), &v.Alarm2H2SEdit},
                {s("H2SDim"), &v.H2SDimension},
                optionalField(s("H2Szero"), &v.H2SZeroLevel),
                {s("H2SRef"), &v.H2SRef},
                {s("H2SAmp"), &v.H2SSensorAMP},
                {s("H2SBias"), &v.H2SBias},
                {s("H2SBiasNeg"), &v.chkBiasPos},
                optionalField(s("H2Szeroflt"), &v.H2SZeroLevelFilter),
                optionalField(s("ComboEnable"), &v.chkCOComboSensor),
                optionalField(s("AutoZero"), &v.chkSensAutoZero),
            }};
}

// Mixes two views: Startup and AutoZero bind gas-view controls, and every other field binds the
// manufacturing view.
PresetSection miscSection(GasSettingsView &gas, ManufacturingView &m)
{
    const auto s = [](const char *name) { return QString::fromLatin1(name); };
    return {s("Misc"),
            {
                {s("LogInterval"), &m.LogPeriodEdit},
                {s("Language"), &m.LangComboBox},
                {s("Startup"), &gas.StartUpDelay},
                optionalField(s("AutoZero"), &gas.chkSensAutoZero),
                optionalField(s("Serial"), &m.NumEdit),
                optionalField(s("Display"), &m.DisplayType),
                optionalField(s("BlockO2"), &m.CheckBoxBlockO2),
                optionalField(s("Pump"), &m.PumpCheckBox),
                optionalField(s("Debug"), &m.DebugCheckBox),
                optionalField(s("BeepOff"), &m.BeepOffCheckBox),
                optionalField(s("Term"), &m.TermCheckBox),
                optionalField(s("Clock"), &m.ClockCheckBox),
                optionalField(s("Motion"), &m.MotionCheckBox),
            }};
}

// Rows named by a fixed list, all required.
PresetSection fixedCoefSection(const QString &name, CoefGridState &grid, const QStringList &rowNames)
{
    // Row i of the grid takes the i-th name, so the list's length sets how many rows the section
    // covers, and grid.value(row) must exist for each of them.
    PresetSection section{name, {}};
    for (int row = 0; row < rowNames.size(); ++row)
        section.fields.push_back({rowNames.at(row), &grid.value(row)});
    return section;
}

// Channel #4: rows named by the labels the grid shows; an absent row
// becomes 2500 in row 19 (Va_mV, in millivolts) and 0 elsewhere.
PresetSection chem4Section(CoefGridState &grid)
{
    // Example: with rowCount 25, rows 0 to 24 each become a field, row 19 defaulting to "2500" and
    // the others to "0". A negative rowCount gives no fields, and a count above kMaxRows is cut to
    // kMaxRows.
    constexpr int kVaRow = 19;
    PresetSection section{QStringLiteral("CoefCHEM4"), {}};
    const int rows = std::clamp(grid.rowCount, 0, CoefGridState::kMaxRows);
    for (int row = 0; row < rows; ++row) {
        // CoefRowNames builds each element name from the row's label and index at the moment the
        // layout is built, so a label that changes between writing and reading moves the row to
        // another element.
        section.fields.push_back({CoefRowNames::Chem4ElementName(grid.label(row), row), &grid.value(row), false,
                                  row == kVaRow ? QStringLiteral("2500") : QStringLiteral("0")});
    }
    return section;
}

PresetSection optionsSection(PowerSettingsView &p)
{
    // Each element is one row of the power settings grid, picked by that row's constant. Only
    // O2Press may be missing.
    return {QStringLiteral("Options"),
            {
                {QStringLiteral("Vibro"), &p.value(PowerSettingsView::kRowVibroPower)},
                {QStringLiteral("Press"), &p.value(PowerSettingsView::kRowPressDisable)},
                {QStringLiteral("Accel"), &p.value(PowerSettingsView::kRowAccelDisable)},
                {QStringLiteral("COAVG"), &p.value(PowerSettingsView::kRowCOAvgEnable)},
                {QStringLiteral("O2Down"), &p.value(PowerSettingsView::kRowO2DownAlarms)},
                optionalField(QStringLiteral("O2Press"), &p.value(PowerSettingsView::kRowO2PressureIgnore)),
            }};
}

} // namespace

// The sections are written to the file in this order, with CoefCHEM3 before CoefH2S.
PresetLayout WriteOrder(DevicePresetViews views)
{
    MetrologyView &m = views.metrology;
    return {gasSection(views.gas),
            miscSection(views.gas, views.manufacturing),
            fixedCoefSection(QStringLiteral("CoefCO"), m.StringGridCO, CoefRowNames::Chem()),
            fixedCoefSection(QStringLiteral("CoefO2"), m.StringGridO2, CoefRowNames::O2()),
            fixedCoefSection(QStringLiteral("CoefCHEM3"), m.StringGridCHEM3, CoefRowNames::Chem()),
            fixedCoefSection(QStringLiteral("CoefH2S"), m.StringGridH2S, CoefRowNames::Chem()),
            chem4Section(m.StringGridCHEM4),
            optionsSection(views.power)};
}

// The same builders as WriteOrder, but with CoefH2S before CoefCHEM3. Load builds this layout for
// each of its two passes.
PresetLayout ReadOrder(DevicePresetViews views)
{
    MetrologyView &m = views.metrology;
    return {gasSection(views.gas),
            miscSection(views.gas, views.manufacturing),
            fixedCoefSection(QStringLiteral("CoefCO"), m.StringGridCO, CoefRowNames::Chem()),
            fixedCoefSection(QStringLiteral("CoefO2"), m.StringGridO2, CoefRowNames::O2()),
            fixedCoefSection(QStringLiteral("CoefH2S"), m.StringGridH2S, CoefRowNames::Chem()),
            fixedCoefSection(QStringLiteral("CoefCHEM3"), m.StringGridCHEM3, CoefRowNames::Chem()),
            chem4Section(m.StringGridCHEM4),
            optionsSection(views.power)};
}

} // namespace kvt::DevicePresetLayout
