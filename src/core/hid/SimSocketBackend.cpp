/*
 * Implements the HID backend over a connected SOCK_SEQPACKET Unix socket that carries one report
 * per message. open connects and fills THIDInfo with fixed identity values. read waits in poll on
 * both the socket and an eventfd; cancelRead signals that eventfd from another thread, which
 * releases a blocked reader. write sends one message. m_lastError keeps the errno of the last
 * failure.
 */
#include "SimSocketBackend.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvt {

SimSocketBackend::SimSocketBackend()
{
    m_stopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SimSocketBackend::~SimSocketBackend()
{
    close();
    if (m_stopEvent >= 0)
        ::close(m_stopEvent);
}

std::uint8_t SimSocketBackend::open(const QString &path, THIDInfo &info)
{
    const QByteArray socketPath = QFile::encodeName(path.mid(4)); // after "sim:"
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for the terminating zero that the zeroed address supplies, so an
    // empty path is refused, and so is one as long as the array or longer.
    if (socketPath.isEmpty() || std::size_t(socketPath.size()) >= sizeof(address.sun_path) || m_stopEvent < 0)
        return HidResult::OpenFailed;
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));

    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return HidResult::OpenFailed;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        m_lastError = errno;
        ::close(fd);
        return HidResult::OpenFailed;
    }
    m_socket = fd;
    // These ids equal kCradleVendorID and kCradleProductID, so the simulated cradle passes
    // TQZHIDNotifyFilter::Cradles().
    info.VendorID = 0x0483;
    info.ProductID = 0x5754;
    info.VersionNumber = 0x0100;
    info.ManufacturerString = QStringLiteral("KvtTool simulator");
    info.ProductString = QStringLiteral("Simulated cradle");
    info.SerialNumberString = QFileInfo(path.mid(4)).completeBaseName();
    info.InputReportByteLength = kHidReportSize;
    info.OutputReportByteLength = kHidReportSize;
    return HidResult::Ok;
}

HidBackend::ReadStatus SimSocketBackend::read(std::uint8_t *buffer, std::size_t length, std::size_t &bytesRead)
{
    bytesRead = 0;
    if (m_socket < 0)
        return ReadStatus::Error;
    pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_stopEvent, POLLIN, 0}};
    // There is no timeout: only a report, a hang-up or cancelRead ends the wait. EINTR returns
    // Nothing, so the caller's loop retries.
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0) {
        if (errno == EINTR)
            return ReadStatus::Nothing;
        m_lastError = errno;
        return ReadStatus::Error;
    }
    // This is checked before the socket, so a cancel wins even when a report is ready too. The
    // eventfd counter is never read back, so later reads on this object keep returning Stopped.
    if (fds[1].revents & POLLIN)
        return ReadStatus::Stopped;
    if (fds[0].revents & POLLIN) {
        // A seqpacket recv takes one whole message; a message longer than length is truncated to
        // it.
        const ssize_t got = ::recv(m_socket, buffer, length, 0);
        if (got > 0) {
            bytesRead = std::size_t(got);
            return ReadStatus::Data;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return ReadStatus::Nothing;
        // A cradle that closes while our last report is still unread reports
        // a reset first; the reports it sent before are still queued.
        if (got < 0 && errno == ECONNRESET && !m_resetSeen) {
            m_resetSeen = true;
            return ReadStatus::Nothing;
        }
        m_lastError = got == 0 ? ENODEV : errno; // 0: the cradle went away
        return ReadStatus::Error;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        m_lastError = ENODEV;
        return ReadStatus::Error;
    }
    return ReadStatus::Nothing;
}

void SimSocketBackend::cancelRead()
{
    if (m_stopEvent >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_stopEvent, &one, sizeof(one));
    }
}

bool SimSocketBackend::write(const std::uint8_t *buffer, std::size_t length)
{
    if (m_socket < 0)
        return false;
    ssize_t sent;
    do {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE failure instead of a SIGPIPE that would
        // end the process. Interrupted sends are retried.
        sent = ::send(m_socket, buffer, length, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != ssize_t(length)) {
        m_lastError = errno;
        return false;
    }
    return true;
}

void SimSocketBackend::close()
{
    if (m_socket >= 0) {
        ::close(m_socket);
        // Reset to -1 so that a second close does nothing and read and write fail until the next
        // open.
        m_socket = -1;
    }
}

} // namespace kvt
