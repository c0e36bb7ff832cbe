#pragma once

#include "kvt_mirvane_const.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace kvt {

// Request payloads and reply decoding of the detector's command set.
// A reply's Packet starts with the command code; DataSize counts it.
namespace CommandSet {

// The label of a set-command's status reply ("Set num:"), translated; empty
// for commands that answer with data or nothing.
QString StatusLabel(std::uint8_t code);
// True for the commands whose reply is a status byte.
bool IsStatusCommand(std::uint8_t code);
// Byte 1 of a status reply; nothing when the reply is too short to hold it.
std::optional<std::uint8_t> ReplyStatus(const std::uint8_t *packet, std::uint16_t dataSize);
// Label followed by " OK." or " Error!".
QString StatusMessage(std::uint8_t code, std::uint8_t status);
// A readable name for any code ("cmdGetAll"), for traces and the CLI.
QString CommandName(std::uint8_t code);

// --- request payloads (little-endian byte images) ---
QByteArray SysFlagsPayload(std::uint16_t flagsSys, bool setBatteryCapacity1850);
QByteArray DeviceNumPayload(std::uint16_t deviceNum);
// 160 bytes (with the float alarms) when Version is not 0, else 120.
QByteArray GasSettingsPayload(const TGasSettings1 &settings);
// u32 detector seconds; nothing when the date-time is out of range.
std::optional<QByteArray> TimePayload(const QDateTime &wallClock);
// Selector, then at most 19 characters of text, then the given line ending.
QByteArray SensorCommandPayload(std::uint8_t selector, const QByteArray &text, const QByteArray &ending = "\r");
QByteArray LogReadPayload(std::uint64_t eventMask);
QByteArray LangPayload(std::uint8_t language);
QByteArray PeriodPayload(std::uint16_t seconds);
QByteArray MultiplierPayload(double multiplier); // x 1000, rounded
QByteArray PowerSettingsPayload(const TPowerSettings &ps);
QByteArray SimConcPayload(const TAIAlarm &raw, bool on);
QByteArray CoefCH4Payload(const TCrossSettings &cross);   // Poly22 + TABG23
QByteArray CoefC3H8Payload(const TCrossSettings &cross);  // Poly33 + TABG32
QByteArray CoefScalePayload(const TCrossSettings &cross); // Calb + Scale

template <typename Record>
QByteArray RecordPayload(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof(Record));
}

// --- reply decoding ---
// cmdGetAll with DataSize 685 or 645: the record, bytes beyond the reply zero.
std::optional<TAllInfo> DecodeAllInfo(const std::uint8_t *packet, std::uint16_t dataSize);
// cmdGetAll with DataSize 201: the older layout spread over `base` (fields it
// does not carry keep their values). Nothing for other sizes or when the
// system flags do not fit 16 bits.
std::optional<TAllInfo> DecodeOldAllInfo(const std::uint8_t *packet, std::uint16_t dataSize, const TAllInfo &base);
// Spreads a whole older record into `info`; false when FlagsSys does not fit.
bool SpreadOldRecord(const TAllInfoOld &old, TAllInfo &info);
// cmdGetSensors, used only when DataSize is 45.
std::optional<TDbgShort4> DecodeSensors(const std::uint8_t *packet, std::uint16_t dataSize);
// cmdGetCross, used only when DataSize is 593.
std::optional<TCrossSettings> DecodeCross(const std::uint8_t *packet, std::uint16_t dataSize);
// Reply 36, used only when DataSize is 15: raw values CH4, CO2, O2, CO, H2S.
std::optional<TAIAlarm> DecodeLiveValues(const std::uint8_t *packet, std::uint16_t dataSize);

struct SensorAnswer {
    std::uint8_t status = 0;
    std::uint8_t selector = 0;
    QByteArray text; // up to (not including) CR
};
std::optional<SensorAnswer> DecodeSensorAnswer(const std::uint8_t *packet, std::uint16_t dataSize);

// The cradle's state bits from a cradle report message, if it is a state answer.
std::optional<std::uint8_t> DecodeCradleState(const std::uint8_t *message, std::size_t size);
// "", "Charge" or "Charge fail" (translated).
QString CradleStateText(std::uint8_t stateBits);

// Boot write-page status text: "OK", "ERROR: Unknown command!" or "Error!".
QString BootWriteStatusText(std::uint8_t status);

} // namespace CommandSet

} // namespace kvt
