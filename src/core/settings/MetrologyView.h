#pragma once

#include "CoefGridState.h"

namespace kvt {

// Everything the "Metrology" page shows, control by control, under the
// controls' own names. The page logic reads and writes only this.
struct MetrologyView {
    CoefGridState StringGridCO;    // channel #1
    CoefGridState StringGridO2;    // channel #2 (O2 or CHEM2 layout)
    CoefGridState StringGridCHEM3; // channel #3
    CoefGridState StringGridCHEM4; // channel #4 (Chem or PID layout)
    CoefGridState StringGridH2S;   // channel #5
};

} // namespace kvt
