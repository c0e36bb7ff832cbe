#pragma once

#include "TLogChannelOptions.h"
#include "model/GasChannel.h"

#include <array>
#include <optional>
#include <vector>

namespace kvt {

// Column widths of the log table and the "Show" boxes that hide a channel's
// columns (value, sensor voltage and, for CH4 and CO2, state) by giving them
// width 0 and bring them back at the width they had.
class LogColumnLayout
{
public:
    static constexpr int kDefaultWidth = 80;
    static constexpr int kH2SWidth = 70;
    static constexpr int kTitleRowHeight = 22;

    explicit LogColumnLayout(int columnCount);

    int ColumnCount() const { return int(FWidths.size()); }
    int Width(int column) const;
    const std::vector<int> &Widths() const { return FWidths; }
    // A width the user gave a column.
    void SetWidth(int column, int width);

    // Filling the table: a channel whose option is off gets width 0, the H2S
    // value column 70 while H2S is shown.
    void ApplyChannelOptions(const TLogChannelOptions &options);

    // The "Show" box of a channel unchecked / checked again.
    void HideChannel(GasChannel channel);
    void ShowChannel(GasChannel channel);
    bool IsHidden(GasChannel channel) const { return FHidden[std::size_t(GasSlot(channel))]; }

    // Columns of a channel; state column -1 for CO, O2 and H2S.
    static int ValueColumn(GasChannel channel);
    static int VoltageColumn(GasChannel channel) { return ValueColumn(channel) + 10; }
    static int StateColumn(GasChannel channel);

private:
    bool HasColumn(int column) const { return column >= 0 && column < ColumnCount(); }
    void Put(int column, int width);

    std::vector<int> FWidths;
    std::array<bool, kGasSlotCount> FHidden{};
    // Widths before hiding, by GasSlot().
    std::array<std::optional<int>, kGasSlotCount> FSavedValue;
    std::array<std::optional<int>, kGasSlotCount> FSavedState;
};

} // namespace kvt
