/*
 * Reads hidraw devices through libudev. Enumerate scans the present hidraw nodes and identifies
 * each by its parent HID device's HID_ID property, or else by the USB device's idVendor and
 * idProduct attributes. It keeps only nodes the user can both read and write. The constructor sets
 * up a netlink monitor limited to hidraw and watches its descriptor with a QSocketNotifier.
 * readMonitor drains that monitor and emits at most one removal signal, then at most one addition
 * signal. If setup fails, m_notifier stays null while Enumerate still works when the udev context
 * exists.
 */
#include "UdevHidSource.h"

#include <QFile>
#include <QSocketNotifier>

#include <libudev.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kvt {

namespace {

std::optional<unsigned long> parseHex(const char *text, const char **end)
{
    // Requiring a leading hex digit keeps strtoul from accepting an empty string, spaces or a
    // sign. A null text, as for a missing attribute, yields nothing. end is set only on success.
    if (!text || !std::isxdigit(static_cast<unsigned char>(*text)))
        return std::nullopt;
    char *stop = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &stop, 16);
    if (errno != 0)
        return std::nullopt;
    *end = stop;
    return value;
}

std::optional<std::uint16_t> hexAttribute(udev_device *device, const char *name)
{
    const char *end = nullptr;
    const auto value = parseHex(udev_device_get_sysattr_value(device, name), &end);
    // Out-of-range values are refused, not truncated: "10000" gives no id.
    if (!value || *value > 0xFFFF)
        return std::nullopt;
    return std::uint16_t(*value);
}

// Node number of /dev/hidrawN, so that hidraw10 sorts after hidraw2.
int nodeNumber(const QString &node)
{
    // Walks back over trailing digits: "/dev/hidraw10" gives 10, while a name without trailing
    // digits gives -1 and sorts first.
    int i = int(node.size());
    while (i > 0 && node.at(i - 1).isDigit())
        --i;
    bool ok = false;
    const int n = node.mid(i).toInt(&ok);
    return ok ? n : -1;
}

} // namespace

UdevHidSource::UdevHidSource(QObject *parent) : QObject(parent)
{
    m_udev = udev_new();
    if (!m_udev)
        return;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor)
        return;
    // On failure the monitor is released but the udev context is kept, so enumeration still works.
    if (udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
        return;
    }
    const int fd = udev_monitor_get_fd(m_monitor);
    // Drain every queued event per wake-up without ever blocking the UI thread.
    const int flags = ::fcntl(fd, F_GETFL);
    // If the flags cannot be read, the descriptor stays blocking.
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevHidSource::readMonitor);
}

UdevHidSource::~UdevHidSource()
{
    delete m_notifier; // before its descriptor goes
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

std::optional<UdevHidSource::HidId> UdevHidSource::ParseHidId(const char *text)
{
    const char *end = nullptr;
    // The bus field must parse, but its value is dropped. Any text after the product makes the
    // whole id invalid.
    if (!parseHex(text, &end) || *end != ':')
        return std::nullopt;
    const auto vendor = parseHex(end + 1, &end);
    if (!vendor || *end != ':' || *vendor > 0xFFFF)
        return std::nullopt;
    const auto product = parseHex(end + 1, &end);
    if (!product || *end != '\0' || *product > 0xFFFF)
        return std::nullopt;
    return HidId{std::uint16_t(*vendor), std::uint16_t(*product)};
}

TQZHIDNotifyInfoList UdevHidSource::Enumerate() const
{
    TQZHIDNotifyInfoList found;
    if (!m_udev)
        return found;
    udev_enumerate *enumeration = udev_enumerate_new(m_udev);
    if (!enumeration)
        return found;
    udev_enumerate_add_match_subsystem(enumeration, "hidraw");
    udev_enumerate_scan_devices(enumeration);
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration))
    {
        // Holds a reference that the unref at the end of the iteration releases.
        udev_device *device = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        const char *node = udev_device_get_devnode(device);
        // Parents belong to the child device; they are not unreferenced separately.
        udev_device *hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
        udev_device *usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
        HidId ids;
        bool identified = false;
        // HID_ID wins; the USB fallback counts only when both attributes parse.
        if (const auto fromHid = hid ? ParseHidId(udev_device_get_property_value(hid, "HID_ID")) : std::nullopt) {
            ids = *fromHid;
            identified = true;
        } else if (usb) {
            const auto vendor = hexAttribute(usb, "idVendor");
            const auto product = hexAttribute(usb, "idProduct");
            identified = vendor && product;
            ids = HidId{vendor.value_or(0), product.value_or(0)};
        }
        // A device this user cannot open is as good as absent.
        if (node && identified && ::access(node, R_OK | W_OK) == 0) {
            TQZHIDNotifyInfo info;
            info.UID = QFile::decodeName(node);
            info.VendorID = ids.VendorID;
            info.ProductID = ids.ProductID;
            // Only a USB parent supplies a version; other devices get 0.
            info.VersionNumber = usb ? hexAttribute(usb, "bcdDevice").value_or(0) : 0;
            found.append(info);
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumeration);
    // Stable, so nodes with equal numbers keep the scan order.
    std::stable_sort(found.begin(), found.end(), [](const TQZHIDNotifyInfo &a, const TQZHIDNotifyInfo &b) {
        return nodeNumber(a.UID) < nodeNumber(b.UID);
    });
    return found;
}

void UdevHidSource::readMonitor()
{
    bool added = false;
    bool removed = false;
    QStringList removedNodes;
    // The descriptor is non-blocking, so the loop ends when the queue is empty instead of waiting.
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        const char *action = udev_device_get_action(device);
        if (action && std::strcmp(action, "add") == 0) {
            added = true;
        } else if (action && std::strcmp(action, "remove") == 0) {
            removed = true;
            if (const char *node = udev_device_get_devnode(device))
                removedNodes << QFile::decodeName(node);
        }
        udev_device_unref(device);
    }
    // removed can be set while the node list is empty, when a removed device had no node.
    if (removed)
        Q_EMIT deviceRemoved(removedNodes);
    if (added)
        Q_EMIT deviceAdded();
}

} // namespace kvt
