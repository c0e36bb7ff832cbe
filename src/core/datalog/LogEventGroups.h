#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kvt {

// Event groups of the log viewer's filter, in the order of its check boxes'
// description. Each group stands for a set of record types.
enum TLogEventGroup : int {
    egMeasurement,
    egBatteryEmpty,
    egChangeFromPC,
    egFlashlight,
    egSetTime,
    egCharge,
    egPowerOnOff,
    egUnlock,
    egInvalidPassword,
    egChangingPassword,
    egSettingMenu,
    egConnectingPC,
    egCalibration,
    egChangingRange,
    egChangingAlarms,
    egPump,
    egLogErased,
};
inline constexpr int kLogEventGroupCount = 17;

// Event-type mask: bit n selects records of type n.
using LogTypeMask = std::uint64_t;

// Group of a record type; types 38 and 42 and above belong to none.
std::optional<TLogEventGroup> LogEventGroupOf(int recordType);
// Record types of one group as a mask.
LogTypeMask LogEventGroupTypes(TLogEventGroup group);
// Union of the types of the groups whose bit is set in groupBits (bit g = group g).
LogTypeMask LogTypeMaskOfGroups(std::uint32_t groupBits);
// True when records of this type pass a filter with the given mask.
constexpr bool LogTypeInMask(LogTypeMask mask, int recordType)
{
    return recordType >= 0 && recordType < 64 && ((mask >> recordType) & 1u) != 0;
}

// Check-box caption of a group ("Measurement", "Power ON/OFF", ...), translated.
QString LogEventGroupCaption(TLogEventGroup group);
// Stable untranslated key ("measurement", "power-on-off", ...) for command lines.
QString LogEventGroupKey(TLogEventGroup group);
std::optional<TLogEventGroup> LogEventGroupFromKey(const QString &key);

} // namespace kvt
