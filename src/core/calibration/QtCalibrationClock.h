#pragma once

#include "CalibrationClock.h"

namespace kvt {

// Qt timers on the calling thread and the local time.
class QtCalibrationClock final : public CalibrationClock {
public:
    std::unique_ptr<CalibrationTimer> createTimer() override;
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace kvt
