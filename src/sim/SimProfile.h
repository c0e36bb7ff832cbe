#pragma once

#include "model/GasChannel.h"
#include "model/kvt_mirvane_const.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <set>

namespace kvt::sim {

// Channel slots in record order (GasSlot() maps the channel numbers to them).
enum Slot : int { slotCH4 = 0, slotCO2 = 1, slotO2 = 2, slotCO = 3, slotH2S = 4 };
constexpr int kSlotCount = kGasSlotCount;
// "CH4", "CO2", "O2", "CO", "H2S", the slots' field names; -1 from SlotByName for anything else.
const char *SlotName(int slot);
int SlotByName(const QString &name);

// How fast a cradle hands its reports to the PC.
enum class Pace {
    Usb,  // about one 64-byte report per millisecond, like a real cradle
    Fast, // as fast as the connected tools read
};

// How a channel's sensor differs from its factory calibration.
struct SensorBehaviour {
    double gain = 1.0;   // sensitivity relative to the factory calibration
    double offset = 0.0; // zero error, in the gas's first unit
    double noise = -1.0; // standard deviation in the first unit; < 0: a quarter of the last digit
};

// The battery monitor's starting point and speed.
struct BatteryProfile {
    int realCapacity = 1850; // mAh
    double level = 0.6;      // charge at start, 0..1
    double rate = 2.0;       // mAh gained or spent per second of detector time
    int workTime = 125;      // minutes of working time at start
};

// What the generated log holds.
struct DatalogProfile {
    int records = -1;       // records written; -1: the ring is full and has wrapped
    int writeSlot = -1;     // slot the next record would go to; -1: derived from the device number
    bool endEarly = false;  // end the stream with word 0xFFFF after the last written block
    int corruptSlots = 3;   // written slots whose CRC is broken
    int logVersion = 2;
    std::uint32_t newestTime = 0; // detector seconds of the newest record; 0: the detector's clock at start
};

// Faults on demand. Rates are fractions of frames (0..1).
struct SimFaults {
    bool silent = false;            // the detector answers no frame (the cradle still answers)
    double crcErrorRate = 0.0;      // outgoing frames sent with a broken CRC
    double lostLastPieceRate = 0.0; // outgoing frames whose last report is never sent
    double leadingFFRate = 0.05;    // outgoing frames sent with the leading 0xFF the tool skips
    std::map<std::uint8_t, std::uint8_t> refuse; // command code -> status of its reply
    std::set<std::uint8_t> unanswered; // commands taken but never answered (a hung step)
    int unplugAfterBlocks = -1;     // the cradle is pulled after this many datalog blocks
    bool bootAbsent = false;        // cmdEnterBoot answers 0 but no bootloader ever starts
    int bootDelayMs = 0;            // the bootloader answers this late
    std::uint8_t bootPageStatus = 0;              // status of every bootWritePage
    std::map<int, std::uint8_t> bootPageStatusAt; // page number from 1 -> status
    int manualBootAfterMs = -1;     // after a refused cmdEnterBoot the bootloader starts this late
};

// One detector: its record and how its sensors, battery and log behave.
struct DetectorProfile {
    TAllInfo info{};
    TCrossSettings cross{};
    std::uint16_t getAllDataSize = kAllInfoDataSizeFull; // 685, 645 or 201
    std::array<SensorBehaviour, kSlotCount> sensors{};
    std::map<std::uint8_t, double> environment; // gas code -> concentration in its first unit
    double temperature = 22.5;                  // degrees C
    std::uint32_t pressure = 101325;            // Pa
    std::int64_t clockOffset = 0;               // detector clock minus the PC's wall clock, s
    BatteryProfile battery;
    DatalogProfile datalog;
    int liveValuesPeriodMs = 0; // unsolicited reply 36 every so often; 0: never
    int rebootMs = 500;         // silence after cmdReboot and bootReboot
    int settleMs = 500;         // time constant of the readings' approach after a calibration write; 0: at once
};

// One cradle and the detector in it.
struct CradleProfile {
    QString name;            // socket file name without ".sock"
    std::uint8_t stateBits = 0x03; // cradle state bits: 0 valid, 1 charging, 2 charge fail
    Pace pace = Pace::Usb;
    DetectorProfile detector;
    SimFaults faults;
};

// The default cradle i: device number i + 1 and values distinct per index.
CradleProfile DefaultCradleProfile(int index);

// Fills the record fields that follow from others: CPU id from the device
// number when it is all zero, the float alarms from the raw ones. Used after
// a profile changed the raw values.
void DeriveFloatAlarms(TAllInfo &info);
void DeriveCpuId(TAllInfo &info);

// Moves the record to the defaults of an older layout (645: no float alarms,
// 201: no H2S channel), keeping the identity.
void ApplyLayoutDefaults(DetectorProfile &detector, std::uint16_t getAllDataSize);

} // namespace kvt::sim
