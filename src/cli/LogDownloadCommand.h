#pragma once

#include "DeviceCommand.h"

namespace kvt {
class DatalogDownload;
struct DatalogDownloadView;
} // namespace kvt

namespace kvt::cli {

// kvt log download DEVICE [--out FILE]: reads the detector's whole log into a
// datalog file, as "Download all" of the device window does, with progress on
// standard error and the file's path on standard output.
class LogDownloadCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(LogDownloadCommand)
public:
    QString Name() const override { return QStringLiteral("log download"); }
    QString Summary() const override;

    // At most this often a progress line (the last one always comes).
    static constexpr int kProgressIntervalMs = 500;
    // "Block: 12/8193  Elapsed: 00:00:01  Remaining: 00:11:20  End: 14:03:11"
    static QString ProgressLine(const DatalogDownloadView &view);
    // On a terminal, one line redrawn in place:
    // " 37%  Block: 3031/8193  Remaining: 00:07:02"
    static QString TerminalProgressLine(const DatalogDownloadView &view, int blocks, int totalBlocks);

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;

private:
    int Transfer(DatalogDownload &download, DeviceConnection &connection, std::uint16_t deviceNum,
                 const QString &filePath, CliContext &context) const;
};

} // namespace kvt::cli
