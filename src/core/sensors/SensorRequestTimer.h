#pragma once

#include "model/kvt_mirvane_const.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace kvt {

class DeviceSession;

// A view's periodic request (cmdGetSensors unless told otherwise): one
// request on "Get", one now and one on every tick on "Poll". A request that
// cannot be sent stops the timer. The session's Frost and Defrost stop and
// resume it.
class SensorRequestTimer : public QObject {
    Q_OBJECT
public:
    SensorRequestTimer(DeviceSession &session, const QString &name, int intervalMs, QObject *parent = nullptr,
                       std::uint8_t command = cmdGetSensors);

    bool Get();
    void Poll();
    void Stop();
    bool running() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    void setInterval(int ms) { m_timer.setInterval(ms); }
    // Starts ticking without an immediate request (Defrost).
    void Resume();

Q_SIGNALS:
    void runningChanged(bool running);

private:
    DeviceSession &m_session;
    QTimer m_timer;
    std::uint8_t m_command;
};

} // namespace kvt
