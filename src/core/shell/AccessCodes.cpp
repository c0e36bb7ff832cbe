/*
 * Loads the two access codes from the user's settings and maps a Startup value to an access level.
 */
#include "AccessCodes.h"

#include "UserSettings.h"

#include <QSettings>

namespace kvt {

TAccessCodes TAccessCodes::Load(const QSettings *settings)
{
    TAccessCodes codes;
    // Without a store, the built-in defaults stand.
    if (!settings)
        return codes;
    codes.Root = settings->value(QLatin1String(UserSettings::kRootCodeKey), codes.Root).toString();
    codes.Calb = settings->value(QLatin1String(UserSettings::kCalbCodeKey), codes.Calb).toString();
    return codes;
}

TSoftLevel TAccessCodes::LevelFor(const QString &startupValue) const
{
    // This check comes first, so an empty Startup value cannot match a code that was stored empty.
    if (startupValue.isEmpty())
        return slUser;
    if (startupValue == Root)
        return slRoot;
    if (startupValue == Calb)
        return slCalb;
    return slUser;
}

} // namespace kvt
