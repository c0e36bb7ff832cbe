#pragma once

#include "CliCommand.h"

#include "datalog/TLogUserAll.h"

#include <memory>

namespace kvt::cli {

// A command that reads one datalog file (or standard input for "-") the way
// the log viewer does, and turns what stops the viewer into exit status 4.
class LogFileCommand : public CliCommand {
    Q_DECLARE_TR_FUNCTIONS(LogFileCommand)
protected:
    QString Syntax() const override { return QStringLiteral("[options] FILE"); }
    static QString FileArgumentHelp();
    // The file failures' exit status, for the description.
    static QString FileErrorHelp();
    // Checks that exactly one FILE was given; the usage status otherwise.
    bool ReadFileArgument(const QCommandLineParser &parser, CliContext &context, QString &path, int &status) const;
    // The loaded log, or null after reporting why (status set).
    std::shared_ptr<const TLogUserAll> Load(const QString &path, CliContext &context, int &status) const;
};

} // namespace kvt::cli
