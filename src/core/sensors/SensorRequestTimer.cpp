/*
 * Sends one command now or on each QTimer tick, stops the timer when a send fails, and emits
 * runningChanged only when the running state really changes.
 */
#include "SensorRequestTimer.h"

#include "session/DeviceSession.h"

namespace kvt {

SensorRequestTimer::SensorRequestTimer(DeviceSession &session, const QString &name, int intervalMs, QObject *parent,
                                       std::uint8_t command)
    : QObject(parent), m_session(session), m_command(command)
{
    m_timer.setObjectName(name);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SensorRequestTimer::Get);
    // The session gets the running query, Resume and Stop of this timer.
    m_session.registerPoll({[this] { return running(); }, [this] { Resume(); }, [this] { Stop(); }});
}

bool SensorRequestTimer::Get()
{
    if (m_session.SendCommand(m_command))
        return true;
    Stop();
    return false;
}

void SensorRequestTimer::Poll()
{
    // Ticking starts only when the first request went out.
    if (Get())
        Resume();
}

void SensorRequestTimer::Resume()
{
    if (running())
        return;
    m_timer.start();
    Q_EMIT runningChanged(true);
}

void SensorRequestTimer::Stop()
{
    if (!running())
        return;
    m_timer.stop();
    Q_EMIT runningChanged(false);
}

} // namespace kvt
