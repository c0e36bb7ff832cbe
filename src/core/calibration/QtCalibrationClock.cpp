/*
 * Supplies Qt timers to the calibration sequence: each one wraps a QTimer owned by the object and
 * forwards its timeout signal to onTimeout, which may be left empty.
 */
#include "QtCalibrationClock.h"

#include <QTimer>

namespace kvt {

namespace {

class QtCalibrationTimer final : public CalibrationTimer {
public:
    QtCalibrationTimer()
    {
        // The QTimer is a member, so this connection ends with the timer and the lambda never runs
        // after the object is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace

// The caller owns the timer, which starts stopped.
std::unique_ptr<CalibrationTimer> QtCalibrationClock::createTimer()
{
    return std::make_unique<QtCalibrationTimer>();
}

} // namespace kvt
