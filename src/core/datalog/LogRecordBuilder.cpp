/*
 * Builds 42-byte log records with the byte layout that LogRecordDecoder reads back, so both files
 * must agree on payload offsets. Every builder starts from Blank, writes its payload into the
 * zeroed bytes, and returns the record through Sealed. This means the CRC is always computed last,
 * over the finished bytes.
 */
#include "LogRecordBuilder.h"

#include "link/CRC16.h"

namespace kvt::logrec {

using namespace datalog;

namespace {

// Value-initialisation zeroes all 42 bytes, which is why payload bytes a type does not write stay
// 0.
LogRecordBytes Blank(std::uint8_t type, std::uint32_t time)
{
    LogRecordBytes r{};
    r[kRecType] = type;
    WriteU32(r.data() + kRecTime, time);
    return r;
}

// Takes the record by value and seals that copy. Any byte changed after this would no longer match
// the stored CRC.
LogRecordBytes Sealed(LogRecordBytes r)
{
    Seal(r);
    return r;
}

} // namespace

void Seal(LogRecordBytes &record)
{
    WriteU16(record.data() + kRecCrc, CRC16Long(record.data(), kRecCrc));
}

// Offsets match the decoder's kRawGasFields and AppendMeasurementCell. Bytes 28 and 29 are never
// written and stay 0.
LogRecordBytes Measurement(std::uint32_t time, const LogMeasurement &m)
{
    LogRecordBytes r = Blank(lrMeasurement, time);
    std::uint8_t *p = r.data();
    WriteU16(p + 5, m.CH4);
    WriteU16(p + 7, m.CO2);
    WriteU16(p + 9, m.CO);
    WriteU16(p + 11, m.O2);
    WriteU16(p + 13, m.H2S);
    WriteU16(p + 15, m.WorkMinutes);
    // Signed temperature and capacity are stored as 16-bit two's complement. For example, -25
    // (−2.5 °C) becomes 0xFFE7, which the decoder reads back with ReadI16.
    WriteU16(p + 17, std::uint16_t(m.Temperature));
    WriteU16(p + 19, std::uint16_t(m.BatteryCapacity));
    p[21] = m.BatteryCode;
    WriteU32(p + 22, m.Pressure);
    p[26] = m.StateCH4;
    p[27] = m.StateCO2;
    WriteU16(p + 30, m.VoltCO);
    WriteU16(p + 32, m.VoltO2);
    WriteU16(p + 34, m.VoltCO2);
    WriteU16(p + 36, m.VoltCH4);
    WriteU16(p + 38, m.VoltH2S);
    return Sealed(r);
}

LogRecordBytes Event(TLogRecordType type, std::uint32_t time)
{
    return Sealed(Blank(type, time));
}

LogRecordBytes SetTime(std::uint32_t time, std::uint32_t newTime)
{
    LogRecordBytes r = Blank(lrSetTime, time);
    WriteU32(r.data() + 5, newTime);
    return Sealed(r);
}

LogRecordBytes Battery(TLogRecordType type, std::uint32_t time, std::int16_t capacity,
                       std::uint8_t voltageCode, std::uint16_t batteryTime)
{
    LogRecordBytes r = Blank(type, time);
    WriteU16(r.data() + 9, std::uint16_t(capacity));
    r[11] = voltageCode;
    WriteU16(r.data() + 12, batteryTime);
    return Sealed(r);
}

LogRecordBytes Code(TLogRecordType type, std::uint32_t time, std::uint16_t code)
{
    LogRecordBytes r = Blank(type, time);
    WriteU16(r.data() + 5, code);
    return Sealed(r);
}

LogRecordBytes Calibration(TLogRecordType type, std::uint32_t time, float measured, float point, bool failed)
{
    LogRecordBytes r = Blank(type, time);
    WriteF32(r.data() + 5, measured);
    WriteF32(r.data() + 9, point);
    r[13] = failed ? 1 : 0;
    return Sealed(r);
}

LogRecordBytes AlarmChange(TLogRecordType type, std::uint32_t time, float oldThreshold, float newThreshold)
{
    LogRecordBytes r = Blank(type, time);
    WriteF32(r.data() + 5, oldThreshold);
    WriteF32(r.data() + 9, newThreshold);
    return Sealed(r);
}

// The parameter order differs from the byte order. CO goes to bytes 9–10, the O2 offset to 11–12
// and H2S to 13–14, which are the positions the decoder's ifZeroChanged form reads.
LogRecordBytes ZeroChanged(std::uint32_t time, std::uint16_t o2Offset, std::uint16_t coDiff, std::uint16_t h2sDiff)
{
    LogRecordBytes r = Blank(lrSensorsZeroChanged, time);
    WriteU16(r.data() + 9, coDiff);
    WriteU16(r.data() + 11, o2Offset);
    WriteU16(r.data() + 13, h2sDiff);
    return Sealed(r);
}

LogRecordBytes PressureCompensation(std::uint32_t time, std::uint16_t offset)
{
    LogRecordBytes r = Blank(lrPressureCompensation, time);
    WriteU16(r.data() + 11, offset);
    return Sealed(r);
}

} // namespace kvt::logrec
