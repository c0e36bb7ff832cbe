#pragma once

#include "ControlState.h"
#include "TextGridState.h"

namespace kvt {

// "Power settings" on the "Other settings" sub-page of "Debug": the grid
// StringGridPS (labels in column 0, values in column 1) and its buttons.
struct PowerSettingsView {
    static constexpr int kRowVibroPower = 0;
    static constexpr int kRowPressDisable = 1;
    static constexpr int kRowAccelDisable = 2;
    static constexpr int kRowCOAvgEnable = 3;
    static constexpr int kRowO2DownAlarms = 4;
    static constexpr int kRowO2PressureIgnore = 5;
    static constexpr int kRows = 6;

    TextGridState<kRows, 2> StringGridPS;
    ControlState SetButton;     // "Set"
    ControlState DefaultButton; // "Default"

    QString &value(int row) { return StringGridPS.cell(std::size_t(row), 1); }
    const QString &value(int row) const { return StringGridPS.cell(std::size_t(row), 1); }
    QString &label(int row) { return StringGridPS.cell(std::size_t(row), 0); }
};

} // namespace kvt
