/*
 * Estimates the remaining time by straight extrapolation. Update keeps the first progress seen
 * with its time, then the latest one, and RemainingMs scales the time elapsed by the steps still
 * to go over the steps done since that start. The clock defaults to a monotonic timer and can be
 * replaced.
 */
#include "RemainingTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace kvt {

namespace {

qint64 MonotonicMs()
{
    // One timer, started on first use and shared by every instance.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

RemainingTime::RemainingTime(Clock clock) : m_clock(clock ? std::move(clock) : Clock(MonotonicMs)) {}

void RemainingTime::Reset()
{
    m_startMs = -1;
    m_startDone = 0;
    m_done = 0;
    m_total = 0;
}

void RemainingTime::Update(int done, int total)
{
    // Nothing done yet: the run has not started (or starts over).
    if (total <= 0 || done <= 0) {
        Reset();
        return;
    }
    // A smaller count or a changed total means a new run.
    if (done < m_done || total != m_total)
        Reset();
    const qint64 now = m_clock();
    // Timing starts at the first progress seen, so the wait for the first
    // step does not count as speed.
    if (m_startMs < 0) {
        m_startMs = now;
        m_startDone = done;
    }
    m_done = std::min(done, total);
    m_total = total;
    m_lastMs = now;
}

qint64 RemainingTime::RemainingMs() const
{
    if (m_total <= 0 || m_startMs < 0)
        return -1;
    if (m_done >= m_total)
        return 0;
    const int progressed = m_done - m_startDone;
    if (progressed <= 0)
        return -1;
    const qint64 elapsed = std::max<qint64>(0, m_lastMs - m_startMs);
    // E.g. start at 10 of 100, now 30 after 4000 ms: 4000 * 70 / 20 = 14000 ms.
    return elapsed * qint64(m_total - m_done) / progressed;
}

int RemainingTime::Percent() const
{
    // Truncates: 2 of 3 gives 66.
    return m_total > 0 ? int(qint64(m_done) * 100 / m_total) : 0;
}

QString RemainingTime::BarFormat(const QString &remaining)
{
    if (remaining.isEmpty())
        return QStringLiteral("%p%");
    return QCoreApplication::translate("RemainingTime", "%p% - %1 remaining").arg(remaining);
}

QString RemainingTime::Text(qint64 ms)
{
    // Negative input counts as zero; 3725000 ms gives "01:02:05".
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace kvt
