/*
 * Merges the hardware and simulator sources into one filtered device list and turns their change
 * notices into arrival and removal callbacks. A notice only sets a pending flag and restarts a
 * zero-interval single-shot timer. Notices from one event-loop pass therefore reach HandleNotices
 * once, which enumerates into FFoundHids and diffs the result against m_hids. Hardware removals
 * also put their nodes in m_vanished, so RemovalStep treats those nodes as gone even when the
 * fresh enumeration lists them again.
 */
#include "TQZHIDNotify.h"

#include "SimCradleSource.h"
#include "UdevHidSource.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace kvt {

TQZHIDNotify::TQZHIDNotify(QObject *parent, Sources sources)
    : QObject(parent), m_sources(sources), m_noticeTimer(new QTimer(this))
{
    // Calling start() on a running single-shot timer restarts it, so any number of notices before
    // the event loop runs yield a single timeout.
    m_noticeTimer->setSingleShot(true);
    m_noticeTimer->setInterval(0);
    connect(m_noticeTimer, &QTimer::timeout, this, &TQZHIDNotify::HandleNotices);

    if (m_sources.testFlag(Source::Hardware)) {
        m_hardware = new UdevHidSource(this);
        connect(m_hardware, &UdevHidSource::deviceAdded, this, &TQZHIDNotify::NoticeArrival);
        connect(m_hardware, &UdevHidSource::deviceRemoved, this, &TQZHIDNotify::NoticeHardwareRemoval);
    }
    if (m_sources.testFlag(Source::Simulator)) {
        m_simulator = new SimCradleSource(this);
        // A directory change may be either kind.
        connect(m_simulator, &SimCradleSource::changed, this, [this] {
            NoticeRemoval();
            NoticeArrival();
        });
    }
}

TQZHIDNotify::~TQZHIDNotify() = default;

QString TQZHIDNotify::SimDirectory() const
{
    return m_simulator ? m_simulator->Directory() : QString();
}

void TQZHIDNotify::setSimDirectory(const QString &directory)
{
    if (m_simulator)
        m_simulator->setDirectory(directory);
}

bool TQZHIDNotify::HardwareNotificationsActive() const
{
    return m_hardware && m_hardware->Monitoring();
}

// Hardware devices come first and simulated ones after. The simulator source receives the UIDs
// already held and m_vanished by pointer. The filter is applied to the merged list.
TQZHIDNotifyInfoList TQZHIDNotify::FindDevices()
{
    TQZHIDNotifyInfoList all;
    if (m_hardware)
        all = m_hardware->Enumerate();
    if (m_simulator) {
        QSet<QString> known;
        for (const TQZHIDNotifyInfo &device : m_hids)
            known.insert(device.UID);
        all += m_simulator->Enumerate(known, &m_vanished);
    }
    TQZHIDNotifyInfoList passing;
    for (const TQZHIDNotifyInfo &device : std::as_const(all)) {
        if (Filter.Passes(device))
            passing.append(device);
    }
    return passing;
}

// Handlers get their own copy: one that runs an event loop (a message box)
// may let the next notice change the watcher's lists under it.
void TQZHIDNotify::Raise(const THIDOnDeviceArrivalRemove &event, const TQZHIDNotifyInfoList &devices)
{
    if (event) {
        const TQZHIDNotifyInfoList copy = devices;
        event(this, copy);
    }
}

void TQZHIDNotify::Enumerate()
{
    FFoundHids = FindDevices();
    // An empty result leaves m_hids as it was, so devices that left are not dropped here.
    if (FFoundHids.isEmpty())
        return;
    m_hids = FFoundHids;
    Raise(OnDeviceArrival, m_hids);
}

void TQZHIDNotify::ArrivalStep()
{
    if (FFoundHids.isEmpty())
        return;
    FEventHids.clear();
    for (const TQZHIDNotifyInfo &device : std::as_const(FFoundHids)) {
        // Devices are matched by UID only; a known UID whose ids changed is neither re-added nor
        // reported.
        const bool known = std::any_of(m_hids.cbegin(), m_hids.cend(),
                                       [&](const TQZHIDNotifyInfo &h) { return h.UID == device.UID; });
        if (!known) {
            m_hids.append(device);
            FEventHids.append(device);
        }
    }
    if (!FEventHids.isEmpty())
        Raise(OnDeviceArrival, FEventHids);
}

void TQZHIDNotify::RemovalStep()
{
    FEventHids.clear();
    QSet<QString> present;
    for (const TQZHIDNotifyInfo &device : std::as_const(FFoundHids)) {
        // A vanished UID counts as absent even if it is enumerated again, which forces its removal
        // report.
        if (!m_vanished.contains(device.UID))
            present.insert(device.UID);
    }
    // The loop runs backwards so removeAt does not shift entries still to be visited; the removed
    // devices therefore end up in reverse list order.
    for (qsizetype i = m_hids.size() - 1; i >= 0; --i) {
        if (!present.contains(m_hids.at(i).UID)) {
            FEventHids.append(m_hids.at(i));
            m_hids.removeAt(i);
        }
    }
    if (!FEventHids.isEmpty())
        Raise(OnDeviceRemove, FEventHids);
}

void TQZHIDNotify::NoticeArrival()
{
    m_arrivalPending = true;
    m_noticeTimer->start();
}

void TQZHIDNotify::NoticeRemoval()
{
    m_removalPending = true;
    m_noticeTimer->start();
}

void TQZHIDNotify::NoticeHardwareRemoval(const QStringList &nodes)
{
    for (const QString &node : nodes)
        m_vanished.insert(node);
    NoticeRemoval();
}

// One full enumeration serves the notices that came together; removals are
// reported before arrivals, so a device that left and came back in between
// is reported both ways and its owner starts afresh.
void TQZHIDNotify::HandleNotices()
{
    // The flags are cleared before enumerating, so a notice that comes while a handler runs its
    // own event loop schedules a new pass.
    const bool removal = std::exchange(m_removalPending, false);
    const bool arrival = std::exchange(m_arrivalPending, false);
    FFoundHids = FindDevices();
    if (removal)
        RemovalStep();
    // This is cleared whether or not a removal was handled, so vanished nodes only affect the pass
    // that follows their notice.
    m_vanished.clear();
    if (arrival)
        ArrivalStep();
}

} // namespace kvt
