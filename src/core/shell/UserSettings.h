#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace kvt {

// The per-user settings store (placement, language, access codes). The names
// below are the only place that decides where it lives.
namespace UserSettings {

inline constexpr char kOrganization[] = "kvttool";
inline constexpr char kApplication[] = "kvttool";

// Value names inside the store.
inline constexpr char kLanguageKey[] = "Language";
inline constexpr char kRootCodeKey[] = "AccessCodes/Root";
inline constexpr char kCalbCodeKey[] = "AccessCodes/Calb";

// Opens the store, creating it if needed; nullptr when it cannot be written,
// in which case placement is neither saved nor restored.
std::unique_ptr<QSettings> Open();

// True when values can be written to the store and read back.
bool IsUsable(const QSettings &settings);

} // namespace UserSettings
} // namespace kvt
