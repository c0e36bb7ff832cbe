/*
 * Builds and serves the simulated detector's datalog ring. generate fills a DatalogImageBuilder
 * with a synthetic history of measurements and events, laid out to end at a write slot with an
 * erased gap ahead of it. It can also damage some of these records. LogStory produces the records
 * in time order, interleaving events that cycle through every record type with measurements shaped
 * by slow waves and noise. append, erase, logInfo and lastWrittenBlock let the detector keep
 * writing and inspecting the log, while m_corrupt tracks which slots hold damaged records. extract
 * copies the header and the records whose type passes a mask into a block-padded image.
 */
#include "SimDatalog.h"

#include "datalog/LogHeader.h"
#include "datalog/LogRecordBuilder.h"
#include "model/GasTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace kvt::sim {

using namespace datalog;

namespace {

constexpr int kSectorSize = 4096; // the detector erases its flash a sector ahead

// One record in the life of a detector: what the generator writes next.
class LogStory {
public:
    // A story of `records` records whose last one is stamped newestTime.
    LogStory(const TAllInfo &info, int records, std::uint32_t newestTime, std::uint32_t seed)
        : m_info(info), m_random(seed)
    {
        // An event now and then, so even a short log holds every type.
        m_eventEvery = std::clamp(records / 100, 3, 300);
        // A log period below 1 becomes 1, so time always advances.
        m_period = std::max<int>(1, info.LogPeriod);
        const int events = records / m_eventEvery;
        // Back-dates the start so the last record lands on newestTime: measurements advance by the
        // period, events by one second. E.g. 1000 records with an event every 10 give 100 events
        // and 900 measurements; at period 30 they span 900*30 + 100 = 27100 seconds.
        const std::uint32_t span = std::uint32_t(records - events) * std::uint32_t(m_period) + std::uint32_t(events);
        // Clamped at zero when newestTime is earlier than the span.
        m_time = newestTime > span ? newestTime - span : 0;
        m_start = m_time;
        const TGas_Type &g = info.GasSettings.Gases;
        const std::uint8_t codes[kSlotCount] = {g.CH4, g.CO2, g.O2, g.CO, g.H2S};
        // Each slot's scale turns a physical value into stored digits, based on the gas table's
        // digit count; an unknown code gets scale 1.
        for (int slot = 0; slot < kSlotCount; ++slot)
            m_scale[slot] = digitsScale(codes[slot]);
    }

    LogRecordBytes next()
    {
        // Every m_eventEvery-th record is an event, one second after the previous record; event
        // types cycle through 1..kLastRecordType.
        if (++m_sinceEvent >= m_eventEvery) {
            m_sinceEvent = 0;
            m_time += 1;
            const int type = 1 + m_nextEvent % kLastRecordType;
            ++m_nextEvent;
            return event(TLogRecordType(type));
        }
        m_time += std::uint32_t(m_period);
        return measurement();
    }

private:
    static double digitsScale(std::uint8_t code)
    {
        const GasDescriptor *gas = FindGas(GasTableV1, code);
        return gas ? std::pow(10.0, gas->Digits) : 1.0;
    }

    static std::uint16_t raw(double scale, double value)
    {
        // Rounded and clamped to 0..65530, e.g. 20.9 at scale 10 stores 209.
        return std::uint16_t(std::clamp(std::lround(value * scale), 0l, 65530l));
    }

    // Cheap noise in -1..1 (the log has hundreds of thousands of records).
    double jitter() { return double(m_random() % 2001u) / 1000.0 - 1.0; }

    // A triangle wave from 0 to 1 with the given period in samples.
    double wave(int period) const
    {
        // The phase runs 0..1 over the period; m_samples counts measurements only.
        const double phase = double(m_samples % period) / period;
        return phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase;
    }

    LogRecordBytes measurement()
    {
        ++m_samples;
        // A swell of gas now and then over a clean-air background.
        const double swell = std::max(0.0, 2.0 * wave(1400) - 1.0) * wave(106);
        LogMeasurement m;
        // swell is zero while the 1400-sample wave is below its midpoint, and otherwise rides the
        // 106-sample wave, so gas comes in bursts; CO rises from about 2 to about 42 at a full
        // peak.
        m.CO = raw(m_scale[slotCO], std::max(0.0, 2.0 + 40.0 * swell + jitter()));
        // O2 reads about 20.9 only when the O2 slot holds the O2 gas code; otherwise it is 0.
        m.O2 = raw(m_scale[slotO2], m_info.GasSettings.Gases.O2 == kGasCodeO2 ? 20.9 - 0.4 * swell + 0.05 * jitter() : 0.0);
        m.CO2 = raw(m_scale[slotCO2], std::max(0.0, 0.05 + 0.3 * swell + 0.01 * jitter()));
        m.CH4 = raw(m_scale[slotCH4], std::max(0.0, 0.6 * swell + 0.01 * jitter()));
        // H2S uses a fixed scale of 10 rather than its slot's table scale.
        m.H2S = raw(10.0, std::max(0.0, 6.0 * swell + 0.2 * jitter()));
        // Minutes since the story began, wrapping at 60000.
        m.WorkMinutes = std::uint16_t(((m_time - m_start) / 60) % 60000);
        m.Temperature = std::int16_t(std::lround(10.0 * (18.0 + 6.0 * wave(5760) + 0.2 * jitter())));
        // Capacity loses 1 every 40 measurements but never drops below 50; a charge-done event
        // resets it to 1850.
        m_capacity = std::max(50, m_capacity - (m_samples % 40 == 0 ? 1 : 0));
        m.BatteryCapacity = std::int16_t(m_capacity);
        m.BatteryCode = voltageCode();
        m.Pressure = std::uint32_t(std::lround(101125.0 + 400.0 * wave(10000) + 10.0 * jitter()));
        // Rare state flags: CH4 on every 997th sample, CO2 on every 1499th.
        m.StateCH4 = m_samples % 997 == 0 ? 0x01 : 0;
        m.StateCO2 = m_samples % 1499 == 0 ? 0x02 : 0;
        m.VoltCO = std::uint16_t(50 + m.CO / 10);
        m.VoltO2 = 151;
        m.VoltCO2 = 120;
        m.VoltCH4 = 118;
        m.VoltH2S = std::uint16_t(51 + m.H2S / 20);
        return logrec::Measurement(m_time, m);
    }

    std::uint8_t voltageCode() const
    {
        // E.g. capacity 1850 gives 100*(3.3+0.9) - 200 = 220, and the floor of 50 gives about 132;
        // the result is clamped to 0..255.
        return std::uint8_t(std::clamp(std::lround(100.0 * (3.3 + 0.9 * m_capacity / 1850.0)) - 200, 0l, 255l));
    }

    LogRecordBytes event(TLogRecordType type)
    {
        const std::uint8_t voltCode = voltageCode();
        const std::uint16_t batteryTime = std::uint16_t(((m_time - m_start) / 60) % 60000);
        switch (type) {
        case lrSetTime:
            // The new time is 37 seconds after the record's own stamp.
            return logrec::SetTime(m_time, m_time + 37);
        case lrChargeStart:
        case lrChargeDone:
        case lrChargeBreak:
        case lrSwitchOn:
        case lrSwitchOff:
            if (type == lrChargeDone)
                m_capacity = 1850;
            return logrec::Battery(type, m_time, std::int16_t(m_capacity), voltCode, batteryTime);
        case lrInvalidPassword:
            return logrec::Code(type, m_time, std::uint16_t(1000 + m_nextEvent % 9000));
        case lrChangePassword:
            // Switches between 0 and the detector's TarPassword with each full cycle of event
            // types.
            return logrec::Code(type, m_time, (m_nextEvent / kLastRecordType) % 2 ? 0 : m_info.TarPassword);
        case lrCalibrationCH4:
        case lrCalibrationCH4b:
            return logrec::Calibration(type, m_time, 2.47f, 2.5f, false);
        case lrCalibrationCO2:
        case lrCalibrationCO2b:
            return logrec::Calibration(type, m_time, 1.96f, 2.0f, false);
        case lrCalibrationCO:
        case lrCalibrationCOb:
            return logrec::Calibration(type, m_time, 48.0f, 50.0f, false);
        case lrCalibrationO2:
        case lrCalibrationO2b:
            return logrec::Calibration(type, m_time, 20.7f, 20.9f, type == lrCalibrationO2b);
        case lrCalibrationH2S:
        case lrCalibrationH2Sb:
            return logrec::Calibration(type, m_time, 24.0f, 25.0f, false);
        case lrWarningAlarmCH4:
        case lrDangerAlarmCH4:
        case lrWarningAlarmCO2:
        case lrDangerAlarmCO2:
            return logrec::AlarmChange(type, m_time, 44.0f, 50.0f);
        case lrWarningAlarmCO:
        case lrDangerAlarmCO:
            return logrec::AlarmChange(type, m_time, 20.0f, 25.0f);
        case lrWarningAlarmO2:
        case lrDangerAlarmO2:
            return logrec::AlarmChange(type, m_time, 195.0f, 190.0f);
        case lrWarningAlarmH2S:
        case lrDangerAlarmH2S:
            return logrec::AlarmChange(type, m_time, 10.0f, 15.0f);
        case lrSensorsZeroChanged:
            return logrec::ZeroChanged(m_time, std::uint16_t(95 + m_nextEvent % 20), 3, 1);
        case lrPressureCompensation:
            return logrec::PressureCompensation(m_time, std::uint16_t(92 + m_nextEvent % 20));
        default:
            return logrec::Event(type, m_time);
        }
    }

    const TAllInfo &m_info;
    std::minstd_rand m_random;
    int m_eventEvery = 300;
    int m_sinceEvent = 0;
    int m_nextEvent = 0;
    int m_period = 30;
    std::uint32_t m_time = 0;
    std::uint32_t m_start = 0;
    double m_scale[kSlotCount] = {};
    int m_samples = 0;
    int m_capacity = 1500;
};

// Slots of the erased gap ahead of write slot w: the rest of w's sector and the next one.
int GapSlots(int writeSlot)
{
    const long start = long(writeSlot) * long(kRecordSize);
    // The gap ends two sector boundaries past the start of slot w: the rest of its sector plus one
    // whole sector, rounded up to whole slots.
    const long sectorEnd = (start / kSectorSize + 2) * kSectorSize;
    return int((sectorEnd - start + long(kRecordSize) - 1) / long(kRecordSize));
}

} // namespace

void SimDatalog::generate(const DatalogProfile &profile, const TAllInfo &info, std::uint32_t newestTime)
{
    m_image = DatalogImageBuilder();
    m_corrupt.clear();
    m_image.SetLogVersion(std::uint16_t(profile.logVersion));
    m_image.SetDeviceNumber(info.DeviceNum);
    LogCpuId cpu;
    std::copy(std::begin(info.CPUid), std::end(info.CPUid), cpu.begin());
    m_image.SetCpuId(cpu);
    m_image.SetGases(info.GasSettings.Gases);

    int writeSlot = profile.writeSlot;
    if (writeSlot < 0 || writeSlot >= kSlotCount)
        writeSlot = int((37311u + 9173u * info.DeviceNum) % std::uint32_t(kSlotCount));
    // The erased gap holds no records, so a full ring holds kSlotCount minus the gap.
    const int capacity = kSlotCount - GapSlots(writeSlot);
    // A negative record count means a full, wrapped ring.
    const int records = profile.records < 0 ? capacity : std::min(profile.records, capacity);
    // The double modulo keeps the start non-negative when records exceed writeSlot, e.g. write
    // slot 5 with 10 records starts 5 slots before the ring's end.
    int start = ((writeSlot - records) % kSlotCount + kSlotCount) % kSlotCount;
    if (profile.records < 0 && start == 0)
        start = 1; // a wrapped ring never starts exactly at 0
    m_image.SetRingPosition(std::uint32_t(start) * kRecordSize);

    // Seeded from the device number, so the same profile always yields the same log.
    LogStory story(info, records, newestTime, 0x10Cu + info.DeviceNum);
    for (int i = 0; i < records; ++i)
        m_image.Append(story.next());

    // Damage a few records in the middle of the log.
    for (int i = 0; i < profile.corruptSlots && records > 2; ++i) {
        // Spreads the damage evenly and never on the first or last record: offset i sits mid-way
        // in the i-th of corruptSlots equal parts. E.g. 102 records with 2 damaged give offsets 26
        // and 76.
        const int offset = 1 + int((std::int64_t(records - 2) * (2 * i + 1)) / (2 * profile.corruptSlots));
        const int slot = (start + offset) % kSlotCount;
        // Changes a payload byte after the record was sealed, so its stored check no longer fits.
        m_image.Slot(std::uint32_t(slot))[kRecPayload + 3] ^= 0x5A;
        m_corrupt.push_back(slot);
    }
    // Sorted because slots past the ring's end wrap to low numbers.
    std::sort(m_corrupt.begin(), m_corrupt.end());
}

void SimDatalog::erase()
{
    m_image.SetRingPosition(0);
    m_corrupt.clear();
}

void SimDatalog::append(std::uint8_t type, std::uint32_t time, const std::uint8_t *payload35)
{
    LogRecordBytes record{};
    record[kRecType] = type;
    WriteU32(record.data() + kRecTime, time);
    // Copies the bytes between kRecPayload and kRecCrc; Seal then completes the record.
    std::memcpy(record.data() + kRecPayload, payload35, kRecCrc - kRecPayload);
    logrec::Seal(record);
    // The first slot is read before Append, because on a full ring Append overwrites it and its
    // damage mark must be dropped.
    const int start = int(m_image.FirstAddress() / kRecordSize);
    const bool full = m_image.Count() == kSlotCount;
    m_image.Append(record);
    if (full) // the oldest slot was overwritten
        m_corrupt.erase(std::remove(m_corrupt.begin(), m_corrupt.end(), start), m_corrupt.end());
}

TLogInfo SimDatalog::logInfo() const
{
    return {m_image.FirstAddress(), m_image.LastAddress(), m_image.FirstTime(), m_image.LastTime()};
}

int SimDatalog::lastWrittenBlock() const
{
    const int count = m_image.Count();
    if (count == 0)
        return 0;
    const int start = int(m_image.FirstAddress() / kRecordSize);
    // When the records wrap past the ring's end, the highest written slot is the last slot.
    const int highest = start + count > kSlotCount ? kSlotCount - 1 : start + count - 1;
    // Turns the end of that slot into a 1-based block number, since block 0 is the header as
    // Extract::block shows.
    return (highest * int(kRecordSize) + int(kRecordSize) - 1) / kBlockSize + 1;
}

QByteArrayView SimDatalog::Extract::block(int index) const
{
    // Block 0 is the header, blocks 1..blocks() are slices of the ring, and any other index yields
    // an empty view.
    if (index == 0)
        return header;
    if (index < 1 || index > blocks())
        return {};
    return QByteArrayView(ring).sliced(qsizetype(index - 1) * kBlockSize, kBlockSize);
}

SimDatalog::Extract SimDatalog::extract(std::uint64_t mask) const
{
    Extract out;
    out.header = m_image.HeaderImage();
    LogHeader header = LogHeader::Parse(reinterpret_cast<const std::uint8_t *>(out.header.constData()));
    // The extract is a compacted copy from its own start, so its header reports ring position 0.
    header.RingPosition = 0;
    header.WriteTo(reinterpret_cast<std::uint8_t *>(out.header.data()));

    const QByteArrayView ring = m_image.RingImage();
    const int start = int(m_image.FirstAddress() / kRecordSize);
    for (int i = 0; i < m_image.Count(); ++i) {
        const qsizetype offset = qsizetype((start + i) % kSlotCount) * qsizetype(kRecordSize);
        const std::uint8_t type = std::uint8_t(ring[offset]);
        // The mask has one bit per record type; types of 64 and above never pass.
        if (type < 64 && (mask >> type) & 1u)
            out.ring.append(ring.sliced(offset, qsizetype(kRecordSize)));
    }
    // Padded with the erased byte to whole blocks, with at least one block, so an empty selection
    // still yields one erased block.
    const qsizetype blocks = std::max<qsizetype>(1, (out.ring.size() + kBlockSize - 1) / kBlockSize);
    out.ring.append(blocks * kBlockSize - out.ring.size(), char(kErasedByte));
    return out;
}

} // namespace kvt::sim
