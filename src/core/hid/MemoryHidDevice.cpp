/*
 * In-memory HID device for tests: the constructor registers its shared state under a name in a
 * process-wide map, ports find it there, and each device method changes that state under its mutex
 * and wakes waiters through its condition variable.
 */
#include "MemoryHidDevice.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace kvt {

namespace {

// Function-local statics, so the registry exists on first use whatever the order of static
// initialisation.
std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

QHash<QString, std::weak_ptr<MemoryHidState>> &registry()
{
    // Weak pointers: the registry never keeps a state alive; a port that opened it holds a shared
    // pointer of its own.
    static QHash<QString, std::weak_ptr<MemoryHidState>> r;
    return r;
}

} // namespace

MemoryHidDevice::MemoryHidDevice(const QString &name)
    : m_name(name), m_state(std::make_shared<MemoryHidState>())
{
    auto &a = m_state->attributes;
    a.VendorID = 0x0483;
    a.ProductID = 0x5754;
    a.VersionNumber = 0x0100;
    a.ManufacturerString = QStringLiteral("KvtTool");
    a.ProductString = QStringLiteral("In-memory cradle");
    a.SerialNumberString = name;
    a.InputReportByteLength = kHidReportSize;
    a.OutputReportByteLength = kHidReportSize;
    std::lock_guard lock(registryMutex());
    // An existing entry of the same name is replaced.
    registry().insert(name, m_state);
}

MemoryHidDevice::~MemoryHidDevice()
{
    // Unplugging first wakes a port blocked in read, which then drains the queue and returns
    // Error.
    unplug();
    std::lock_guard lock(registryMutex());
    registry().remove(m_name);
}

std::shared_ptr<MemoryHidState> MemoryHidDevice::find(const QString &name)
{
    std::lock_guard lock(registryMutex());
    // An unknown name or an expired state gives a null pointer.
    return registry().value(name).lock();
}

void MemoryHidDevice::pushInput(const std::uint8_t *data, std::size_t size)
{
    HidReport report{};
    std::memcpy(report.data(), data, std::min(size, report.size()));
    {
        std::lock_guard lock(m_state->mutex);
        m_state->input.push_back(report);
    }
    m_state->changed.notify_all();
}

std::vector<HidReport> MemoryHidDevice::takeOutput()
{
    std::lock_guard lock(m_state->mutex);
    std::vector<HidReport> out;
    // Swapping hands over the kept reports and leaves the list empty; outputCount is not reset.
    out.swap(m_state->output);
    return out;
}

std::size_t MemoryHidDevice::outputCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->outputCount;
}

bool MemoryHidDevice::waitForOutput(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_state->mutex);
    // outputCount counts every write since construction, unkept ones included; the result is false
    // when the timeout passes first.
    return m_state->changed.wait_for(lock, timeout, [&] { return m_state->outputCount >= count; });
}

void MemoryHidDevice::setKeepOutput(bool keep)
{
    std::lock_guard lock(m_state->mutex);
    m_state->keepOutput = keep;
}

void MemoryHidDevice::setOnOutput(std::function<void(const HidReport &)> handler)
{
    std::lock_guard lock(m_state->mutex);
    m_state->onOutput = std::move(handler);
}

void MemoryHidDevice::unplug()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->unplugged = true;
    }
    m_state->changed.notify_all();
}

void MemoryHidDevice::setFailWrites(bool fail)
{
    std::lock_guard lock(m_state->mutex);
    m_state->failWrites = fail;
}

void MemoryHidDevice::setOpenResult(std::uint8_t code)
{
    std::lock_guard lock(m_state->mutex);
    m_state->openResult = code;
}

void MemoryHidDevice::setStringsAvailable(bool available)
{
    std::lock_guard lock(m_state->mutex);
    m_state->stringsAvailable = available;
}

} // namespace kvt
