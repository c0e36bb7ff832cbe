#pragma once

#include "settings/GasSettingsView.h"
#include "settings/ManufacturingView.h"
#include "settings/MetrologyView.h"
#include "settings/PowerSettingsView.h"

namespace kvt {

// The device window's views a preset holds: the Settings page (gas
// settings and manufacturing), the power settings grid and the Metrology grids.
struct DevicePresetViews {
    GasSettingsView &gas;
    ManufacturingView &manufacturing;
    PowerSettingsView &power;
    MetrologyView &metrology;
};

} // namespace kvt
