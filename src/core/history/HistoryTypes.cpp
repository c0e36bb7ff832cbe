#include "HistoryTypes.h"

#include <array>
#include <utility>

namespace kvt::history {

namespace {

// The texts are stored in the database: never change one once released.
constexpr std::array<std::pair<EventKind, const char *>, 6> kKindNames{{
    {EventKind::DetectorSeen, "seen"},
    {EventKind::SettingsWrite, "settings"},
    {EventKind::Download, "download"},
    {EventKind::Firmware, "firmware"},
    {EventKind::Calibration, "calibration"},
    {EventKind::Production, "production"},
}};

} // namespace

QString kindName(EventKind kind)
{
    for (const auto &[k, name] : kKindNames) {
        if (k == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<EventKind> kindFromName(const QString &name)
{
    for (const auto &[k, text] : kKindNames) {
        if (name == QLatin1String(text))
            return k;
    }
    return std::nullopt;
}

} // namespace kvt::history
