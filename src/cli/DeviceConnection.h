#pragma once

#include "session/TConnectInfo.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>

namespace kvt::cli {

// One detector behind its cradle, asked one question at a time: sends a
// command and waits (running the event loop) for the reply it wants.
class DeviceConnection {
    Q_DECLARE_TR_FUNCTIONS(DeviceConnection)
public:
    enum class Outcome {
        Reply,      // reply holds the packet (command byte first; its size is DataSize)
        OpenFailed, // the device is absent or cannot be opened
        SendFailed, // the reports could not be written
        NoAnswer,   // nothing acceptable within the time-out
        DeviceLost, // reading stopped: the device went away
    };
    struct Result {
        Outcome outcome = Outcome::OpenFailed;
        QByteArray reply;
        QString message; // for the user when there is no reply
    };
    // Decides whether a received packet is the answer.
    using AcceptReply = std::function<bool(const QByteArray &packet)>;

    DeviceConnection() = default;
    DeviceConnection(const DeviceConnection &) = delete;
    DeviceConnection &operator=(const DeviceConnection &) = delete;

    bool Open(const QString &uid);
    QString Uid() const { return m_entry.UID; }
    TMVlinkUSB &Link() { return *m_entry.Link; }
    // The cradle as the desktop program's table holds it, for a DeviceSession
    // that takes the link over after the questions.
    TConnectInfo &Entry() { return m_entry; }

    Result Request(std::uint8_t code, const QByteArray &payload, int timeoutMs, const AcceptReply &accept);
    // Why the device stopped answering for good, from the link's read error.
    QString LostMessage(const QString &readError) const;
    // The reply whose command code is the request's.
    static AcceptReply SameCode(std::uint8_t code);

private:
    TConnectInfo m_entry;
};

} // namespace kvt::cli
