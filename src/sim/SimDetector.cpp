/*
 * Simulates a detector on the cradle link, answering each incoming frame by appending reply
 * frames, each with an optional delay, to a caller-supplied vector. handleFrame checks the frame's
 * shape and sends normal frames to handleData and setRecord, and bootloader frames to handleBoot.
 * Readings come from the simulated gas environment: each concentration is turned into a cell
 * voltage with the unchanged factory calibration (m_factory), then read back with the current
 * calibration (m_info), so a calibration write moves the readings. After such a write, the old
 * reading fades toward the new one. The datalog is built on first use, and a log readout is only
 * started by a command; each frame of it is then pulled by repeated nextStreamFrame calls.
 */
#include "SimDetector.h"

#include "SensorModel.h"
#include "SimFirmwareImage.h"
#include "link/CRC16.h"
#include "link/LinkFrames.h"
#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "model/GasTables.h"
#include "model/boot_const.h"
#include "model/kvt_cradle_const.h"

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kvt::sim {

namespace {

// Status bytes of refused set-commands.
constexpr std::uint8_t kStatusOk = 0;
// Status 2 answers a payload of the wrong size, and 3 a value out of range or a status command
// that setRecord does not handle; in the refusal fault table, 0 means "do not refuse".
constexpr std::uint8_t kStatusBadLength = 2;
constexpr std::uint8_t kStatusBadValue = 3;
// Sent for a page write whose payload size or address is not the one expected.
constexpr std::uint8_t kBootStatusError = 2;

// The bootloader accepts boot frames only once this delay after the enter-boot command has passed.
constexpr int kBootRestartMs = 100;   // firmware -> bootloader
// Largest number cmdSetNum accepts; anything above gets kStatusBadValue.
constexpr std::uint16_t kMaxDeviceNum = 65000;
// Reading of a disabled channel.
constexpr std::uint16_t kNoReading = 0xFFFF;
// Upper clamp of every reading, also given when the computed counts are not finite.
constexpr std::uint16_t kMaxReading = 65530;
// Block word sent with the last block of a log readout in place of its number.
constexpr std::uint16_t kEndBlockWord = 0xFFFF;
// Size of a CHEM4 write that carries the gas settings' Coef array after the TAICoefCHEM record.
constexpr int kCoefChem4Extended = 96;

// Datalog event types the detector writes itself.
constexpr std::uint8_t kEventChangeSettings = 2;
constexpr std::uint8_t kEventSetTime = 5;
// Logged right after an erase, so the cleared ring starts with this event.
constexpr std::uint8_t kEventLogErased = 41;

// Every normal reply goes through here; size is narrowed to 16 bits, and the receive buffer size
// is passed as the frame builder's limit.
QByteArray DataFrame(std::uint8_t cmd, const void *data, int size)
{
    return BuildDataFrame(cmd, data, std::uint16_t(size), link::kReceiveBufferSize);
}

// A reply whose whole payload is the single status byte.
QByteArray StatusFrame(std::uint8_t cmd, std::uint8_t status)
{
    return DataFrame(cmd, &status, 1);
}

// A5, command, status, further bytes, CRC (no length field).
QByteArray BootReplyFrame(std::uint8_t cmd, std::uint8_t status, const QByteArray &extra = {})
{
    QByteArray frame;
    frame.append(char(link::kBootStart)).append(char(cmd)).append(char(status)).append(extra);
    // The CRC covers every byte from the start byte through the extra bytes and is appended low
    // byte first.
    const std::uint16_t crc =
        CRC16(reinterpret_cast<const std::uint8_t *>(frame.constData()), std::uint16_t(frame.size()));
    frame.append(char(crc & 0xFF)).append(char(crc >> 8));
    return frame;
}

// Accepts only a payload of exactly the record's size; on any other size the record is left
// untouched and false is returned.
template <typename Record>
bool CopyRecord(Record &record, const std::uint8_t *data, int size)
{
    if (size != int(sizeof(Record)))
        return false;
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// Little-endian reads straight from the byte buffer, with no alignment needed.
std::uint16_t ReadU16(const std::uint8_t *p)
{
    return qFromLittleEndian<std::uint16_t>(p);
}

std::uint32_t ReadU32(const std::uint8_t *p)
{
    return qFromLittleEndian<std::uint32_t>(p);
}

// The local clock in device seconds; a conversion failure gives 0.
std::uint32_t WallClockSeconds()
{
    return Conversion::DateTimeToDevSeconds(QDateTime::currentDateTime()).value_or(0);
}

} // namespace

// m_info and m_factory start from the same profile record, but only m_info is changed by set
// commands. The module serials are 100000 + 2 × DeviceNum for CH4 and the next number for CO2, so
// DeviceNum 7 gives 100014 and 100015. The random generator is seeded from the device number, so
// each detector's noise repeats from run to run.
SimDetector::SimDetector(const CradleProfile &profile)
    : m_profile(profile.detector),
      m_info(profile.detector.info),
      m_factory(profile.detector.info),
      m_cross(profile.detector.cross),
      m_faults(profile.faults),
      m_cradleState(profile.stateBits),
      m_environment(profile.detector.environment),
      m_clockOffsetS(profile.detector.clockOffset),
      m_moduleCH4(QByteArray::number(100000 + profile.detector.info.DeviceNum * 2)),
      m_moduleCO2(QByteArray::number(100001 + profile.detector.info.DeviceNum * 2)),
      m_battery(profile.detector.battery),
      m_random(0x4B5654u + profile.detector.info.DeviceNum)
{
}

// ---------------------------------------------------------------- frames

// Commands after which the readings follow a new calibration.
static bool ChangesCalibration(std::uint8_t cmd)
{
    switch (cmd) {
    case cmdSetCoefCO:
    case cmdSetCoefO2:
    case cmdSetCoefCHEM2:
    case cmdSetCoefH2S:
    case cmdSetCoefCHEM3:
    case cmdSetCoefCHEM4:
    case cmdSnsCmd:
        return true;
    default:
        return false;
    }
}

// Frames are dropped entirely while the silent fault is set or during a reboot's silence window. A
// reply is only ever appended, never sent directly.
void SimDetector::handleFrame(const std::uint8_t *frame, int size, std::int64_t nowMs, std::vector<Reply> &replies)
{
    if (size < 1 || m_faults.silent || nowMs < m_silentUntilMs)
        return;
    // A refused enter-boot may have scheduled a manual start; once its time has passed, the
    // bootloader is entered as of that time before this frame is judged.
    if (m_manualBootAtMs >= 0 && nowMs >= m_manualBootAtMs)
        startBootloader(m_manualBootAtMs); // the user has started it by hand meanwhile
    // Normal frame: the length is big-endian in bytes 1–2, the type is in byte 5, the command in
    // byte 6 and the payload from byte 7. The length counts the command plus the payload, and two
    // bytes trail after it. For example, a 4-byte payload gives length 5 and a 13-byte frame.
    if (frame[0] == link::kFrameStart) {
        if (size < 8)
            return;
        const int type = frame[5];
        if (type == link::kFrameTypeCancel) {
            m_stream.active = false;
            return;
        }
        if (type != link::kFrameTypeData) // acknowledgements need nothing
            return;
        const int length = (frame[1] << 8) | frame[2];
        // While the bootloader is active, including its restart delay, normal data frames get no
        // answer.
        if (length < 1 || length + 8 != size || inBootloader(nowMs))
            return;
        const bool calibrationWrite = ChangesCalibration(frame[6]);
        // Readings are snapshotted before the write only for calibration commands; the zero array
        // is never used otherwise.
        const auto before = calibrationWrite ? cleanReadings() : std::array<double, kSlotCount>{};
        handleData(frame[6], frame + 7, length - 1, nowMs, replies);
        if (calibrationWrite)
            startSettling(before, nowMs);
    } else if (frame[0] == link::kBootStart) {
        // Boot frame: the length is little-endian, unlike in normal frames, the command is in byte
        // 3 and the payload from byte 4, so the frame totals length + 5 bytes.
        if (size < 6)
            return;
        const int length = frame[1] | (frame[2] << 8);
        if (length < 1 || length + 5 != size)
            return;
        // Boot frames are ignored outside the bootloader and until its restart delay has passed.
        if (!inBootloader(nowMs) || nowMs < m_boot.readyAtMs)
            return;
        handleBoot(frame[3], frame + 4, length - 1, nowMs, replies);
    }
}

void SimDetector::handleData(std::uint8_t cmd, const std::uint8_t *data, int size, std::int64_t nowMs,
                             std::vector<Reply> &replies)
{
    // An unanswered fault suppresses every reply, including status replies.
    if (m_faults.unanswered.count(cmd) != 0)
        return;
    const auto refusal = m_faults.refuse.find(cmd);
    // A configured non-zero status is sent instead of running the command. Refusing enter-boot can
    // still schedule a bootloader start by hand.
    if (refusal != m_faults.refuse.end() && refusal->second != kStatusOk) {
        replies.push_back({StatusFrame(cmd, refusal->second)});
        if (cmd == cmdEnterBoot && m_faults.manualBootAfterMs >= 0)
            m_manualBootAtMs = nowMs + m_faults.manualBootAfterMs;
        return;
    }

    switch (cmd) {
    case cmdGetAll: {
        const QByteArray payload = allInfoPayload(nowMs);
        replies.push_back({DataFrame(cmd, payload.constData(), int(payload.size()))});
        return;
    }
    case cmdGetSensors: {
        const TDbgShort4 s = sample(nowMs);
        replies.push_back({DataFrame(cmd, &s, sizeof s)});
        return;
    }
    case cmdGetBattery: {
        const auto record = battery(nowMs);
        replies.push_back({DataFrame(cmd, record.data(), int(record.size()))});
        return;
    }
    case cmdGetCross: {
        // The checksum is recomputed on each read, because the coefficient writes change m_cross;
        // two zero bytes are appended after the record.
        m_cross.CheckSum = CRC16(reinterpret_cast<const std::uint8_t *>(&m_cross), offsetof(TCrossSettings, CheckSum));
        QByteArray payload(reinterpret_cast<const char *>(&m_cross), sizeof m_cross);
        payload.append(2, '\0');
        replies.push_back({DataFrame(cmd, payload.constData(), int(payload.size()))});
        return;
    }
    case cmdSnsCmd: {
        const QByteArray payload = sensorCommand(data, size, nowMs);
        replies.push_back({DataFrame(cmd, payload.constData(), int(payload.size()))});
        return;
    }
    // No immediate reply: the frames come from later nextStreamFrame calls.
    case cmdLogReadAll:
        startStream(false, 0, nowMs);
        return;
    case cmdLogRead:
        // The filtered read takes an 8-byte little-endian mask of event types.
        if (size != 8) {
            replies.push_back({StatusFrame(cmd, kStatusBadLength)});
            return;
        }
        startStream(true, qFromLittleEndian<std::uint64_t>(data), nowMs);
        return;
    case cmdLogCancel:
        m_stream.active = false;
        return;
    case cmdLogMotion:
        return; // nothing of it is read by anyone
    case cmdLogErase: {
        // The stream is stopped first because logEvent drops events while a readout is active;
        // without this, the erase event would be lost.
        m_stream.active = false;
        datalog(nowMs).erase();
        logEvent(kEventLogErased, nowMs);
        replies.push_back({StatusFrame(cmd, kStatusOk)});
        return;
    }
    case cmdReboot:
        replies.push_back({StatusFrame(cmd, kStatusOk)});
        m_stream.active = false;
        // The OK reply goes out, then every frame is ignored and any stream stops for rebootMs.
        m_silentUntilMs = nowMs + m_profile.rebootMs;
        return;
    case cmdEnterBoot:
        replies.push_back({StatusFrame(cmd, kStatusOk)});
        m_stream.active = false;
        // Enter-boot is always acknowledged with OK, even when no bootloader follows.
        if (m_faults.bootAbsent) {
            // The restart fails and the old firmware comes back.
            m_silentUntilMs = nowMs + m_profile.rebootMs;
        } else {
            startBootloader(nowMs + kBootRestartMs);
        }
        return;
    default:
        break;
    }
    // Status commands not handled above are answered with setRecord's status byte.
    if (CommandSet::IsStatusCommand(cmd))
        replies.push_back({StatusFrame(cmd, setRecord(cmd, data, size, nowMs))});
    // Codes the firmware does not know go unanswered.
}

std::uint8_t SimDetector::setRecord(std::uint8_t cmd, const std::uint8_t *data, int size, std::int64_t nowMs)
{
    // Each branch checks the exact payload size first, then the value range, and changes m_info or
    // m_cross only when both pass.
    TAllInfo &info = m_info;
    switch (cmd) {
    case cmdSetSysFlags: {
        if (size != 8)
            return kStatusBadLength;
        // Only the matching first word sets the 1850 capacity; any other word leaves the capacity
        // as it was. The flags take the low 16 bits of the second word.
        if (ReadU32(data) == kBatteryCapacity1850Word)
            info.BatteryCapacity = 1850;
        info.FlagsSys = std::uint16_t(ReadU32(data + 4) & 0xFFFF);
        return kStatusOk;
    }
    case cmdSetNum: {
        if (size != 2)
            return kStatusBadLength;
        const std::uint16_t number = ReadU16(data);
        if (number > kMaxDeviceNum)
            return kStatusBadValue;
        info.DeviceNum = number;
        return kStatusOk;
    }
    case cmdSetGasSettings: {
        // The settings-change event is logged only when the settings were accepted.
        const std::uint8_t status = setGasSettings(data, size);
        if (status == kStatusOk)
            logEvent(kEventChangeSettings, nowMs);
        return status;
    }
    case cmdSetCoefCO:
        return CopyRecord(info.CoefCO, data, size) ? kStatusOk : kStatusBadLength;
    case cmdSetCoefO2:
        return CopyRecord(info.CoefO2, data, size) ? kStatusOk : kStatusBadLength;
    case cmdSetCoefCHEM2:
        return CopyRecord(info.CoefCHEM2, data, size) ? kStatusOk : kStatusBadLength;
    case cmdSetCoefH2S:
        return CopyRecord(info.CoefH2S, data, size) ? kStatusOk : kStatusBadLength;
    case cmdSetCoefCHEM3:
        return CopyRecord(info.CoefCHEM3, data, size) ? kStatusOk : kStatusBadLength;
    case cmdSetCoefCHEM4:
        // The extended CHEM4 write also replaces GasSettings.Coef, which the PID reading of the
        // CH4 slot uses.
        if (size == kCoefChem4Extended) {
            std::memcpy(&info.CoefCHEM4, data, sizeof(TAICoefCHEM));
            std::memcpy(info.GasSettings.Coef, data + sizeof(TAICoefCHEM), sizeof info.GasSettings.Coef);
            return kStatusOk;
        }
        return CopyRecord(info.CoefCHEM4, data, size) ? kStatusOk : kStatusBadLength;
    case cmdSetTime: {
        if (size != 4)
            return kStatusBadLength;
        // The offset is chosen so that detectorSeconds returns the received time. For example,
        // with the wall clock at 1000, an advance of 5000 ms and a received time of 2000, the
        // offset is 995 and 1000 + 995 + 5 gives 2000.
        m_clockOffsetS = std::int64_t(ReadU32(data)) - std::int64_t(WallClockSeconds())
            - m_clockAdvanceMs / 1000;
        // The event is logged after the offset changes, so it is stamped with the new time; its
        // payload holds that time in its first four bytes and zeros after.
        std::uint8_t payload[35] = {};
        qToLittleEndian<std::uint32_t>(ReadU32(data), payload);
        logEvent(kEventSetTime, nowMs, payload);
        return kStatusOk;
    }
    case cmdSetManufDate:
        if (size != 4)
            return kStatusBadLength;
        info.DeviceManufDate = ReadU32(data);
        return kStatusOk;
    case cmdSetLang:
        if (size != 1)
            return kStatusBadLength;
        // Language mode must be 0, 1 or 2.
        if (data[0] > 2)
            return kStatusBadValue;
        info.LangMode = data[0];
        return kStatusOk;
    case cmdSetPeriod: {
        if (size != 2)
            return kStatusBadLength;
        const std::uint16_t seconds = ReadU16(data);
        // Log period is accepted only in the range 1–60 seconds.
        if (seconds < 1 || seconds > 60)
            return kStatusBadValue;
        info.LogPeriod = seconds;
        return kStatusOk;
    }
    case cmdSetSimConc: {
        if (size != int(sizeof(TDbgShort4)))
            return kStatusBadLength;
        TDbgShort4 sim;
        std::memcpy(&sim, data, sizeof sim);
        // While StateCH4 is 1, these values replace the readings of enabled channels in sample;
        // any other StateCH4 turns the override off.
        m_simValues = {sim.ValueCH4, sim.ValueCO2, sim.ValueO2, sim.ValueCO, sim.ValueH2S};
        m_simOn = sim.StateCH4 == 1;
        return kStatusOk;
    }
    case cmdSetMultCH4:
    case cmdSetMultCO2:
        if (size != 2)
            return kStatusBadLength;
        // Index 0 is CH4 and index 1 is CO2. The value acts as a per-mille factor on infrared
        // readings, so 1000 leaves them as they are and 1100 raises them by 10%.
        info.GasSettings.MultNDIR[cmd == cmdSetMultCH4 ? 0 : 1] = ReadU16(data);
        return kStatusOk;
    case cmdSetPowerSettings:
        if (size != 2)
            return kStatusBadLength;
        if (data[0] > 100)
            return kStatusBadValue;
        info.PS.VibroPower = data[0];
        info.PS.Flags = data[1];
        return kStatusOk;
    case cmdSetCoefCH4:
    case cmdSetCoefC3H8: {
        // Six doubles (48 bytes) plus 105 words (210 bytes) make a 258-byte payload.
        constexpr int kPolySize = 6 * sizeof(double);
        constexpr int kTableSize = 105 * sizeof(std::uint16_t);
        if (size != kPolySize + kTableSize)
            return kStatusBadLength;
        const bool ch4 = cmd == cmdSetCoefCH4;
        std::memcpy(ch4 ? m_cross.Poly22 : m_cross.Poly33, data, kPolySize);
        std::memcpy(ch4 ? m_cross.TABG23 : m_cross.TABG32, data + kPolySize, kTableSize);
        return kStatusOk;
    }
    case cmdSetCoefScale:
        if (size != int(sizeof m_cross.Calb + sizeof m_cross.Scale))
            return kStatusBadLength;
        std::memcpy(m_cross.Calb, data, sizeof m_cross.Calb);
        std::memcpy(m_cross.Scale, data + sizeof m_cross.Calb, sizeof m_cross.Scale);
        return kStatusOk;
    default:
        return kStatusBadValue;
    }
}

// The payload's layout is recognised by its size alone, and any other size is refused.
std::uint8_t SimDetector::setGasSettings(const std::uint8_t *data, int size)
{
    TGasSettings &gs = m_info.GasSettings;
    // The firmware owns its feature version and its log window.
    const std::uint8_t version = gs.Version;
    const TLogInfo log = gs.Log;
    // The TGasSettings1 layout also carries the two alarm fields that sit outside the gas
    // settings.
    if (size == int(sizeof(TGasSettings1))) {
        TGasSettings1 received;
        std::memcpy(&received, data, sizeof received);
        gs = received.GasSettings;
        m_info.Alarm1 = received.Alarm1;
        m_info.Alarm2 = received.Alarm2;
    } else if (size == int(sizeof(TGasSettings))) {
        std::memcpy(&gs, data, sizeof gs);
        DeriveFloatAlarms(m_info);
    } else if (size == int(sizeof(TGasSettingsOld))) {
        TGasSettingsOld old;
        std::memcpy(&old, data, sizeof old);
        // The old layout has only four alarm levels, so the current H2S levels are kept; fields it
        // lacks are left unchanged.
        gs.Alarm1 = {old.Alarm1[0], old.Alarm1[1], old.Alarm1[2], old.Alarm1[3], gs.Alarm1.H2S};
        gs.Alarm2 = {old.Alarm2[0], old.Alarm2[1], old.Alarm2[2], old.Alarm2[3], gs.Alarm2.H2S};
        gs.Flags = old.Flags;
        DeriveFloatAlarms(m_info);
    } else {
        return kStatusBadLength;
    }
    // Whatever the sender put in these two fields, the detector's own values come back.
    gs.Version = version;
    gs.Log = log;
    return kStatusOk;
}

// The payload is always one byte shorter than getAllDataSize. For the full record, two zero bytes
// are appended and then the result is cut: a size up to sizeof(TAllInfo) + 3 is served exactly,
// while a smaller one is truncated.
QByteArray SimDetector::allInfoPayload(std::int64_t nowMs)
{
    const TAllInfo info = allInfo(nowMs);
    QByteArray payload;
    if (m_profile.getAllDataSize == kAllInfoDataSizeOld) {
        TAllInfoOld old{};
        // The old record takes the bytes up to its Alarm1 field straight from the full one; the
        // rest is filled field by field and then checksummed.
        std::memcpy(&old, &info, offsetof(TAllInfoOld, Alarm1)); // identity block is shared
        const TGasSettings &gs = info.GasSettings;
        const std::uint16_t a1[4] = {gs.Alarm1.CH4, gs.Alarm1.CO2, gs.Alarm1.O2, gs.Alarm1.CO};
        const std::uint16_t a2[4] = {gs.Alarm2.CH4, gs.Alarm2.CO2, gs.Alarm2.O2, gs.Alarm2.CO};
        std::copy(a1, a1 + 4, old.Alarm1);
        std::copy(a2, a2 + 4, old.Alarm2);
        old.Flags = gs.Flags;
        old.FlagsSys = info.FlagsSys;
        old.CoefO2 = info.CoefO2;
        old.CoefCO = info.CoefCO;
        old.CheckSum = CRC16(reinterpret_cast<const std::uint8_t *>(&old), offsetof(TAllInfoOld, CheckSum));
        payload = QByteArray(reinterpret_cast<const char *>(&old), kAllInfoDataSizeOld - 1);
    } else {
        payload = QByteArray(reinterpret_cast<const char *>(&info), sizeof info);
        payload.append(2, '\0');
        payload.truncate(m_profile.getAllDataSize - 1);
    }
    return payload;
}

TAllInfo SimDetector::allInfo(std::int64_t nowMs)
{
    // The stored record is copied so that the per-request time, log window and checksum never
    // change m_info.
    TAllInfo info = m_info;
    info.Time = detectorSeconds(nowMs);
    info.GasSettings.Log = datalog(nowMs).logInfo();
    info.CheckSum = CRC16(reinterpret_cast<const std::uint8_t *>(&info), offsetof(TAllInfo, CheckSum));
    return info;
}

std::uint32_t SimDetector::detectorSeconds(std::int64_t /*nowMs*/) const
{
    // nowMs is not used: the time comes from the wall clock plus the set offset and the advance. A
    // sum below 0 or above 32 bits is clamped, so a large negative offset gives 0.
    const std::int64_t seconds = std::int64_t(WallClockSeconds()) + m_clockOffsetS + m_clockAdvanceMs / 1000;
    return std::uint32_t(std::clamp<std::int64_t>(seconds, 0, 0xFFFFFFFFll));
}

// ---------------------------------------------------------------- sensor modules

IrModule *SimDetector::moduleOfSelector(std::uint8_t selector)
{
    // A selector reaches a module only when its slot is infrared and enabled.
    if (selector == kSensorSelectorCH4 && isInfrared(slotCH4) && channelEnabled(slotCH4))
        return &m_moduleCH4;
    if (selector == kSensorSelectorCO2 && isInfrared(slotCO2) && channelEnabled(slotCO2))
        return &m_moduleCO2;
    return nullptr;
}

QByteArray SimDetector::sensorCommand(const std::uint8_t *data, int size, std::int64_t /*nowMs*/)
{
    QByteArray reply;
    // An empty payload gives selector 0 and a text size of -1, so it takes the failure reply.
    const std::uint8_t selector = size > 0 ? data[0] : 0;
    IrModule *module = moduleOfSelector(selector);
    const int textSize = size - 1;
    // The reply is status (0 = answered, 1 = no answer), the echoed selector, the module's text
    // and a carriage return.
    if (!module || textSize < 0 || textSize > kSensorCommandMaxChars) {
        // No module there, or a command it cannot take: nothing comes back from it.
        reply.append(char(1)).append(char(selector)).append('\r');
        return reply;
    }
    QByteArray text(reinterpret_cast<const char *>(data + 1), textSize);
    // Trailing CR and LF are stripped before the module sees the command.
    while (text.endsWith('\r') || text.endsWith('\n'))
        text.chop(1);
    const int slot = selector == kSensorSelectorCH4 ? slotCH4 : slotCO2;
    // The module is given the noisy true concentration in counts.
    const double trueCounts = trueConcentration(slot, true) * countsScale(slot);
    reply.append(char(0)).append(char(selector)).append(module->command(text, trueCounts)).append('\r');
    return reply;
}

// ---------------------------------------------------------------- live values

bool SimDetector::channelEnabled(int slot) const
{
    // The enable bits are indexed by slot, in the same order as the gas codes in GasCodeOf.
    static constexpr std::uint32_t kEnableBit[kSlotCount] = {GasFlag::EnableCH4, GasFlag::EnableCO2,
                                                             GasFlag::EnableO2, GasFlag::EnableCO,
                                                             GasFlag::EnableH2S};
    // With the old GetAll size, H2S always counts as disabled, whatever the flags say.
    if (slot == slotH2S && m_profile.getAllDataSize == kAllInfoDataSizeOld)
        return false; // no H2S channel on these detectors
    return (m_info.GasSettings.Flags & kEnableBit[slot]) != 0;
}

static std::uint8_t GasCodeOf(const TAllInfo &info, int slot)
{
    const TGas_Type &g = info.GasSettings.Gases;
    const std::uint8_t codes[kSlotCount] = {g.CH4, g.CO2, g.O2, g.CO, g.H2S};
    // The H2S slot always uses the fixed H2S code, whatever the gas-type record holds.
    return slot == slotH2S ? kGasCodeH2S : codes[slot];
}

bool SimDetector::isInfrared(int slot) const
{
    // Only the CH4 and CO2 slots can be infrared, and only when the table gives their gas the
    // volume sensor kind.
    if (slot != slotCH4 && slot != slotCO2)
        return false;
    const GasDescriptor *gas = FindGas(GasTableV1, GasCodeOf(m_info, slot));
    return gas && gas->SensorKind == gkVolume;
}

double SimDetector::concentration(std::uint8_t gasCode) const
{
    // A gas missing from the environment reads 0.
    const auto it = m_environment.find(gasCode);
    return it == m_environment.end() ? 0.0 : it->second;
}

bool SimDetector::setChannelConcentration(int channel, double value)
{
    // Channels 1..kSlotCount are accepted. The environment is keyed by gas code, so two slots
    // showing the same gas share one value.
    if (channel < 1 || channel > kSlotCount)
        return false;
    const int slot = GasSlot(GasChannel(channel));
    m_environment[GasCodeOf(m_info, slot)] = value;
    return true;
}

double SimDetector::countsScale(int slot) const
{
    // Counts are the concentration times 10^Digits from the gas table of the effective settings
    // version: Digits 2 gives 100, so 1.5 becomes 150 counts. An unknown gas gives 1.
    if (slot == slotH2S)
        return 10.0; // tenths of a ppm whatever the table says
    const std::uint8_t version = EffectiveGasSettingsVersion(m_info.GasSettings.Version, m_info.HWversionH,
                                                             m_info.SWversionH, m_info.SWversionL);
    const GasDescriptor *gas = FindGas(GasTableForVersion(version), GasCodeOf(m_info, slot));
    return std::pow(10.0, gas ? gas->Digits : 0);
}

double SimDetector::trueConcentration(int slot, bool withNoise)
{
    // The gain and offset model a sensor that reads its environment inexactly.
    const SensorBehaviour &sensor = m_profile.sensors[slot];
    double value = concentration(GasCodeOf(m_info, slot)) * sensor.gain + sensor.offset;
    if (withNoise) {
        // A negative noise setting means a default of a quarter count, for example 0.0025 when the
        // scale is 100; zero turns the noise off.
        const double sigma = sensor.noise >= 0.0 ? sensor.noise : 0.25 / countsScale(slot);
        if (sigma > 0.0)
            value += std::normal_distribution<double>(0.0, sigma)(m_random);
    }
    return value;
}

// The reading the given record makes of a cell voltage.
static double CellReading(const TAllInfo &record, int slot, double millivolts, float temperature)
{
    // The slot picks the coefficient record. The O2 slot uses the O2 model only when its gas is O2
    // and CHEM2 otherwise. The CH4 slot uses the chemical model for a chemical gas, found in table
    // V0 first, and the PID model with GasSettings.Coef otherwise.
    const float x = float(millivolts);
    switch (slot) {
    case slotCO:
        return SensorModel::Trim(record.CoefCO, SensorModel::ChemTerm(record.CoefCO, x, temperature));
    case slotH2S:
        return SensorModel::Trim(record.CoefH2S, SensorModel::ChemTerm(record.CoefH2S, x, temperature));
    case slotO2:
        if (GasCodeOf(record, slot) == kGasCodeO2)
            return SensorModel::Trim(record.CoefO2, SensorModel::O2Term(record.CoefO2, x, temperature));
        return SensorModel::Trim(record.CoefCHEM2, SensorModel::ChemTerm(record.CoefCHEM2, x, temperature));
    case slotCO2:
        return SensorModel::Trim(record.CoefCHEM3, SensorModel::ChemTerm(record.CoefCHEM3, x, temperature));
    case slotCH4: {
        const std::uint8_t code = GasCodeOf(record, slot);
        const GasDescriptor *older = FindGas(GasTableV0, code);
        const GasDescriptor *gas = older ? older : FindGas(GasTableV1, code);
        if (gas && gas->SensorKind == gkChem)
            return SensorModel::Trim(record.CoefCHEM4, SensorModel::ChemTerm(record.CoefCHEM4, x, temperature));
        return SensorModel::Trim(record.CoefCHEM4,
                                 SensorModel::PidTerm(record.CoefCHEM4, record.GasSettings.Coef, x, temperature));
    }
    default:
        return 0.0;
    }
}

// The current gas assignment is put into the factory record so that CellReading takes the same
// gas-dependent branch it takes for m_info.
double SimDetector::cellMillivolts(int slot, double concentration, float temperature) const
{
    // The cell gives whatever voltage its factory calibration reads as the concentration.
    TAllInfo factory = m_factory;
    factory.GasSettings.Gases = m_info.GasSettings.Gases;
    return SensorModel::InvertReading(
        [&](double mv) { return CellReading(factory, slot, mv, temperature); }, concentration);
}

// The voltage is read with the current coefficients, so any difference from the factory record
// appears in the reading.
double SimDetector::readingFromCell(int slot, double millivolts, float temperature) const
{
    return CellReading(m_info, slot, millivolts, temperature);
}

// Matches rawValue without noise, settling or clamping, and gives NaN for a disabled channel;
// startSettling uses it to measure how far a calibration write moved each reading.
double SimDetector::cleanCounts(int slot, float temperature) const
{
    if (!channelEnabled(slot))
        return std::numeric_limits<double>::quiet_NaN();
    const SensorBehaviour &sensor = m_profile.sensors[slot];
    const double trueValue = concentration(GasCodeOf(m_info, slot)) * sensor.gain + sensor.offset;
    const double scale = countsScale(slot);
    if (isInfrared(slot)) {
        const IrModule &module = slot == slotCH4 ? m_moduleCH4 : m_moduleCO2;
        const std::uint16_t multiplier = m_info.GasSettings.MultNDIR[slot == slotCH4 ? 0 : 1];
        return module.reading(trueValue * scale) * multiplier / 1000.0;
    }
    return readingFromCell(slot, cellMillivolts(slot, trueValue, temperature), temperature) * scale;
}

std::array<double, kSlotCount> SimDetector::cleanReadings() const
{
    std::array<double, kSlotCount> counts{};
    const float temperature = float(m_profile.temperature);
    for (int slot = 0; slot < kSlotCount; ++slot)
        counts[std::size_t(slot)] = cleanCounts(slot, temperature);
    return counts;
}

// Each channel whose clean reading moved gets the gap added to its raw readings, which fades as
// exp(−t / settleMs). For example, going from 500 to 400 gives an offset of 100, and after one
// settleMs the reading is about 436.8.
void SimDetector::startSettling(const std::array<double, kSlotCount> &before, std::int64_t nowMs)
{
    if (m_profile.settleMs <= 0)
        return;
    const std::array<double, kSlotCount> after = cleanReadings();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::size_t i = std::size_t(slot);
        const double change = before[i] - after[i];
        // Disabled channels give NaN and are skipped.
        if (!std::isfinite(change) || std::abs(change) < 1e-9)
            continue; // this channel's calibration did not move
        // A reading still on its way keeps its current distance to the new target.
        m_settling[i].offset = change + settlingOffset(slot, nowMs);
        m_settling[i].startMs = detectorMs(nowMs);
    }
}

double SimDetector::settlingOffset(int slot, std::int64_t nowMs) const
{
    const Settling &settling = m_settling[std::size_t(slot)];
    // A negative start time means this channel is not settling.
    if (settling.startMs < 0 || m_profile.settleMs <= 0)
        return 0.0;
    const double elapsed = double(std::max<std::int64_t>(0, detectorMs(nowMs) - settling.startMs));
    return settling.offset * std::exp(-elapsed / m_profile.settleMs);
}

// Disabled channels give kNoReading, and infrared and disabled channels report 0 mV. Time is given
// as detector milliseconds, so settling follows the advanced clock.
std::uint16_t SimDetector::rawValue(int slot, float temperature, double *millivolts, std::int64_t nowMs)
{
    *millivolts = 0.0;
    if (!channelEnabled(slot))
        return kNoReading;
    const double trueValue = trueConcentration(slot, true);
    const double scale = countsScale(slot);
    double counts;
    if (isInfrared(slot)) {
        const IrModule &module = slot == slotCH4 ? m_moduleCH4 : m_moduleCO2;
        const std::uint16_t multiplier = m_info.GasSettings.MultNDIR[slot == slotCH4 ? 0 : 1];
        counts = module.reading(trueValue * scale) * multiplier / 1000.0;
    } else {
        *millivolts = cellMillivolts(slot, trueValue, temperature);
        counts = readingFromCell(slot, *millivolts, temperature) * scale;
    }
    counts += settlingOffset(slot, nowMs);
    if (!std::isfinite(counts))
        return kMaxReading;
    // The counts are rounded and then clamped: −3.2 becomes 0 and 70000 becomes 65530.
    return std::uint16_t(std::clamp<double>(std::round(counts), 0.0, kMaxReading));
}

// Temperature and pressure get small Gaussian noise, and pressure never goes below 0. The override
// replaces only enabled channels, so disabled ones keep kNoReading.
TDbgShort4 SimDetector::sample(std::int64_t nowMs)
{
    TDbgShort4 s{};
    std::normal_distribution<double> tempNoise(0.0, 0.05);
    std::normal_distribution<double> pressNoise(0.0, 8.0);
    const float temperature = float(m_profile.temperature + tempNoise(m_random));
    s.Temp = temperature;
    s.Press = std::uint32_t(std::max(0.0, double(m_profile.pressure) + pressNoise(m_random)));
    double mv[kSlotCount] = {};
    std::uint16_t raw[kSlotCount];
    for (int slot = 0; slot < kSlotCount; ++slot)
        raw[slot] = rawValue(slot, temperature, &mv[slot], nowMs);
    if (m_simOn) {
        const std::uint16_t simulated[kSlotCount] = {m_simValues.CH4, m_simValues.CO2, m_simValues.O2,
                                                     m_simValues.CO, m_simValues.H2S};
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (channelEnabled(slot))
                raw[slot] = simulated[slot];
        }
    }
    s.ValueCH4 = raw[slotCH4];
    s.ValueCO2 = raw[slotCO2];
    s.ValueO2 = raw[slotO2];
    s.ValueCO = raw[slotCO];
    s.ValueH2S = raw[slotH2S];
    // The voltage fields are in volts. CHEM3 takes the CO2 slot's voltage and CHEM4 the CH4 slot's
    // voltage; VoltTemp is linear, giving 0.7 at 20 °C.
    s.VoltTemp = 0.5f + 0.01f * temperature;
    s.VoltO2 = float(mv[slotO2] / 1000.0);
    s.VoltCO = float(mv[slotCO] / 1000.0);
    s.VoltH2S = float(mv[slotH2S] / 1000.0);
    s.VoltCHEM3 = float(mv[slotCO2] / 1000.0);
    s.VoltCHEM4 = float(mv[slotCH4] / 1000.0);
    return s;
}

QByteArray SimDetector::liveValuesFrame(std::int64_t nowMs)
{
    const TDbgShort4 s = sample(nowMs);
    // The 14-byte payload is the detector time as a 32-bit value, then five 16-bit readings in
    // CH4, CO2, O2, CO, H2S order.
    std::uint8_t payload[14] = {};
    qToLittleEndian<std::uint32_t>(detectorSeconds(nowMs), payload);
    const std::uint16_t values[kSlotCount] = {s.ValueCH4, s.ValueCO2, s.ValueO2, s.ValueCO, s.ValueH2S};
    for (int i = 0; i < kSlotCount; ++i)
        qToLittleEndian<std::uint16_t>(values[i], payload + 4 + 2 * i);
    return DataFrame(cmdLiveValues, payload, sizeof payload);
}

bool SimDetector::charging() const
{
    // The detector is charging only when the charge bit is set and the charge-fail bit is clear.
    return (m_cradleState & CradleStateBit::Charge) && !(m_cradleState & CradleStateBit::ChargeFail);
}

std::array<std::uint8_t, BatteryModel::kRecordSize> SimDetector::battery(std::int64_t nowMs)
{
    // The battery model is advanced to the current detector time before its record is read.
    m_battery.advance(detectorMs(nowMs), charging());
    return m_battery.record();
}

// ---------------------------------------------------------------- datalog

SimDatalog &SimDetector::datalog(std::int64_t nowMs)
{
    // The log is built on first use; its newest record takes the profile's time, or the current
    // detector time when that is 0.
    if (!m_datalog) {
        m_datalog = std::make_unique<SimDatalog>();
        const std::uint32_t newest =
            m_profile.datalog.newestTime ? m_profile.datalog.newestTime : detectorSeconds(nowMs);
        m_datalog->generate(m_profile.datalog, m_info, newest);
    }
    return *m_datalog;
}

void SimDetector::logEvent(std::uint8_t type, std::int64_t nowMs, const std::uint8_t *payload35)
{
    // The empty payload is 35 zero bytes.
    if (m_stream.active)
        return; // the ring is being read out; the event is not kept
    std::uint8_t empty[35] = {};
    datalog(nowMs).append(type, detectorSeconds(nowMs), payload35 ? payload35 : empty);
}

void SimDetector::startStream(bool filtered, std::uint64_t mask, std::int64_t nowMs)
{
    SimDatalog &log = datalog(nowMs);
    // Each read starts from a fresh Stream. Filtered reads end after the extract's own blocks, and
    // endEarly ends at the last written block, at least 1; otherwise a read runs until block 8192.
    m_stream = Stream{};
    m_stream.active = true;
    m_stream.filtered = filtered;
    if (filtered) {
        m_stream.extract = log.extract(mask);
        m_stream.lastBlock = m_stream.extract.blocks();
    } else if (m_profile.datalog.endEarly) {
        m_stream.lastBlock = std::max(1, log.lastWrittenBlock());
    }
}

// Each call gives one frame: a 16-bit block word, then the block's data. The word is 0 for the
// header, the block number for ring blocks and 0xFFFF for lastBlock. A 3-block extract gives the
// words 0, 1, 2, 0xFFFF and then stops. Silence ends the stream.
std::optional<QByteArray> SimDetector::nextStreamFrame(std::int64_t nowMs)
{
    if (!m_stream.active)
        return std::nullopt;
    if (m_faults.silent || nowMs < m_silentUntilMs) {
        m_stream.active = false;
        return std::nullopt;
    }
    const SimDatalog &log = datalog(nowMs);
    const int block = m_stream.next;
    const QByteArrayView data = m_stream.filtered ? m_stream.extract.block(block) : log.block(block);
    const bool last = block > 0 && (block == m_stream.lastBlock || block == SimDatalog::kBlockCount);
    const std::uint16_t word = block == 0 ? 0 : block == m_stream.lastBlock ? kEndBlockWord : std::uint16_t(block);
    QByteArray payload(2, '\0');
    qToLittleEndian<std::uint16_t>(word, payload.data());
    payload.append(data);
    if (last)
        m_stream.active = false;
    ++m_stream.next;
    ++m_stream.sent;
    return DataFrame(cmdLogReadAll, payload.constData(), int(payload.size()));
}

// ---------------------------------------------------------------- bootloader

bool SimDetector::inBootloader(std::int64_t /*nowMs*/) const
{
    // Counts from the enter-boot command on, before readyAtMs too, so normal frames get no answer
    // during the restart while boot frames wait.
    return m_boot.readyAtMs >= 0;
}

// Entering the bootloader cancels any manual start and any stream, and page writes expect flash
// start first again.
void SimDetector::startBootloader(std::int64_t nowMs)
{
    m_manualBootAtMs = -1;
    m_stream.active = false;
    m_boot = Boot{};
    m_boot.readyAtMs = std::max<std::int64_t>(0, nowMs);
    m_boot.expected = kBootFlashStart;
}

void SimDetector::handleBoot(std::uint8_t cmd, const std::uint8_t *data, int size, std::int64_t nowMs,
                             std::vector<Reply> &replies)
{
    // Each reply except reboot is delayed by bootDelayMs, never less than 0.
    const int delay = std::max(0, m_faults.bootDelayMs);
    switch (cmd) {
    case bootReqInfo: {
        QByteArray info;
        // Info reply: bootloader version bytes, the hardware version high and low, then the page
        // size little-endian.
        info.append(char(1)).append(char(3)); // bootloader 1.3
        info.append(char(m_info.HWversionH)).append(char(m_info.HWversionL));
        info.append(char(kBootPageSize & 0xFF)).append(char(kBootPageSize >> 8));
        replies.push_back({BootReplyFrame(cmd, kBootStatusOk, info), delay});
        return;
    }
    case bootWritePage: {
        std::uint8_t status = kBootStatusError;
        // A write to flash start restarts the image. Only the next expected address counts, so
        // repeating a page gets an error and leaves the counters as they were. The status comes
        // from a per-page-count override or the default, and the page is kept only when that
        // status is OK.
        if (size == kBootWritePagePayload) {
            const std::uint32_t address = ReadU32(data);
            if (address == kBootFlashStart) {
                m_boot.pages.clear();
                m_boot.pageCount = 0;
                m_boot.expected = kBootFlashStart;
            }
            if (address == m_boot.expected) {
                ++m_boot.pageCount;
                m_boot.expected = address + kBootPageSize;
                const auto configured = m_faults.bootPageStatusAt.find(m_boot.pageCount);
                status = configured != m_faults.bootPageStatusAt.end() ? configured->second : m_faults.bootPageStatus;
                if (status == kBootStatusOk)
                    m_boot.pages[address] = QByteArray(reinterpret_cast<const char *>(data + 4), kBootPageSize);
            }
        }
        replies.push_back({BootReplyFrame(cmd, status), delay});
        return;
    }
    // No reply is sent: the detector restarts at once.
    case bootReboot:
        finishBoot(nowMs);
        return;
    default:
        replies.push_back({BootReplyFrame(cmd, kBootStatusUnknownCommand), delay});
        return;
    }
}

void SimDetector::finishBoot(std::int64_t nowMs)
{
    // With no pages written, the firmware version stays the same and the detector simply restarts.
    if (!m_boot.pages.empty()) {
        QByteArray image;
        for (const auto &[address, page] : m_boot.pages)
            image.append(page);
        const auto version = SimFirmwareImage::FindVersion(image);
        const int hardwareCode = m_info.HWversionH * 10 + m_info.HWversionL;
        // Builds above 5 must equal HWversionH × 10 + HWversionL: hardware 2.1 accepts build 21 or
        // any build up to 5 and refuses 22, which leaves the detector in the bootloader with its
        // pages cleared.
        if (version && version->build > 5 && version->build != hardwareCode) {
            // Built for other hardware: the bootloader will not start it.
            m_boot.pages.clear();
            m_boot.pageCount = 0;
            m_boot.expected = kBootFlashStart;
            return;
        }
        if (version) {
            m_info.SWversionH = version->major;
            m_info.SWversionL = version->minor;
        }
    }
    m_boot = Boot{};
    // The detector leaves the bootloader and stays silent for rebootMs, as after a reboot command.
    m_silentUntilMs = nowMs + m_profile.rebootMs;
}

} // namespace kvt::sim
