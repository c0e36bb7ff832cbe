#pragma once

#include "TextGridState.h"

namespace kvt {

// Everything the "CH4 vs C3H8" page shows, grid by grid, under the grids'
// own names. The grids are the page's only state: it keeps no record.
struct CrossView {
    static constexpr std::size_t kPolyRows = 6;     // A0 .. A5
    static constexpr std::size_t kTableRows = 21;   // 21 concentration steps
    static constexpr std::size_t kTableColumns = 6; // label column + 5 values
    static constexpr std::size_t kScaleRows = 9;    // titles + 8 rows of values
    static constexpr std::size_t kScaleColumns = 4;
    static constexpr std::size_t kUserRows = 2;     // CH4, C3H8

    // Column 0 holds the label, column 1 the value.
    TextGridState<kPolyRows, 2> StringGridCoef22;
    // Column 0 holds the label, columns 1 to 5 the values.
    TextGridState<kTableRows, kTableColumns> StringGridCoef23;
    TextGridState<kPolyRows, 2> StringGridCoef33;
    TextGridState<kTableRows, kTableColumns> StringGridCoef32;
    // Row 0 holds the titles, rows 1 to 8 the values.
    TextGridState<kScaleRows, kScaleColumns> StringGridCoefScale;
    // Column 0 holds the label, column 1 the value.
    TextGridState<kUserRows, 2> StringGridUserScale;
};

} // namespace kvt
