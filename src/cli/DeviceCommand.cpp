/*
 * Gives device commands their shared steps: options, locating and opening a detector, single
 * requests, and reading a checked full record. Each step reports its own failure and hands back an
 * exit status through the status out-parameter. Connect resolves DEVICE through DeviceLocator and
 * opens it. Ask sends one request. ReadSupportedRecord builds on Ask with cmdGetAll, decodes the
 * record and checks the firmware. AskOnce chains timeout parsing, --sim-dir, Connect and Ask for
 * commands that need one exchange. Whenever a null pointer or nullopt comes back, callers return
 * status as it stands.
 */
#include "DeviceCommand.h"

#include "CliExitCode.h"
#include "DeviceLocator.h"
#include "InfoCommand.h"
#include "session/DeviceSession.h"

namespace kvt::cli {

void DeviceCommand::AddDeviceOptions(QCommandLineParser &parser) const
{
    parser.addOption(TimeoutOption());
    parser.addOption(SimDirOption());
}

QString DeviceCommand::DeviceArgumentHelp()
{
    return tr("An index from 'kvt list', or a device path (/dev/hidrawN or sim:SOCKET).");
}

std::unique_ptr<DeviceConnection> DeviceCommand::Connect(const QString &device, CliContext &context,
                                                         int &status) const
{
    // Resolution kinds map to exit statuses: BadArgument gives Usage, Absent gives DeviceAbsent,
    // and Found goes on to opening.
    const DeviceLocator::Resolution found = DeviceLocator(context).Resolve(device);
    switch (found.kind) {
    case DeviceLocator::Resolution::Kind::BadArgument:
        status = UsageError(context, found.message);
        return nullptr;
    case DeviceLocator::Resolution::Kind::Absent:
        status = Fail(context, CliExitCode::DeviceAbsent, found.message);
        return nullptr;
    case DeviceLocator::Resolution::Kind::Found:
        break;
    }
    auto connection = std::make_unique<DeviceConnection>();
    // Found only means the device was located; opening can still fail, and that also counts as
    // DeviceAbsent.
    if (!connection->Open(found.uid)) {
        status = Fail(context, CliExitCode::DeviceAbsent,
                      tr("cannot open %1: the cradle is absent or not accessible").arg(found.uid));
        return nullptr;
    }
    // status is written on success too, so a value the caller held before never passes through.
    status = CliExitCode::Success;
    return connection;
}

std::optional<QByteArray> DeviceCommand::Ask(DeviceConnection &connection, std::uint8_t code,
                                             const QByteArray &payload, int timeoutMs,
                                             const DeviceConnection::AcceptReply &accept, CliContext &context,
                                             int &status) const
{
    const DeviceConnection::Result result = connection.Request(code, payload, timeoutMs, accept);
    if (result.outcome == DeviceConnection::Outcome::Reply) {
        status = CliExitCode::Success;
        return result.reply;
    }
    // Every outcome other than a reply becomes DeviceAbsent with the connection's own message:
    // failure to open, failure to send, silence and loss alike.
    status = Fail(context, CliExitCode::DeviceAbsent, result.message);
    return std::nullopt;
}

std::optional<TAllInfo> DeviceCommand::ReadSupportedRecord(DeviceConnection &connection, int timeoutMs,
                                                           CliContext &context, int &status) const
{
    // An empty payload; only a packet starting with cmdGetAll is accepted.
    const auto reply = Ask(connection, cmdGetAll, {}, timeoutMs, DeviceConnection::SameCode(cmdGetAll), context, status);
    if (!reply)
        return std::nullopt;
    const std::optional<TAllInfo> record = InfoCommand::DecodeRecord(*reply);
    if (!record) {
        status = Fail(context, CliExitCode::BadReply,
                      tr("unusable record from %1 (reply size %2)").arg(connection.Uid()).arg(reply->size()));
        return std::nullopt;
    }
    // A record that decodes but comes from unsupported firmware also fails with BadReply, using
    // the session's message.
    if (!DeviceSession::FirmwareSupported(*record)) {
        status = Fail(context, CliExitCode::BadReply, DeviceSession::UnsupportedFirmwareMessage());
        return std::nullopt;
    }
    return record;
}

std::optional<DeviceCommand::Answer> DeviceCommand::AskOnce(const QCommandLineParser &parser, const QString &device,
                                                           std::uint8_t code, const QByteArray &payload,
                                                           const DeviceConnection::AcceptReply &accept,
                                                           CliContext &context, int &status) const
{
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout) {
        // Only the status is set here; this function writes no message for a bad timeout.
        status = CliExitCode::Usage;
        return std::nullopt;
    }
    // Applied before Connect, since the locator resolves DEVICE through the context.
    ApplySimDir(parser, context);
    const auto connection = Connect(device, context, status);
    if (!connection)
        return std::nullopt;
    auto reply = Ask(*connection, code, payload, *timeout, accept, context, status);
    if (!reply)
        return std::nullopt;
    // The connection is released on return; the Answer keeps only its uid and the reply bytes.
    return Answer{connection->Uid(), *std::move(reply)};
}

} // namespace kvt::cli
