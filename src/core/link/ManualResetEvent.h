#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kvt {

// A manual-reset event: set by one thread, waited for by another.
class ManualResetEvent {
public:
    void set()
    {
        {
            std::lock_guard lock(m_mutex);
            m_signalled = true;
        }
        m_changed.notify_all();
    }
    void reset()
    {
        std::lock_guard lock(m_mutex);
        m_signalled = false;
    }
    bool isSet() const
    {
        std::lock_guard lock(m_mutex);
        return m_signalled;
    }
    // True when the event was (or became) set within the time-out.
    bool wait(std::chrono::milliseconds timeout) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [this] { return m_signalled; });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_signalled = false;
};

} // namespace kvt
