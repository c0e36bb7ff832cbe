#pragma once

// A tool's end of a simulated cradle for tests: the real link (TMVlinkUSB)
// opened on "sim:<socket>", with every reply and cradle report kept in
// arrival order so a test can send a command and wait for its answer.
#include "link/TMVlinkUSB.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kvt::test {

class SimLinkClient {
public:
    explicit SimLinkClient(const QString &uid)
    {
        link.OnDataReceiveEvent = [this](TMVlinkUSB *, int, const std::uint8_t *packet, std::uint16_t size) {
            replies.emplace_back(reinterpret_cast<const char *>(packet), size);
        };
        link.OnCradleSysEvent = [this](TMVlinkUSB *, int, const std::uint8_t *message) {
            cradleMessages.emplace_back(reinterpret_cast<const char *>(message), TMVlinkUSB::kCradleMessageSize);
        };
        opened = link.Open(uid);
    }

    // The first reply with this code after `from`, waiting up to timeoutMs.
    std::optional<QByteArray> waitFor(std::uint8_t code, int timeoutMs = 3000)
    {
        std::optional<QByteArray> found;
        (void)QTest::qWaitFor(
            [&] {
                for (; m_seen < replies.size(); ++m_seen) {
                    if (!replies[m_seen].isEmpty() && std::uint8_t(replies[m_seen][0]) == code) {
                        found = replies[m_seen++];
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

    // Sends a command and waits for the reply with the same code (Packet, DataSize bytes).
    std::optional<QByteArray> request(std::uint8_t code, const QByteArray &payload = {}, int timeoutMs = 3000)
    {
        skipAll();
        if (!link.SendPacket(code, payload.constData(), std::uint16_t(payload.size())))
            return std::nullopt;
        return waitFor(code, timeoutMs);
    }

    // Status byte of a set-command's reply; nothing when no reply came.
    std::optional<std::uint8_t> status(std::uint8_t code, const QByteArray &payload = {}, int timeoutMs = 3000)
    {
        const auto reply = request(code, payload, timeoutMs);
        if (!reply || reply->size() < 2)
            return std::nullopt;
        return std::uint8_t((*reply)[1]);
    }

    // Forgets what arrived so far as far as waitFor is concerned.
    void skipAll() { m_seen = replies.size(); }

    TMVlinkUSB link;
    bool opened = false;
    std::vector<QByteArray> replies;
    std::vector<QByteArray> cradleMessages;

private:
    std::size_t m_seen = 0;
};

template <typename Record>
QByteArray Bytes(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof(Record));
}

template <typename Record>
Record FromBytes(const QByteArray &bytes, int offset = 0)
{
    Record record{};
    std::memcpy(&record, bytes.constData() + offset, std::min<std::size_t>(sizeof(Record), std::size_t(bytes.size() - offset)));
    return record;
}

} // namespace kvt::test
