#pragma once

#include <functional>
#include <memory>

namespace kvt {

// A repeating timer of the calibration sequence. The sequence only needs
// start, stop and an interval, so tests can drive it on a fake clock.
class CalibrationTimer {
public:
    CalibrationTimer() = default;
    CalibrationTimer(const CalibrationTimer &) = delete;
    CalibrationTimer &operator=(const CalibrationTimer &) = delete;
    virtual ~CalibrationTimer() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;

    std::function<void()> onTimeout;
};

} // namespace kvt
