#pragma once

#include "CalibrationTimer.h"

#include <QDateTime>

#include <memory>

namespace kvt {

// Where the sequence gets its timers and the wall-clock time of its record lines.
class CalibrationClock {
public:
    CalibrationClock() = default;
    CalibrationClock(const CalibrationClock &) = delete;
    CalibrationClock &operator=(const CalibrationClock &) = delete;
    virtual ~CalibrationClock() = default;

    virtual std::unique_ptr<CalibrationTimer> createTimer() = 0;
    virtual QDateTime now() const = 0;
};

} // namespace kvt
