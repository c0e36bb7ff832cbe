#pragma once

#include "CliCommand.h"
#include "DeviceConnection.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

namespace kvt::cli {

// A command that talks to one detector: DEVICE, --timeout and --sim-dir, and
// the failures of finding, opening and asking it turned into exit statuses.
class DeviceCommand : public CliCommand {
    Q_DECLARE_TR_FUNCTIONS(DeviceCommand)
protected:
    // Adds --timeout and --sim-dir.
    void AddDeviceOptions(QCommandLineParser &parser) const;
    static QString DeviceArgumentHelp();

    // Resolves and opens DEVICE; on failure reports it and sets `status`.
    std::unique_ptr<DeviceConnection> Connect(const QString &device, CliContext &context, int &status) const;

    // One request; the reply packet, or nothing after reporting why (status set).
    std::optional<QByteArray> Ask(DeviceConnection &connection, std::uint8_t code, const QByteArray &payload,
                                  int timeoutMs, const DeviceConnection::AcceptReply &accept, CliContext &context,
                                  int &status) const;

    // Reads the detector's record and checks that its firmware is one the
    // tool works with; nothing after reporting why (status set).
    std::optional<TAllInfo> ReadSupportedRecord(DeviceConnection &connection, int timeoutMs, CliContext &context,
                                                int &status) const;

    struct Answer {
        QString uid;
        QByteArray reply;
    };
    // Applies --timeout and --sim-dir, opens DEVICE and asks it once; nothing
    // after reporting why (status set).
    std::optional<Answer> AskOnce(const QCommandLineParser &parser, const QString &device, std::uint8_t code,
                                  const QByteArray &payload, const DeviceConnection::AcceptReply &accept,
                                  CliContext &context, int &status) const;
};

} // namespace kvt::cli
