/*
 * Builds one full datalog fixture per process for the datalog, history-download and log-viewer
 * benchmarks. MixedRecord turns a slot index into a fixed record. FullLog feeds one such record
 * per slot into a DatalogImageBuilder, writes the image into its own temporary directory and loads
 * the file back. Full hands out a single function-local static instance. The temporary directory
 * lives as long as the fixture, so the file path and the loaded log stay valid for the whole run.
 */
#pragma once

// A full log for the datalog figures: 8 388 865-byte file, ring position
// inside the ring, all 199 728 slots valid, measurements mixed with every
// event type. Built once per run.
#include "datalog/DatalogImageBuilder.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogRecordBuilder.h"

#include <QTemporaryDir>

#include <memory>

namespace kvt::bench {

using namespace kvt::datalog;

inline LogRecordBytes MixedRecord(std::uint32_t k)
{
    // Records are one minute apart from a fixed start second, so k = 10 gives 1700000600.
    const std::uint32_t time = 1700000000u + k * 60u;
    // One event after every eight measurements, cycling through types 1..43.
    if (k % 9 == 8) {
        // The event type advances once per nine slots and wraps after 43: k = 8 gives type 1, k =
        // 17 gives type 2, and k = 395 (395 / 9 = 43) gives type 1 again.
        const auto type = std::uint8_t(1 + (k / 9) % 43);
        switch (type) {
        case lrSetTime:
            return logrec::SetTime(time, time + 3600);
        case lrChargeStart:
        case lrChargeDone:
        case lrSwitchOn:
            return logrec::Battery(TLogRecordType(type), time, std::int16_t(k % 100), std::uint8_t(k % 220), 77);
        case lrCalibrationCH4:
        case lrCalibrationCO:
        case lrCalibrationO2:
            return logrec::Calibration(TLogRecordType(type), time, 2.37f, 2.5f, k % 2 == 0);
        case lrWarningAlarmCH4:
        case lrDangerAlarmCO:
        case lrDangerAlarmH2S:
            return logrec::AlarmChange(TLogRecordType(type), time, 150.f, 200.f);
        case lrSensorsZeroChanged:
            return logrec::ZeroChanged(time, std::uint16_t(k % 200), 12, 3);
        case lrPressureCompensation:
            return logrec::PressureCompensation(time, std::uint16_t(k % 200));
        // Types without a builder of their own reuse a code record with its first byte overwritten
        // by the type. Seal runs after the overwrite so the record is sealed with its final type
        // byte.
        default: {
            LogRecordBytes r = logrec::Code(lrInvalidPassword, time, std::uint16_t(k));
            r[0] = type;
            logrec::Seal(r);
            return r;
        }
        }
    }
    // Each field takes k modulo a different number, so values vary independently across slots. For
    // example, k = 0 sets both state flags, while k = 7 sets only StateCH4 to 0x81.
    LogMeasurement m;
    m.CH4 = std::uint16_t(k % 12000);
    m.CO2 = std::uint16_t(k % 500);
    m.CO = std::uint16_t(k % 700);
    m.O2 = std::uint16_t(180 + k % 40);
    m.H2S = std::uint16_t(k % 2100);
    m.WorkMinutes = std::uint16_t(k / 10);
    // Temperature runs from -200 to 399 as k % 600 runs from 0 to 599.
    m.Temperature = std::int16_t(int(k % 600) - 200);
    m.BatteryCapacity = std::int16_t(k % 101);
    m.BatteryCode = std::uint8_t(k % 256);
    m.Pressure = 95000 + k % 10000;
    m.StateCH4 = std::uint8_t(k % 7 == 0 ? 0x81 : 0);
    m.StateCO2 = std::uint8_t(k % 11 == 0 ? 0x06 : 0);
    m.VoltCO = std::uint16_t(k % 400);
    m.VoltO2 = std::uint16_t(k % 300);
    m.VoltCO2 = std::uint16_t(k % 250);
    m.VoltCH4 = std::uint16_t(k % 350);
    m.VoltH2S = std::uint16_t(k % 330);
    return logrec::Measurement(time, m);
}

struct FullLog {
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<const TLogUserAll> log;

    FullLog()
    {
        DatalogImageBuilder b;
        b.SetDeviceNumber(1234);
        b.SetGases({0, 3, 4, 5, 9});
        b.SetRingPosition(42 * 76543);
        // Exactly kSlotCount records are appended, one per slot, in index order.
        for (std::uint32_t k = 0; k < kSlotCount; ++k)
            b.Append(MixedRecord(k));
        path = dir.filePath(QStringLiteral("KVT1234_full.kvt"));
        b.WriteFile(path);
        // The log is read back from the written file, so the benchmarks see the same bytes that
        // are on disk.
        log = LoadDatalogFile(path).Log;
    }
};

inline const FullLog &Full()
{
    // The fixture is built on the first call and reused by every later call.
    static const FullLog fixture;
    return fixture;
}


} // namespace kvt::bench
