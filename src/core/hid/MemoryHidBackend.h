/*
 * Declares the port that opens a MemoryHidDevice by name.
 */
#pragma once

#include "HidBackend.h"
#include "MemoryHidDevice.h"

namespace kvt {

// Port side of a MemoryHidDevice ("mem:<name>").
class MemoryHidBackend final : public HidBackend {
public:
    std::uint8_t open(const QString &path, THIDInfo &info) override;
    ReadStatus read(std::uint8_t *buffer, std::size_t length, std::size_t &bytesRead) override;
    void cancelRead() override;
    bool write(const std::uint8_t *buffer, std::size_t length) override;
    void close() override;

private:
    // Set from open until close; while empty, read returns Error and write returns false.
    std::shared_ptr<MemoryHidState> m_state;
    bool m_cancelled = false; // guarded by m_state->mutex
};

} // namespace kvt
