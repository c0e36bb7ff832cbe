/*
 * Keeps the five coefficient grids of the Metrology page in step with the record and turns them
 * back into set commands. Fill writes the record's floats into cells as text, swapping the first
 * rows through RecordIndexOfRow, and picks the O2 or CHEM layout for channel 2 and the PID layout
 * for channel 4. PageShown then reads the Settings page's boxes to enable groups and to switch
 * channels #3 and #4 between a grid and a sensor-module command line, storing the action each Set
 * button will run. SetButton follows that action; coefRequest maps rows back to record order for
 * the payload, and Default overwrites cells from per-gas defaults.
 */
#include "MetrologyLogic.h"

#include "CoefDefaults.h"
#include "GasSettingsLogic.h"
#include "SensorCommand.h"
#include "model/Conversion.h"
#include "model/GasTables.h"
#include "model/Rounding.h"

#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace kvt {

namespace {

// Float counts of the two record layouts; coefRequest asserts 19 and 18 floats against the sizes
// of the CHEM and O2 records.
constexpr int kChemSingles = 19; // TAICoefCHEM
constexpr int kO2Singles = 18;   // TAICoefO2
// Each label table covers every possible grid row, so RowLabel can index any row below this bound.
constexpr int kPidRows = CoefGridState::kMaxRows;
// Rows of the grown CH4 grid: Va_mV at 19 and A2_0..A2_3 at 20..23, matching kPidLabels.
constexpr int kRowVaMv = 19;
constexpr int kRowA2First = 20;
// Row past the 18 O2 cells; it is hidden and only holds "0", and Default reads its hidden flag to
// tell which layout channel 2 has.
constexpr int kO2HiddenRow = 18;
constexpr int kVaCoefSlot = 4; // GasSettings.Coef[4] holds Va in volts
constexpr double kMillivoltsPerVolt = 1000.0;
// Codes up to this value make Default return without touching the cells.
constexpr int kLowestDefaultsCode = 3; // CH4 .. CO2 have no cell defaults
// Written from row kRowVaMv on: Va_mV 2500, then A2_0..A2_3 as 1, 0, 0, 0.
constexpr std::array<float, 5> kPidSecondPolynomialDefaults{2500.0f, 1.0f, 0.0f, 0.0f, 0.0f};

// Empty strings pad the rows a layout does not use, so unused rows get blank labels.
const std::array<const char *, kPidRows> kChemLabels{
    "TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1", "T0", "T1", "T2", "T3", "T4",
    "T5",     "B0",     "B1",      "B2",      "B3", "B4", "B5", "",   "",   "",   "",   ""};
const std::array<const char *, kPidRows> kO2Labels{
    "TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1", "A2", "A3", "T0", "T1", "T2",
    "T3",     "dPRS",   "P0",      "P1",      "P2", "P3", "P4", "",   "",   "",   "",   ""};
const std::array<const char *, kPidRows> kPidLabels{
    "TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT",   "A0",   "A1",   "A2",   "A3",   "T0",   "T1",   "T2",
    "T3",     "T4",     "B0",      "B1",      "B2",   "B3",   "B4",   "Va_mV", "A2_0", "A2_1", "A2_2", "A2_3"};

// The O2 layout shows the pressure terms dPRS, P0, P1 and P2 as integers.
bool printedAsInteger(CoefLayout layout, int row) { return layout == CoefLayout::O2 && row >= 13 && row <= 16; }

// For the O2 pressure rows the value is truncated toward zero, e.g. 3.7 gives "3" and -3.7 gives
// "-3"; non-finite values fall through to FormatCoef.
QString formatCell(CoefLayout layout, int row, double value)
{
    if (printedAsInteger(layout, row) && std::isfinite(value))
        return QString::number(std::trunc(value), 'f', 0);
    return MetrologyLogic::FormatCoef(value);
}

// Reads a coefficient record as floats in storage order, the order RecordIndexOfRow maps grid rows
// into.
template <typename Record>
std::array<float, sizeof(Record) / sizeof(float)> singlesOf(const Record &record)
{
    std::array<float, sizeof(Record) / sizeof(float)> singles{};
    std::memcpy(singles.data(), &record, sizeof(Record));
    return singles;
}

// Reads float number slot of GasSettings.Coef by byte offset; slots 0..3 hold the A2 terms and
// slot 4 holds Va in volts.
float coefOf(const TGasSettings &gs, int slot)
{
    float value = 0.0f;
    std::memcpy(&value, reinterpret_cast<const char *>(&gs) + offsetof(TGasSettings, Coef) + slot * sizeof(float),
                sizeof(float));
    return value;
}

// The channel's gas code byte is picked out of Gases by GasSlot and looked up in GasTableV1;
// callers treat a null result as no known gas.
const GasDescriptor *storedGas(const TAllInfo &record, GasChannel channel)
{
    const std::uint8_t code = reinterpret_cast<const std::uint8_t *>(&record.GasSettings.Gases)[GasSlot(channel)];
    return FindGas(GasTableV1, code);
}

bool storedKindIs(const TAllInfo &record, GasChannel channel, GasSensorKind kind)
{
    const GasDescriptor *gas = storedGas(record, channel);
    return gas && gas->SensorKind == kind;
}

// A cell as a single for the record; nothing when it is no number or does
// not fit a single.
std::optional<float> cellValue(const QString &text, double scale = 1.0)
{
    // The parsed number is divided by scale, e.g. "2500" with scale 1000 gives 2.5; values beyond
    // the float range are refused rather than stored as infinity.
    const auto value = Conversion::StrToFloatPoint(text);
    if (!value)
        return std::nullopt;
    const double scaled = *value / scale;
    if (std::fabs(scaled) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(scaled);
}

// Appends the float's bytes in the host's byte order.
void appendSingle(QByteArray &out, float value)
{
    char bytes[sizeof(float)];
    std::memcpy(bytes, &value, sizeof bytes);
    out.append(bytes, sizeof bytes);
}

} // namespace

// Gives every grid the CHEM labels, except O2 which gets the O2 labels, and empties all cells;
// setLabels labels only rows below rowCount.
MetrologyLogic::MetrologyLogic(const TAllInfo &ee) : m_ee(ee)
{
    auto &v = m_view;
    for (GasChannel channel : kGasChannels) {
        CoefGridState &g = grid(channel);
        setLabels(g, channel == GasChannel::O2 ? CoefLayout::O2 : CoefLayout::Chem);
        g.values.fill(QString());
    }
    // Hidden before any fill, so until a fill says otherwise Default treats channel 2 as an O2
    // cell.
    v.StringGridO2.rowHidden[kO2HiddenRow] = true;

    v.GroupBoxCoefCO.text = tr("Sens.#1: Coef. CO");
    v.GroupBoxCoefO2.text = tr(" Sens.#2: Coef. O2");
    v.GroupBoxCoefCHEM3.text = tr(" Sens.#3: Coef. CHEM3");
    v.GroupBoxCoefCHEM4.text = tr(" Sens.#4: Coef. CHEM4");
    v.GroupBoxCoefH2S.text = tr("Sens.#5: Coef. H2S");

    v.BitBtnSet1.text = tr("Set CO");
    v.BitBtnSet2.text = tr("Set O2");
    v.BitBtnSet3.text = tr("Set");
    v.BitBtnSet4.text = tr("Set");
    v.BitBtnSet5.text = tr("Set");
    for (ControlState *button : {&v.BtCODefs, &v.BtO2Defs, &v.BtCO2Defs, &v.BtCH4Defs, &v.BtH2SDefs})
        button->text = tr("Default");

    v.LabelSnsCmd1.text = v.LabelSnsCmd2.text = tr("Command:");
    v.LabelSnsAnsw1.text = v.LabelSnsAnsw2.text = tr("Answer:");
    v.LabelMultCO2.text = v.LabelMultCH4.text = tr("Multiplier:");
    v.BitBtnSetMultCO2.text = v.BitBtnSetMultCH4.text = tr("Set Mult");
    // Answer fields are only written by ShowSensorAnswer, never typed into.
    v.EditSnsAnsw1.enabled = v.EditSnsAnsw2.enabled = false; // read-only
    // Until the page is shown with a module, channels #3 and #4 show grids.
    for (ControlState *c : {&v.LabelSnsCmd1, &v.LabelSnsAnsw1, &v.LabelSnsCmd2, &v.LabelSnsAnsw2, &v.EditSnsCmd1,
                            &v.EditSnsAnsw1, &v.EditSnsCmd2, &v.EditSnsAnsw2, &v.LabelMultCO2, &v.LabelMultCH4,
                            &v.BitBtnSetMultCO2, &v.BitBtnSetMultCH4})
        c->visible = false;
    v.FSpinEditMultCO2.visible = v.FSpinEditMultCH4.visible = false;
}

// ---------------------------------------------------------------- layout helpers

QString MetrologyLogic::FormatCoef(double value)
{
    // Fifteen significant digits show the float's exact widening, e.g. 0.1f appears as
    // 0.100000001490116.
    return QString::number(value, 'g', 15);
}

QString MetrologyLogic::RowLabel(CoefLayout layout, int row)
{
    // Rows outside the grid get an empty label.
    if (row < 0 || row >= kPidRows)
        return {};
    switch (layout) {
    case CoefLayout::O2: return QString::fromLatin1(kO2Labels[std::size_t(row)]);
    case CoefLayout::PID: return QString::fromLatin1(kPidLabels[std::size_t(row)]);
    // CHEM is handled after the switch, so any other layout value also gets the CHEM labels.
    case CoefLayout::Chem: break;
    }
    return QString::fromLatin1(kChemLabels[std::size_t(row)]);
}

// Row 0 (TarOfs) maps to record index 2 and row 2 (InitOfs) to 0; rows 4 and up map to themselves.
// The mapping is its own inverse, so both reading and writing use it.
int MetrologyLogic::RecordIndexOfRow(int row)
{
    // The record keeps InitOfs, InitAmp, TarOfs, TarAmp, dT; the grid starts
    // with the targets.
    constexpr std::array<int, 5> leading{2, 3, 0, 1, 4};
    return row >= 0 && row < int(leading.size()) ? leading[std::size_t(row)] : row;
}

bool MetrologyLogic::FirmwareHasPidLayout(const TAllInfo &record)
{
    // Firmware 4.80 and up, or any major version 5 and up, e.g. 4.79 gives false.
    return (record.SWversionH == 4 && record.SWversionL >= 80) || record.SWversionH >= 5;
}

bool MetrologyLogic::FirmwareHasMultipliers(const TAllInfo &record)
{
    // True for 3.91..3.x, 5.9..5.x and 6 and up; no 4.x version qualifies.
    return (record.SWversionH == 3 && record.SWversionL >= 91) || (record.SWversionH == 5 && record.SWversionL >= 9)
           || record.SWversionH >= 6;
}

bool MetrologyLogic::PidSecondPolynomial(const TAllInfo &record)
{
    // Needs both hardware major 4 or higher and software major 5 or higher.
    return record.HWversionH >= 4 && record.SWversionH >= 5;
}

CoefGridState &MetrologyLogic::grid(MetrologyView &view, GasChannel channel)
{
    switch (channel) {
    case GasChannel::CO: return view.StringGridCO;
    case GasChannel::O2: return view.StringGridO2;
    case GasChannel::CO2: return view.StringGridCHEM3;
    case GasChannel::CH4: return view.StringGridCHEM4;
    case GasChannel::H2S: break;
    }
    return view.StringGridH2S;
}

const CoefGridState &MetrologyLogic::grid(const MetrologyView &view, GasChannel channel)
{
    // Shares the channel-to-grid mapping of the non-const overload; H2S and any other value map to
    // the H2S grid.
    return grid(const_cast<MetrologyView &>(view), channel);
}

CoefGridState &MetrologyLogic::grid(GasChannel channel)
{
    return grid(m_view, channel);
}

void MetrologyLogic::setLabels(CoefGridState &g, CoefLayout layout)
{
    // Rows at or past rowCount get blank labels, so a shrunk grid shows no labels left over from
    // the larger layout.
    for (int row = 0; row < CoefGridState::kMaxRows; ++row)
        g.label(row) = row < g.rowCount ? RowLabel(layout, row) : QString();
}

void MetrologyLogic::fillGrid(CoefGridState &g, const float *singles, int count, CoefLayout layout)
{
    setLabels(g, layout);
    // Only the first count rows are written; the cells after them keep what they held.
    for (int row = 0; row < count; ++row)
        g.value(row) = formatCell(layout, row, double(singles[RecordIndexOfRow(row)]));
}

// ---------------------------------------------------------------- fill

void MetrologyLogic::Fill(const TAllInfo &record, MetrologyView &view)
{
    // Each CHEM grid is reset to the base rows, with no scroll bar and no hidden rows, before its
    // 19 cells are written.
    const auto fillChem = [](CoefGridState &g, const TAICoefCHEM &coef) {
        g.rowCount = CoefGridState::kBaseRows;
        g.verticalScrollBar = false;
        g.rowHidden.fill(false);
        fillGrid(g, singlesOf(coef).data(), kChemSingles, CoefLayout::Chem);
    };
    fillChem(view.StringGridCO, record.CoefCO);
    // Channel 2 gets the O2 layout only when the stored gas code is the O2 code; an unknown code
    // gives the CHEM layout.
    fillChannel2(record, view, storedGas(record, GasChannel::O2) && storedGas(record, GasChannel::O2)->Code == kGasCodeO2);
    fillChem(view.StringGridCHEM3, record.CoefCHEM3);
    fillChannel4(record, view);
    fillChem(view.StringGridH2S, record.CoefH2S);

    // Multipliers are stored in thousandths, [0] for CH4 and [1] for CO2, e.g. 1500 shows as 1.5.
    view.FSpinEditMultCH4.setValue(record.GasSettings.MultNDIR[0] / 1000.0);
    view.FSpinEditMultCO2.setValue(record.GasSettings.MultNDIR[1] / 1000.0);
}

// Resets the grid first, so a CHEM2 fill leaves row 18 unhidden while an O2 fill hides it again
// and also decides what Set button 2 will send.
void MetrologyLogic::fillChannel2(const TAllInfo &record, MetrologyView &view, bool o2Cell)
{
    CoefGridState &g = view.StringGridO2;
    g.rowCount = CoefGridState::kBaseRows;
    g.verticalScrollBar = false;
    g.rowHidden.fill(false);
    if (o2Cell) {
        fillGrid(g, singlesOf(record.CoefO2).data(), kO2Singles, CoefLayout::O2);
        g.value(kO2HiddenRow) = QStringLiteral("0");
        g.rowHidden[kO2HiddenRow] = true;
        view.BitBtnSet2Action = MetrologyAction::SetO2;
    } else {
        fillGrid(g, singlesOf(record.CoefCHEM2).data(), kChemSingles, CoefLayout::Chem);
        view.BitBtnSet2Action = MetrologyAction::SetCHEM2;
    }
}

void MetrologyLogic::fillChannel4(const TAllInfo &record, MetrologyView &view)
{
    CoefGridState &g = view.StringGridCHEM4;
    g.rowCount = CoefGridState::kBaseRows;
    g.verticalScrollBar = false;
    g.rowHidden.fill(false);
    // Clears the PID extra rows so values from an earlier grown read do not linger.
    for (int row = CoefGridState::kBaseRows; row < CoefGridState::kMaxRows; ++row)
        g.value(row).clear();

    // The PID layout needs both a PID gas stored for the channel and firmware that has it; the
    // extra rows also need PidSecondPolynomial.
    const bool pid = storedKindIs(record, GasChannel::CH4, gkPID) && FirmwareHasPidLayout(record);
    if (pid && PidSecondPolynomial(record)) {
        g.rowCount = CoefGridState::kMaxRows;
        g.verticalScrollBar = true;
    }
    // All 19 floats come from CoefCHEM4 in both layouts; only the labels differ.
    fillGrid(g, singlesOf(record.CoefCHEM4).data(), kChemSingles, pid ? CoefLayout::PID : CoefLayout::Chem);
    if (g.rowCount == CoefGridState::kMaxRows) {
        // Va is stored in volts and shown in millivolts, e.g. 2.5 shows as "2500".
        g.value(kRowVaMv) = FormatCoef(kMillivoltsPerVolt * double(coefOf(record.GasSettings, kVaCoefSlot)));
        for (int i = 0; i < 4; ++i)
            g.value(kRowA2First + i) = FormatCoef(double(coefOf(record.GasSettings, i)));
    }
}

// Refills from the record held since construction, not from the cells, so unsent edits in the
// channel-2 grid are replaced.
void MetrologyLogic::Channel2CellChanged(bool o2Cell)
{
    fillChannel2(m_ee, m_view, o2Cell);
}

// ---------------------------------------------------------------- page shown

void MetrologyLogic::PageShown(const GasSettingsLogic &settings)
{
    const GasSettingsView &s = settings.view();
    auto &v = m_view;
    const QString coef = QLatin1Char(' ') + tr("Coef.") + QLatin1Char(' ');

    // The group box is disabled rather than hidden, while its grid and both buttons are hidden.
    const auto showGridGroup = [](ControlState &group, CoefGridState &g, ControlState &set, ControlState &def,
                                  bool enabled) {
        group.enabled = enabled;
        g.visible = enabled;
        set.visible = enabled;
        def.visible = enabled;
    };

    // #1
    const bool en1 = s.CheckBoxCO.checked;
    showGridGroup(v.GroupBoxCoefCO, v.StringGridCO, v.BitBtnSet1, v.BtCODefs, en1);
    v.GroupBoxCoefCO.text = tr("Sens.#1:") + coef + s.COGasType.currentText();
    v.BitBtnSet1.text = tr("Set");

    // #2
    const bool en2 = s.CheckBoxO2.checked;
    showGridGroup(v.GroupBoxCoefO2, v.StringGridO2, v.BitBtnSet2, v.BtO2Defs, en2);
    v.GroupBoxCoefO2.text = tr("Sens.#2:") + coef + s.O2GasType.currentText();
    v.BitBtnSet2.text = tr("Set");
    // Follows the Settings page's current gas choice, not the record; only the labels and the
    // action change, and the cells keep the values of the last fill.
    const bool o2Cell = settings.selectedGasCode(GasChannel::O2) == std::optional<std::uint8_t>(kGasCodeO2);
    v.BitBtnSet2Action = o2Cell ? MetrologyAction::SetO2 : MetrologyAction::SetCHEM2;
    setLabels(v.StringGridO2, o2Cell ? CoefLayout::O2 : CoefLayout::Chem);

    // #3 and #4
    showModuleGroup(GasChannel::CO2, s.CheckBoxCO2.checked, s.CO2GasType.currentText());
    showModuleGroup(GasChannel::CH4, s.CheckBoxCH4.checked, s.CH4GasType.currentText());

    // #5
    const bool en5 = s.CheckBoxH2S.checked || s.chkCOComboSensor.checked;
    // Group #5 is shown also when only the combo sensor box is checked.
    showGridGroup(v.GroupBoxCoefH2S, v.StringGridH2S, v.BitBtnSet5, v.BtH2SDefs, en5);
}

// Channel #4 (CH4) uses the controls numbered 1 for command and answer, and channel #3 (CO2) those
// numbered 2.
void MetrologyLogic::showModuleGroup(GasChannel channel, bool enabled, const QString &gasText)
{
    auto &v = m_view;
    const bool ch4 = channel == GasChannel::CH4;
    ControlState &group = ch4 ? v.GroupBoxCoefCHEM4 : v.GroupBoxCoefCHEM3;
    CoefGridState &g = grid(channel);
    ControlState &set = ch4 ? v.BitBtnSet4 : v.BitBtnSet3;
    ControlState &def = ch4 ? v.BtCH4Defs : v.BtCO2Defs;
    int &setLeft = ch4 ? v.BitBtnSet4Left : v.BitBtnSet3Left;
    MetrologyAction &action = ch4 ? v.BitBtnSet4Action : v.BitBtnSet3Action;
    QString &hint = ch4 ? v.BitBtnSet4Hint : v.BitBtnSet3Hint;
    ControlState &labelCmd = ch4 ? v.LabelSnsCmd1 : v.LabelSnsCmd2;
    ControlState &labelAnsw = ch4 ? v.LabelSnsAnsw1 : v.LabelSnsAnsw2;
    ControlState &editCmd = ch4 ? v.EditSnsCmd1 : v.EditSnsCmd2;
    ControlState &editAnsw = ch4 ? v.EditSnsAnsw1 : v.EditSnsAnsw2;
    ControlState &labelMult = ch4 ? v.LabelMultCH4 : v.LabelMultCO2;
    FSpinEditState &mult = ch4 ? v.FSpinEditMultCH4 : v.FSpinEditMultCO2;
    ControlState &setMult = ch4 ? v.BitBtnSetMultCH4 : v.BitBtnSetMultCO2;
    const QString number = ch4 ? tr("Sens.#4:") : tr("Sens.#3:");

    group.enabled = enabled;
    set.visible = enabled;
    // Grid or command line is chosen by the gas kind stored in the record, not by the Settings
    // page's selection.
    const bool module = storedKindIs(m_ee, channel, gkVolume);
    if (!module) {
        group.text = number + QLatin1Char(' ') + tr("Coef.") + QLatin1Char(' ') + gasText;
        g.visible = enabled;
        set.text = tr("Set");
        hint.clear();
        setLeft = MetrologyView::kSetButtonLeftGrid;
        action = ch4 ? MetrologyAction::SetCHEM4 : MetrologyAction::SetCHEM3;
        for (ControlState *c : {&labelCmd, &labelAnsw, &editCmd, &editAnsw, &labelMult, &setMult})
            c->visible = false;
        mult.visible = false;
        if (ch4 && storedKindIs(m_ee, channel, gkPID)) {
            if (FirmwareHasPidLayout(m_ee))
                setLabels(g, CoefLayout::PID);
            // Here the extra rows depend only on software major above 4, without the hardware test
            // Fill uses through PidSecondPolynomial.
            const bool second = m_ee.SWversionH > 4;
            if (second && g.rowCount < CoefGridState::kMaxRows) {
                // Grown here without a fill: start the second polynomial from the record.
                g.rowCount = CoefGridState::kMaxRows;
                g.value(kRowVaMv) = FormatCoef(kMillivoltsPerVolt * double(coefOf(m_ee.GasSettings, kVaCoefSlot)));
                for (int i = 0; i < 4; ++i)
                    g.value(kRowA2First + i) = FormatCoef(double(coefOf(m_ee.GasSettings, i)));
                setLabels(g, FirmwareHasPidLayout(m_ee) ? CoefLayout::PID : CoefLayout::Chem);
            } else if (!second) {
                // The extra rows drop out of view, but their cell values stay until the next fill
                // clears them.
                g.rowCount = CoefGridState::kBaseRows;
            }
            g.verticalScrollBar = g.rowCount == CoefGridState::kMaxRows;
        } else if (ch4 && g.rowCount != CoefGridState::kBaseRows) {
            // No longer a PID sensor since the last read: the plain cell layout.
            g.rowCount = CoefGridState::kBaseRows;
            g.verticalScrollBar = false;
            setLabels(g, CoefLayout::Chem);
        }
        // The Default button follows the grid, so it shows only when the group is enabled.
        def.visible = g.visible;
    } else {
        group.text = number + tr(" Mipex ") + gasText;
        g.visible = false;
        set.text = tr("Cmd");
        hint = ch4 ? tr("Send a command to the sensor CH4") : tr("Send a command to the sensor CO2");
        setLeft = MetrologyView::kSetButtonLeftCommand;
        action = ch4 ? MetrologyAction::CmdCH4 : MetrologyAction::CmdCO2;
        for (ControlState *c : {&labelCmd, &labelAnsw, &editCmd, &editAnsw})
            c->visible = enabled;
        def.visible = false;
        // Multiplier controls appear only for an enabled module on firmware that has multipliers.
        const bool multipliers = enabled && FirmwareHasMultipliers(m_ee);
        labelMult.visible = setMult.visible = mult.visible = multipliers;
    }
}

// ---------------------------------------------------------------- set

SettingsRequest MetrologyLogic::SetButton(int group)
{
    // Groups 1 and 5 always send their own coefficients; groups 2 to 4 run the action last stored
    // by a fill or PageShown.
    switch (group) {
    case 1: return Set(MetrologyAction::SetCO);
    case 2: return Set(m_view.BitBtnSet2Action);
    case 3: return Set(m_view.BitBtnSet3Action);
    case 4: return Set(m_view.BitBtnSet4Action);
    case 5: return Set(MetrologyAction::SetH2S);
    default: return SettingsRequest::Refused(tr("No such group: %1").arg(group));
    }
}

SettingsRequest MetrologyLogic::Set(MetrologyAction action)
{
    auto &v = m_view;
    switch (action) {
    case MetrologyAction::SetCO: return coefRequest(cmdSetCoefCO, v.StringGridCO, kChemSingles, false);
    case MetrologyAction::SetO2: return coefRequest(cmdSetCoefO2, v.StringGridO2, kO2Singles, true);
    case MetrologyAction::SetCHEM2: return coefRequest(cmdSetCoefCHEM2, v.StringGridO2, kChemSingles, false);
    case MetrologyAction::SetCHEM3: return coefRequest(cmdSetCoefCHEM3, v.StringGridCHEM3, kChemSingles, false);
    case MetrologyAction::SetCHEM4: return coefRequest(cmdSetCoefCHEM4, v.StringGridCHEM4, kChemSingles, false);
    case MetrologyAction::SetH2S: return coefRequest(cmdSetCoefH2S, v.StringGridH2S, kChemSingles, false);
    case MetrologyAction::CmdCO2: return sensorCommand(GasChannel::CO2);
    case MetrologyAction::CmdCH4: return sensorCommand(GasChannel::CH4);
    }
    // Reached only for an action value outside the listed cases.
    return SettingsRequest::Refused(tr("Conversion error!"));
}

// Reads the cells in grid order and stores each at its record index; a single cell that is not a
// number refuses the whole command.
SettingsRequest MetrologyLogic::coefRequest(std::uint8_t code, const CoefGridState &g, int singles, bool o2Layout)
{
    const QString conversionError = tr("Conversion error!");
    // Sized for the larger CHEM record; an O2 request uses only its first 18 floats.
    std::array<float, kChemSingles> record{};
    for (int row = 0; row < singles; ++row) {
        const auto value = cellValue(g.value(row));
        if (!value)
            return SettingsRequest::Refused(conversionError);
        record[std::size_t(RecordIndexOfRow(row))] = *value;
    }
    QByteArray payload(reinterpret_cast<const char *>(record.data()), qsizetype(singles * sizeof(float)));
    Q_ASSERT(payload.size() == (o2Layout ? qsizetype(sizeof(TAICoefO2)) : qsizetype(sizeof(TAICoefCHEM))));

    // Only a grown CH4 grid has row 20 and up; the payload becomes 19 + 4 + 1 floats, A2_0..A2_3
    // then Va, e.g. "2500" sent as 2.5.
    if (code == cmdSetCoefCHEM4 && g.rowCount >= kRowA2First) {
        // The second PID polynomial, then Va given in millivolts and sent in volts.
        for (int row = kRowA2First; row < kRowA2First + 4; ++row) {
            const auto value = cellValue(g.value(row));
            if (!value)
                return SettingsRequest::Refused(conversionError);
            appendSingle(payload, *value);
        }
        const auto va = cellValue(g.value(kRowVaMv), kMillivoltsPerVolt);
        if (!va)
            return SettingsRequest::Refused(conversionError);
        appendSingle(payload, *va);
    }
    return SettingsRequest::Command(code, payload);
}

SettingsRequest MetrologyLogic::sensorCommand(GasChannel channel)
{
    // The answer field is cleared before sending so that an old answer is not read as the reply;
    // the command is trimmed and ends with a carriage return.
    const bool ch4 = channel == GasChannel::CH4;
    (ch4 ? m_view.EditSnsAnsw1 : m_view.EditSnsAnsw2).text.clear();
    const QString text = (ch4 ? m_view.EditSnsCmd1 : m_view.EditSnsCmd2).text.trimmed() + QLatin1Char('\r');
    return SensorCommand::Request(*SensorCommand::SelectorOf(channel), text);
}

void MetrologyLogic::ShowSensorAnswer(GasChannel channel, const QString &text)
{
    (channel == GasChannel::CH4 ? m_view.EditSnsAnsw1 : m_view.EditSnsAnsw2).text = text;
}

SettingsRequest MetrologyLogic::SetMult(GasChannel channel)
{
    const bool ch4 = channel == GasChannel::CH4;
    const FSpinEditState &input = ch4 ? m_view.FSpinEditMultCH4 : m_view.FSpinEditMultCO2;
    const auto multiplier = Conversion::StrToFloatPoint(input.text());
    if (!multiplier)
        return SettingsRequest::Refused(tr("Conversion error!"));
    // Multiplier is sent in thousandths, e.g. 1.5 becomes 1500 after RoundHalfEven.
    const double scaled = RoundHalfEven(*multiplier * 1000.0);
    // Written as a negated range test so that NaN is also refused.
    if (!(scaled >= 0.0 && scaled <= 65535.0))
        return SettingsRequest::Refused(tr("The multiplier must lie between 0 and 65.535."));
    // Two bytes, little-endian, whatever the host's byte order.
    QByteArray payload(2, '\0');
    qToLittleEndian<quint16>(quint16(scaled), payload.data());
    return SettingsRequest::Command(ch4 ? cmdSetMultCH4 : cmdSetMultCO2, payload);
}

// ---------------------------------------------------------------- default

void MetrologyLogic::Default(GasChannel channel, const GasSettingsLogic &settings)
{
    // H2S always uses the H2S gas code; the other channels use the gas selected on the Settings
    // page.
    Default(channel, channel == GasChannel::H2S ? std::optional<std::uint8_t>(kGasCodeH2S)
                                                : settings.selectedGasCode(channel));
}

void MetrologyLogic::Default(GasChannel channel, std::optional<std::uint8_t> gasCode)
{
    // Repeated here so a direct call with another code still forces H2S.
    if (channel == GasChannel::H2S)
        gasCode = kGasCodeH2S;
    // No selection, or a code up to kLowestDefaultsCode, leaves the cells unchanged.
    if (!gasCode || *gasCode <= kLowestDefaultsCode)
        return;
    const auto defaults = CoefDefaults(*gasCode);
    if (!defaults)
        return;
    CoefGridState &g = grid(channel);
    // The O2 layout is chosen from the hidden row flag, which follows the last fill rather than
    // the current Settings selection.
    const CoefLayout layout = channel == GasChannel::O2 && g.rowHidden[kO2HiddenRow] ? CoefLayout::O2 : CoefLayout::Chem;
    // Defaults are indexed by grid row, without the RecordIndexOfRow swap that Fill uses.
    for (int row = 0; row < CoefGridState::kBaseRows; ++row)
        g.value(row) = formatCell(layout, row, double((*defaults)[std::size_t(row)]));
    // A grown CH4 grid also gets Va_mV 2500 and A2_0..A2_3 as 1, 0, 0, 0.
    if (channel == GasChannel::CH4 && g.rowCount == CoefGridState::kMaxRows) {
        for (int i = 0; i < int(kPidSecondPolynomialDefaults.size()); ++i)
            g.value(kRowVaMv + i) = FormatCoef(double(kPidSecondPolynomialDefaults[std::size_t(i)]));
    }
}

} // namespace kvt
