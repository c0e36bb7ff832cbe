/*
 * Holds the width of each log table column, with a width of 0 meaning hidden. Channel options set
 * the value and state columns of hidden channels to 0. HideChannel saves a channel's widths in
 * per-channel optional slots before setting them to 0, and ShowChannel puts them back. FHidden
 * stops a second hide from saving the zeros over the real widths.
 */
#include "LogColumnLayout.h"

#include "LogColumns.h"

#include <algorithm>

namespace kvt {

LogColumnLayout::LogColumnLayout(int columnCount)
    : FWidths(std::size_t(std::clamp(columnCount, 0, kLogColumnsFull)), kDefaultWidth)
{
}

int LogColumnLayout::Width(int column) const
{
    // A column outside the layout reads as width 0.
    return HasColumn(column) ? FWidths[std::size_t(column)] : 0;
}

void LogColumnLayout::SetWidth(int column, int width)
{
    // Negative widths are stored as 0.
    Put(column, std::max(0, width));
}

void LogColumnLayout::Put(int column, int width)
{
    // Put ignores columns outside the layout, such as the -1 state column of channels that have
    // none, or voltage columns in a narrower layout.
    if (HasColumn(column))
        FWidths[std::size_t(column)] = width;
}

int LogColumnLayout::ValueColumn(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CH4: return lcCH4;
    case GasChannel::CO2: return lcCO2;
    case GasChannel::CO: return lcCO;
    case GasChannel::O2: return lcO2;
    case GasChannel::H2S: return lcH2S;
    }
    return lcCH4;
}

int LogColumnLayout::StateColumn(GasChannel channel)
{
    switch (channel) {
    case GasChannel::CH4: return lcStateCH4;
    case GasChannel::CO2: return lcStateCO2;
    // Only CH4 and CO2 have state columns; the others give -1.
    default: return -1;
    }
}

void LogColumnLayout::ApplyChannelOptions(const TLogChannelOptions &options)
{
    // H2S is left out of this loop and handled below with its own width.
    for (GasChannel channel : {GasChannel::CH4, GasChannel::CO2, GasChannel::CO, GasChannel::O2}) {
        if (!options.Shows(channel)) {
            Put(ValueColumn(channel), 0);
            Put(StateColumn(channel), 0);
        }
    }
    // A channel hidden by its box stays hidden until the box brings it back.
    if (!IsHidden(GasChannel::H2S))
        Put(lcH2S, options.opShowH2S ? kH2SWidth : 0);
}

void LogColumnLayout::HideChannel(GasChannel channel)
{
    const auto slot = std::size_t(GasSlot(channel));
    // A second hide would save the zero widths and lose the real ones, so it returns early.
    if (FHidden[slot])
        return;
    const int value = ValueColumn(channel);
    const int state = StateColumn(channel);
    FSavedValue[slot] = Width(value);
    if (HasColumn(state))
        FSavedState[slot] = Width(state);
    Put(value, 0);
    Put(state, 0);
    // Voltage columns exist only in layouts wider than the user column count.
    if (ColumnCount() > kLogColumnsUser)
        Put(VoltageColumn(channel), 0);
    FHidden[slot] = true;
}

void LogColumnLayout::ShowChannel(GasChannel channel)
{
    const auto slot = std::size_t(GasSlot(channel));
    if (!FHidden[slot])
        return;
    if (FSavedValue[slot]) {
        Put(ValueColumn(channel), *FSavedValue[slot]);
        // The voltage column's width is not saved, so it is restored with the saved width of the
        // value column.
        Put(VoltageColumn(channel), *FSavedValue[slot]);
    }
    if (FSavedState[slot])
        Put(StateColumn(channel), *FSavedState[slot]);
    // The saved widths are cleared so that the next hide saves fresh ones.
    FSavedValue[slot].reset();
    FSavedState[slot].reset();
    FHidden[slot] = false;
}

} // namespace kvt
