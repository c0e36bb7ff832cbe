#pragma once

#include "DevicePresetViews.h"
#include "PresetReader.h"

#include <QObject>
#include <QString>

namespace kvt {

class GasSettingsLogic;

// "Save preset" and "Load preset" of the device window: writes its views
// into a preset file and reads one back into them. Loading only fills the
// views (nothing is sent to the detector); loaded() then tells the pages to
// show them again.
class DevicePresetBinder : public QObject {
    Q_OBJECT
public:
    DevicePresetBinder(GasSettingsLogic &gas, ManufacturingView &manufacturing, PowerSettingsView &power,
                       MetrologyView &metrology, QObject *parent = nullptr);

    DevicePresetViews Views();

    // False with the reason in *error when the file cannot be written.
    bool Save(const QString &path, QString *error);
    PresetReader::Result Load(const QString &path);

    // The toolbar actions: the dialogs ("Open preset" / "Save preset",
    // "Presets" (*.prs), starting in the preset folder), then Load or Save;
    // failures are shown. False when cancelled or failed.
    bool LoadPreset();
    bool SavePreset();

    static QString FileFilter();
    // The chosen name with ".prs" added when it has no extension.
    static QString WithDefaultSuffix(const QString &path);

Q_SIGNALS:
    void loaded();

private:
    void settle();

    GasSettingsLogic &m_gas;
    ManufacturingView &m_manufacturing;
    PowerSettingsView &m_power;
    MetrologyView &m_metrology;
};

} // namespace kvt
