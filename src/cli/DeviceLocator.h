#pragma once

#include "CliContext.h"

#include "hid/TQZHIDNotifyInfo.h"

#include <QCoreApplication>
#include <QString>

namespace kvt::cli {

// Finds cradles the way the tool's watcher does and turns a DEVICE argument
// (an index from "kvt list" or a device path) into a device path.
class DeviceLocator {
    Q_DECLARE_TR_FUNCTIONS(DeviceLocator)
public:
    explicit DeviceLocator(const CliContext &context);

    // Present cradles passing the cradle filter, in the order kvt list shows them.
    TQZHIDNotifyInfoList Cradles() const;

    struct Resolution {
        enum class Kind { Found, BadArgument, Absent } kind = Kind::BadArgument;
        QString uid;
        QString message; // why not, for the user
    };
    Resolution Resolve(const QString &device) const;

private:
    QString m_simDirectory;
    bool m_useHardware = true;
};

} // namespace kvt::cli
