// Preset files as users mail them around: the device window's reader over
// its views, and the preset window's subset reader, in both record layouts.
#include "presets/DevicePresetLayout.h"
#include "presets/PresetDocument.h"
#include "presets/PresetReader.h"
#include "presets/PresetSubsetFile.h"
#include "settings/GasSettingsLogic.h"
#include "settings/ManufacturingView.h"
#include "settings/MetrologyView.h"
#include "settings/PowerSettingsView.h"

#include <QByteArray>

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (const auto document = PresetDocument::Parse(xml, &error)) {
        TAllInfo ee{};
        GasSettingsLogic gas(ee, true);
        gas.Fill();
        ManufacturingView manufacturing;
        PowerSettingsView power;
        MetrologyView metrology;
        const DevicePresetViews views{gas.view(), manufacturing, power, metrology};
        (void)PresetReader::Apply(*document, DevicePresetLayout::ReadOrder(views));
    }
    for (const bool h2sMode : {false, true}) {
        PresetFormView view;
        (void)PresetSubsetFile::FromXml(xml, view, h2sMode, &error);
    }
    return 0;
}
