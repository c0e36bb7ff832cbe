/*
 * Builds detector request payloads and decodes replies, with a table that gives each command code
 * its trace name and optional status label. Lookups scan that table linearly. Payload builders
 * write little-endian integers or raw record bytes. Decoders check the reply's DataSize, which
 * includes the leading command code, then copy from byte 1 onward. Cradle-state and boot-status
 * helpers turn status bytes into translated text.
 */
#include "CommandSet.h"

#include "Conversion.h"
#include "boot_const.h"
#include "kvt_cradle_const.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>

namespace kvt::CommandSet {

namespace {

struct CommandInfo {
    std::uint8_t code;
    const char *name;
    const char *statusLabel; // nullptr: no status reply
};

// Labels are only marked for translation here and are translated when StatusLabel looks them up. A
// null label marks a command whose reply is data or nothing, so IsStatusCommand is false for it.
// cmdSetMultCH4 and cmdSetMultCO2 share one label.
constexpr CommandInfo kCommands[] = {
    {cmdLogCancel, "cmdLogCancel", nullptr},
    {cmdSetSysFlags, "cmdSetSysFlags", QT_TRANSLATE_NOOP("Commands", "Set system flags:")},
    {cmdGetAll, "cmdGetAll", nullptr},
    {cmdSetNum, "cmdSetNum", QT_TRANSLATE_NOOP("Commands", "Set num:")},
    {cmdSetGasSettings, "cmdSetGasSettings", QT_TRANSLATE_NOOP("Commands", "Set gas settings:")},
    {cmdSetCoefCO, "cmdSetCoefCO", QT_TRANSLATE_NOOP("Commands", "Set coefficients CO:")},
    {cmdSetCoefO2, "cmdSetCoefO2", QT_TRANSLATE_NOOP("Commands", "Set coefficients O2:")},
    {cmdSetTime, "cmdSetTime", QT_TRANSLATE_NOOP("Commands", "Set time:")},
    {cmdSnsCmd, "cmdSnsCmd", nullptr},
    {cmdLogRead, "cmdLogRead", nullptr},
    {cmdLogErase, "cmdLogErase", QT_TRANSLATE_NOOP("Commands", "Datalog erase:")},
    {cmdLogReadAll, "cmdLogReadAll", nullptr},
    {cmdSetCoefCHEM2, "cmdSetCoefCHEM2", QT_TRANSLATE_NOOP("Commands", "Set coefficients CHEM2:")},
    {cmdSetManufDate, "cmdSetManufDate", QT_TRANSLATE_NOOP("Commands", "Set manuf. date:")},
    {cmdSetLang, "cmdSetLang", QT_TRANSLATE_NOOP("Commands", "Set language:")},
    {cmdGetSensors, "cmdGetSensors", nullptr},
    {cmdSetPeriod, "cmdSetPeriod", QT_TRANSLATE_NOOP("Commands", "Set period:")},
    {cmdLiveValues, "liveValues", nullptr},
    {cmdGetBattery, "cmdGetBattery", nullptr},
    {cmdSetCoefH2S, "cmdSetCoefH2S", QT_TRANSLATE_NOOP("Commands", "Set coefficients H2S:")},
    {cmdSetCoefCHEM3, "cmdSetCoefCHEM3", QT_TRANSLATE_NOOP("Commands", "Set coefficients CHEM3:")},
    {cmdReboot, "cmdReboot", QT_TRANSLATE_NOOP("Commands", "Reboot:")},
    {cmdSetCoefCHEM4, "cmdSetCoefCHEM4", QT_TRANSLATE_NOOP("Commands", "Set coefficients CHEM4:")},
    {cmdSetSimConc, "cmdSetSimConc", QT_TRANSLATE_NOOP("Commands", "Set concentration:")},
    {cmdLogMotion, "cmdLogMotion", nullptr},
    {cmdSetMultCH4, "cmdSetMultCH4", QT_TRANSLATE_NOOP("Commands", "Set multiplier:")},
    {cmdSetMultCO2, "cmdSetMultCO2", QT_TRANSLATE_NOOP("Commands", "Set multiplier:")},
    {cmdSetPowerSettings, "cmdSetPowerSettings", QT_TRANSLATE_NOOP("Commands", "Set power settings:")},
    {cmdEnterBoot, "cmdEnterBoot", nullptr},
    {cmdGetCross, "cmdGetCross", nullptr},
    {cmdSetCoefCH4, "cmdSetCoefCH4", QT_TRANSLATE_NOOP("Commands", "Set coefficients CH4:")},
    {cmdSetCoefC3H8, "cmdSetCoefC3H8", QT_TRANSLATE_NOOP("Commands", "Set coefficients C3H8:")},
    {cmdSetCoefScale, "cmdSetCoefScale", QT_TRANSLATE_NOOP("Commands", "Set coefficients SCALE:")},
};

// Returns the first entry with the code, or nullptr for a code not in the table.
const CommandInfo *findCommand(std::uint8_t code)
{
    for (const CommandInfo &c : kCommands) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

// Byte i holds bits 8i..8i+7, so appendLE<std::uint16_t>(0x1234) appends 0x34 then 0x12.
template <typename T>
void appendLE(QByteArray &out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.append(char((std::uint64_t(value) >> (8 * i)) & 0xFF));
}

// DataSize must equal expected exactly. sizeof(Record) bytes are then copied starting after the
// command code.
template <typename Record>
std::optional<Record> decodeExact(const std::uint8_t *packet, std::uint16_t dataSize, std::uint16_t expected)
{
    if (!packet || dataSize != expected)
        return std::nullopt;
    Record r;
    std::memcpy(&r, packet + 1, sizeof(Record));
    return r;
}

} // namespace

// Empty both for unknown codes and for known codes with no status reply.
QString StatusLabel(std::uint8_t code)
{
    const CommandInfo *c = findCommand(code);
    return c && c->statusLabel ? QCoreApplication::translate("Commands", c->statusLabel) : QString();
}

bool IsStatusCommand(std::uint8_t code)
{
    const CommandInfo *c = findCommand(code);
    return c && c->statusLabel;
}

// Needs at least the command byte and the status byte.
std::optional<std::uint8_t> ReplyStatus(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!packet || dataSize < 2)
        return std::nullopt;
    return packet[1];
}

// Status 0 counts as success and every other value as failure. An unknown code yields only the
// suffix, since its label is empty.
QString StatusMessage(std::uint8_t code, std::uint8_t status)
{
    return StatusLabel(code)
        + (status == 0 ? QCoreApplication::translate("Commands", " OK.") : QCoreApplication::translate("Commands", " Error!"));
}

// Unknown codes fall back to "cmd" plus the decimal code, e.g. 200 gives "cmd200".
QString CommandName(std::uint8_t code)
{
    const CommandInfo *c = findCommand(code);
    return c ? QString::fromLatin1(c->name) : QStringLiteral("cmd%1").arg(code);
}

// 8 bytes: the first u32 is kBatteryCapacity1850Word or 0, then the 16-bit flags widened to a u32.
QByteArray SysFlagsPayload(std::uint16_t flagsSys, bool setBatteryCapacity1850)
{
    QByteArray out;
    appendLE<std::uint32_t>(out, setBatteryCapacity1850 ? kBatteryCapacity1850Word : 0u);
    appendLE<std::uint32_t>(out, flagsSys);
    return out;
}

QByteArray DeviceNumPayload(std::uint16_t deviceNum)
{
    QByteArray out;
    appendLE(out, deviceNum);
    return out;
}

// A nonzero Version sends the whole TGasSettings1 record; otherwise only its embedded GasSettings
// part is sent.
QByteArray GasSettingsPayload(const TGasSettings1 &settings)
{
    if (settings.GasSettings.Version != 0)
        return RecordPayload(settings);
    return RecordPayload(settings.GasSettings);
}

// Nothing for an invalid date-time or one outside the detector's 32-bit second range.
std::optional<QByteArray> TimePayload(const QDateTime &wallClock)
{
    const auto bytes = Conversion::DateTimeToDevTime(wallClock);
    if (!bytes)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char *>(bytes->data()), 4);
}

// The text is cut before the ending is added, so the ending is never lost. A 25-character text
// keeps its first kSensorCommandMaxChars characters.
QByteArray SensorCommandPayload(std::uint8_t selector, const QByteArray &text, const QByteArray &ending)
{
    QByteArray out;
    out.append(char(selector));
    out.append(text.left(kSensorCommandMaxChars));
    out.append(ending);
    return out;
}

QByteArray LogReadPayload(std::uint64_t eventMask)
{
    QByteArray out;
    appendLE(out, eventMask);
    return out;
}

QByteArray LangPayload(std::uint8_t language)
{
    return QByteArray(1, char(language));
}

QByteArray PeriodPayload(std::uint16_t seconds)
{
    QByteArray out;
    appendLE(out, seconds);
    return out;
}

QByteArray MultiplierPayload(double multiplier)
{
    QByteArray out;
    const double scaled = std::nearbyint(multiplier * 1000.0);
    appendLE<std::uint16_t>(out, std::uint16_t(std::clamp(scaled, 0.0, 65535.0)));
    return out;
}

QByteArray PowerSettingsPayload(const TPowerSettings &ps)
{
    return RecordPayload(ps);
}

// The sample starts zeroed, so fields not set here go out as 0. The on flag only drives StateCH4.
QByteArray SimConcPayload(const TAIAlarm &raw, bool on)
{
    TDbgShort4 sample{};
    sample.ValueCH4 = raw.CH4;
    sample.ValueCO2 = raw.CO2;
    sample.ValueO2 = raw.O2;
    sample.ValueCO = raw.CO;
    sample.ValueH2S = raw.H2S;
    sample.StateCH4 = on ? 1 : 0;
    return RecordPayload(sample);
}

// Each Coef payload is the in-memory bytes of two arrays placed end to end, with no conversion.
QByteArray CoefCH4Payload(const TCrossSettings &cross)
{
    return QByteArray(reinterpret_cast<const char *>(cross.Poly22), sizeof(cross.Poly22))
        + QByteArray(reinterpret_cast<const char *>(cross.TABG23), sizeof(cross.TABG23));
}

QByteArray CoefC3H8Payload(const TCrossSettings &cross)
{
    return QByteArray(reinterpret_cast<const char *>(cross.Poly33), sizeof(cross.Poly33))
        + QByteArray(reinterpret_cast<const char *>(cross.TABG32), sizeof(cross.TABG32));
}

QByteArray CoefScalePayload(const TCrossSettings &cross)
{
    return QByteArray(reinterpret_cast<const char *>(cross.Calb), sizeof(cross.Calb))
        + QByteArray(reinterpret_cast<const char *>(cross.Scale), sizeof(cross.Scale));
}

// Accepts only the two known sizes. DataSize 645 copies 644 bytes, and the zero-initialised record
// keeps the rest at zero.
std::optional<TAllInfo> DecodeAllInfo(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!packet || (dataSize != kAllInfoDataSizeFull && dataSize != kAllInfoDataSizeNoFloatAlarms))
        return std::nullopt;
    TAllInfo info{};
    std::memcpy(&info, packet + 1, std::min<std::size_t>(dataSize - 1u, sizeof(TAllInfo)));
    return info;
}

// FlagsSys is checked before any field is written, so info is untouched when false is returned.
// Old alarm indices 0..3 map to CH4, CO2, O2 and CO. H2S and fields the old record lacks keep
// their values.
bool SpreadOldRecord(const TAllInfoOld &old, TAllInfo &info)
{
    if (old.FlagsSys > 0xFFFFu)
        return false;
    std::memcpy(info.Features, old.Features, sizeof(info.Features));
    std::memcpy(info.CPUid, old.CPUid, sizeof(info.CPUid));
    info.SWversionH = old.SWversionH;
    info.SWversionL = old.SWversionL;
    info.HWversionH = old.HWversionH;
    info.HWversionL = old.HWversionL;
    info.Time = old.Time;
    info.InitFlag = old.InitFlag;
    info.DeviceNum = old.DeviceNum;
    info.DeviceManufDate = old.DeviceManufDate;
    info.LangMode = old.LangMode;
    info.TarPassword = old.TarPassword;
    info.LogPeriod = old.LogPeriod;
    info.Reserved = old.Reserved;
    info.GasSettings.Alarm1.CH4 = old.Alarm1[0];
    info.GasSettings.Alarm1.CO2 = old.Alarm1[1];
    info.GasSettings.Alarm1.O2 = old.Alarm1[2];
    info.GasSettings.Alarm1.CO = old.Alarm1[3];
    info.GasSettings.Alarm2.CH4 = old.Alarm2[0];
    info.GasSettings.Alarm2.CO2 = old.Alarm2[1];
    info.GasSettings.Alarm2.O2 = old.Alarm2[2];
    info.GasSettings.Alarm2.CO = old.Alarm2[3];
    info.GasSettings.Flags = old.Flags;
    info.FlagsSys = std::uint16_t(old.FlagsSys);
    info.CoefO2 = old.CoefO2;
    info.CoefCO = old.CoefCO;
    info.CheckSum = old.CheckSum;
    return true;
}

// Works on a copy of base, which stays unchanged whatever the result.
std::optional<TAllInfo> DecodeOldAllInfo(const std::uint8_t *packet, std::uint16_t dataSize, const TAllInfo &base)
{
    if (!packet || dataSize != kAllInfoDataSizeOld)
        return std::nullopt;
    TAllInfoOld old{};
    std::memcpy(&old, packet + 1, std::min<std::size_t>(dataSize - 1u, sizeof(TAllInfoOld)));
    TAllInfo info = base;
    if (!SpreadOldRecord(old, info))
        return std::nullopt;
    return info;
}

std::optional<TDbgShort4> DecodeSensors(const std::uint8_t *packet, std::uint16_t dataSize)
{
    return decodeExact<TDbgShort4>(packet, dataSize, kSensorsDataSize);
}

std::optional<TCrossSettings> DecodeCross(const std::uint8_t *packet, std::uint16_t dataSize)
{
    return decodeExact<TCrossSettings>(packet, dataSize, kCrossDataSize);
}

// The raw values start after the command byte and 4 further bytes.
std::optional<TAIAlarm> DecodeLiveValues(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!packet || dataSize != kLiveValuesDataSize)
        return std::nullopt;
    TAIAlarm values;
    std::memcpy(&values, packet + 1 + 4, sizeof(values));
    return values;
}

// Status is byte 1 and selector is byte 2. Text runs from byte 3 to the first CR, or to the end
// when there is none. DataSize 3 gives empty text.
std::optional<SensorAnswer> DecodeSensorAnswer(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!packet || dataSize < 3)
        return std::nullopt;
    SensorAnswer answer;
    answer.status = packet[1];
    answer.selector = packet[2];
    const QByteArray rest(reinterpret_cast<const char *>(packet + 3), dataSize - 3);
    const qsizetype cr = rest.indexOf('\r');
    answer.text = cr >= 0 ? rest.left(cr) : rest;
    return answer;
}

// The message must start with cradleGetState and be long enough to hold the state byte's index.
std::optional<std::uint8_t> DecodeCradleState(const std::uint8_t *message, std::size_t size)
{
    if (!message || size <= std::size_t(kCradleStateByte) || message[0] != cradleGetState)
        return std::nullopt;
    return message[kCradleStateByte];
}

// Without the Valid bit nothing is shown. ChargeFail is checked first and so wins over Charge when
// both are set.
QString CradleStateText(std::uint8_t stateBits)
{
    if (!(stateBits & CradleStateBit::Valid))
        return {};
    if (stateBits & CradleStateBit::ChargeFail)
        return QCoreApplication::translate("Commands", "Charge fail");
    if (stateBits & CradleStateBit::Charge)
        return QCoreApplication::translate("Commands", "Charge");
    return {};
}

// Every status other than the two named ones maps to the generic error text.
QString BootWriteStatusText(std::uint8_t status)
{
    switch (status) {
    case kBootStatusOk:
        return QCoreApplication::translate("Commands", "OK");
    case kBootStatusUnknownCommand:
        return QCoreApplication::translate("Commands", "ERROR: Unknown command!");
    default:
        return QCoreApplication::translate("Commands", "Error!");
    }
}

} // namespace kvt::CommandSet
