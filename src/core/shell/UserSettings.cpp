/*
 * Opens the per-user QSettings under the fixed organization and application names, and hands it
 * out only if it reports no error and is writable.
 */
#include "UserSettings.h"

namespace kvt::UserSettings {

std::unique_ptr<QSettings> Open()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QString::fromLatin1(kOrganization),
                                                QString::fromLatin1(kApplication));
    if (!IsUsable(*settings))
        return nullptr;
    return settings;
}

bool IsUsable(const QSettings &settings)
{
    return settings.status() == QSettings::NoError && settings.isWritable();
}

} // namespace kvt::UserSettings
