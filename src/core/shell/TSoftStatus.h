#pragma once

#include "TSoftLevel.h"

#include <QString>

#include <cstdint>

namespace kvt {

// Shared program state: filled while the main window is created, read by
// every window afterwards. Folder paths end with "/".
struct TSoftStatus {
    static constexpr std::int32_t kDefaultCalbTimeSec = 180;
    // Colours are 0x00BBGGRR (blue in the high byte); see BgrToRgb.
    static constexpr std::uint32_t kDefaultColorIgnored = 10789024; // grey
    static constexpr std::uint32_t kDefaultColorUnder = 0x8000;     // green
    static constexpr std::uint32_t kDefaultColorOver = 42495;       // orange

    QString LogDir;
    QString RepDir;
    QString PresetDir;
    QString CalbDir;
    TSoftLevel Level = slUser;
    std::int32_t CalbTimeSec = kDefaultCalbTimeSec;
    std::uint32_t ColorIgnored = kDefaultColorIgnored;
    std::uint32_t ColorUnder = kDefaultColorUnder;
    std::uint32_t ColorOver = kDefaultColorOver;
    // Where the history is kept (configuration key Database); empty: the default.
    QString Database;

    // Back to the calibration time and colours a missing configuration leaves.
    void ResetCalibrationDefaults();
};

// The program's one instance.
TSoftStatus &SoftStatus();

// 0x00BBGGRR -> 0x00RRGGBB (what QColor::fromRgb(QRgb) expects).
constexpr std::uint32_t BgrToRgb(std::uint32_t bgr)
{
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

} // namespace kvt
