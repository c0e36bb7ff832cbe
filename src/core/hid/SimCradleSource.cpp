/*
 * Lists simulated cradles as listening Unix sockets in a watched directory and emits changed when
 * its contents change or the directory appears or goes away. Enumerate remembers each socket's
 * device, inode and modification time by UID, so a socket file recreated under the same name is
 * reported as replaced, and only new or replaced sockets are probed with a connection.
 */
#include "SimCradleSource.h"

#include "TQZHIDNotifyFilter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvt {

SimCradleSource::SimCradleSource(QObject *parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    // One watcher serves both cases: a change of the directory itself, or of its parent while the
    // directory is missing.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &path) {
        if (path == m_directory)
            directoryChanged();
        else
            parentChanged();
    });
    setDirectory(DefaultDirectory());
}

QString SimCradleSource::DefaultDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("KVT_SIM_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir(runtime).absoluteFilePath(QStringLiteral("kvt-sim"));
    return QStringLiteral("/tmp/kvt-sim-%1").arg(::getuid());
}

void SimCradleSource::setDirectory(const QString &directory)
{
    const QString absolute = QDir(directory).absolutePath();
    if (absolute == m_directory)
        return;
    m_directory = absolute;
    watch();
}

// Watches the directory while it exists, else its parent so that its
// creation is noticed.
void SimCradleSource::watch()
{
    const QFileInfo directory(m_directory);
    // If the directory is missing its parent is watched; if that is missing too, nothing is.
    const QString target = directory.isDir() ? m_directory : directory.absolutePath();
    const QStringList watched = m_watcher->directories();
    // Already watching exactly the right path: nothing to change.
    if (watched == QStringList{target})
        return;
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    if (QFileInfo(target).isDir())
        m_watcher->addPath(target);
}

void SimCradleSource::directoryChanged()
{
    watch(); // if it is gone, wait for it to come back
    Q_EMIT changed();
}

void SimCradleSource::parentChanged()
{
    // Other entries of the parent (often /tmp) come and go; only our directory counts.
    if (!QFileInfo(m_directory).isDir())
        return;
    watch();
    Q_EMIT changed();
}

bool SimCradleSource::Listening(const QString &socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero, which the zeroed address supplies, so a path
    // filling it whole is refused.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // Non-blocking, so a listener that does not accept at once cannot stall enumeration.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    // EAGAIN: the listener's backlog is full, but it listens.
    const bool listening = result == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return listening;
}

TQZHIDNotifyInfoList SimCradleSource::Enumerate(const QSet<QString> &known, QSet<QString> *replaced)
{
    // The directory may have come or gone since the last notice; what is
    // listed now must also be watched now.
    watch();
    TQZHIDNotifyInfoList found;
    QHash<QString, SocketIdentity> identities;
    const QDir directory(m_directory);
    const QStringList names = directory.entryList({QStringLiteral("*.sock")},
                                                  QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString path = directory.absoluteFilePath(name);
        struct stat status {};
        // stat follows links; only socket files count, other *.sock entries are skipped.
        if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        const QString uid = UidPrefix() + path;
        const SocketIdentity identity{quint64(status.st_dev), quint64(status.st_ino),
                                      qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
        const auto previous = m_identities.constFind(uid);
        // A UID seen at the last enumeration with a different identity is a new socket under the
        // old name.
        const bool isReplacement = previous != m_identities.cend() && !(*previous == identity);
        // Example: a known, unchanged "a.sock" is listed without connecting; after a simulator
        // restart its inode or time differs, so it must pass Listening to be listed and added to
        // replaced.
        if ((isReplacement || !known.contains(uid)) && !Listening(path))
            continue;
        if (isReplacement && replaced)
            replaced->insert(uid);
        identities.insert(uid, identity);
        found.append(TQZHIDNotifyInfo{uid, kCradleVendorID, kCradleProductID, kVersionNumber});
    }
    // Rebuilt from this pass only, so sockets that vanished or failed the probe are forgotten.
    m_identities = identities;
    return found;
}

} // namespace kvt
