#pragma once

// Records the arrival and removal events of a watcher, as lists of UIDs.
// Header-only; needs kvtcore.

#include "hid/TQZHIDNotify.h"

#include <QList>
#include <QStringList>

inline QStringList UidsOf(const kvt::TQZHIDNotifyInfoList &devices)
{
    QStringList uids;
    for (const kvt::TQZHIDNotifyInfo &d : devices)
        uids << d.UID;
    return uids;
}

struct WatcherRecorder {
    QList<QStringList> arrivals;
    QList<QStringList> removals;
    QStringList order; // "arrival" and "removal" as raised

    void attach(kvt::TQZHIDNotify &watcher)
    {
        watcher.OnDeviceArrival = [this](kvt::TQZHIDNotify *, const kvt::TQZHIDNotifyInfoList &hids) {
            arrivals << UidsOf(hids);
            order << QStringLiteral("arrival");
        };
        watcher.OnDeviceRemove = [this](kvt::TQZHIDNotify *, const kvt::TQZHIDNotifyInfoList &hids) {
            removals << UidsOf(hids);
            order << QStringLiteral("removal");
        };
    }
};
