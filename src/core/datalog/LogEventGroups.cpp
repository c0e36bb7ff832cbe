/*
 * Maps log record types to the event groups of the viewer's filter. A table gives each group a
 * key, a translatable caption and a mask of record types. Lookups by group index check the range
 * first. Lookups by type or key scan the groups in order and return the first match.
 */
#include "LogEventGroups.h"

#include <QCoreApplication>

#include <array>

namespace kvt {

namespace {

struct GroupInfo {
    const char *key;
    const char *caption;
    LogTypeMask types;
};

// Both ends are included: Bits(3, 4) sets bits 3 and 4, giving 0x18.
constexpr LogTypeMask Bits(int first, int last)
{
    LogTypeMask m = 0;
    for (int t = first; t <= last; ++t)
        m |= LogTypeMask(1) << t;
    return m;
}

// Entries are indexed by TLogEventGroup value, so their order must follow the enum. No two masks
// share a bit; types 38 and 42 and above are in none of them.
const std::array<GroupInfo, kLogEventGroupCount> kGroups = {{
    {"measurement", QT_TRANSLATE_NOOP("LogEventGroups", "Measurement"), Bits(0, 0)},
    {"battery-empty", QT_TRANSLATE_NOOP("LogEventGroups", "Battery empty"), Bits(1, 1)},
    {"change-from-pc", QT_TRANSLATE_NOOP("LogEventGroups", "Change from PC"), Bits(2, 2)},
    {"flashlight", QT_TRANSLATE_NOOP("LogEventGroups", "Flashlight"), Bits(3, 4)},
    {"set-time", QT_TRANSLATE_NOOP("LogEventGroups", "Set time"), Bits(5, 5)},
    {"charge", QT_TRANSLATE_NOOP("LogEventGroups", "Charge"), Bits(6, 8)},
    {"power-on-off", QT_TRANSLATE_NOOP("LogEventGroups", "Power ON/OFF"), Bits(9, 10)},
    {"unlock", QT_TRANSLATE_NOOP("LogEventGroups", "Unlock"), Bits(11, 11)},
    {"invalid-password", QT_TRANSLATE_NOOP("LogEventGroups", "Invalid password"), Bits(12, 12)},
    {"changing-password", QT_TRANSLATE_NOOP("LogEventGroups", "Changing password"), Bits(13, 13)},
    {"setting-menu", QT_TRANSLATE_NOOP("LogEventGroups", "Setting menu"), Bits(14, 14)},
    {"connecting-pc", QT_TRANSLATE_NOOP("LogEventGroups", "Connecting to PC"), Bits(15, 15)},
    {"calibration", QT_TRANSLATE_NOOP("LogEventGroups", "Calibration"), Bits(16, 23) | Bits(36, 37)},
    {"changing-range", QT_TRANSLATE_NOOP("LogEventGroups", "Changing range"), Bits(24, 25)},
    {"changing-alarms", QT_TRANSLATE_NOOP("LogEventGroups", "Changing alarms"), Bits(26, 35)},
    {"pump", QT_TRANSLATE_NOOP("LogEventGroups", "Pump"), Bits(39, 40)},
    {"log-erased", QT_TRANSLATE_NOOP("LogEventGroups", "Log erased"), Bits(41, 41)},
}};

bool ValidGroup(TLogEventGroup group)
{
    return group >= 0 && group < kLogEventGroupCount;
}

} // namespace

std::optional<TLogEventGroup> LogEventGroupOf(int recordType)
{
    // Since the masks do not overlap, a type has at most one group: 37 gives egCalibration, 38
    // gives nullopt.
    for (int g = 0; g < kLogEventGroupCount; ++g) {
        if (LogTypeInMask(kGroups[std::size_t(g)].types, recordType))
            return TLogEventGroup(g);
    }
    return std::nullopt;
}

LogTypeMask LogEventGroupTypes(TLogEventGroup group)
{
    // An out-of-range group gives mask 0, which lets no record through.
    return ValidGroup(group) ? kGroups[std::size_t(group)].types : 0;
}

LogTypeMask LogTypeMaskOfGroups(std::uint32_t groupBits)
{
    LogTypeMask mask = 0;
    for (int g = 0; g < kLogEventGroupCount; ++g) {
        // Bits from 17 up are ignored; groupBits 0b1001 (measurement and flashlight) gives 0x1 |
        // 0x18 = 0x19.
        if ((groupBits >> g) & 1u)
            mask |= kGroups[std::size_t(g)].types;
    }
    return mask;
}

QString LogEventGroupCaption(TLogEventGroup group)
{
    if (!ValidGroup(group))
        return {};
    return QCoreApplication::translate("LogEventGroups", kGroups[std::size_t(group)].caption);
}

QString LogEventGroupKey(TLogEventGroup group)
{
    return ValidGroup(group) ? QString::fromLatin1(kGroups[std::size_t(group)].key) : QString();
}

std::optional<TLogEventGroup> LogEventGroupFromKey(const QString &key)
{
    for (int g = 0; g < kLogEventGroupCount; ++g) {
        // The key must match exactly, including case.
        if (key == QLatin1StringView(kGroups[std::size_t(g)].key))
            return TLogEventGroup(g);
    }
    return std::nullopt;
}

} // namespace kvt
