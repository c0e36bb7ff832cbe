#pragma once

#include "HidBackend.h"
#include "THIDInfo.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kvt {

// One cradle's HID device: opens it by path, reads input reports in its own
// thread and hands each to one receiver, writes output reports.
class TQZhid {
public:
    // Data points at the report-number byte and is valid only during the call.
    using TOnReceiveEvent = std::function<void(TQZhid *sender, const std::uint8_t *data, std::uint16_t size)>;
    using TOnReadError = std::function<void(TQZhid *sender, const QString &text)>;

    TQZhid();
    ~TQZhid();
    TQZhid(const TQZhid &) = delete;
    TQZhid &operator=(const TQZhid &) = delete;

    // Returns a HidResult code; on success the read thread runs.
    std::uint8_t Open(const QString &hidName);
    // Writes one output report of OutputReportByteLength bytes from buf.
    // Callable from any thread; whole reports never interleave.
    std::uint8_t SendBuf(const std::uint8_t *buf);
    // Stops the read thread (abandoning a pending read) and releases the device.
    // Must not be called from the receiver.
    void Close();

    bool Connected() const { return m_connected.load(); }
    THIDInfo HIDInfo() const;

    // Set before Open: the read thread calls them.
    void setOnReceiveData(TOnReceiveEvent receiver) { m_onReceive = std::move(receiver); }
    // Called in the read thread when reading ends on an error.
    void setOnReadError(TOnReadError handler) { m_onReadError = std::move(handler); }

    // Why reading stopped: "HID read error: <code>", empty while reading is fine.
    QString ReadErrorText() const;

private:
    void readLoop();
    void failReading(int code);

    THIDInfo m_info;
    std::unique_ptr<HidBackend> m_backend;
    TOnReceiveEvent m_onReceive;
    TOnReadError m_onReadError;
    std::thread m_thread;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_stopRequested{false};
    std::mutex m_writeMutex;
    mutable std::mutex m_errorMutex;
    QString m_readError;
};

} // namespace kvt
