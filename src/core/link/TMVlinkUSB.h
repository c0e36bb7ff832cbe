#pragma once

#include "LinkReceiver.h"
#include "ManualResetEvent.h"
#include "hid/TQZhid.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

namespace kvt {

// One cradle's link: sends detector frames, cradle commands and boot frames
// through its HID port, and raises events for received frames and cradle
// reports. Events run on the thread that owns the link (the UI thread), in
// arrival order; Packet points into a copy that lives for the call.
class TMVlinkUSB : public QObject {
    Q_OBJECT
public:
    using TMVLDataReceiveEvent =
        std::function<void(TMVlinkUSB *Sender, int LinkID, const std::uint8_t *Packet, std::uint16_t DataSize)>;
    using TMVLCradleSysEvent = std::function<void(TMVlinkUSB *Sender, int LinkID, const std::uint8_t *Packet)>;

    // Length of the cradle message behind Packet (report bytes 1..63).
    static constexpr int kCradleMessageSize = link::kReportSize - 1;

    explicit TMVlinkUSB(QObject *parent = nullptr);
    ~TMVlinkUSB() override;

    bool Open(const QString &uid);
    // Stops reading; frames already on their way are dropped.
    void Close();
    bool IsOpen() const { return m_open; }

    bool SendPacket(std::uint8_t cmd, const void *data, std::uint16_t size);
    bool SendCommand(std::uint8_t cmd) { return SendPacket(cmd, nullptr, 0); }
    bool SendCradlePacket(std::uint8_t cmd, const void *data, std::uint16_t size);
    bool SendCradleCommand(std::uint8_t cmd) { return SendCradlePacket(cmd, nullptr, 0); }
    bool BootSendPacket(std::uint8_t cmd, const void *data, std::uint16_t size);
    bool BootReqInfo();
    bool BootWritePage(const void *data, std::uint16_t size);
    bool BootRebootDevice();
    // Waits up to 500 ms for the bootloader's lock answer (0xA3).
    bool BootSendLock();

    // Settings (their defaults are the working configuration).
    bool WaitAck = false;
    int ResponseTimeout = 1000; // ms
    std::uint8_t SendRetries = 1;
    int LinkID = 0;
    void setSendAck(bool on) { m_receiver.SendAck = on; }
    bool SendAck() const { return m_receiver.SendAck; }
    void setLinkCancelReq(bool on) { m_receiver.LinkCancelReq = on; }
    bool LinkCancelReq() const { return m_receiver.LinkCancelReq; }

    // Events: the hook is raised first, then the plain event.
    TMVLDataReceiveEvent OnDataReceiveHookEvent;
    TMVLDataReceiveEvent OnDataReceiveEvent;
    TMVLCradleSysEvent OnCradleSysHookEvent;
    TMVLCradleSysEvent OnCradleSysEvent;

    // The window that works with the detector takes the plain data event;
    // releasing only clears it while that window still holds it.
    void TakeDataReceiveEvent(QObject *owner, TMVLDataReceiveEvent handler)
    {
        m_dataReceiveOwner = owner;
        OnDataReceiveEvent = std::move(handler);
    }
    void ReleaseDataReceiveEvent(QObject *owner)
    {
        if (m_dataReceiveOwner == owner) {
            m_dataReceiveOwner = nullptr;
            OnDataReceiveEvent = nullptr;
        }
    }
    QObject *DataReceiveOwner() const { return m_dataReceiveOwner; }

    TQZhid &Cradle() { return m_port; }
    const TQZhid &Cradle() const { return m_port; }
    // Why the port stopped reading ("HID read error: n"), empty if it did not.
    QString ReadErrorText() const { return m_port.ReadErrorText(); }
    // Set whenever a good frame arrives.
    ManualResetEvent &AnswerWaitEvent() { return m_answer; }
    const LinkReceiver &Receiver() const { return m_receiver; }

Q_SIGNALS:
    // The port's reading ended on an error (a vanished device, for instance).
    void readFailed(const QString &text);

private:
    bool SendFrame(const QByteArray &frame);
    bool SendReports(const QByteArray &frame);
    void postFrame(const std::uint8_t *frame, int size, bool isData, bool isBoot);
    void postCradleReport(const std::uint8_t *message, std::size_t size);
    void deliverFrame(quint64 generation, const QByteArray &frame, bool isData, bool isBoot);
    void deliverCradleReport(quint64 generation, const QByteArray &message);

    TQZhid m_port;
    LinkReceiver m_receiver;
    ManualResetEvent m_answer;
    std::atomic<quint64> m_generation{0};
    bool m_open = false;
    QPointer<QObject> m_dataReceiveOwner;
};

} // namespace kvt
