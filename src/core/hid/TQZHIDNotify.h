#pragma once

#include "TQZHIDNotifyFilter.h"
#include "TQZHIDNotifyInfo.h"

#include <QFlags>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QTimer;

namespace kvt {

class SimCradleSource;
class UdevHidSource;

// Keeps the list of present HID devices that pass the filter and tells its
// owner which arrived and which left. Every notice of the system re-enumerates
// all devices and reports the difference against HIDs(); notices that come
// together are handled once. Devices are hardware hidraw nodes and simulated
// cradles (sockets in the simulator directory), merged into one list.
class TQZHIDNotify : public QObject {
    Q_OBJECT
public:
    enum class Source {
        Hardware = 0x1,
        Simulator = 0x2,
    };
    Q_DECLARE_FLAGS(Sources, Source)

    using THIDOnDeviceArrivalRemove = std::function<void(TQZHIDNotify *Sender, const TQZHIDNotifyInfoList &HIDs)>;

    explicit TQZHIDNotify(QObject *parent = nullptr, Sources sources = Sources(Source::Hardware) | Source::Simulator);
    ~TQZHIDNotify() override;

    // Set before the first enumeration.
    TQZHIDNotifyFilter Filter;
    // One receiver each; setting one replaces the previous.
    THIDOnDeviceArrivalRemove OnDeviceArrival;
    THIDOnDeviceArrivalRemove OnDeviceRemove;

    // Present, passing devices in the order they were first seen.
    const TQZHIDNotifyInfoList &HIDs() const { return m_hids; }

    // Enumerates now; if anything passes, HIDs() becomes the whole result and
    // OnDeviceArrival is raised with all of it, known devices included.
    void Enumerate();

    // Where simulated cradles are looked for (see SimCradleSource::DefaultDirectory).
    QString SimDirectory() const;
    void setSimDirectory(const QString &directory);

    // False when the system's hardware notices could not be subscribed to;
    // hardware changes are then only seen through Enumerate().
    bool HardwareNotificationsActive() const;

private:
    TQZHIDNotifyInfoList FindDevices();
    void ArrivalStep();
    void RemovalStep();
    void NoticeArrival();
    void NoticeRemoval();
    void NoticeHardwareRemoval(const QStringList &nodes);
    void HandleNotices();
    void Raise(const THIDOnDeviceArrivalRemove &event, const TQZHIDNotifyInfoList &devices);

    Sources m_sources;
    UdevHidSource *m_hardware = nullptr;  // child, if used
    SimCradleSource *m_simulator = nullptr; // child, if used
    QTimer *m_noticeTimer = nullptr;       // child: coalesces notices
    bool m_arrivalPending = false;
    bool m_removalPending = false;
    // Devices that left since the last handled notice, even if they are back
    // by now: they are reported as removed, then as arrived.
    QSet<QString> m_vanished;

    TQZHIDNotifyInfoList m_hids;
    TQZHIDNotifyInfoList FFoundHids; // latest enumeration
    TQZHIDNotifyInfoList FEventHids; // devices of the event being raised
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TQZHIDNotify::Sources)

} // namespace kvt
