/*
 * Restores the calibration time and colour defaults, and holds the single shared TSoftStatus,
 * created on the first call to SoftStatus().
 */
#include "TSoftStatus.h"

namespace kvt {

void TSoftStatus::ResetCalibrationDefaults()
{
    CalbTimeSec = kDefaultCalbTimeSec;
    ColorUnder = kDefaultColorUnder;
    ColorOver = kDefaultColorOver;
    ColorIgnored = kDefaultColorIgnored;
}

TSoftStatus &SoftStatus()
{
    static TSoftStatus status;
    return status;
}

} // namespace kvt
