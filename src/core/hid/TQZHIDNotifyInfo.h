#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace kvt {

// One present HID device as the arrival and removal watcher sees it.
struct TQZHIDNotifyInfo {
    QString UID; // the device path, the device's key everywhere
    std::uint16_t VendorID = 0;
    std::uint16_t ProductID = 0;
    std::uint16_t VersionNumber = 0;

    bool operator==(const TQZHIDNotifyInfo &) const = default;
};

using TQZHIDNotifyInfoList = QList<TQZHIDNotifyInfo>;

} // namespace kvt
