/*
 * Stores a window's five placement values in a QSettings store and reads them back, each under a
 * key built from the window name. Restore gives a placement only when all five read as integers
 * and the state is in range.
 */
#include "WindowPlacement.h"

#include <QSettings>

namespace kvt {

namespace {

QString valueKey(const QString &windowName, const char *value)
{
    // For window "Main", the key for "Left" is "Main/MainLeft".
    return windowName + QLatin1Char('/') + windowName + QLatin1String(value);
}

std::optional<int> readInt(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // Text that is not a number fails here, and Restore treats it like a missing value.
    const int number = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

bool TWindowPlacement::Save(QSettings &settings, const QString &windowName, const TWindowPlacement &placement)
{
    if (!settings.isWritable())
        return false;
    settings.setValue(valueKey(windowName, "State"), int(placement.WindowState));
    settings.setValue(valueKey(windowName, "Left"), placement.Left);
    settings.setValue(valueKey(windowName, "Top"), placement.Top);
    settings.setValue(valueKey(windowName, "Width"), placement.Width);
    settings.setValue(valueKey(windowName, "Height"), placement.Height);
    // Writes at once, so the status returned below reflects this write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::optional<TWindowPlacement> TWindowPlacement::Restore(const QSettings &settings, const QString &windowName)
{
    const auto state = readInt(settings, valueKey(windowName, "State"));
    // A stored state of 3 or -1 is refused like a missing one.
    if (!state || *state < Normal || *state > Minimized)
        return std::nullopt;
    const auto left = readInt(settings, valueKey(windowName, "Left"));
    const auto top = readInt(settings, valueKey(windowName, "Top"));
    const auto width = readInt(settings, valueKey(windowName, "Width"));
    const auto height = readInt(settings, valueKey(windowName, "Height"));
    if (!left || !top || !width || !height)
        return std::nullopt;
    return TWindowPlacement{State(*state), *left, *top, *width, *height};
}

} // namespace kvt
