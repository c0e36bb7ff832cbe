/*
 * Runs one cradle link over its HID port. Outgoing frames are split into reports and sent, with
 * optional retries that wait on the answer event. Incoming reports go from the port's read
 * callback to the LinkReceiver, which calls back into postFrame or postCradleReport. Those copy
 * the bytes and queue delivery onto the object's thread, tagged with the current generation. Close
 * bumps the generation twice, so queued deliveries from before or during a close are dropped.
 */
#include "TMVlinkUSB.h"

#include "model/boot_const.h"

#include <QMetaObject>

#include <algorithm>
#include <cstring>

namespace kvt {

namespace {
constexpr int kBootLockTimeoutMs = 500;
} // namespace

// The receiver's four handlers let it send a report through the port, post a whole frame, post a
// cradle report, and set the answer event. All four capture this, so they must not outlive the
// link.
TMVlinkUSB::TMVlinkUSB(QObject *parent)
    : QObject(parent),
      m_receiver(LinkReceiver::Handlers{
          [this](const LinkReport &r) { return m_port.SendBuf(r.data()) == HidResult::Ok; },
          [this](const std::uint8_t *f, int n, bool d, bool b) { postFrame(f, n, d, b); },
          [this](const std::uint8_t *m, std::size_t n) { postCradleReport(m, n); },
          [this] { m_answer.set(); },
      })
{
    m_port.setOnReceiveData([this](TQZhid *, const std::uint8_t *data, std::uint16_t size) {
        m_receiver.ReceiveReport(data, size);
    });
    // The read-error callback runs off the object's thread. The signal is queued and raised only
    // if the link is still open in the same generation.
    m_port.setOnReadError([this](TQZhid *, const QString &text) {
        const quint64 generation = m_generation.load();
        QMetaObject::invokeMethod(
            this,
            [this, generation, text] {
                if (generation == m_generation.load() && m_open)
                    Q_EMIT readFailed(text);
            },
            Qt::QueuedConnection);
    });
}

TMVlinkUSB::~TMVlinkUSB()
{
    Close();
}

bool TMVlinkUSB::Open(const QString &uid)
{
    Close();
    m_receiver.reset();
    m_receiver.LinkCancelReq = false;
    m_open = m_port.Open(uid) == HidResult::Ok;
    return m_open;
}

// Example: generation 4 before Close. A frame posted while m_port.Close runs carries 5, and after
// Close the generation is 6. That frame is dropped even if Open succeeds again.
void TMVlinkUSB::Close()
{
    // A new generation first: anything the read thread posts from now on is stale.
    ++m_generation;
    m_port.Close();
    ++m_generation; // also stale for a later Open of this link
    m_open = false;
}

bool TMVlinkUSB::SendReports(const QByteArray &frame)
{
    for (const LinkReport &report : SplitIntoReports(frame)) {
        if (m_port.SendBuf(report.data()) != HidResult::Ok)
            return false;
    }
    return true;
}

// Reports success of the last attempt's send, not whether an answer came. With WaitAck false there
// is one attempt. With SendRetries 0 nothing is sent and the result is false.
bool TMVlinkUSB::SendFrame(const QByteArray &frame)
{
    if (frame.isEmpty())
        return false;
    bool sent = false;
    for (int attempt = 0; attempt < SendRetries; ++attempt) {
        // Cleared before each send so that an answer from an earlier exchange does not end the
        // wait at once.
        m_answer.reset();
        sent = SendReports(frame);
        if (!WaitAck)
            break;
        // A negative ResponseTimeout is clamped to 0, which only checks for an answer that has
        // already arrived.
        if (m_answer.wait(std::chrono::milliseconds(std::max(0, ResponseTimeout))))
            break;
    }
    return sent;
}

bool TMVlinkUSB::SendPacket(std::uint8_t cmd, const void *data, std::uint16_t size)
{
    return SendFrame(BuildDataFrame(cmd, data, size));
}

bool TMVlinkUSB::SendCradlePacket(std::uint8_t cmd, const void *data, std::uint16_t size)
{
    const LinkReport report = BuildCradleReport(cmd, data, size);
    return m_port.SendBuf(report.data()) == HidResult::Ok;
}

bool TMVlinkUSB::BootSendPacket(std::uint8_t cmd, const void *data, std::uint16_t size)
{
    return SendFrame(BuildBootFrame(cmd, data, size));
}

bool TMVlinkUSB::BootReqInfo()
{
    return BootSendPacket(bootReqInfo, nullptr, 0);
}

bool TMVlinkUSB::BootWritePage(const void *data, std::uint16_t size)
{
    return BootSendPacket(bootWritePage, data, size);
}

bool TMVlinkUSB::BootRebootDevice()
{
    return BootSendPacket(bootReboot, nullptr, 0);
}

// True when the answer event is set within 500 ms while the receiver's BootLockWait flag is on.
// The flag is cleared again whatever the outcome.
bool TMVlinkUSB::BootSendLock()
{
    m_receiver.BootLockWait = true;
    m_answer.reset();
    const bool answered = m_answer.wait(std::chrono::milliseconds(kBootLockTimeoutMs));
    m_receiver.BootLockWait = false;
    return answered;
}

void TMVlinkUSB::postFrame(const std::uint8_t *frame, int size, bool isData, bool isBoot)
{
    const quint64 generation = m_generation.load();
    // The bytes are copied because delivery runs later on the link's thread.
    QByteArray copy(reinterpret_cast<const char *>(frame), size);
    QMetaObject::invokeMethod(
        this, [this, generation, copy, isData, isBoot] { deliverFrame(generation, copy, isData, isBoot); },
        Qt::QueuedConnection);
}

void TMVlinkUSB::postCradleReport(const std::uint8_t *message, std::size_t size)
{
    const quint64 generation = m_generation.load();
    // Always hand over a full-length message, zero-padded if the report was short.
    QByteArray copy(kCradleMessageSize, '\0');
    // Longer messages are cut to kCradleMessageSize and shorter ones keep zero tails.
    std::memcpy(copy.data(), message, std::min<std::size_t>(size, kCradleMessageSize));
    QMetaObject::invokeMethod(
        this, [this, generation, copy] { deliverCradleReport(generation, copy); }, Qt::QueuedConnection);
}

void TMVlinkUSB::deliverFrame(quint64 generation, const QByteArray &frame, bool isData, bool isBoot)
{
    const auto stale = [&] { return generation != m_generation.load() || !m_open; };
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(frame.constData());
    const int size = int(frame.size());
    // A handler may close the link; check again before every call.
    if (isData) {
        // Data frames hand over the bytes after the first 6, leaving out the last 2; a 20-byte
        // frame gives 12 bytes starting at offset 6.
        const auto dataSize = static_cast<std::uint16_t>(size - 8);
        if (!stale() && OnDataReceiveHookEvent)
            OnDataReceiveHookEvent(this, LinkID, bytes + 6, dataSize);
        if (!stale() && OnDataReceiveEvent)
            OnDataReceiveEvent(this, LinkID, bytes + 6, dataSize);
    }
    if (isBoot) {
        // Boot frames hand over the bytes after the first, leaving out the last 2; a 10-byte frame
        // gives 7 bytes starting at offset 1.
        const auto dataSize = static_cast<std::uint16_t>(size - 3);
        if (!stale() && OnDataReceiveHookEvent)
            OnDataReceiveHookEvent(this, LinkID, bytes + 1, dataSize);
        if (!stale() && OnDataReceiveEvent)
            OnDataReceiveEvent(this, LinkID, bytes + 1, dataSize);
    }
}

void TMVlinkUSB::deliverCradleReport(quint64 generation, const QByteArray &message)
{
    const auto stale = [&] { return generation != m_generation.load() || !m_open; };
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(message.constData());
    if (!stale() && OnCradleSysHookEvent)
        OnCradleSysHookEvent(this, LinkID, bytes);
    if (!stale() && OnCradleSysEvent)
        OnCradleSysEvent(this, LinkID, bytes);
}

} // namespace kvt
