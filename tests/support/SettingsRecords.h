#pragma once

// Detector records for the Settings page tests: a current detector with
// every channel in its first unit and thresholds that survive a round trip.
#include "model/GasChannel.h"
#include "model/SlotAccess.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>

#include <cstring>

namespace kvt::test {

struct ChannelValues {
    GasChannel channel;
    std::uint8_t code;
    std::uint16_t alarm1;
    std::uint16_t alarm2;
    std::uint8_t zero;
};

inline void setThresholds(TAllInfo &r, GasChannel ch, std::uint16_t alarm1, std::uint16_t alarm2)
{
    SetSlotValue(r.GasSettings.Alarm1, ch, alarm1);
    SetSlotValue(r.GasSettings.Alarm2, ch, alarm2);
    SetSlotValue(r.Alarm1, ch, float(alarm1));
    SetSlotValue(r.Alarm2, ch, float(alarm2));
}

// Hardware 4.1, firmware 5.20, gas settings edition 5, display in English.
inline TAllInfo CurrentDetectorRecord()
{
    TAllInfo r{};
    for (int i = 0; i < 12; ++i)
        r.CPUid[i] = std::uint8_t(0xA0 + i);
    r.SWversionH = 5;
    r.SWversionL = 20;
    r.HWversionH = 4;
    r.HWversionL = 1;
    r.DeviceNum = 1234;
    r.LangMode = 1;
    r.TarPassword = 4321;
    r.LogPeriod = 10;
    TGasSettings &gs = r.GasSettings;
    gs.Version = 5;
    gs.Flags = GasFlag::EnableCO | GasFlag::EnableO2 | GasFlag::EnableCO2 | GasFlag::EnableCH4 | GasFlag::EnableH2S;
    gs.ChemType = 7;
    gs.Reserved[0] = 0xAB;
    gs.Reserved[1] = 0xCD;
    // Bytes the page does not own carry a pattern that must come back.
    for (int i = 0; i < 30; ++i)
        gs.OptionFlags[i] = std::uint8_t(0x30 + i);
    gs.OptionFlags[OptionByte::AmpCHEM3] = 0x00;
    gs.OptionFlags[OptionByte::AmpH2S] = 0x04;      // "14k"
    gs.OptionFlags[OptionByte::Units] = 0x00;
    gs.OptionFlags[OptionByte::Options] = 0x01;    // "Sensor Auto Zero"
    gs.OptionFlags[OptionByte::BiasH2S] = 0x08;     // "4", negative
    gs.OptionFlags[OptionByte::BiasH2S + 1] = 0x40;
    gs.OptionFlags[OptionByte::BiasCHEM3] = 0x10;
    gs.OptionFlags[OptionByte::BiasCHEM3 + 1] = 0x00;
    gs.OptionFlags[OptionByte::FilterO2] = 5;
    gs.OptionFlags[OptionByte::O2Max5] = 200;
    gs.OptionFlags[OptionByte::StartupDelay] = 30;
    gs.OptionFlags[OptionByte::FilterCHEM3] = 7;
    gs.OptionFlags[OptionByte::FilterCO] = 8;
    gs.OptionFlags[OptionByte::FilterH2S] = 9;
    gs.OptionFlags[OptionByte::COMAX5] = 250;
    gs.OptionFlags[OptionByte::RefCHEM3] = 0x40;
    gs.OptionFlags[OptionByte::RefH2S] = 0x20;      // "1.25 V"
    const ChannelValues channels[] = {
        {GasChannel::CO, 5, 20, 50, 3},     // 20 / 50 ppm, zero 3
        {GasChannel::O2, 4, 195, 235, 0},   // 19.5 / 23.5 Vol%
        {GasChannel::CO2, 3, 50, 100, 2},   // 0.50 / 1.00 Vol%
        {GasChannel::CH4, 0, 100, 200, 5},  // 1.00 / 2.00 Vol%, zero 0.05
        {GasChannel::H2S, 9, 100, 150, 4},  // 10.0 / 15.0 ppm, zero 0.4
    };
    for (const ChannelValues &c : channels) {
        SetSlotValue(gs.Gases, c.channel, c.code);
        SetSlotValue(gs.ZeroZone, c.channel, c.zero);
        setThresholds(r, c.channel, c.alarm1, c.alarm2);
    }
    gs.Log = {0x100, 0x2000, 1700000000, 1700100000};
    for (int i = 0; i < 5; ++i)
        gs.Coef[i] = 1.5f + float(i);
    gs.MultNDIR[0] = 1000;
    gs.MultNDIR[1] = 1100;
    for (int i = 0; i < 12; ++i)
        gs.ReservedBytes[i] = std::uint8_t(0xE0 + i);
    return r;
}

// The firmware of this detector predates the float alarms: the tool takes
// its edition as 0 although the record says 3.
inline TAllInfo OldFirmwareRecord()
{
    TAllInfo r = CurrentDetectorRecord();
    r.SWversionH = 4;
    r.SWversionL = 90;
    r.GasSettings.Version = 3;
    // Float alarms of such a record mean nothing.
    r.Alarm1 = {999.0f, 999.0f, 999.0f, 999.0f, 999.0f};
    r.Alarm2 = {999.0f, 999.0f, 999.0f, 999.0f, 999.0f};
    return r;
}

template <typename Record>
QByteArray Bytes(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof(Record));
}

} // namespace kvt::test
