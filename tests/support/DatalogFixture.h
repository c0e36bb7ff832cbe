#pragma once

// Datalog files and logs for tests, built record by record.
#include "datalog/DatalogImageBuilder.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogRecordBuilder.h"

#include <QString>

#include <memory>
#include <vector>

namespace kvt::test {

inline constexpr std::uint32_t kLogTime = 1709647629; // 05.03.24 14:07:09
inline constexpr std::uint32_t kDay = 86400;
inline constexpr TGas_Type kLogGases{0, 3, 4, 5, 9}; // CH4, CO2, O2, CO, H2S

inline DatalogImageBuilder LogImage(const std::vector<LogRecordBytes> &records, std::uint16_t deviceNumber = 1234,
                                    const TGas_Type &gases = kLogGases)
{
    DatalogImageBuilder b;
    b.SetDeviceNumber(deviceNumber);
    b.SetGases(gases);
    // Not at slot 0, so that ring order matters.
    b.SetRingPosition(42 * 7);
    b.Append(records);
    return b;
}

inline std::shared_ptr<const TLogUserAll> LoadLog(const std::vector<LogRecordBytes> &records,
                                                  std::uint16_t deviceNumber = 1234, const TGas_Type &gases = kLogGases)
{
    return LoadDatalogImage(LogImage(records, deviceNumber, gases).FileImage()).Log;
}

// Writes a datalog file holding the records; false when it could not be written.
inline bool WriteLog(const QString &path, const std::vector<LogRecordBytes> &records,
                     std::uint16_t deviceNumber = 1234, const TGas_Type &gases = kLogGases)
{
    return LogImage(records, deviceNumber, gases).WriteFile(path);
}

// A measurement with recognisable raw values.
inline LogRecordBytes Measure(std::uint32_t time, std::uint16_t ch4 = 150, std::uint16_t co = 20,
                              std::uint16_t o2 = 209, std::uint16_t co2 = 40, std::uint16_t h2s = 15)
{
    LogMeasurement m;
    m.CH4 = ch4;
    m.CO2 = co2;
    m.CO = co;
    m.O2 = o2;
    m.H2S = h2s;
    m.Temperature = 215;
    m.Pressure = 101325;
    m.BatteryCode = 170;
    m.BatteryCapacity = 88;
    m.WorkMinutes = 90;
    return logrec::Measurement(time, m);
}

} // namespace kvt::test
