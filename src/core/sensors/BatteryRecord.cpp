/*
 * Converts the 20-byte battery record between bytes and fields and gives the page its texts: flag
 * names with translatable hints, the flag letter string, the charge-state name and the work-time
 * text. Decode and Encode use the same offsets, so a record that is encoded and put behind a
 * command byte decodes to the same fields.
 */
#include "BatteryRecord.h"

#include <QCoreApplication>

#include <cstring>

namespace kvt {

namespace {

// The order here is the index taken by the helpers below and by kFlagLetters; the hints are only
// marked for translation here and are translated when BatteryFlagHint asks for them.
constexpr std::array<BatteryFlag, kBatteryFlagCount> kFlags{{
    {"CHGTF", 7,
     QT_TRANSLATE_NOOP("BatteryRecord",
                       "Charge Termination Flag. Set to 1 when ( VOLT > VCHG ) AND ( 0 < IAVG < IMIN ) continuously for "
                       "a period between two IAVG register updates ( 28s to 56s ). Cleared to 0 when RARC < 90%")},
    {"AEF", 6, QT_TRANSLATE_NOOP("BatteryRecord", "Active Empty Flag. Set to 1 when VOLT < VAE. Cleared to 0 when RARC > 5%")},
    {"SEF", 5,
     QT_TRANSLATE_NOOP("BatteryRecord", "Standby Empty Flag. Set to 1 when RSRC < 10%. Cleared to 0 when RSRC > 15%")},
    {"LEARNF", 4,
     QT_TRANSLATE_NOOP("BatteryRecord",
                       "Learn Flag – When set to 1, a charge cycle can be used to learn battery capacity.")},
    {"UVF", 2, QT_TRANSLATE_NOOP("BatteryRecord", "Under-Voltage Flag")},
    {"PORF", 1, QT_TRANSLATE_NOOP("BatteryRecord", "Power-On Reset Flag")},
}};

// One letter per kFlags entry, at the same index.
constexpr std::array<char, kBatteryFlagCount> kFlagLetters{'C', 'A', 'S', 'L', 'U', 'P'};

// memcpy reads at the odd offsets of the packed record without needing alignment.
template <typename T>
T ReadAt(const std::uint8_t *bytes, int offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

template <typename T>
void WriteAt(std::uint8_t *bytes, int offset, T value)
{
    std::memcpy(bytes + offset, &value, sizeof value);
}

} // namespace

std::optional<BatteryRecord> BatteryRecord::Decode(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (packet == nullptr || dataSize != kDataSize)
        return std::nullopt;
    // Skip the command byte; the offsets below count from the record's first byte.
    const std::uint8_t *r = packet + 1;
    BatteryRecord record;
    record.flags = r[0];
    record.volt = ReadAt<float>(r, 1);
    record.curr = ReadAt<float>(r, 5);
    record.averCurr = ReadAt<float>(r, 9);
    record.cap = ReadAt<std::int16_t>(r, 13);
    record.realCap = ReadAt<std::int16_t>(r, 15);
    record.workTime = ReadAt<std::uint16_t>(r, 17);
    record.chargeState = r[19];
    return record;
}

std::array<std::uint8_t, BatteryRecord::kSize> BatteryRecord::Encode() const
{
    std::array<std::uint8_t, kSize> r{};
    r[0] = flags;
    WriteAt(r.data(), 1, volt);
    WriteAt(r.data(), 5, curr);
    WriteAt(r.data(), 9, averCurr);
    WriteAt(r.data(), 13, cap);
    WriteAt(r.data(), 15, realCap);
    WriteAt(r.data(), 17, workTime);
    r[19] = chargeState;
    return r;
}

const std::array<BatteryFlag, kBatteryFlagCount> &BatteryFlags()
{
    return kFlags;
}

// index must lie in 0 to 5, as it indexes kFlags directly without a check.
QString BatteryFlagLabel(int index)
{
    return QString::fromLatin1(kFlags[std::size_t(index)].label);
}

QString BatteryFlagHint(int index)
{
    return QCoreApplication::translate("BatteryRecord", kFlags[std::size_t(index)].hint);
}

bool BatteryFlagSet(std::uint8_t flags, int index)
{
    // Shifts the flag's bit down to position 0; for index 0 (bit 7) and flags 0x80 this gives
    // true.
    return (flags >> kFlags[std::size_t(index)].bit) & 1u;
}

QString ChargeStateText(int chargeState)
{
    // Any value other than 0 to 4 gives "Undefined".
    switch (chargeState) {
    case 0: return QCoreApplication::translate("BatteryRecord", "Batt Empty");
    case 1: return QCoreApplication::translate("BatteryRecord", "Batt Low");
    case 2: return QCoreApplication::translate("BatteryRecord", "Discharge");
    case 3: return QCoreApplication::translate("BatteryRecord", "Charge");
    case 4: return QCoreApplication::translate("BatteryRecord", "Charge done");
    default: return QCoreApplication::translate("BatteryRecord", "Undefined");
    }
}

QString BatteryFlagsText(std::uint8_t flags)
{
    QString text;
    for (int i = 0; i < kBatteryFlagCount; ++i) {
        const QChar letter = QLatin1Char(kFlagLetters[std::size_t(i)]);
        // A clear bit gives the lower-case letter, so flags 0x80 give "Caslup".
        text += BatteryFlagSet(flags, i) ? letter : letter.toLower();
    }
    return text;
}

QString WorkTimeText(std::uint16_t workTime)
{
    // The first part is not wrapped at 60, so 3600 gives "3600 (60:0)".
    return QStringLiteral("%1 (%2:%3)").arg(workTime).arg(workTime / 60).arg(workTime % 60);
}

} // namespace kvt
