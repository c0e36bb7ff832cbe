/*
 * Builds the kvt tool's fixed table of commands and turns the raw argument list into the run of
 * one command. Run strips the program name and handles --help/-h, --version/-v and help [COMMAND
 * ...] itself. It rejects any other leading option or unknown name with a usage error, and
 * otherwise hands the remaining arguments to the command that Find returns. HelpText walks the
 * table in the order the constructor fills it, so that order is also the order of the help
 * listing. When CliHistory::Records accepts the arguments, a CliHistory object is created before
 * the command runs and finished after it returns.
 */
#include "KvtCli.h"

#include "CalibrateCommand.h"
#include "CertificateCommand.h"
#include "CliHistory.h"
#include "HistoryCommand.h"
#include "CliExitCode.h"
#include "CrossCommand.h"
#include "BatteryCommand.h"
#include "InfoCommand.h"
#include "ListCommand.h"
#include "LogCommand.h"
#include "PresetCommand.h"
#include "ProductionCommand.h"
#include "FirmwareCommand.h"
#include "RawCommand.h"
#include "SnsCommand.h"
#include "SimulateCommand.h"

namespace kvt::cli {

KvtCli::KvtCli()
{
    // Every command of the tool, in the order the help lists them.
    m_commands.push_back(std::make_unique<ListCommand>());
    m_commands.push_back(std::make_unique<InfoCommand>());
    m_commands.push_back(std::make_unique<RawCommand>());
    m_commands.push_back(std::make_unique<SnsCommand>());
    m_commands.push_back(std::make_unique<LogCommand>());
    m_commands.push_back(std::make_unique<CalibrateCommand>());
    m_commands.push_back(std::make_unique<CrossCommand>());
    m_commands.push_back(std::make_unique<BatteryCommand>());
    m_commands.push_back(std::make_unique<SimulateCommand>());
    m_commands.push_back(std::make_unique<PresetCommand>());
    m_commands.push_back(std::make_unique<ProductionCommand>());
    m_commands.push_back(std::make_unique<FirmwareCommand>());
    m_commands.push_back(std::make_unique<HistoryCommand>());
    m_commands.push_back(std::make_unique<CertificateCommand>());
}

QString KvtCli::Version()
{
    // KVT_VERSION has to expand to a string literal, since QStringLiteral builds its string at
    // compile time.
    return QStringLiteral(KVT_VERSION);
}

CliCommand *KvtCli::Find(const QString &name) const
{
    // Linear search with an exact, case-sensitive compare; the first command with that name wins,
    // and nullptr means no match, which Run turns into a usage error.
    for (const auto &command : m_commands) {
        if (command->Name() == name)
            return command.get();
    }
    return nullptr;
}

QString KvtCli::HelpText() const
{
    QString text = tr("Usage: kvt [--help] [--version] COMMAND [options] [ARGS]") + QLatin1Char('\n')
                   + tr("Service commands for the gas detector's USB cradles and simulated cradles.") + QLatin1String("\n\n")
                   + tr("Commands:") + QLatin1Char('\n');
    // A negative field width left-aligns: "list" is padded with blanks to eight characters, while
    // a longer name such as "certificate" keeps its full length and pushes its summary to the
    // right.
    for (const auto &command : m_commands)
        text += QStringLiteral("  %1 %2\n").arg(command->Name(), -8).arg(command->Summary());
    text += QStringLiteral("  %1 %2\n").arg(QStringLiteral("help"), -8).arg(tr("Show the help of a command."));
    text += QLatin1Char('\n') + tr("Run 'kvt COMMAND --help' for a command's options and arguments.") + QLatin1Char('\n')
            + tr("Exit status: 0 success, 1 usage error, 2 device absent, silent or gone, "
                 "3 the detector's answer could not be used, 4 a file cannot be read, is no usable datalog "
                 "or cannot be written, 130 stopped by Ctrl-C (128 + the signal's number).")
            + QLatin1Char('\n');
    return text;
}

int KvtCli::UsageError(CliContext &context, const QString &message) const
{
    // The error stream is flushed at once, so the message is out before the usage status goes back
    // to the caller.
    context.err << QStringLiteral("kvt: ") << message << '\n' << tr("Try 'kvt --help'.") << '\n';
    context.err.flush();
    return CliExitCode::Usage;
}

int KvtCli::Run(const QStringList &arguments, CliContext &context)
{
    // Drop the program name; rest.first() is then either the command or a global option.
    const QStringList rest = arguments.mid(1);
    if (rest.isEmpty())
        return UsageError(context, tr("a command is missing"));
    const QString first = rest.first();
    // Only the first word is tested for global options, so "kvt info --help" reaches the info
    // command's own parser.
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        context.out << HelpText();
        context.out.flush();
        return CliExitCode::Success;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        context.out << QStringLiteral("kvt ") << Version() << '\n';
        context.out.flush();
        return CliExitCode::Success;
    }
    if (first == QLatin1String("help")) {
        if (rest.size() == 1) {
            context.out << HelpText();
            context.out.flush();
            return CliExitCode::Success;
        }
        CliCommand *command = Find(rest.at(1));
        // Each further word goes one level down into subcommands: "help log csv" finds "log" and
        // then asks it for "csv". A null at any step stops the walk, and the error names all the
        // words joined, e.g. "no command 'log xyz'".
        for (qsizetype i = 2; command && i < rest.size(); ++i)
            command = command->SubCommand(rest.at(i));
        if (!command)
            return UsageError(context, tr("no command '%1'").arg(rest.mid(1).join(QLatin1Char(' '))));
        context.out << command->HelpText();
        context.out.flush();
        return CliExitCode::Success;
    }
    if (first.startsWith(QLatin1Char('-')))
        return UsageError(context, tr("unknown option '%1'").arg(first));
    CliCommand *command = Find(first);
    if (!command)
        return UsageError(context, tr("unknown command '%1'").arg(first));
    // Commands that change detectors record into the instrument history.
    std::unique_ptr<CliHistory> history;
    // Records sees the whole list, including the command name; Finish is called after the command
    // returns, whether it succeeded or failed.
    if (CliHistory::Records(rest))
        history = std::make_unique<CliHistory>(context);
    // The command gets only the words that follow its name.
    const int status = command->Run(rest.mid(1), context);
    if (history)
        history->Finish();
    return status;
}

} // namespace kvt::cli
