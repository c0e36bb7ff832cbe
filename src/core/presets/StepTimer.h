#pragma once

#include <QTimer>

#include <functional>

namespace kvt {

// A one-shot timer a sequence waits on; tests put a hand-driven one in its
// place so that no test waits for real time.
class StepTimer {
public:
    StepTimer() = default;
    StepTimer(const StepTimer &) = delete;
    StepTimer &operator=(const StepTimer &) = delete;
    virtual ~StepTimer() = default;

    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setOnTimeout(std::function<void()> handler) { m_onTimeout = std::move(handler); }

protected:
    void timeout()
    {
        if (m_onTimeout)
            m_onTimeout();
    }

private:
    std::function<void()> m_onTimeout;
};

// The real one: a single-shot QTimer.
class QtStepTimer : public StepTimer {
public:
    QtStepTimer();
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace kvt
