#pragma once

// A clock for the calibration sequence that moves only when a test says so:
// timers fire, and scheduled events run, in time order while advance() runs.
#include "calibration/CalibrationClock.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvt::test {

class FakeCalibrationClock final : public CalibrationClock {
public:
    class Timer final : public CalibrationTimer {
    public:
        explicit Timer(FakeCalibrationClock &clock) : m_clock(clock) { m_clock.m_timers.push_back(this); }
        ~Timer() override { std::erase(m_clock.m_timers, this); }
        void start() override
        {
            m_active = true;
            m_due = m_clock.m_nowMs + m_interval;
            m_order = ++m_clock.m_sequence;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }
        void setInterval(int ms) override { m_interval = ms; }
        int interval() const override { return m_interval; }

    private:
        friend class FakeCalibrationClock;
        FakeCalibrationClock &m_clock;
        int m_interval = 0;
        bool m_active = false;
        qint64 m_due = 0;
        quint64 m_order = 0;
    };

    std::unique_ptr<CalibrationTimer> createTimer() override { return std::make_unique<Timer>(*this); }
    QDateTime now() const override { return base.addMSecs(m_nowMs); }
    qint64 elapsedMs() const { return m_nowMs; }

    // Runs fn after delayMs of fake time.
    void schedule(int delayMs, std::function<void()> fn)
    {
        m_events.push_back({m_nowMs + delayMs, ++m_sequence, std::move(fn)});
    }

    // Moves the time on by ms, firing everything that falls due.
    void advance(qint64 ms)
    {
        const qint64 target = m_nowMs + ms;
        while (step(target)) {
        }
        m_nowMs = target;
    }

    // Moves on until pred holds or limitMs passed; true when it holds.
    bool advanceUntil(const std::function<bool()> &pred, qint64 limitMs)
    {
        const qint64 target = m_nowMs + limitMs;
        while (!pred()) {
            if (!step(target))
                return pred();
        }
        return true;
    }

    QDateTime base = QDateTime(QDate(2026, 12, 11), QTime(21, 30, 0));

private:
    struct Event {
        qint64 due;
        quint64 order;
        std::function<void()> fn;
    };

    // Fires the earliest thing due by target; false when nothing is.
    bool step(qint64 target)
    {
        Timer *timer = nullptr;
        for (Timer *t : m_timers) {
            if (t->m_active && t->m_due <= target
                && (!timer || t->m_due < timer->m_due || (t->m_due == timer->m_due && t->m_order < timer->m_order)))
                timer = t;
        }
        auto event = std::min_element(m_events.begin(), m_events.end(), [](const Event &a, const Event &b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        const bool eventDue = event != m_events.end() && event->due <= target;
        if (eventDue && (!timer || event->due <= timer->m_due)) {
            m_nowMs = std::max(m_nowMs, event->due);
            std::function<void()> fn = std::move(event->fn);
            m_events.erase(event);
            fn();
            return true;
        }
        if (!timer)
            return false;
        m_nowMs = std::max(m_nowMs, timer->m_due);
        timer->m_due = m_nowMs + std::max(1, timer->m_interval);
        timer->m_order = ++m_sequence;
        if (timer->onTimeout)
            timer->onTimeout();
        return true;
    }

    std::vector<Timer *> m_timers;
    std::vector<Event> m_events;
    qint64 m_nowMs = 0;
    quint64 m_sequence = 0;
};

} // namespace kvt::test
