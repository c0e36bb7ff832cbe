#pragma once

#include <QString>

#include <functional>

namespace kvt {

// Estimates how long a transfer still takes from how fast it went so far.
// Feed it the progress on every change; a progress that goes back (a new
// run) starts the estimate over.
class RemainingTime {
public:
    // Milliseconds from any fixed point; tests pin it.
    using Clock = std::function<qint64()>;

    explicit RemainingTime(Clock clock = {});

    void Update(int done, int total);
    void Reset();
    // -1 while unknown (nothing done yet since the start).
    qint64 RemainingMs() const;
    int Percent() const;

    // A progress bar's text: "37% - 00:01:23 remaining", or the bare
    // percentage while the remaining time is unknown (empty).
    static QString BarFormat(const QString &remaining);
    // "HH:mm:ss"; hours beyond 23 keep counting.
    static QString Text(qint64 ms);

private:
    Clock m_clock;
    qint64 m_startMs = -1;
    int m_startDone = 0;
    int m_done = 0;
    int m_total = 0;
    qint64 m_lastMs = 0;
};

} // namespace kvt
