#pragma once

namespace kvt {

// Firmware-update mode of a device session.
enum TSMode {
    smDisconnected = 0, // before the detector's record was shown
    smConnected = 1,    // firmware running and record shown
    smBootloader = 2,
    smFlashing = 3,     // talking to the bootloader
    smFlashingAgain = 4 // the last attempt timed out
};

} // namespace kvt
