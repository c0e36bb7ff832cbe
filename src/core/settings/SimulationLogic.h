#pragma once

#include "SettingsRequest.h"
#include "SimulationView.h"
#include "model/GasDescriptor.h"
#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>

#include <cstdint>
#include <optional>

namespace kvt {

class GasSettingsLogic;

// The "Simulation" group: shows each channel as the Settings page has it
// and sends fixed concentrations for the detector to report instead of its
// measurements (cmdSetSimConc).
class SimulationLogic {
    Q_DECLARE_TR_FUNCTIONS(SimulationLogic)

public:
    SimulationLogic(const TAllInfo &ee, GasSettingsLogic &gas);

    SimulationView &view() { return m_view; }
    const SimulationView &view() const { return m_view; }

    // Firmware 3.21 and later simulate concentrations.
    static bool FirmwareSupportsSimulation(const TAllInfo &info);

    // The sub-page is shown: rows copy the Settings page's gas and unit,
    // take decimals, step and maximum from the channel's alarm 2 input,
    // start at 0 and are shown for enabled channels only.
    void PageShown();

    // Round(concentration x 10^Digits / k) with k the gas's UnitFactor when
    // unit2 (never the CH4 rule's 20); nothing outside 0..65535.
    static std::optional<std::uint16_t> RawConcentration(double concentration, const GasDescriptor &gas, bool unit2);
    // The same for a channel, with the gas and unit the Settings page selects.
    std::optional<std::uint16_t> RawConcentration(GasChannel channel, double concentration) const;
    // The gas the channel's concentration is given in (channel #5: H2S).
    const GasDescriptor &channelGas(GasChannel channel) const;
    bool channelShowsUnit2(GasChannel channel) const;

    // "Set": cmdSetSimConc with the five raw values and the "Enabled" state,
    // or the error report when a value does not fit (nothing is sent).
    SettingsRequest Set() const;

    static QString OutOfRangeMessage(GasChannel channel);

private:
    const TAllInfo &m_ee;
    GasSettingsLogic &m_gas;
    SimulationView m_view;
};

} // namespace kvt
