#pragma once

#include "THIDInfo.h"

#include <QString>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kvt {

using HidReport = std::array<std::uint8_t, kHidReportSize>;

// The shared state between an in-memory device and the port that opened it.
struct MemoryHidState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<HidReport> input;          // device -> port
    std::vector<HidReport> output;        // port -> device
    std::size_t outputCount = 0;
    bool keepOutput = true;
    bool unplugged = false;
    bool failWrites = false;
    std::uint8_t openResult = 0;
    bool stringsAvailable = true;
    THIDInfo attributes;
    // Called (outside the lock) for every report the port writes, if set.
    std::function<void(const HidReport &)> onOutput;
};

// A HID device that lives in memory, for tests and benchmarks. While it
// exists, a port can open it as "mem:<name>".
class MemoryHidDevice {
public:
    explicit MemoryHidDevice(const QString &name);
    ~MemoryHidDevice();
    MemoryHidDevice(const MemoryHidDevice &) = delete;
    MemoryHidDevice &operator=(const MemoryHidDevice &) = delete;

    QString path() const { return QStringLiteral("mem:") + m_name; }

    // Device -> port: one input report (shorter data is zero-padded).
    void pushInput(const std::uint8_t *data, std::size_t size);
    void pushInput(const HidReport &report) { pushInput(report.data(), report.size()); }

    // Port -> device.
    std::vector<HidReport> takeOutput();
    std::size_t outputCount() const;
    bool waitForOutput(std::size_t count, std::chrono::milliseconds timeout) const;
    void setKeepOutput(bool keep);
    void setOnOutput(std::function<void(const HidReport &)> handler);

    // Failure injection.
    void unplug();
    void setFailWrites(bool fail);
    void setOpenResult(std::uint8_t code);
    void setStringsAvailable(bool available);

    static std::shared_ptr<MemoryHidState> find(const QString &name);

private:
    QString m_name;
    std::shared_ptr<MemoryHidState> m_state;
};

} // namespace kvt
