#pragma once

#include "DevicePresetViews.h"

#include "model/kvt_mirvane_const.h"
#include "settings/GasSettingsLogic.h"
#include "settings/ManufacturingLogic.h"
#include "settings/MetrologyView.h"
#include "settings/PowerSettingsLogic.h"

#include <QString>

namespace kvt {

// A detector's record shown as a device window shows it right after "Get
// settings" (full service view), ready to be saved as a preset: what the
// window's "Save preset" writes without any edits.
class RecordPreset {
public:
    explicit RecordPreset(const TAllInfo &record);
    RecordPreset(const RecordPreset &) = delete;
    RecordPreset &operator=(const RecordPreset &) = delete;

    DevicePresetViews Views();
    QByteArray Document();
    // False with the reason in *error when the file cannot be written.
    bool Save(const QString &path, QString *error);

private:
    TAllInfo m_record;
    GasSettingsLogic m_gas;
    ManufacturingLogic m_manufacturing;
    PowerSettingsLogic m_power;
    MetrologyView m_metrology;
};

} // namespace kvt
