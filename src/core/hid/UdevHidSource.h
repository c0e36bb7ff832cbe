#pragma once

#include "TQZHIDNotifyInfo.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace kvt {

// Hardware HID devices (hidraw) through libudev: lists the present ones and
// reports additions and removals from a udev monitor.
class UdevHidSource : public QObject {
    Q_OBJECT
public:
    explicit UdevHidSource(QObject *parent = nullptr);
    ~UdevHidSource() override;

    // Present hidraw devices that this user can open, ordered by node number.
    TQZHIDNotifyInfoList Enumerate() const;
    // False when libudev or its monitor could not be set up.
    bool Monitoring() const { return m_notifier != nullptr; }

    struct HidId {
        std::uint16_t VendorID = 0;
        std::uint16_t ProductID = 0;
    };
    // The "bus:vendor:product" HID_ID property, e.g. "0003:00000483:00005754".
    static std::optional<HidId> ParseHidId(const char *text);

Q_SIGNALS:
    void deviceAdded();
    // The device nodes that went away (they may be back already).
    void deviceRemoved(const QStringList &nodes);

private:
    void readMonitor();

    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr; // child
};

} // namespace kvt
