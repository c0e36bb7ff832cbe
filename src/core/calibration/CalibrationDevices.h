#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace kvt {

// The cradles the calibration works on, as the discovery table holds them:
// entry i of the table is device i here. Sending takes the entry's link data
// event for the calibration first, so the reply comes back through onReply.
class CalibrationDevices {
public:
    // (device index as the link's LinkID says, packet with the command byte first, DataSize)
    using ReplyHandler = std::function<void(int index, const std::uint8_t *packet, std::uint16_t dataSize)>;

    CalibrationDevices() = default;
    CalibrationDevices(const CalibrationDevices &) = delete;
    CalibrationDevices &operator=(const CalibrationDevices &) = delete;
    virtual ~CalibrationDevices() = default;

    virtual int count() const = 0;
    virtual QString uid(int index) const = 0;
    virtual bool established(int index) const = 0;
    // 0xFFFF while unknown.
    virtual std::uint16_t deviceNum(int index) const = 0;
    // False when the request could not be written.
    virtual bool send(int index, std::uint8_t cmd, const QByteArray &payload) = 0;
    // Takes the link's data event without sending (a cradle whose record
    // the discovery table asks for itself).
    virtual void take(int index) = 0;
    // Hands every link's data event back (only where it is still ours).
    virtual void releaseAll() = 0;

    ReplyHandler onReply;
};

} // namespace kvt
