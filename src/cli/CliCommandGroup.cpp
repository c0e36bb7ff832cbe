/*
 * Groups commands under one name and dispatches to them. Run looks only at the first argument: it
 * either answers --help or hands the remaining arguments to the member whose short name matches,
 * without building a parser. The group owns its members and keeps them in the order they were
 * added, which is also the order of the help listing.
 */
#include "CliCommandGroup.h"

#include "CliExitCode.h"

namespace kvt::cli {

void CliCommandGroup::Add(std::unique_ptr<CliCommand> command)
{
    m_commands.push_back(std::move(command));
}

QString CliCommandGroup::ShortName(const CliCommand &command) const
{
    // Drops the group's name and the one character after it, so with a group named 'log', a member
    // named 'log info' gives 'info'. Members must be named that way.
    return command.Name().mid(Name().size() + 1);
}

QStringList CliCommandGroup::ShortNames() const
{
    QStringList names;
    for (const auto &command : m_commands)
        names << ShortName(*command);
    return names;
}

CliCommand *CliCommandGroup::SubCommand(const QString &name) const
{
    for (const auto &command : m_commands) {
        if (ShortName(*command) == name)
            return command.get();
    }
    return nullptr;
}

QString CliCommandGroup::Description() const
{
    QString text = Summary() + QLatin1String("\n\n") + tr("Commands:") + QLatin1Char('\n');
    for (const auto &command : m_commands)
        text += QStringLiteral("  %1 %2\n").arg(ShortName(*command), -8).arg(command->Summary());
    text += QLatin1Char('\n') + tr("Run 'kvt %1 COMMAND --help' for a command's options and arguments.").arg(Name());
    return text;
}

void CliCommandGroup::Configure(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("COMMAND"), ShortNames().join(QStringLiteral(", ")));
}

int CliCommandGroup::Run(const QStringList &arguments, CliContext &context)
{
    if (arguments.isEmpty())
        return UsageError(context, tr("a command is missing (%1)").arg(ShortNames().join(QStringLiteral(", "))));
    const QString &first = arguments.first();
    // Help is recognised only as the first argument; after a member's name it goes to that
    // member's own Run.
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        context.out << HelpText();
        context.out.flush();
        return CliExitCode::Success;
    }
    if (CliCommand *command = SubCommand(first))
        return command->Run(arguments.mid(1), context);
    if (first.startsWith(QLatin1Char('-')))
        return UsageError(context, tr("unknown option '%1'; the command comes first").arg(first));
    return UsageError(context, tr("unknown command '%1'").arg(first));
}

int CliCommandGroup::Execute(const QCommandLineParser &, CliContext &context)
{
    // Run hands everything to a member; only --help is parsed here.
    return UsageError(context, tr("a command is missing"));
}

} // namespace kvt::cli
