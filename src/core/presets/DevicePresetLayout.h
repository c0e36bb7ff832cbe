#pragma once

#include "DevicePresetViews.h"
#include "PresetSection.h"

namespace kvt {

// What the device window's presets hold, section by section and element
// by element, bound to the window's views.
namespace DevicePresetLayout {

// Gas, Misc, CoefCO, CoefO2, CoefCHEM3, CoefH2S, CoefCHEM4, Options.
PresetLayout WriteOrder(DevicePresetViews views);
// The same sections with the coefficients taken CO, O2, H2S, CHEM3, CHEM4.
PresetLayout ReadOrder(DevicePresetViews views);

} // namespace DevicePresetLayout
} // namespace kvt
