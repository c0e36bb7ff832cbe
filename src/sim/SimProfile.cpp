/*
 * Supplies the built-in detector and cradle defaults that profile files start from: factory
 * coefficient sets, slot-name lookup, and helpers that fill record fields derived from other
 * fields. DefaultCradleProfile assembles a whole record for a cradle index and varies identity,
 * settings and sensor errors with the index, so cradles differ from one another. DeriveCpuId and
 * DeriveFloatAlarms are called from it, and again after a profile changed the device number or the
 * raw alarms. ApplyLayoutDefaults rewrites an already built record for an older layout.
 */
#include "SimProfile.h"

#include "model/kvt_cradle_const.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>


#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvt::sim {

namespace {

// The index equals the Slot enum value, so this order must stay CH4, CO2, O2, CO, H2S.
constexpr const char *kSlotNames[kSlotCount] = {"CH4", "CO2", "O2", "CO", "H2S"};

TAICoefO2 FactoryCoefO2()
{
    TAICoefO2 c{};
    c.InitAmp = 1.0f;
    c.TarAmp = 1.0f;
    c.dT = 0.777037f;
    const float d[4] = {-0.37f, 0.0152f, -1e-06f, 0.0f};
    const float t[4] = {1.096f, -0.004f, 4e-05f, 0.0f};
    const float p[4] = {180.1f, 4.1f, 3.1f, 1.6f};
    std::copy(d, d + 4, c.CoefD);
    std::copy(t, t + 4, c.CoefT);
    c.dPRS = 14.0f;
    std::copy(p, p + 4, c.CoefP);
    return c;
}

// Both amplifications start at 1; every other field, the offsets included, stays zero from value
// initialisation.
TAICoefCHEM ChemCoef(const float d[2], const float t[6], const float b[6])
{
    TAICoefCHEM c{};
    c.InitAmp = 1.0f;
    c.TarAmp = 1.0f;
    std::copy(d, d + 2, c.CoefD);
    std::copy(t, t + 6, c.CoefT);
    std::copy(b, b + 6, c.CoefB);
    return c;
}

TAICoefCHEM FactoryCoefCO()
{
    const float d[2] = {-237.247f, 0.473338f};
    const float t[6] = {1.38551f, -0.0281409f, 0.000643346f, -1.77456e-05f, 6.19641e-07f, -8.02179e-09f};
    const float b[6] = {-0.833496f, 0.0195893f, 0.00107079f, -4.81231e-05f, 1.22092e-06f, 9.60218e-09f};
    return ChemCoef(d, t, b);
}

TAICoefCHEM FactoryCoefH2S()
{
    const float d[2] = {-97.2f, 0.19f};
    const float t[6] = {1.123f, -0.008903f, 0.000169f, -2.197e-06f, 0.0f, 0.0f};
    const float b[6] = {-0.3486f, 0.01061f, 0.0001326f, 0.0f, 0.0f, 0.0f};
    return ChemCoef(d, t, b);
}

// The neutral set: the reading is the cell voltage in millivolts.
TAICoefCHEM NeutralCoef()
{
    const float d[2] = {0.0f, 1.0f};
    const float t[6] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const float b[6] = {};
    return ChemCoef(d, t, b);
}

std::uint32_t UtcSeconds(const QDate &date, const QTime &time)
{
    // The date and time are taken as UTC, so the result does not depend on the host's time zone;
    // the seconds are cut to 32 bits.
    return std::uint32_t(QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch());
}

void SetRawAlarms(TAIAlarm &alarm, std::uint16_t ch4, std::uint16_t co2, std::uint16_t o2, std::uint16_t co,
                  std::uint16_t h2s)
{
    // The aggregate order of TAIAlarm fixes the argument order: CH4, CO2, O2, CO, H2S.
    alarm = {ch4, co2, o2, co, h2s};
}

} // namespace

const char *SlotName(int slot)
{
    // An index outside 0..4 gives an empty name instead of reading past the table.
    return slot >= 0 && slot < kSlotCount ? kSlotNames[slot] : "";
}

int SlotByName(const QString &name)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Matching ignores case, so "co2" and "CO2" both give slot 1.
        if (name.compare(QLatin1String(kSlotNames[slot]), Qt::CaseInsensitive) == 0)
            return slot;
    }
    return -1;
}

void DeriveFloatAlarms(TAllInfo &info)
{
    const auto toFloat = [](const TAIAlarm &raw) {
        // H2S words are tenths of a ppm whatever its decimals; its singles too.
        return TAIAlarm_v1{float(raw.CH4), float(raw.CO2), float(raw.O2), float(raw.CO), float(raw.H2S)};
    };
    // Each raw word becomes a float of the same number, without scaling: a raw CH4 alarm of 44
    // becomes 44.0.
    info.Alarm1 = toFloat(info.GasSettings.Alarm1);
    info.Alarm2 = toFloat(info.GasSettings.Alarm2);
}

void DeriveCpuId(TAllInfo &info)
{
    // Looks like an STM32 unique id: lot and wafer bytes, then the device number.
    const std::uint8_t base[12] = {0x37, 0x00, 0x3B, 0x00, 0x0F, 0x51, 0x35, 0x38, 0x31, 0x36, 0x39, 0x33};
    std::memcpy(info.CPUid, base, sizeof base);
    // Only four bytes depend on the device number. For device 37, byte 0 becomes 0x25 (0x20 + 5),
    // byte 2 becomes 0x31 (0x30 + 1), and bytes 10 and 11 hold 37 low byte first.
    const std::uint16_t n = info.DeviceNum;
    info.CPUid[0] = std::uint8_t(0x20 + (n & 0x1F));
    info.CPUid[2] = std::uint8_t(0x30 + ((n >> 5) & 0x0F));
    info.CPUid[10] = std::uint8_t(n & 0xFF);
    info.CPUid[11] = std::uint8_t(n >> 8);
}

void ApplyLayoutDefaults(DetectorProfile &detector, std::uint16_t getAllDataSize)
{
    TAllInfo &info = detector.info;
    // The size is recorded for any value, but only the two older layouts also rewrite the record;
    // the full layout leaves it as it is.
    detector.getAllDataSize = getAllDataSize;
    if (getAllDataSize == kAllInfoDataSizeNoFloatAlarms) {
        info.HWversionH = 3;
        info.HWversionL = 2;
        info.SWversionH = 3;
        info.SWversionL = 60;
        info.GasSettings.Version = 0;
        info.Alarm1 = {};
        info.Alarm2 = {};
    } else if (getAllDataSize == kAllInfoDataSizeOld) {
        info.HWversionH = 1;
        info.HWversionL = 3;
        info.SWversionH = 2;
        info.SWversionL = 14;
        info.GasSettings.Version = 0;
        // The old layout has no H2S channel, so the H2S enable bit, the high CO range bit and the
        // H2S raw alarms are cleared as well.
        info.GasSettings.Flags &= ~(GasFlag::EnableH2S | GasFlag::RangeCOHigh);
        info.GasSettings.Alarm1.H2S = 0;
        info.GasSettings.Alarm2.H2S = 0;
        info.Alarm1 = {};
        info.Alarm2 = {};
    }
}

CradleProfile DefaultCradleProfile(int index)
{
    CradleProfile cradle;
    cradle.name = QStringLiteral("cradle%1").arg(index);
    // The state cycles every four indices: charging, charging, not charging, and charging with a
    // charge failure.
    static constexpr std::uint8_t kStates[4] = {
        CradleStateBit::Valid | CradleStateBit::Charge,
        CradleStateBit::Valid | CradleStateBit::Charge,
        CradleStateBit::Valid,
        CradleStateBit::Valid | CradleStateBit::Charge | CradleStateBit::ChargeFail,
    };
    // The index must not be negative, because every table here is picked with the index modulo its
    // size.
    cradle.stateBits = kStates[index % 4];

    DetectorProfile &d = cradle.detector;
    TAllInfo &info = d.info;
    info = TAllInfo{};
    info.Features[0] = 0x01;
    info.SWversionH = 5;
    info.SWversionL = 21;
    info.HWversionH = 4;
    info.HWversionL = 1;
    info.InitFlag = 0x5A5A;
    // Cradle 5, for example, gets device number 6, tar password 1555, log period 30 and the
    // HideClock flag; the tables below vary the same way.
    info.DeviceNum = std::uint16_t(index + 1);
    DeriveCpuId(info);
    info.DeviceManufDate = UtcSeconds(QDate(2023, 4, 3).addDays(index), QTime(9, 30));
    info.LangMode = 1;
    info.TarPassword = std::uint16_t(1000 + 111 * (index % 9));
    static constexpr std::uint16_t kPeriods[4] = {10, 30, 60, 5};
    info.LogPeriod = kPeriods[index % 4];

    TGasSettings &gs = info.GasSettings;
    SetRawAlarms(gs.Alarm1, 44, 50, 190, 20, 100);
    SetRawAlarms(gs.Alarm2, 88, 100, 230, 100, 150);
    gs.Flags = GasFlag::EnableCH4 | GasFlag::EnableCO2 | GasFlag::EnableO2 | GasFlag::EnableCO | GasFlag::EnableH2S;
    gs.Version = 5;
    gs.OptionFlags[OptionByte::AmpH2S] = 0x04;
    gs.OptionFlags[OptionByte::Units] = 0x80;
    gs.OptionFlags[OptionByte::Options] = 0x01;
    gs.OptionFlags[OptionByte::BiasCHEM3] = 0x01;
    gs.OptionFlags[OptionByte::FilterO2] = 2;
    gs.OptionFlags[OptionByte::StartupDelay] = 10;
    gs.OptionFlags[OptionByte::FilterCHEM3] = 3;
    gs.OptionFlags[OptionByte::FilterCO] = 3;
    gs.OptionFlags[OptionByte::FilterH2S] = 2;
    gs.OptionFlags[OptionByte::RefCHEM3] = 0x20;
    gs.Gases = {kGasCodeCH4, kGasCodeCO2, kGasCodeO2, kGasCodeCO, kGasCodeH2S};
    gs.ZeroZone = {2, 2, 5, 3, 10};
    const float coef[5] = {0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    std::copy(coef, coef + 5, gs.Coef);
    gs.MultNDIR[0] = 1000;
    gs.MultNDIR[1] = 1000;
    // The float alarms are derived last, from the raw alarms set just above, so the two sets
    // agree.
    DeriveFloatAlarms(info);

    info.BatteryCapacity = 2000;
    static constexpr std::uint16_t kSysFlags[3] = {0, SysFlag::Pump, SysFlag::HideClock};
    info.FlagsSys = kSysFlags[index % 3];
    info.PS.VibroPower = std::uint8_t(80 - 10 * (index % 3));
    info.CoefO2 = FactoryCoefO2();
    info.CoefCO = FactoryCoefCO();
    info.CoefH2S = FactoryCoefH2S();
    info.CoefCHEM3 = NeutralCoef();
    info.CoefCHEM4 = NeutralCoef();
    info.CoefCHEM2 = NeutralCoef();

    TCrossSettings &cross = d.cross;
    // The record is reset first, so every field not set below is zero.
    cross = TCrossSettings{};
    cross.Poly22[1] = 1.0;
    cross.Poly33[1] = 1.0;
    std::fill(std::begin(cross.TABG23), std::end(cross.TABG23), std::uint16_t(9999));
    std::fill(std::begin(cross.TABG32), std::end(cross.TABG32), std::uint16_t(9999));
    std::fill(std::begin(cross.Calb), std::end(cross.Calb), std::uint16_t(10000));
    cross.Scale[0] = 1.0f;
    cross.Scale[1] = 1.0f;

    // Sensors a little off their factory calibration, differently per detector.
    d.sensors[slotCO].offset = 1.0 + index % 3;
    // For index 5 the CO sensor is 3 units off zero, the O2 gain is 0.99, the temperature is 22.5
    // °C, the pressure is 101150 Pa, and the battery starts at 45 % with 210 minutes of working
    // time.
    d.sensors[slotO2].gain = 0.99 - 0.002 * (index % 5);
    d.sensors[slotH2S].offset = 0.3;
    d.sensors[slotCO2].offset = 0.02 * (index % 2);
    d.sensors[slotCH4].offset = 0.03;
    // Only oxygen has an entry at start; every other gas has none until a profile or the host sets
    // it.
    d.environment = {{kGasCodeO2, 20.9}};
    d.temperature = 22.5 + 0.4 * (index % 5);
    d.pressure = std::uint32_t(101325 - 35 * (index % 7));
    d.battery.level = 0.45 + 0.1 * (index % 5);
    d.battery.workTime = 125 + 17 * index;
    return cradle;
}

} // namespace kvt::sim
