#pragma once

#include "link/TMVlinkUSB.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

namespace kvt {

constexpr std::uint16_t kDeviceNumUnknown = 0xFFFF;

// One cradle of the discovery table. Entries live at stable addresses from
// arrival to removal; windows keep a pointer to theirs.
struct TConnectInfo {
    QPointer<QObject> hWin;       // the device window showing this detector
    QString UID;                  // HID device path
    bool Open = false;            // the link's port opened
    bool Established = false;     // a cmdGetAll reply was seen
    std::unique_ptr<TMVlinkUSB> Link;
    std::uint16_t DeviceNum = kDeviceNumUnknown;
    std::uint8_t CradleState = 0;
    bool Uploaded = false;        // a firmware update is running
    QString StateOverride;        // progress text written by a firmware update
    QString HistorySeen;          // the detector this arrival last reported to the history
};

} // namespace kvt
