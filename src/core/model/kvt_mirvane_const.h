#pragma once

// The detector's records as they cross the link: packed, little-endian,
// IEEE single floats unless marked double. The channel slot order is always
// CH4, CO2, O2, CO, H2S (channels #4, #3, #2, #1, #5).

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "records are copied as little-endian byte images");

namespace kvt {

#pragma pack(push, 1)

// One raw 16-bit value per channel slot.
struct TAIAlarm {
    std::uint16_t CH4, CO2, O2, CO, H2S;
};

// One float per channel slot, in the shown unit times 10^decimals.
struct TAIAlarm_v1 {
    float CH4, CO2, O2, CO, H2S;
};

struct TGas_Type {
    std::uint8_t CH4, CO2, O2, CO, H2S;
};

struct TZeroZone {
    std::uint8_t CH4, CO2, O2, CO, H2S;
};

struct TLogInfo {
    std::uint32_t AddrFirst;
    std::uint32_t AddrLast;
    std::uint32_t TimeFirst;
    std::uint32_t TimeLast;
};

struct TPowerSettings {
    std::uint8_t VibroPower; // 0-100 %
    std::uint8_t Flags;
};

struct TGasSettings {
    TAIAlarm Alarm1;
    TAIAlarm Alarm2;
    std::uint32_t Flags;
    std::uint8_t ChemType;
    std::uint8_t Version;
    std::uint8_t Reserved[2];
    std::uint8_t OptionFlags[30];
    TGas_Type Gases;
    TZeroZone ZeroZone;
    TLogInfo Log;
    float Coef[5];
    std::uint16_t MultNDIR[2]; // [0] CH4, [1] CO2
    std::uint8_t ReservedBytes[12];
};

// The gas settings with the float alarms, sent when Version is not 0.
struct TGasSettings1 {
    TGasSettings GasSettings;
    TAIAlarm_v1 Alarm1;
    TAIAlarm_v1 Alarm2;
};

struct TAICoefO2 {
    float InitOfs, InitAmp, TarOfs, TarAmp, dT;
    float CoefD[4];
    float CoefT[4];
    float dPRS;
    float CoefP[4];
};

struct TAICoefCHEM {
    float InitOfs, InitAmp, TarOfs, TarAmp, dT;
    float CoefD[2];
    float CoefT[6];
    float CoefB[6];
};

struct TAllInfo {
    std::uint8_t Features[4];
    std::uint8_t CPUid[12];
    std::uint8_t SWversionH;
    std::uint8_t SWversionL;
    std::uint8_t HWversionH;
    std::uint8_t HWversionL;
    std::uint32_t Time;
    std::uint16_t InitFlag;
    std::uint16_t DeviceNum;
    std::uint32_t DeviceManufDate;
    std::uint16_t LangMode; // 0 Polish, 1 English, 2 Russian
    std::uint16_t TarPassword;
    std::uint16_t LogPeriod;
    std::uint16_t Reserved;
    TGasSettings GasSettings;
    std::uint32_t BatteryCapacity;
    std::uint16_t FlagsSys;
    TPowerSettings PS;
    TAICoefO2 CoefO2;
    TAICoefCHEM CoefCO;
    TAICoefCHEM CoefH2S;
    TAICoefCHEM CoefCHEM3;
    TAICoefCHEM CoefCHEM4;
    TAICoefCHEM CoefCHEM2;
    std::uint8_t ZeroRefMul[20];
    TAIAlarm_v1 Alarm1;
    TAIAlarm_v1 Alarm2;
    std::uint16_t CheckSum;
};

// Reply to cmdGetSensors.
struct TDbgShort4 {
    std::uint32_t Press;
    float Temp;
    std::uint16_t ValueCH4, ValueCO2, ValueO2, ValueCO, ValueH2S;
    std::uint8_t StateCH4, StateCO2;
    float VoltTemp, VoltO2, VoltCO, VoltH2S, VoltCHEM3, VoltCHEM4;
};

// Reply to cmdGetCross.
struct TCrossSettings {
    double Poly22[6];
    double Poly33[6];
    std::uint16_t TABG23[105]; // 21 rows x 5 columns, row-major
    std::uint16_t TABG32[105];
    std::uint16_t Calb[32];    // 8 rows x 4 columns
    float Scale[2];
    std::uint16_t CheckSum;
};

// The older 214-byte record of detectors without the H2S channel.
struct TAllInfoOld {
    std::uint8_t Features[4];
    std::uint8_t CPUid[12];
    std::uint8_t SWversionH;
    std::uint8_t SWversionL;
    std::uint8_t HWversionH;
    std::uint8_t HWversionL;
    std::uint32_t Time;
    std::uint16_t InitFlag;
    std::uint16_t DeviceNum;
    std::uint32_t DeviceManufDate;
    std::uint16_t LangMode;
    std::uint16_t TarPassword;
    std::uint16_t LogPeriod;
    std::uint16_t Reserved;
    std::uint16_t Alarm1[4]; // CH4, CO2, O2, CO
    std::uint16_t Alarm2[4];
    std::uint32_t Flags;
    std::uint32_t FlagsSys;
    TAICoefO2 CoefO2;
    TAICoefCHEM CoefCO;
    std::uint16_t CheckSum;
};

// The older detectors' gas block sent by the preset upload.
struct TGasSettingsOld {
    std::uint16_t Alarm1[4];
    std::uint16_t Alarm2[4];
    std::uint32_t Flags;
};

#pragma pack(pop)

// Layout checks: every size and offset the detector relies on.
static_assert(sizeof(TAIAlarm) == 10 && sizeof(TAIAlarm_v1) == 20);
static_assert(sizeof(TGas_Type) == 5 && sizeof(TZeroZone) == 5);
static_assert(sizeof(TLogInfo) == 16 && sizeof(TPowerSettings) == 2);
static_assert(sizeof(TGasSettings) == 120);
static_assert(offsetof(TGasSettings, Alarm1) == 0 && offsetof(TGasSettings, Alarm2) == 10);
static_assert(offsetof(TGasSettings, Flags) == 20 && offsetof(TGasSettings, ChemType) == 24);
static_assert(offsetof(TGasSettings, Version) == 25 && offsetof(TGasSettings, Reserved) == 26);
static_assert(offsetof(TGasSettings, OptionFlags) == 28 && offsetof(TGasSettings, Gases) == 58);
static_assert(offsetof(TGasSettings, ZeroZone) == 63 && offsetof(TGasSettings, Log) == 68);
static_assert(offsetof(TGasSettings, Coef) == 84 && offsetof(TGasSettings, MultNDIR) == 104);
static_assert(offsetof(TGasSettings, ReservedBytes) == 108);
static_assert(sizeof(TGasSettings1) == 160);
static_assert(offsetof(TGasSettings1, Alarm1) == 120 && offsetof(TGasSettings1, Alarm2) == 140);
static_assert(sizeof(TAICoefO2) == 72);
static_assert(offsetof(TAICoefO2, dT) == 16 && offsetof(TAICoefO2, CoefD) == 20);
static_assert(offsetof(TAICoefO2, CoefT) == 36 && offsetof(TAICoefO2, dPRS) == 52);
static_assert(offsetof(TAICoefO2, CoefP) == 56);
static_assert(sizeof(TAICoefCHEM) == 76);
static_assert(offsetof(TAICoefCHEM, CoefD) == 20 && offsetof(TAICoefCHEM, CoefT) == 28);
static_assert(offsetof(TAICoefCHEM, CoefB) == 52);
static_assert(sizeof(TAllInfo) == 682);
static_assert(offsetof(TAllInfo, CPUid) == 4 && offsetof(TAllInfo, SWversionH) == 16);
static_assert(offsetof(TAllInfo, SWversionL) == 17 && offsetof(TAllInfo, HWversionH) == 18);
static_assert(offsetof(TAllInfo, HWversionL) == 19 && offsetof(TAllInfo, Time) == 20);
static_assert(offsetof(TAllInfo, InitFlag) == 24 && offsetof(TAllInfo, DeviceNum) == 26);
static_assert(offsetof(TAllInfo, DeviceManufDate) == 28 && offsetof(TAllInfo, LangMode) == 32);
static_assert(offsetof(TAllInfo, TarPassword) == 34 && offsetof(TAllInfo, LogPeriod) == 36);
static_assert(offsetof(TAllInfo, Reserved) == 38 && offsetof(TAllInfo, GasSettings) == 40);
static_assert(offsetof(TAllInfo, BatteryCapacity) == 160 && offsetof(TAllInfo, FlagsSys) == 164);
static_assert(offsetof(TAllInfo, PS) == 166 && offsetof(TAllInfo, CoefO2) == 168);
static_assert(offsetof(TAllInfo, CoefCO) == 240 && offsetof(TAllInfo, CoefH2S) == 316);
static_assert(offsetof(TAllInfo, CoefCHEM3) == 392 && offsetof(TAllInfo, CoefCHEM4) == 468);
static_assert(offsetof(TAllInfo, CoefCHEM2) == 544 && offsetof(TAllInfo, ZeroRefMul) == 620);
static_assert(offsetof(TAllInfo, Alarm1) == 640 && offsetof(TAllInfo, Alarm2) == 660);
static_assert(offsetof(TAllInfo, CheckSum) == 680);
static_assert(offsetof(TAllInfo, GasSettings) + offsetof(TGasSettings, Flags) == 60);
static_assert(offsetof(TAllInfo, GasSettings) + offsetof(TGasSettings, Version) == 65);
static_assert(sizeof(TDbgShort4) == 44);
static_assert(offsetof(TDbgShort4, ValueCH4) == 8 && offsetof(TDbgShort4, ValueH2S) == 16);
static_assert(offsetof(TDbgShort4, StateCH4) == 18 && offsetof(TDbgShort4, VoltTemp) == 20);
static_assert(offsetof(TDbgShort4, VoltCHEM4) == 40);
static_assert(sizeof(TCrossSettings) == 590);
static_assert(offsetof(TCrossSettings, Poly33) == 48 && offsetof(TCrossSettings, TABG23) == 96);
static_assert(offsetof(TCrossSettings, TABG32) == 306 && offsetof(TCrossSettings, Calb) == 516);
static_assert(offsetof(TCrossSettings, Scale) == 580 && offsetof(TCrossSettings, CheckSum) == 588);
static_assert(sizeof(TAllInfoOld) == 214);
static_assert(offsetof(TAllInfoOld, Alarm1) == 40 && offsetof(TAllInfoOld, Alarm2) == 48);
static_assert(offsetof(TAllInfoOld, Flags) == 56 && offsetof(TAllInfoOld, FlagsSys) == 60);
static_assert(offsetof(TAllInfoOld, CoefO2) == 64 && offsetof(TAllInfoOld, CoefCO) == 136);
static_assert(offsetof(TAllInfoOld, CheckSum) == 212);
static_assert(sizeof(TGasSettingsOld) == 20);

// Bits of the Flags of TGasSettings.
namespace GasFlag {
constexpr std::uint32_t EnableCH4 = 1u << 0;   // channel #4
constexpr std::uint32_t EnableCO2 = 1u << 1;   // channel #3
constexpr std::uint32_t EnableO2 = 1u << 2;    // channel #2
constexpr std::uint32_t EnableCO = 1u << 3;    // channel #1
constexpr std::uint32_t EnableH2S = 1u << 4;   // channel #5 (older layout: CO range "> 500")
constexpr std::uint32_t RangeCOHigh = 1u << 5; // channel #1 range "> 500"
constexpr std::uint32_t Chem3Cell = 1u << 6;   // channel #3 carries a cell instead of infrared CO2
} // namespace GasFlag

// Byte offsets within OptionFlags.
namespace OptionByte {
constexpr int AmpCHEM3 = 0;
constexpr int AmpH2S = 1;
constexpr int Units = 2;       // bit 0 #2 alt, bit 1 #1 mg/m3, bit 2 #5 mg/m3, bit 6 #4 alt, bit 7 CO-H2S installed
constexpr int Options = 4;     // bit 0 Sensor Auto Zero, bit 7 #3 alt unit
constexpr int BiasH2S = 5;     // 2 bytes
constexpr int BiasCHEM3 = 7;   // 2 bytes
constexpr int FilterO2 = 9;
constexpr int O2Max5 = 10;
constexpr int StartupDelay = 12;
constexpr int FilterCHEM3 = 14;
constexpr int FilterCO = 15;
constexpr int FilterH2S = 16;
constexpr int COMAX5 = 18;
constexpr int RefCHEM3 = 20;
constexpr int RefH2S = 21;
} // namespace OptionByte

// Bits of FlagsSys.
namespace SysFlag {
constexpr std::uint16_t BeepOff = 1u << 0;
constexpr std::uint16_t Debug = 1u << 1;
constexpr std::uint16_t Pump = 1u << 2;
constexpr std::uint16_t DisplayModel2 = 1u << 3;
constexpr std::uint16_t BlockValueO2 = 1u << 5;
constexpr std::uint16_t MotionDetect = 1u << 6;
constexpr std::uint16_t HideClock = 1u << 7;
constexpr std::uint16_t HideTemperature = 1u << 8;
} // namespace SysFlag

// Bits of PS.Flags.
namespace PowerFlag {
constexpr std::uint8_t SensorPressDisable = 1u << 0;
constexpr std::uint8_t SensorAccelDisable = 1u << 1;
constexpr std::uint8_t COAvgEnable = 1u << 2;
constexpr std::uint8_t O2DownAlarms = 1u << 3;
constexpr std::uint8_t O2PressureIgnore = 1u << 4;
} // namespace PowerFlag

} // namespace kvt

namespace kvt {

// Command codes of the detector (the first byte of a data frame's payload).
constexpr std::uint8_t cmdLogCancel = 4;
constexpr std::uint8_t cmdSetSysFlags = 16;
constexpr std::uint8_t cmdGetAll = 18;
constexpr std::uint8_t cmdSetNum = 19;
constexpr std::uint8_t cmdSetGasSettings = 20;
constexpr std::uint8_t cmdSetCoefCO = 21;
constexpr std::uint8_t cmdSetCoefO2 = 22;
constexpr std::uint8_t cmdSetTime = 23;
constexpr std::uint8_t cmdSnsCmd = 24;
constexpr std::uint8_t cmdLogRead = 25;
constexpr std::uint8_t cmdLogErase = 26;
constexpr std::uint8_t cmdLogReadAll = 27;
constexpr std::uint8_t cmdSetCoefCHEM2 = 28;
constexpr std::uint8_t cmdSetManufDate = 30;
constexpr std::uint8_t cmdSetLang = 31;
constexpr std::uint8_t cmdGetSensors = 32;
constexpr std::uint8_t cmdSetPeriod = 35;
// Sent by the detector on its own, never requested: live raw values.
constexpr std::uint8_t cmdLiveValues = 36;
constexpr std::uint8_t cmdGetBattery = 37;
constexpr std::uint8_t cmdSetCoefH2S = 38;
constexpr std::uint8_t cmdSetCoefCHEM3 = 39;
constexpr std::uint8_t cmdReboot = 40;
constexpr std::uint8_t cmdSetCoefCHEM4 = 41;
constexpr std::uint8_t cmdSetSimConc = 49;
constexpr std::uint8_t cmdLogMotion = 50;
constexpr std::uint8_t cmdSetMultCH4 = 51;
constexpr std::uint8_t cmdSetMultCO2 = 52;
constexpr std::uint8_t cmdSetPowerSettings = 53;
constexpr std::uint8_t cmdEnterBoot = 54;
constexpr std::uint8_t cmdGetCross = 64;
constexpr std::uint8_t cmdSetCoefCH4 = 65;
constexpr std::uint8_t cmdSetCoefC3H8 = 66;
constexpr std::uint8_t cmdSetCoefScale = 67;

// DataSize of the cmdGetAll replies (command byte + payload).
constexpr std::uint16_t kAllInfoDataSizeFull = 685;
constexpr std::uint16_t kAllInfoDataSizeNoFloatAlarms = 645;
constexpr std::uint16_t kAllInfoDataSizeOld = 201;
constexpr std::uint16_t kSensorsDataSize = 45;
constexpr std::uint16_t kCrossDataSize = 593;
constexpr std::uint16_t kLiveValuesDataSize = 15;

// Sensor selectors of cmdSnsCmd.
constexpr std::uint8_t kSensorSelectorCH4 = 1;
constexpr std::uint8_t kSensorSelectorCO2 = 2;
constexpr int kSensorCommandMaxChars = 19;

// The battery word of cmdSetSysFlags that orders the detector to set its
// battery capacity to 1850 mAh; shared with the detector's firmware.
constexpr std::uint32_t kBatteryCapacity1850Word = 0x073A; // 1850

} // namespace kvt
