#pragma once

#include <QString>

#include <array>

namespace kvt {

// A two-column coefficient grid of the Metrology page: a fixed label column
// and an editable value column. Most grids have 19 rows; channel #4's PID
// form with the second polynomial has 24 and a vertical scroll bar.
struct CoefGridState {
    static constexpr int kBaseRows = 19;
    static constexpr int kMaxRows = 24;

    int rowCount = kBaseRows;
    std::array<QString, kMaxRows> labels;
    std::array<QString, kMaxRows> values;
    std::array<bool, kMaxRows> rowHidden{}; // the O2 layout hides row 18
    bool verticalScrollBar = false;
    bool visible = true;
    bool enabled = true;

    QString &value(int row) { return values.at(std::size_t(row)); }
    const QString &value(int row) const { return values.at(std::size_t(row)); }
    QString &label(int row) { return labels.at(std::size_t(row)); }
    const QString &label(int row) const { return labels.at(std::size_t(row)); }
};

} // namespace kvt
