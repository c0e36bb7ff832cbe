#pragma once

#include "TQZHIDNotifyInfo.h"

#include <cstdint>

namespace kvt {

// USB ids of the detector's cradle.
constexpr std::uint16_t kCradleVendorID = 0x0483;
constexpr std::uint16_t kCradleProductID = 0x5754;

// Which devices the watcher counts: every test whose flag is on must match;
// with all flags off every HID device passes.
struct TQZHIDNotifyFilter {
    bool UseVendorID = false;
    std::uint16_t VendorID = 0;
    bool UseProductID = false;
    std::uint16_t ProductID = 0;
    bool UseVersionNumber = false;
    std::uint16_t VersionNumber = 0;

    bool Passes(const TQZHIDNotifyInfo &device) const
    {
        return (!UseVendorID || device.VendorID == VendorID) && (!UseProductID || device.ProductID == ProductID)
               && (!UseVersionNumber || device.VersionNumber == VersionNumber);
    }

    // The detector's cradles, any version.
    static TQZHIDNotifyFilter Cradles()
    {
        TQZHIDNotifyFilter filter;
        filter.UseVendorID = true;
        filter.VendorID = kCradleVendorID;
        filter.UseProductID = true;
        filter.ProductID = kCradleProductID;
        return filter;
    }
};

} // namespace kvt
