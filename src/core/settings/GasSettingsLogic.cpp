/*
 * Drives the gas settings page over the shared TAllInfo record. Fill reads that record: it
 * corrects the edition, sets the captions and the CO range, then loads each channel's offered
 * gases, limits, front-end selectors and first-unit thresholds, and finally switches to the stored
 * unit through UnitChanged. The change handlers keep the inputs and EE's float alarms Alarm1 and
 * Alarm2 in step, and unit changes convert from those floats. ViewLoaded re-applies limits after
 * the view was loaded. Set validates the inputs, builds a TGasSettings1 record and its command,
 * and keeps the record pending until SetAccepted copies it into EE and refills the page.
 */
#include "GasSettingsLogic.h"

#include "FrontEndSelectors.h"
#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "model/GasConversion.h"
#include "model/GasTables.h"
#include "model/GasUnits.h"
#include "model/Rounding.h"
#include "model/SlotAccess.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace kvt {

namespace {

// A unit marker value: the channel is being filled and its inputs hold
// first-unit values that must not be converted back.
constexpr int kUnitMarkerFilling = 10;

// These are item indices of ComboBoxRangeCO, in the order the constructor sets the items.
constexpr int kRangeLow = 0;  // "<= 500"
constexpr int kRangeHigh = 1; // "> 500"

bool bit(std::uint32_t value, int n) { return (value >> n) & 1u; }

std::uint8_t &option(TGasSettings &gs, int byte) { return gs.OptionFlags[byte]; }

// Two consecutive option bytes, low byte first. For example, the bytes 0x08 and 0x40 give 0x4008.
// setOptionWord writes a word back the same way.
std::uint16_t optionWord(const TGasSettings &gs, int byte)
{
    return std::uint16_t(gs.OptionFlags[byte] | (gs.OptionFlags[byte + 1] << 8));
}

void setOptionWord(TGasSettings &gs, int byte, std::uint16_t word)
{
    gs.OptionFlags[byte] = std::uint8_t(word & 0xFF);
    gs.OptionFlags[byte + 1] = std::uint8_t(word >> 8);
}

// Gives the channel's enable bit in gs.Flags; a value outside the enum gets 0.
std::uint32_t enableFlag(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CO: return GasFlag::EnableCO;
    case GasChannel::O2: return GasFlag::EnableO2;
    case GasChannel::CO2: return GasFlag::EnableCO2;
    case GasChannel::CH4: return GasFlag::EnableCH4;
    case GasChannel::H2S: return GasFlag::EnableH2S;
    }
    return 0;
}

QString designCaption(GasChannel channel)
{
    switch (channel) {
    // In these captions "&&" displays as a single "&" rather than marking a mnemonic.
    case GasChannel::CO: return GasSettingsLogic::tr("#1: CO");
    case GasChannel::O2: return GasSettingsLogic::tr("#2: O2   && Chem2");
    case GasChannel::CO2: return GasSettingsLogic::tr("#3: CO2 && Chem3");
    case GasChannel::CH4: return GasSettingsLogic::tr("#4: CH4 && Chem4");
    case GasChannel::H2S: return GasSettingsLogic::tr("#5: H2S");
    }
    return {};
}

QString channelPrefix(GasChannel channel) { return QStringLiteral("#%1").arg(GasChannelNumber(channel)); }

// Alarm number 2 selects Alarm2, and any other number selects Alarm1.
TAIAlarm_v1 &singles(TAllInfo &ee, int alarmNumber) { return alarmNumber == 2 ? ee.Alarm2 : ee.Alarm1; }

QString outOfRange(const QString &field, double low, double high, int decimals)
{
    // Both limits are written with the field's decimals and ".", whatever the locale.
    return GasSettingsLogic::tr("%1: the value does not fit the detector's settings; allowed are %2 to %3.")
        .arg(field, Conversion::FloatToStrPoint(low, decimals), Conversion::FloatToStrPoint(high, decimals));
}

QString fieldName(GasChannel channel, const QString &name)
{
    return channelPrefix(channel) + QLatin1Char(' ') + name;
}

// A byte taken from an integer input; nothing when it does not fit.
std::optional<std::uint8_t> asByte(const SpinBoxState &input)
{
    // For example, 256 or -1 gives nothing, and the caller refuses the write.
    if (input.value < 0 || input.value > 255)
        return std::nullopt;
    return std::uint8_t(input.value);
}

void loadFrontEnd(ComboBoxState &ref, ComboBoxState &amp, ComboBoxState &bias, CheckBoxState &negative,
                  std::uint8_t refCode, std::uint8_t ampCode, std::uint16_t biasWord)
{
    // Unknown codes select item 0. The bias word is split into its item and the Negative check
    // box.
    ref.select(FrontEndSelectors::ReferenceIndex(refCode));
    amp.select(FrontEndSelectors::AmplifierIndex(ampCode));
    const auto b = FrontEndSelectors::BiasOfWord(biasWord);
    bias.select(b.Index);
    negative.checked = b.Negative;
}

std::uint16_t biasWordOf(const ComboBoxState &bias, const CheckBoxState &negative)
{
    // A bias selector with no selection, or an out-of-range index, stores item 0's bit.
    return FrontEndSelectors::BiasWord({bias.itemIndex, negative.checked});
}

} // namespace

QString GasSettingsLogic::EnabledCaption(bool checked)
{
    return checked ? tr("Enabled") : tr("Disabled");
}

GasSettingsLogic::GasSettingsLogic(TAllInfo &ee, bool rootAccess) : m_ee(ee), m_root(rootAccess)
{
    GasSettingsView &v = m_view;
    for (GasChannel ch : kGasChannels) {
        // Every channel starts with its default gas, and that gas's limits and decimals are used
        // until Fill. The step is 10^-Digits, so Digits 1 gives 0.1.
        m_code[index(ch)] = DefaultGasCode(ch);
        const GasDescriptor &gas = GasTableV1[DefaultGasCode(ch)];
        GasSettingsView::Channel c = v.channel(ch);
        c.group->text = designCaption(ch);
        setEnableBox(ch, false);
        c.dimension->setItems(UnitSelectorItems(gas));
        c.dimension->select(0);
        *c.alarm1 = FSpinEditState(gas.MinValue, gas.MaxValue, gas.Digits, 1.0 / PowerOfTen(gas.Digits));
        *c.alarm2 = *c.alarm1;
        *c.zeroLevel = FSpinEditState(0.0, gas.MaxValue, gas.Digits, 1.0 / PowerOfTen(gas.Digits));
    }
    v.ComboBoxRangeCO.setItems({tr("<= 500"), tr("> 500")});
    v.ComboBoxRangeCO.select(kRangeLow);
    for (ComboBoxState *ref : {&v.CHEM3Ref, &v.H2SRef}) {
        ref->setItems(FrontEndSelectors::ReferenceItems());
        ref->select(0);
    }
    for (ComboBoxState *amp : {&v.CHEM3SensorAMP, &v.H2SSensorAMP}) {
        amp->setItems(FrontEndSelectors::AmplifierItems());
        amp->select(0);
    }
    for (ComboBoxState *bias : {&v.CHEM3Bias, &v.H2SBias}) {
        bias->setItems(FrontEndSelectors::BiasItems());
        bias->select(0);
    }
    v.chkChem3BiasPos.caption = tr("Negative");
    v.chkBiasPos.caption = tr("Negative");
    v.LabelCHEM3Bias.text = tr("Bias:");
    v.LabelH2SBias.text = tr("Bias:");
    v.chkCOComboSensor.caption = tr("CO-H2S Sensor Installed");
    v.chkSensAutoZero.caption = tr("Sensor Auto Zero");
    v.chkSensAutoZero.visible = false; // shown once a record was read
    v.LabelStartUpDelay.text = tr("Startup Delay:");
    v.HeadingCaption.text = tr("Caption");
    v.HeadingDimension.text = tr("Dimension");
    v.HeadingAlarm1.text = tr("Alarm1");
    v.HeadingAlarm2.text = tr("Alarm2");
    v.HeadingZeroLevel.text = tr("Zero Level");
    v.HeadingAnalogAmp.text = tr("Analog channels amp");
    v.HeadingZeroLevelFilter.text = tr("Zero Level Filter,ppm");
    v.HeadingMaxThreshold.text = tr("Max Threshold, ppm");
    v.ButtonSet.text = tr("Set");
    // Access rules run last, so the hiding overrides the captions and visibility set above.
    applyAccessLevel();
}

void GasSettingsLogic::applyAccessLevel()
{
    // Root access keeps everything visible. Otherwise group captions shrink to "#n", and gas
    // types, zero levels, filters and the front-end inputs are hidden.
    if (m_root)
        return;
    GasSettingsView &v = m_view;
    for (GasChannel ch : kGasChannels) {
        GasSettingsView::Channel c = v.channel(ch);
        c.group->text = channelPrefix(ch);
        if (c.gasType) {
            c.gasType->visible = false;
            c.gasType->enabled = false;
        }
        c.zeroLevel->visible = false;
        if (c.zeroLevelFilter)
            c.zeroLevelFilter->visible = false;
    }
    for (ControlState *heading : {&v.HeadingCaption, &v.HeadingZeroLevel, &v.HeadingAnalogAmp,
                                  &v.HeadingZeroLevelFilter, &v.HeadingMaxThreshold})
        heading->visible = false;
    v.ComboBoxRangeCO.visible = false;
    v.ComboBoxRangeCO.enabled = false;
    v.COMAX5.visible = false;
    v.O2Max5.visible = false;
    for (ComboBoxState *c : {&v.CHEM3Ref, &v.CHEM3SensorAMP, &v.CHEM3Bias, &v.H2SRef, &v.H2SSensorAMP, &v.H2SBias})
        c->visible = false;
    v.LabelCHEM3Bias.visible = false;
    v.LabelH2SBias.visible = false;
    v.chkChem3BiasPos.visible = false;
    v.chkBiasPos.visible = false;
    v.chkCOComboSensor.visible = false;
    v.chkCOComboSensor.enabled = false;
    v.StartUpDelay.visible = false;
    v.LabelStartUpDelay.visible = false;
}

const GasDescriptor &GasSettingsLogic::gasOf(std::uint8_t code) const
{
    // Looks in the table of the corrected edition first, then in the first-edition table. Entry 0
    // of that table is used for an unknown code, so a valid descriptor is always returned.
    if (const GasDescriptor *gas = FindGas(GasTableForVersion(m_version), code))
        return *gas;
    // The lists offer a few newer gases to detectors of the older edition.
    if (const GasDescriptor *gas = FindGas(GasTableV1, code))
        return *gas;
    return GasTableV1[0];
}

const GasDescriptor &GasSettingsLogic::channelGas(GasChannel channel) const
{
    return gasOf(m_code[index(channel)]);
}

std::optional<std::uint8_t> GasSettingsLogic::selectedGasCode(GasChannel channel) const
{
    // H2S has a fixed gas. Other channels map the selected item into m_offered, which fillChannel
    // fills, and no selection or an index past the list gives nothing.
    if (channel == GasChannel::H2S)
        return kGasCodeH2S;
    const auto &offered = m_offered[index(channel)];
    const int item = m_view.gasType(channel)->itemIndex;
    if (item < 0 || item >= int(offered.size()))
        return std::nullopt;
    return offered[std::size_t(item)].Code;
}

const std::vector<OfferedGasEntry> &GasSettingsLogic::offeredGases(GasChannel channel) const
{
    return m_offered[index(channel)];
}

bool GasSettingsLogic::coHighRange() const { return m_view.ComboBoxRangeCO.itemIndex == kRangeHigh; }

void GasSettingsLogic::setEnableBox(GasChannel channel, bool checked)
{
    CheckBoxState &box = *m_view.channel(channel).enableBox;
    // The caption is always rewritten together with the check state.
    box.checked = checked;
    box.caption = EnabledCaption(checked);
}

void GasSettingsLogic::EnableChanged(GasChannel channel)
{
    setEnableBox(channel, m_view.channel(channel).enableBox->checked);
}

void GasSettingsLogic::writeAlarm(GasChannel channel, int alarmNumber, double value, bool mirrorToRecord)
{
    // setValue clamps and rounds the value, and the rounded input value, not the raw argument, is
    // what gets mirrored into EE.
    FSpinEditState &input = m_view.alarm(channel, alarmNumber);
    input.setValue(value);
    if (mirrorToRecord)
        SetSlotValue(singles(m_ee, alarmNumber), channel, float(input.value()));
}

void GasSettingsLogic::AlarmChanged(GasChannel channel, int alarmNumber)
{
    // The typed value goes into EE as a single, so later unit changes convert from what the user
    // entered.
    SetSlotValue(singles(m_ee, alarmNumber), channel, float(m_view.alarm(channel, alarmNumber).value()));
}

// ---------------------------------------------------------------- Fill

void GasSettingsLogic::Fill()
{
    TGasSettings &gs = m_ee.GasSettings;
    // The reported edition is kept for the write in Set. EE's byte is then overwritten with the
    // effective edition, which gasOf, loadThresholds and Set all go by.
    m_detectorVersion = gs.Version;
    gs.Version = EffectiveGasSettingsVersion(gs.Version, m_ee.HWversionH, m_ee.SWversionH, m_ee.SWversionL);
    m_version = gs.Version;
    m_langMode = m_ee.LangMode;

    fillCaptions();
    GasSettingsView &v = m_view;
    // Both boxes become visible once a record was read, including for users without root access.
    v.chkCOComboSensor.visible = true;
    v.chkSensAutoZero.visible = true;
    v.StartUpDelay.setValue(option(gs, OptionByte::StartupDelay));
    // Bit 7 of the units byte is the combo sensor, which Set writes back as 0x80.
    v.chkCOComboSensor.checked = bit(option(gs, OptionByte::Units), 7);
    v.chkSensAutoZero.checked = bit(option(gs, OptionByte::Options), 0);

    // The range comes first, so that channel #1's limits already allow the
    // stored thresholds of a "> 500" detector.
    v.ComboBoxRangeCO.select(bit(gs.Flags, 5) ? kRangeHigh : kRangeLow);

    // H2S is filled through its own path because its gas is fixed. Its front end is loaded
    // afterwards, with no flag check.
    fillChannel(GasChannel::CO2);
    fillChannel(GasChannel::CH4);
    fillChannel(GasChannel::O2);
    fillChannel(GasChannel::CO);
    fillChannelH2S();
    loadFrontEnd(v.H2SRef, v.H2SSensorAMP, v.H2SBias, v.chkBiasPos, option(gs, OptionByte::RefH2S),
                 option(gs, OptionByte::AmpH2S), optionWord(gs, OptionByte::BiasH2S));
}

void GasSettingsLogic::fillCaptions()
{
    // With root access only the CH4 caption changes, to the PID form when HWversionH is above 3.
    // The other captions keep their design text.
    if (m_root) {
        m_view.GroupCH4.text = m_ee.HWversionH > 3 ? tr("#4: CH4 && PID") : designCaption(GasChannel::CH4);
        return;
    }
    for (GasChannel ch : kGasChannels) {
        QString name;
        if (ch == GasChannel::H2S)
            name = GasTableV1[kGasCodeH2S].name();
        else if (const GasDescriptor *gas = FindGas(GasTableV1, SlotValue(m_ee.GasSettings.Gases, ch)))
            name = gas->name();
        m_view.channel(ch).group->text = channelPrefix(ch) + QStringLiteral(": ") + name;
    }
}

void GasSettingsLogic::fillChannel(GasChannel channel)
{
    TGasSettings &gs = m_ee.GasSettings;
    GasSettingsView &v = m_view;
    GasSettingsView::Channel c = v.channel(channel);
    const int i = index(channel);

    setEnableBox(channel, gs.Flags & enableFlag(channel));

    const std::uint8_t hw = m_ee.HWversionH;
    // Which gases are offered depends on the channel and on the hardware and software versions.
    m_offered[i] = OfferedGasEntries(*GasListForChannel(channel, hw), hw, m_ee.SWversionH, m_ee.SWversionL);
    c.gasType->setItems(OfferedGasLabels(m_offered[i]));
    const GasSelection selection = SelectGasAfterRead(channel, hw, SlotValue(gs.Gases, channel));
    // When the stored code is not kept after the read, the chosen code is written back into EE's
    // gases.
    if (selection.StoredCodeReset)
        SetSlotValue(gs.Gases, channel, selection.Code);
    c.gasType->select(OfferedIndexOfPosition(m_offered[i], selection.Position));
    m_code[i] = selection.Code;

    // Filling marks the inputs as holding first-unit values, so the UnitChanged call at the end
    // only converts when unit 2 is shown.
    m_unitMarker[i] = kUnitMarkerFilling;
    // The first-unit limits must be in place before loadThresholds, otherwise the stored values
    // would be clamped to the previous gas's range.
    applyGasLimits(channel);

    switch (channel) {
    case GasChannel::CO2:
        // The CHEM3 front end is loaded only for a chem cell; otherwise the selectors keep their
        // current items.
        if (gs.Flags & GasFlag::Chem3Cell)
            loadFrontEnd(v.CHEM3Ref, v.CHEM3SensorAMP, v.CHEM3Bias, v.chkChem3BiasPos,
                         option(gs, OptionByte::RefCHEM3), option(gs, OptionByte::AmpCHEM3),
                         optionWord(gs, OptionByte::BiasCHEM3));
        v.CHEM3ZeroLevelFilter.setValue(option(gs, OptionByte::FilterCHEM3));
        break;
    case GasChannel::O2:
        v.O2ZeroLevelFilter.setValue(option(gs, OptionByte::FilterO2));
        v.O2Max5.setValue(option(gs, OptionByte::O2Max5));
        break;
    case GasChannel::CO:
        v.COZeroLevelFilter.setValue(option(gs, OptionByte::FilterCO));
        v.COMAX5.setValue(option(gs, OptionByte::COMAX5));
        break;
    case GasChannel::CH4:
    case GasChannel::H2S:
        break;
    }

    // The stored unit is selected first and the thresholds are loaded in unit 1. UnitChanged then
    // converts them, multiplying by the unit-2 factor when unit 2 is selected.
    c.dimension->select(ShowsUnit2(gs.OptionFlags, channel) ? 1 : 0);
    loadThresholds(channel);
    UnitChanged(channel);
}

void GasSettingsLogic::fillChannelH2S()
{
    TGasSettings &gs = m_ee.GasSettings;
    GasSettingsView &v = m_view;
    const int i = index(GasChannel::H2S);
    setEnableBox(GasChannel::H2S, gs.Flags & GasFlag::EnableH2S);
    m_code[i] = kGasCodeH2S;
    // Same sequence as fillChannel, but without offered gases or a gas selector.
    m_unitMarker[i] = kUnitMarkerFilling;
    applyGasLimits(GasChannel::H2S);
    loadThresholds(GasChannel::H2S);
    v.H2SZeroLevelFilter.setValue(option(gs, OptionByte::FilterH2S));
    v.H2SDimension.select(ShowsUnit2(gs.OptionFlags, GasChannel::H2S) ? 1 : 0);
    UnitChanged(GasChannel::H2S);
}

// Thresholds and zero level in the first unit; EE's float alarms end up
// holding the same values, so that unit changes convert from them.
void GasSettingsLogic::loadThresholds(GasChannel channel)
{
    const GasDescriptor &gas = channelGas(channel);
    const double scale = PowerOfTen(gas.Digits);
    for (int n : {1, 2}) {
        TAIAlarm_v1 &single = singles(m_ee, n);
        double unit1;
        // Editions other than 0 keep the thresholds in EE's singles scaled by 10^Digits: with
        // Digits 1, a stored 250 gives 25.0. Edition 0 derives them from the word thresholds in
        // GasSettings instead.
        if (m_version != 0) {
            unit1 = SlotValue(single, channel) / scale;
        } else {
            const TAIAlarm &words = n == 2 ? m_ee.GasSettings.Alarm2 : m_ee.GasSettings.Alarm1;
            unit1 = ThresholdToShown(SlotValue(words, channel), gas, 1.0);
        }
        // The first-unit value is written back into EE's single, so unit conversion always starts
        // from unit 1 right after a fill.
        SetSlotValue(single, channel, float(unit1));
        writeAlarm(channel, n, unit1, false);
    }
    m_view.channel(channel).zeroLevel->setValue(
        ZeroLevelToShown(SlotValue(m_ee.GasSettings.ZeroZone, channel), gas, 1.0));
}

// Unit list, decimals and first-unit limits of the channel's gas.
void GasSettingsLogic::applyGasLimits(GasChannel channel)
{
    const GasDescriptor &gas = channelGas(channel);
    GasSettingsView::Channel c = m_view.channel(channel);
    c.dimension->setItems(UnitSelectorItems(gas));
    // These are the limits for factor 1.0; UnitChanged re-ranges the inputs for unit 2.
    const ThresholdLimits limits = ChannelThresholdLimits(gas, channel, 1.0, m_langMode, coHighRange());
    for (FSpinEditState *input : {c.alarm1, c.alarm2}) {
        input->setDecimals(limits.Decimals);
        input->setRange(limits.AlarmMin, limits.AlarmMax);
    }
    c.zeroLevel->setDecimals(limits.Decimals);
    c.zeroLevel->setRange(0.0, limits.ZeroLevelMax);
}

// ---------------------------------------------------------------- user changes

void GasSettingsLogic::GasChanged(GasChannel channel)
{
    // H2S has no gas selector, and an empty selection changes nothing.
    if (channel == GasChannel::H2S)
        return;
    const auto code = selectedGasCode(channel);
    if (!code)
        return;
    const int i = index(channel);
    m_code[i] = *code;
    applyGasLimits(channel);

    GasSettingsView::Channel c = m_view.channel(channel);
    // The filling marker together with unit 0 makes UnitChanged only set the ranges, without
    // converting the old gas's values.
    m_unitMarker[i] = kUnitMarkerFilling;
    c.dimension->select(0);
    UnitChanged(channel);

    const GasDescriptor &gas = channelGas(channel);
    const ThresholdLimits unit1 = ChannelThresholdLimits(gas, channel, 1.0, m_langMode, coHighRange());
    const DefaultThresholds defaults = DefaultThresholdsFor(gas, channel, unit1);
    // The new gas's default thresholds replace the old values and are mirrored into EE.
    writeAlarm(channel, 1, defaults.Alarm1, true);
    writeAlarm(channel, 2, defaults.Alarm2, true);
    c.zeroLevel->setValue(defaults.ZeroLevel);

    if (channel == GasChannel::O2)
        setChannel2Inputs(*code == kGasCodeO2);
}

void GasSettingsLogic::setChannel2Inputs(bool o2Cell)
{
    // The O2 cell has no zero level, filter or maximum; other cells do,
    // where the access level shows them at all.
    const bool show = !o2Cell && m_root;
    m_view.O2ZeroLevel.visible = show;
    m_view.O2ZeroLevelFilter.visible = show;
    m_view.O2Max5.visible = show;
    if (OnChannel2CellChanged)
        OnChannel2CellChanged(o2Cell);
}

void GasSettingsLogic::UnitChanged(GasChannel channel)
{
    const int i = index(channel);
    GasSettingsView::Channel c = m_view.channel(channel);
    const int selected = c.dimension->itemIndex;
    // With no selection, the unit that the marker records is selected again and nothing is
    // converted.
    if (!c.dimension->hasSelection()) {
        c.dimension->select(m_unitMarker[i]);
        return;
    }
    // Reselecting the current unit changes nothing.
    if (selected == m_unitMarker[i])
        return;

    const GasDescriptor &gas = channelGas(channel);
    const double f = Unit2Factor(gas, channel, m_langMode);
    const double k = selected == 1 ? f : 1.0;
    const ThresholdLimits limits = ChannelThresholdLimits(gas, channel, k, m_langMode, coHighRange());
    c.alarm1->setRange(limits.AlarmMin, limits.AlarmMax);
    c.alarm2->setRange(limits.AlarmMin, limits.AlarmMax);
    c.zeroLevel->setRange(0.0, limits.ZeroLevelMax);

    // Conversion happens whenever unit 2 is chosen, or whenever the marker holds a real previous
    // unit. Only a switch from filling to unit 1 converts nothing, because those values are
    // already first-unit values. For example, with f = 2, going from unit 1 to unit 2 turns 25
    // into 50, and going back divides by 2.
    const bool convert = selected == 1 || m_unitMarker[i] != kUnitMarkerFilling;
    if (convert) {
        const double by = selected == 1 ? f : 1.0 / f;
        for (int n : {1, 2}) {
            TAIAlarm_v1 &single = singles(m_ee, n);
            const double value = SlotValue(single, channel) * by;
            SetSlotValue(single, channel, float(value));
            writeAlarm(channel, n, value, false);
        }
        c.zeroLevel->setValue(c.zeroLevel->value() * by);
    }
    m_unitMarker[i] = selected;
}

void GasSettingsLogic::RangeChanged()
{
    // The range applies only while channel #1 carries CO.
    if (m_code[index(GasChannel::CO)] != kGasCodeCO)
        return;
    const GasDescriptor &co = gasOf(kGasCodeCO);
    // The maximum is MaxValue or kCoLowRangeMax, times UnitFactor when unit 2 is shown.
    const double f = m_view.CODimension.itemIndex == 1 ? double(co.UnitFactor) : 1.0;
    const double maximum = (coHighRange() ? double(co.MaxValue) : kCoLowRangeMax) * f;
    for (int n : {1, 2}) {
        FSpinEditState &input = m_view.alarm(GasChannel::CO, n);
        // setMaximum does not clamp, so only values above the new maximum are lowered here and
        // mirrored into EE; values below it are kept.
        input.setMaximum(maximum);
        if (input.value() > maximum) {
            input.setValue(maximum);
            SetSlotValue(singles(m_ee, n), GasChannel::CO, float(maximum));
        }
    }
}

// ---------------------------------------------------------------- preset

void GasSettingsLogic::ViewLoaded()
{
    for (GasChannel ch : kGasChannels) {
        const int i = index(ch);
        GasSettingsView::Channel c = m_view.channel(ch);
        setEnableBox(ch, c.enableBox->checked);
        if (const auto code = selectedGasCode(ch))
            m_code[i] = *code;

        // The unit index is saved and selected again after applyGasLimits rebuilds the unit list.
        // It falls back to unit 1 when that index is no longer selectable.
        const int unit = c.dimension->itemIndex;
        applyGasLimits(ch);
        c.dimension->select(unit);
        if (!c.dimension->hasSelection())
            c.dimension->select(0);
        const GasDescriptor &gas = channelGas(ch);
        const double k = c.dimension->itemIndex == 1 ? Unit2Factor(gas, ch, m_langMode) : 1.0;
        const ThresholdLimits limits = ChannelThresholdLimits(gas, ch, k, m_langMode, coHighRange());
        c.alarm1->setRange(limits.AlarmMin, limits.AlarmMax);
        c.alarm2->setRange(limits.AlarmMin, limits.AlarmMax);
        c.zeroLevel->setRange(0.0, limits.ZeroLevelMax);
        // The marker takes the real unit, so later unit changes convert from it.
        m_unitMarker[i] = c.dimension->itemIndex;

        // Values are kept, in the decimals and limits of the loaded gas.
        for (int n : {1, 2})
            writeAlarm(ch, n, m_view.alarm(ch, n).value(), true);
        c.zeroLevel->setValue(c.zeroLevel->value());
    }
    // Same visibility rule as setChannel2Inputs, but without the callback.
    const bool o2Cell = m_code[index(GasChannel::O2)] == kGasCodeO2;
    const bool show = !o2Cell && m_root;
    m_view.O2ZeroLevel.visible = show;
    m_view.O2ZeroLevelFilter.visible = show;
    m_view.O2Max5.visible = show;
}

// ---------------------------------------------------------------- Set

std::optional<SettingsMessage> GasSettingsLogic::validateOrder()
{
    const auto below = [this](GasChannel ch) {
        return m_view.alarm(ch, 2).value() < m_view.alarm(ch, 1).value();
    };
    // Alarm2 must not be below Alarm1 on each channel. For O2 with O2DownAlarms set, Alarm2 must
    // not be above Alarm1 instead.
    bool failed = below(GasChannel::CH4) || below(GasChannel::CO) || below(GasChannel::CO2) || below(GasChannel::H2S);
    if (m_ee.PS.Flags & PowerFlag::O2DownAlarms)
        failed = failed || m_view.alarm(GasChannel::O2, 2).value() > m_view.alarm(GasChannel::O2, 1).value();
    else
        failed = failed || below(GasChannel::O2);
    if (failed)
        return SettingsMessage::error(tr("Alarm2 threshold cannot be below Alarm1"));
    return std::nullopt;
}

SettingsRequest GasSettingsLogic::Set()
{
    if (auto error = validateOrder())
        return {0, {}, error};

    GasSettingsView &v = m_view;
    TGasSettings1 record{};
    // The record starts as a copy of EE, so every field not set below keeps its read value.
    record.GasSettings = m_ee.GasSettings;
    record.Alarm1 = m_ee.Alarm1;
    record.Alarm2 = m_ee.Alarm2;
    TGasSettings &gs = record.GasSettings;
    // The flags and the units and options bytes are rebuilt from the inputs, so bits not set below
    // end up cleared.
    gs.Flags = 0;
    option(gs, OptionByte::Units) = 0;
    option(gs, OptionByte::Options) = 0;
    if (v.chkCOComboSensor.checked)
        option(gs, OptionByte::Units) |= 0x80;
    if (v.chkSensAutoZero.checked)
        option(gs, OptionByte::Options) |= 0x01;

    // Stores an integer input into an option byte, or returns an out-of-range message for 0 to
    // 255.
    const auto storeByte = [&gs](int byte, const SpinBoxState &input, const QString &field) -> std::optional<QString> {
        const auto value = asByte(input);
        if (!value)
            return outOfRange(field, 0, 255, 0);
        option(gs, byte) = *value;
        return std::nullopt;
    };
    if (auto error = storeByte(OptionByte::StartupDelay, v.StartUpDelay, tr("Startup Delay")))
        return SettingsRequest::Refused(*error);

    // The CO2 channel's gas decides below whether the CHEM3 front end is written.
    std::uint8_t chem3Kind = gkVolume;
    for (GasChannel ch : kGasChannels) {
        GasSettingsView::Channel c = v.channel(ch);
        const auto code = selectedGasCode(ch);
        if (!code)
            return SettingsRequest::Refused(tr("%1: no gas type is selected.").arg(channelPrefix(ch)));
        const GasDescriptor &gas = gasOf(*code);
        if (ch == GasChannel::CO2)
            chem3Kind = gas.SensorKind;

        if (c.enableBox->checked)
            gs.Flags |= enableFlag(ch);
        SetSlotValue(gs.Gases, ch, *code);
        const bool unit2 = c.dimension->itemIndex == 1;
        if (unit2)
            SetShowsUnit2(gs.OptionFlags, ch, true);
        const double k = unit2 ? Unit2Factor(gas, ch, m_langMode) : 1.0;

        // A range change does not clamp the input, so an Alarm2 above its maximum is lowered here
        // and mirrored into EE before conversion.
        if (c.alarm2->value() > c.alarm2->maximum())
            writeAlarm(ch, 2, c.alarm2->maximum(), true);

        const double scale = PowerOfTen(gas.Digits);
        for (int n : {1, 2}) {
            // Each threshold yields a word for GasSettings and a single for the float alarms. A
            // value that does not fit is refused, with a limit of 65535·k / 10^Digits; with Digits
            // 1 and k = 1 that is 6553.5.
            const auto stored = ThresholdToStored(m_view.alarm(ch, n).value(), gas, k);
            if (!stored)
                return SettingsRequest::Refused(outOfRange(fieldName(ch, n == 1 ? tr("Alarm1") : tr("Alarm2")), 0.0,
                                                           std::numeric_limits<std::uint16_t>::max() * k / scale,
                                                           gas.Digits));
            SetSlotValue(n == 1 ? gs.Alarm1 : gs.Alarm2, ch, stored->Word);
            SetSlotValue(n == 1 ? record.Alarm1 : record.Alarm2, ch, stored->Single);
        }
        // The zero level is limited to a byte: 255·k / 10^Digits, which is 25.5 for Digits 1.
        const auto zero = ZeroLevelToStored(c.zeroLevel->value(), gas, k);
        if (!zero)
            return SettingsRequest::Refused(
                outOfRange(fieldName(ch, tr("Zero Level")), 0.0, std::numeric_limits<std::uint8_t>::max() * k / scale,
                           gas.Digits));
        SetSlotValue(gs.ZeroZone, ch, *zero);
        // Only channels with a zero-level-filter input store one.
        if (c.zeroLevelFilter) {
            const int byte = ch == GasChannel::CO    ? OptionByte::FilterCO
                             : ch == GasChannel::O2  ? OptionByte::FilterO2
                             : ch == GasChannel::CO2 ? OptionByte::FilterCHEM3
                                                     : OptionByte::FilterH2S;
            if (auto error = storeByte(byte, *c.zeroLevelFilter, fieldName(ch, tr("Zero Level Filter"))))
                return SettingsRequest::Refused(*error);
        }
    }

    if (coHighRange())
        gs.Flags |= GasFlag::RangeCOHigh;
    if (auto error = storeByte(OptionByte::COMAX5, v.COMAX5, fieldName(GasChannel::CO, tr("Max Threshold"))))
        return SettingsRequest::Refused(*error);
    if (auto error = storeByte(OptionByte::O2Max5, v.O2Max5, fieldName(GasChannel::O2, tr("Max Threshold"))))
        return SettingsRequest::Refused(*error);

    // A gas of any kind other than gkVolume on channel #3 sets the chem-cell flag and stores that
    // front end from the selectors.
    if (chem3Kind != gkVolume) {
        gs.Flags |= GasFlag::Chem3Cell;
        option(gs, OptionByte::RefCHEM3) = FrontEndSelectors::ReferenceCode(v.CHEM3Ref.itemIndex);
        option(gs, OptionByte::AmpCHEM3) = FrontEndSelectors::AmplifierCode(v.CHEM3SensorAMP.itemIndex);
        setOptionWord(gs, OptionByte::BiasCHEM3, biasWordOf(v.CHEM3Bias, v.chkChem3BiasPos));
    } else {
        // An infrared sensor has no amplifier; reference and bias stay as read.
        option(gs, OptionByte::AmpCHEM3) = 0;
    }
    option(gs, OptionByte::RefH2S) = FrontEndSelectors::ReferenceCode(v.H2SRef.itemIndex);
    option(gs, OptionByte::AmpH2S) = FrontEndSelectors::AmplifierCode(v.H2SSensorAMP.itemIndex);
    setOptionWord(gs, OptionByte::BiasH2S, biasWordOf(v.H2SBias, v.chkBiasPos));

    // The edition byte goes back as the detector reported it; the form of
    // the command follows the corrected edition.
    gs.Version = m_detectorVersion;
    // The record waits here until SetAccepted; a later Set replaces it.
    m_pending = record;
    // Edition 0 sends only the GasSettings part; other editions send the whole record, including
    // the float alarms.
    return SettingsRequest::Command(cmdSetGasSettings, m_version != 0 ? CommandSet::RecordPayload(record)
                                                                      : CommandSet::RecordPayload(record.GasSettings));
}

// Without a pending record nothing happens. The float alarms are copied only for editions other
// than 0. Fill then reloads the page and corrects the copied reported edition again.
void GasSettingsLogic::SetAccepted()
{
    if (!m_pending)
        return;
    m_ee.GasSettings = m_pending->GasSettings;
    if (m_version != 0) {
        m_ee.Alarm1 = m_pending->Alarm1;
        m_ee.Alarm2 = m_pending->Alarm2;
    }
    m_pending.reset();
    Fill();
}

} // namespace kvt
