#pragma once

#include "LogFileCommand.h"

namespace kvt::cli {

// kvt log info FILE: what a datalog file holds, as the log viewer loads it.
class LogInfoCommand : public LogFileCommand {
    Q_DECLARE_TR_FUNCTIONS(LogInfoCommand)
public:
    QString Name() const override { return QStringLiteral("log info"); }
    QString Summary() const override;

    // The report: device number, log version, gas types, records, first and last time.
    static QString Report(const QString &fileName, const TLogUserAll &log);

protected:
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
