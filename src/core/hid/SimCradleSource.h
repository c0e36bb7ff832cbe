#pragma once

#include "TQZHIDNotifyInfo.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>

class QFileSystemWatcher;

namespace kvt {

// Simulated cradles: every listening socket "<dir>/*.sock" is a device
// "sim:<absolute socket path>". Changes of the directory are reported, and
// so is the directory itself appearing or going away later.
class SimCradleSource : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint16_t kVersionNumber = 0x0100;

    explicit SimCradleSource(QObject *parent = nullptr);

    // $KVT_SIM_DIR, else $XDG_RUNTIME_DIR/kvt-sim, else /tmp/kvt-sim-<uid>.
    static QString DefaultDirectory();
    static QString UidPrefix() { return QStringLiteral("sim:"); }

    QString Directory() const { return m_directory; }
    void setDirectory(const QString &directory);

    // Present cradles ordered by file name. A socket whose UID is not in
    // `known` is tried once, so that a stale file left by a dead simulator
    // does not count; known ones only have to be sockets still. `replaced`
    // gets the UIDs whose socket is another one than at the last enumeration
    // (unplugged and plugged again in between).
    TQZHIDNotifyInfoList Enumerate(const QSet<QString> &known = {}, QSet<QString> *replaced = nullptr);

    // True when something listens on the socket (a connection is opened and
    // closed again at once).
    static bool Listening(const QString &socketPath);

Q_SIGNALS:
    void changed();

private:
    void watch();
    void directoryChanged();
    void parentChanged();

    struct SocketIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 modifiedNs = 0; // set when the socket is bound; tells a reused inode number apart
        bool operator==(const SocketIdentity &) const = default;
    };

    QString m_directory;
    QFileSystemWatcher *m_watcher = nullptr; // child
    QHash<QString, SocketIdentity> m_identities; // UID -> socket at the last enumeration
};

} // namespace kvt
