#pragma once

#include "HidBackend.h"

#include <atomic>

struct hid_device_;

namespace kvt {

// Hardware cradles through hidapi's hidraw backend. hidapi has no way to
// abandon a blocking read, so reads wait in short slices and check the stop flag.
class HidapiBackend final : public HidBackend {
public:
    ~HidapiBackend() override;

    std::uint8_t open(const QString &path, THIDInfo &info) override;
    ReadStatus read(std::uint8_t *buffer, std::size_t length, std::size_t &bytesRead) override;
    void cancelRead() override { m_stop = true; }
    bool write(const std::uint8_t *buffer, std::size_t length) override;
    void close() override;
    int lastErrorCode() const override { return m_lastError.load(); }

    static constexpr int kReadSliceMs = 10;

private:
    hid_device_ *m_device = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_lastError{0};
};

} // namespace kvt
