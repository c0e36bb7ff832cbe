/*
 * Drives the Simulation group. The constructor labels the controls and locks each row's gas and
 * unit boxes. PageShown copies the gas page's current choices into the rows each time the sub-page
 * appears. Set turns the five concentrations into raw words for cmdSetSimConc. Conversion at Set
 * time goes through channelGas and channelShowsUnit2, which read the Settings view again rather
 * than the copies PageShown made.
 */
#include "SimulationLogic.h"

#include "GasSettingsLogic.h"
#include "model/CommandSet.h"
#include "model/GasConversion.h"
#include "model/GasTables.h"
#include "model/SlotAccess.h"

namespace kvt {

SimulationLogic::SimulationLogic(const TAllInfo &ee, GasSettingsLogic &gas) : m_ee(ee), m_gas(gas)
{
    m_view.GBoxSim.text = tr("Simulation");
    m_view.HeadingGas.text = tr("Gas");
    m_view.HeadingDimension.text = tr("Dimension");
    m_view.HeadingVolume.text = tr("Volume");
    m_view.SimH2SGasType.setItems({tr("H2S")});
    m_view.SimH2SGasType.select(0);
    // The rows only mirror the Settings page, so gas and unit cannot be changed here.
    for (GasChannel channel : kGasChannels) {
        SimulationView::Row row = m_view.row(channel);
        row.gasType->enabled = false;
        row.dimension->enabled = false;
    }
    m_view.SimEnabled.caption = tr("Enabled");
    m_view.SimEnabledHint = tr("On / Off simulation");
    m_view.BtSimSet.text = tr("Set");
}

bool SimulationLogic::FirmwareSupportsSimulation(const TAllInfo &info)
{
    // Compares major then minor version: 3.20 fails, while 3.21 and 4.0 pass.
    return info.SWversionH > 3 || (info.SWversionH == 3 && info.SWversionL >= 21);
}

void SimulationLogic::PageShown()
{
    const bool supported = FirmwareSupportsSimulation(m_ee);
    GasSettingsView &settings = m_gas.view();
    for (GasChannel channel : kGasChannels) {
        SimulationView::Row row = m_view.row(channel);
        const GasSettingsView::Channel source = settings.channel(channel);
        // Where the Settings channel has no gas box, the row keeps the items it already had, such
        // as the single H2S entry set in the constructor.
        if (source.gasType) {
            row.gasType->items = source.gasType->items;
            row.gasType->itemIndex = source.gasType->itemIndex;
        }
        row.dimension->items = source.dimension->items;
        row.dimension->itemIndex = source.dimension->itemIndex;

        const FSpinEditState &alarm2 = *source.alarm2;
        // The input is rebuilt on every show, so a value typed earlier is dropped and the row
        // starts again at 0.
        FSpinEditState concentration(0.0, alarm2.maximum(), alarm2.decimals(), alarm2.step());
        concentration.setValue(0.0);

        const bool shown = source.enableBox->checked;
        concentration.visible = shown;
        // On older firmware the inputs stay visible but disabled, and Set is disabled below as
        // well.
        concentration.enabled = supported;
        *row.concentration = concentration;
        row.gasType->visible = shown;
        row.dimension->visible = shown;
    }
    m_view.BtSimSet.enabled = supported;
}

std::optional<std::uint16_t> SimulationLogic::RawConcentration(double concentration, const GasDescriptor &gas,
                                                               bool unit2)
{
    // A value shown in unit 2 is scaled by the gas's UnitFactor; unit 1 passes k = 1, so the value
    // is taken as is.
    const double k = unit2 ? double(gas.UnitFactor) : 1.0;
    return ShownToRawWord(concentration, gas, k);
}

const GasDescriptor &SimulationLogic::channelGas(GasChannel channel) const
{
    const std::span<const GasDescriptor> table = GasTableForVersion(m_gas.version());
    // A gas code selected on the Settings page wins; no selection, or a code the table lacks,
    // falls back to GasSettingsLogic's own channel gas.
    const std::optional<std::uint8_t> code = m_gas.selectedGasCode(channel);
    if (code) {
        if (const GasDescriptor *gas = FindGas(table, *code))
            return *gas;
    }
    return m_gas.channelGas(channel);
}

bool SimulationLogic::channelShowsUnit2(GasChannel channel) const
{
    // Item 1 of the unit box is unit 2; any other index, including no selection, counts as unit 1.
    return m_gas.view().channel(channel).dimension->itemIndex == 1;
}

std::optional<std::uint16_t> SimulationLogic::RawConcentration(GasChannel channel, double concentration) const
{
    return RawConcentration(concentration, channelGas(channel), channelShowsUnit2(channel));
}

QString SimulationLogic::OutOfRangeMessage(GasChannel channel)
{
    return tr("#%1: the concentration is out of range").arg(GasChannelNumber(channel));
}

SettingsRequest SimulationLogic::Set() const
{
    // Zero-initialised, so every slot has a defined value before the loop sets it.
    TAIAlarm raw{};
    for (GasChannel channel : kGasChannels) {
        const std::optional<std::uint16_t> value = RawConcentration(channel, m_view.concentration(channel).value());
        // The first channel that does not fit ends the loop, so the message names only that
        // channel and no command is built.
        if (!value)
            return SettingsRequest::Refused(OutOfRangeMessage(channel));
        SetSlotValue(raw, channel, *value);
    }
    return SettingsRequest::Command(cmdSetSimConc, CommandSet::SimConcPayload(raw, m_view.SimEnabled.checked));
}

} // namespace kvt
