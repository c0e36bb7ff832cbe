#pragma once

#include "CliCommand.h"

#include <memory>
#include <vector>

namespace kvt::cli {

// A command whose first argument names one of its own commands ("kvt log
// info FILE"). The members' names carry the group's name in front
// ("log info"), so their usage lines and errors read as the user typed them.
class CliCommandGroup : public CliCommand {
    Q_DECLARE_TR_FUNCTIONS(CliCommandGroup)
public:
    int Run(const QStringList &arguments, CliContext &context) override;
    CliCommand *SubCommand(const QString &name) const override;

protected:
    void Add(std::unique_ptr<CliCommand> command);

    QString Syntax() const override { return QStringLiteral("COMMAND [options] [ARGS]"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;

private:
    // "info" for "log info".
    QString ShortName(const CliCommand &command) const;
    QStringList ShortNames() const;

    std::vector<std::unique_ptr<CliCommand>> m_commands;
};

} // namespace kvt::cli
