/*
 * Owns one HID backend and the thread that reads from it. Open closes any previous device, opens
 * and checks a new backend, publishes it under m_writeMutex and only then starts readLoop. Close
 * wakes and joins that thread before freeing the backend under the same mutex, so SendBuf cannot
 * reach a released backend. Read failures are kept as text under m_errorMutex.
 */
#include "TQZhid.h"

#include <vector>

namespace kvt {

TQZhid::TQZhid() = default;

TQZhid::~TQZhid()
{
    Close();
}

std::uint8_t TQZhid::Open(const QString &hidName)
{
    Close();
    THIDInfo info;
    info.HIDname = hidName;
    auto backend = CreateHidBackend(hidName);
    const std::uint8_t result = backend->open(hidName, info);
    if (result != HidResult::Ok) {
        backend->close();
        return result;
    }
    // SendBuf writes OutputReportByteLength bytes from the caller's buffer, and reports are built
    // in buffers of kHidReportSize, so a longer output report is refused.
    if (info.InputReportByteLength == 0 || info.OutputReportByteLength == 0
        || info.OutputReportByteLength > kHidReportSize) {
        backend->close();
        return HidResult::CapsFailed;
    }
    {
        std::lock_guard lock(m_writeMutex);
        m_info = info;
        m_backend = std::move(backend);
    }
    {
        std::lock_guard lock(m_errorMutex);
        m_readError.clear();
    }
    // This is reset before the thread starts; a value left true by an earlier Close would end the
    // new loop at once.
    m_stopRequested = false;
    m_connected = true;
    m_thread = std::thread([this] { readLoop(); });
    return HidResult::Ok;
}

std::uint8_t TQZhid::SendBuf(const std::uint8_t *buf)
{
    std::lock_guard lock(m_writeMutex);
    if (!m_connected)
        return HidResult::NotConnected;
    if (!m_backend)
        return HidResult::InvalidWriteHandle;
    return m_backend->write(buf, m_info.OutputReportByteLength) ? HidResult::Ok : HidResult::WriteFailed;
}

void TQZhid::Close()
{
    if (!m_backend)
        return;
    // The flags are set before the backend is woken, so readLoop sees the stop request and does
    // not report an Error from the cancelled read.
    m_stopRequested = true;
    m_connected = false;
    m_backend->cancelRead();
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach(); // misuse from the receiver; the loop ends on its own
        else
            m_thread.join();
    }
    std::lock_guard lock(m_writeMutex);
    m_backend->close();
    m_backend.reset();
}

THIDInfo TQZhid::HIDInfo() const
{
    return m_info;
}

QString TQZhid::ReadErrorText() const
{
    std::lock_guard lock(m_errorMutex);
    return m_readError;
}

void TQZhid::failReading(int code)
{
    const QString text = QStringLiteral("HID read error: %1").arg(code);
    {
        std::lock_guard lock(m_errorMutex);
        m_readError = text;
    }
    if (m_onReadError)
        m_onReadError(this, text);
}

void TQZhid::readLoop()
{
    std::vector<std::uint8_t> buffer(m_info.InputReportByteLength);
    while (!m_stopRequested) {
        std::size_t got = 0;
        switch (m_backend->read(buffer.data(), buffer.size(), got)) {
        case HidBackend::ReadStatus::Data:
            if (got == 0 || !m_onReceive)
                break;
            try {
                m_onReceive(this, buffer.data(), static_cast<std::uint16_t>(got));
            } catch (...) {
                // A throwing receiver ends reading, and the stored text becomes HID read error: 0.
                failReading(0);
                return;
            }
            break;
        case HidBackend::ReadStatus::Nothing:
            break;
        case HidBackend::ReadStatus::Stopped:
            return;
        case HidBackend::ReadStatus::Error:
            if (!m_stopRequested)
                failReading(m_backend->lastErrorCode());
            return;
        }
    }
}

} // namespace kvt
