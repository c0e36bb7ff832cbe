#pragma once

#include "CliContext.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace kvt::cli {

// One "kvt COMMAND": parses its own options and arguments, answers --help,
// reports usage errors, then runs. A new command is a subclass in a file of
// its own, listed in KvtCli.
class CliCommand {
    Q_DECLARE_TR_FUNCTIONS(CliCommand)
public:
    virtual ~CliCommand() = default;

    virtual QString Name() const = 0;
    // One line for the list of commands.
    virtual QString Summary() const = 0;

    // `arguments` are what follows the command's name; returns the exit status.
    virtual int Run(const QStringList &arguments, CliContext &context);
    QString HelpText();
    // The command named `name` below this one ("kvt log info"); none by default.
    virtual CliCommand *SubCommand(const QString &name) const;

protected:
    // Arguments after the name, for the usage line: "[options] DEVICE".
    virtual QString Syntax() const = 0;
    // Longer text under the usage line; may be empty.
    virtual QString Description() const { return Summary(); }
    virtual void Configure(QCommandLineParser &parser) = 0;
    virtual int Execute(const QCommandLineParser &parser, CliContext &context) = 0;

    // "kvt NAME: message" and a hint to --help on stderr; the usage status.
    int UsageError(CliContext &context, const QString &message) const;
    // The exit status of a usage error; commands with statuses of their own
    // (production, firmware) give theirs.
    virtual int UsageStatus() const;
    // "kvt NAME: message" on stderr; returns `status`.
    int Fail(CliContext &context, int status, const QString &message) const;

    // Options several commands share.
    static QCommandLineOption SimDirOption();
    static QCommandLineOption TimeoutOption();
    static constexpr int kDefaultTimeoutMs = 2000;
    // Applies --sim-dir to the context.
    static void ApplySimDir(const QCommandLineParser &parser, CliContext &context);
    // --timeout in ms, or nothing (after a usage error) when it is not a positive number.
    std::optional<int> ReadTimeout(const QCommandLineParser &parser, CliContext &context) const;

private:
    void Prepare(QCommandLineParser &parser);
};

} // namespace kvt::cli
