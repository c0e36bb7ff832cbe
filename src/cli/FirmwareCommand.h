#pragma once

#include "DeviceCommand.h"

namespace kvt::cli {

// kvt firmware FILE [DEVICE...]: updates the firmware of the named detectors
// (every cradle when none is named) one after another, through the same
// update sequence as the Firmware page.
class FirmwareCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(FirmwareCommand)
public:
    static constexpr int kAllUpdated = 0;
    static constexpr int kSomeFailed = 1;
    static constexpr int kRefused = 2; // usage error, or a file that fails its checks; nothing sent
    // How long a detector may take to come back with its new firmware.
    static constexpr int kRestartWaitMs = 15000;

    QString Name() const override { return QStringLiteral("firmware"); }
    QString Summary() const override;

    // The in-place line of a terminal: "sim:/x.sock:  37%  Send block 3 of 8  Remaining: 00:00:05";
    // the time left only while it is known (remainingMs >= 0) and pages remain.
    static QString TerminalProgressLine(const QString &uid, const QString &detail, int done, int total,
                                        qint64 remainingMs);

protected:
    QString Syntax() const override { return QStringLiteral("[options] FILE [DEVICE...]"); }
    QString Description() const override;
    int UsageStatus() const override { return kRefused; }
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
