/*
 * Port side of the in-memory device: open looks the shared state up by name, read blocks on its
 * condition variable until a report, a cancel or an unplug, and write stores or counts each report
 * and hands it to the device's handler.
 */
#include "MemoryHidBackend.h"

#include <cstring>

namespace kvt {

std::uint8_t MemoryHidBackend::open(const QString &path, THIDInfo &info)
{
    const QString name = path.mid(4); // after "mem:"
    auto state = MemoryHidDevice::find(name);
    if (!state)
        return HidResult::OpenFailed;
    std::lock_guard lock(state->mutex);
    if (state->unplugged)
        return HidResult::OpenFailed;
    if (state->openResult != HidResult::Ok)
        return state->openResult;
    // The caller's HIDname survives; every other attribute comes from the device.
    const QString keepName = info.HIDname;
    info = state->attributes;
    info.HIDname = keepName;
    if (!state->stringsAvailable) {
        info.ManufacturerString = info.ProductString = info.SerialNumberString = QStringLiteral(" ");
    }
    m_state = state;
    return HidResult::Ok;
}

HidBackend::ReadStatus MemoryHidBackend::read(std::uint8_t *buffer, std::size_t length, std::size_t &bytesRead)
{
    bytesRead = 0;
    if (!m_state)
        return ReadStatus::Error;
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock, [&] { return m_cancelled || m_state->unplugged || !m_state->input.empty(); });
    // A cancel wins over queued input; after an unplug, queued reports are still delivered before
    // Error is returned.
    if (m_cancelled)
        return ReadStatus::Stopped;
    if (m_state->input.empty())
        return ReadStatus::Error; // unplugged and drained
    const HidReport report = m_state->input.front();
    m_state->input.pop_front();
    // Reports longer than the caller's buffer are cut to its length.
    bytesRead = std::min(length, report.size());
    std::memcpy(buffer, report.data(), bytesRead);
    return ReadStatus::Data;
}

void MemoryHidBackend::cancelRead()
{
    if (!m_state)
        return;
    {
        std::lock_guard lock(m_state->mutex);
        m_cancelled = true;
    }
    m_state->changed.notify_all();
}

bool MemoryHidBackend::write(const std::uint8_t *buffer, std::size_t length)
{
    if (!m_state)
        return false;
    HidReport report{};
    std::memcpy(report.data(), buffer, std::min(length, report.size()));
    std::function<void(const HidReport &)> handler;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->failWrites || m_state->unplugged)
            return false;
        if (m_state->keepOutput)
            m_state->output.push_back(report);
        ++m_state->outputCount;
        // The handler is copied under the lock and called after it is released, so it may push
        // input, which takes the same mutex, without deadlock.
        handler = m_state->onOutput;
    }
    m_state->changed.notify_all();
    if (handler)
        handler(report);
    return true;
}

void MemoryHidBackend::close()
{
    // Cancels first so a read blocked on the state wakes before the reference is dropped.
    cancelRead();
    m_state.reset();
}

} // namespace kvt
