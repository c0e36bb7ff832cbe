/*
 * Lists the cradles a watcher can see and turns a DEVICE argument into a device uid. Cradles()
 * builds a fresh TQZHIDNotify for every call, with the cradle filter and the simulator directory,
 * and enumerates once; nothing is cached between calls. Resolve() treats an all-digit argument as
 * an index into that list. It makes a sim-prefixed path absolute, passes mem: and slash paths
 * through unchanged, and refuses anything else.
 */
#include "DeviceLocator.h"

#include "hid/SimCradleSource.h"
#include "hid/TQZHIDNotify.h"

#include <QDir>

namespace kvt::cli {

DeviceLocator::DeviceLocator(const CliContext &context)
    : m_simDirectory(context.simDirectory), m_useHardware(context.useHardware)
{
}

TQZHIDNotifyInfoList DeviceLocator::Cradles() const
{
    // The simulator source is always watched; hardware is added only when the context allows it.
    TQZHIDNotify::Sources sources(TQZHIDNotify::Source::Simulator);
    if (m_useHardware)
        sources |= TQZHIDNotify::Source::Hardware;
    TQZHIDNotify watcher(nullptr, sources);
    watcher.Filter = TQZHIDNotifyFilter::Cradles();
    if (!m_simDirectory.isEmpty())
        watcher.setSimDirectory(m_simDirectory);
    watcher.Enumerate();
    return watcher.HIDs();
}

DeviceLocator::Resolution DeviceLocator::Resolve(const QString &device) const
{
    using Kind = Resolution::Kind;
    // Only a non-empty, all-digit argument is an index, so "-1" or "2a" fall through to the path
    // checks and end as BadArgument.
    bool isIndex = !device.isEmpty();
    for (const QChar c : device)
        isIndex = isIndex && c.isDigit();
    if (isIndex) {
        bool ok = false;
        const qsizetype index = device.toLongLong(&ok);
        const TQZHIDNotifyInfoList cradles = Cradles();
        // ok is false when the digits overflow, for example a twenty-digit string. With two
        // cradles, "2" is Absent and "1" picks the second one.
        if (!ok || index >= cradles.size()) {
            return {Kind::Absent, QString(),
                    tr("no cradle with index %1 (%n present; see 'kvt list')", nullptr, int(cradles.size())).arg(device)};
        }
        return {Kind::Found, cradles.at(index).UID, QString()};
    }
    const QString sim = SimCradleSource::UidPrefix();
    // A relative path is resolved against the current directory: "sim:x.sock" run in /tmp becomes
    // "sim:/tmp/x.sock". A prefix with nothing after it does not match here.
    if (device.startsWith(sim) && device.size() > sim.size())
        return {Kind::Found, sim + QDir::cleanPath(QDir::current().absoluteFilePath(device.mid(sim.size()))), QString()};
    if (device.startsWith(QLatin1String("mem:")) || device.startsWith(QLatin1Char('/')))
        return {Kind::Found, device, QString()};
    return {Kind::BadArgument, QString(),
            tr("bad device '%1': give an index from 'kvt list' or a device path (/dev/hidrawN, sim:PATH)").arg(device)};
}

} // namespace kvt::cli
