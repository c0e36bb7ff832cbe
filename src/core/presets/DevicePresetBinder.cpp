/*
 * Connects the device window's views to preset files. Views bundles the gas logic's view with the
 * other three views, DevicePresetLayout turns that bundle into sections, and PresetWriter or
 * PresetReader moves the sections to or from the file. Load parses the file once, applies it twice
 * with settle() after each pass, then emits loaded(). LoadPreset and SavePreset add the file
 * dialogs and report failures through Notifier.
 */
#include "DevicePresetBinder.h"

#include "DevicePresetLayout.h"
#include "PresetDocument.h"
#include "PresetWriter.h"

#include "settings/GasSettingsLogic.h"
#include "shell/FileFilter.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"

#include <QDir>
#include <QFileInfo>

namespace kvt {

namespace {

// Row 18 of the channel #2 grid exists only for the Chem cells.
constexpr int kO2HiddenRow = 18;

} // namespace

DevicePresetBinder::DevicePresetBinder(GasSettingsLogic &gas, ManufacturingView &manufacturing,
                                       PowerSettingsView &power, MetrologyView &metrology, QObject *parent)
    : QObject(parent), m_gas(gas), m_manufacturing(manufacturing), m_power(power), m_metrology(metrology)
{
}

DevicePresetViews DevicePresetBinder::Views()
{
    // Rebuilt on each call, so each pass of Load binds to the views as they stand at that moment.
    return {m_gas.view(), m_manufacturing, m_power, m_metrology};
}

bool DevicePresetBinder::Save(const QString &path, QString *error)
{
    return PresetWriter::Write(path, DevicePresetLayout::WriteOrder(Views()), error);
}

PresetReader::Result DevicePresetBinder::Load(const QString &path)
{
    QString error;
    const auto document = PresetDocument::Load(path, &error);
    // A file that cannot be opened or parsed touches no view and emits no loaded().
    if (!document)
        return {false, error, {}, {}};

    // The thresholds are taken twice: once the loaded gases and units have
    // set their decimals and limits, the second pass shows them in those.
    PresetReader::Result result = PresetReader::Apply(*document, DevicePresetLayout::ReadOrder(Views()));
    settle();
    // The second pass runs only when the first succeeded; a failed first pass is returned as is,
    // and loaded() is still emitted after it.
    if (result.ok) {
        result = PresetReader::Apply(*document, DevicePresetLayout::ReadOrder(Views()));
        settle();
    }
    Q_EMIT loaded();
    return result;
}

void DevicePresetBinder::settle()
{
    // ViewLoaded lets the gas logic take up the freshly loaded selections. Row 18 of the O2 grid
    // is then hidden exactly when channel #2's gas is O2; with no gas selected, or a grid of 18
    // rows or fewer, it is left as it was.
    m_gas.ViewLoaded();
    const auto code = m_gas.selectedGasCode(GasChannel::O2);
    if (code && m_metrology.StringGridO2.rowCount > kO2HiddenRow)
        m_metrology.StringGridO2.rowHidden.at(kO2HiddenRow) = *code == kGasCodeO2;
}

QString DevicePresetBinder::FileFilter()
{
    return QtFileFilter(tr("Presets") + QStringLiteral("|*.prs"));
}

QString DevicePresetBinder::WithDefaultSuffix(const QString &path)
{
    // Example: "dir/a" becomes "dir/a.prs", while "dir/a.txt" and an empty path come back
    // unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".prs");
}

bool DevicePresetBinder::LoadPreset()
{
    const QString path = FilePicker::current().openFileName(tr("Open preset"), SoftStatus().PresetDir, FileFilter());
    if (path.isEmpty())
        return false;
    const PresetReader::Result result = Load(path);
    if (!result.ok)
        Notifier::current().error(result.error);
    return result.ok;
}

bool DevicePresetBinder::SavePreset()
{
    const QString chosen = FilePicker::current().saveFileName(tr("Save preset"), SoftStatus().PresetDir, FileFilter());
    if (chosen.isEmpty())
        return false;
    const QString path = WithDefaultSuffix(chosen);
    // The dialog asked about the name as typed; the added extension may
    // name another file that exists.
    if (path != chosen && QFileInfo::exists(path)
        && Notifier::current().question(
               tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)))
               != Notifier::Yes)
        return false;
    QString error;
    // Save reports a write failure only through *error, so it is shown here before returning
    // false.
    if (!Save(path, &error)) {
        Notifier::current().error(error);
        return false;
    }
    return true;
}

} // namespace kvt
