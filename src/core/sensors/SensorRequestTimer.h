#pragma once

#include <QObject>
#include <QTimer>

namespace kvt {

class DeviceSession;

// A view's periodic cmdGetSensors: one request on "Get", one now and one on
// every tick on "Poll". A request that cannot be sent stops the timer. The
// session's Frost and Defrost stop and resume it.
class SensorRequestTimer : public QObject {
    Q_OBJECT
public:
    SensorRequestTimer(DeviceSession &session, const QString &name, int intervalMs, QObject *parent = nullptr);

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
};

} // namespace kvt
