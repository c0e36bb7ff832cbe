/*
 * Maps a gas channel to its three controls in the Simulation group, so callers can loop over
 * channels instead of naming fields.
 */
#include "SimulationView.h"

namespace kvt {

SimulationView::Row SimulationView::row(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CO: return {&SimCOGasType, &SimCODim, &SimCOConc};
    case GasChannel::O2: return {&SimO2GasType, &SimO2Dim, &SimO2Conc};
    case GasChannel::CO2: return {&SimCO2GasType, &SimCO2Dim, &SimCO2Conc};
    case GasChannel::CH4: return {&SimCH4GasType, &SimCH4Dim, &SimCH4Conc};
    case GasChannel::H2S: return {&SimH2SGasType, &SimH2SDim, &SimH2SConc};
    }
    // This line is reached only for a value outside the enum; it falls back to channel #1's
    // controls.
    return row(GasChannel::CO);
}

const FSpinEditState &SimulationView::concentration(GasChannel channel) const
{
    // row needs a non-const object only to hand out pointers; this method reads through them and
    // changes nothing.
    return *const_cast<SimulationView *>(this)->row(channel).concentration;
}

} // namespace kvt
