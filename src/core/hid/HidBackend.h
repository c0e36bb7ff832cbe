#pragma once

#include "THIDInfo.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvt {

// One way of reaching a HID device: hardware (hidapi), a simulated cradle
// socket, or an in-memory device for tests. Chosen by the device path.
class HidBackend {
public:
    enum class ReadStatus {
        Data,    // a report was read
        Nothing, // no report this time (time-out, interrupted); try again
        Stopped, // cancelRead() was called
        Error,   // the device is gone or broken; reading must end
    };

    virtual ~HidBackend() = default;

    // Returns a HidResult code; on success fills info.
    virtual std::uint8_t open(const QString &path, THIDInfo &info) = 0;
    // Blocks until a report arrives, cancelRead() is called or an error occurs.
    virtual ReadStatus read(std::uint8_t *buffer, std::size_t length, std::size_t &bytesRead) = 0;
    // Thread-safe: makes a pending read (and every later one) return Stopped.
    virtual void cancelRead() = 0;
    // Writes one whole report; callers serialise.
    virtual bool write(const std::uint8_t *buffer, std::size_t length) = 0;
    virtual void close() = 0;
    // System error code of the latest failure, for the read-error text.
    virtual int lastErrorCode() const { return 0; }
};

// Picks the backend for a device path: "sim:<socket>", "mem:<name>", else hidapi.
std::unique_ptr<HidBackend> CreateHidBackend(const QString &path);

} // namespace kvt
