#pragma once

// A SOCK_SEQPACKET socket listening at a path, as a simulated cradle does;
// plugged while it exists. Header-only test helper.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class ListeningSocket {
public:
    explicit ListeningSocket(const QString &path) : m_path(path)
    {
        const QByteArray native = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(native.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
        m_fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        if (::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_fd, 8) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ListeningSocket() { unplug(); }
    ListeningSocket(const ListeningSocket &) = delete;
    ListeningSocket &operator=(const ListeningSocket &) = delete;

    bool isListening() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    QString uid() const { return QStringLiteral("sim:") + m_path; }
    int fd() const { return m_fd; }

    // Removes the file and stops listening.
    void unplug()
    {
        if (m_fd < 0)
            return;
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
        m_fd = -1;
    }
    // Stops listening but leaves the file behind, as a crashed simulator does.
    void abandon()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    QString m_path;
    int m_fd = -1;
};
