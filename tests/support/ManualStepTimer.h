#pragma once

// Step timers for sequence tests: no real waiting. An automatic one fires on
// the next turn of the event loop; a manual one only when the test says so.
#include "presets/StepTimer.h"

#include <QMetaObject>
#include <QObject>

namespace kvt::test {

class ManualStepTimer : public StepTimer {
public:
    explicit ManualStepTimer(bool automatic = false) : m_automatic(automatic) {}

    void start(int ms) override
    {
        interval = ms;
        m_active = true;
        ++m_generation;
        ++starts;
        if (m_automatic) {
            const int generation = m_generation;
            QMetaObject::invokeMethod(&m_context, [this, generation] {
                if (m_active && generation == m_generation)
                    fire();
            }, Qt::QueuedConnection);
        }
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void fire()
    {
        m_active = false;
        timeout();
    }

    int interval = 0;
    int starts = 0;

private:
    bool m_automatic;
    bool m_active = false;
    int m_generation = 0;
    QObject m_context;
};

} // namespace kvt::test
