#pragma once

#include "HidBackend.h"

#include <atomic>

namespace kvt {

// A simulated cradle: a SOCK_SEQPACKET Unix socket, one 64-byte report per
// message in both directions ("sim:<absolute socket path>").
class SimSocketBackend final : public HidBackend {
public:
    SimSocketBackend();
    ~SimSocketBackend() override;

    std::uint8_t open(const QString &path, THIDInfo &info) override;
    ReadStatus read(std::uint8_t *buffer, std::size_t length, std::size_t &bytesRead) override;
    void cancelRead() override;
    bool write(const std::uint8_t *buffer, std::size_t length) override;
    void close() override;
    int lastErrorCode() const override { return m_lastError.load(); }

private:
    int m_socket = -1;
    int m_stopEvent = -1; // eventfd, signalled by cancelRead
    std::atomic<int> m_lastError{0};
    bool m_resetSeen = false; // read thread only
};

} // namespace kvt
