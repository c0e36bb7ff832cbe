/*
 * A fixed-size grid of text cells with visible and enabled flags. Its size is set at compile time,
 * and cell access uses at(), which throws std::out_of_range for a row or column past the bounds.
 */
#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace kvt {

// A small grid of text cells, [row][column].
template <std::size_t Rows, std::size_t Columns>
struct TextGridState {
    std::array<std::array<QString, Columns>, Rows> cells;
    bool visible = true;
    bool enabled = true;

    static constexpr std::size_t rowCount() { return Rows; }
    static constexpr std::size_t columnCount() { return Columns; }
    QString &cell(std::size_t row, std::size_t column) { return cells.at(row).at(column); }
    const QString &cell(std::size_t row, std::size_t column) const { return cells.at(row).at(column); }
};

} // namespace kvt
