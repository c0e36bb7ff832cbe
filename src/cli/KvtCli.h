#pragma once

#include "CliCommand.h"
#include "CliContext.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <vector>

namespace kvt::cli {

// The kvt program: global help and version, and dispatch to its commands.
class KvtCli {
    Q_DECLARE_TR_FUNCTIONS(KvtCli)
public:
    KvtCli();

    // `arguments` as QCoreApplication::arguments() gives them (program first).
    int Run(const QStringList &arguments, CliContext &context);

    QString HelpText() const;
    static QString Version();

private:
    CliCommand *Find(const QString &name) const;
    int UsageError(CliContext &context, const QString &message) const;

    std::vector<std::unique_ptr<CliCommand>> m_commands;
};

} // namespace kvt::cli
