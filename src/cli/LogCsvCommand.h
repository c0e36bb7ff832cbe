#pragma once

#include "LogFileCommand.h"

#include <optional>

namespace kvt::cli {

// kvt log csv FILE [--columns 15|21]: the log viewer's CSV export of the whole
// file on standard output, byte for byte.
class LogCsvCommand : public LogFileCommand {
    Q_DECLARE_TR_FUNCTIONS(LogCsvCommand)
public:
    QString Name() const override { return QStringLiteral("log csv"); }
    QString Summary() const override;

    // 15 or 21; nothing for any other text.
    static std::optional<int> ParseColumns(const QString &text);

protected:
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
