/*
 * Gives every command the same run path: Run builds a fresh parser through Prepare, which adds
 * -h/--help and then the subclass's own options from Configure. It answers --help from HelpText,
 * and otherwise calls Execute and flushes both streams. UsageError and Fail print errors prefixed
 * with the command's name, and the shared --sim-dir and --timeout options are built and read here.
 */
#include "CliCommand.h"

#include "CliExitCode.h"

namespace kvt::cli {

namespace {
// One hour in milliseconds, the upper bound ReadTimeout accepts.
constexpr int kMaxTimeoutMs = 3600 * 1000;
} // namespace

void CliCommand::Prepare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(Description());
    // Options are still parsed after positional arguments, so 'kvt NAME DEVICE --timeout 500' sets
    // the time-out instead of taking it as one more argument.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help.")));
    Configure(parser);
}

QString CliCommand::HelpText()
{
    QCommandLineParser parser;
    Prepare(parser);
    // Qt's usage line names the program only; ours names the command too.
    QString text = parser.helpText();
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    // Only the text before the first newline is replaced, so the option list Qt produced below it
    // stays as it is.
    text.replace(0, firstLineEnd, tr("Usage: kvt %1 %2").arg(Name(), Syntax()));
    return text;
}

int CliCommand::Run(const QStringList &arguments, CliContext &context)
{
    QCommandLineParser parser;
    Prepare(parser);
    // QCommandLineParser treats the first element as the program name, hence the 'kvt NAME' placed
    // in front of the real arguments.
    if (!parser.parse(QStringList{QStringLiteral("kvt ") + Name()} + arguments))
        return UsageError(context, parser.errorText());
    // --help is handled before Execute is called, so missing required options don't turn a help
    // request into a usage error.
    if (parser.isSet(QStringLiteral("help"))) {
        context.out << HelpText();
        context.out.flush();
        return CliExitCode::Success;
    }
    const int status = Execute(parser, context);
    context.out.flush();
    context.err.flush();
    return status;
}

int CliCommand::UsageStatus() const
{
    return CliExitCode::Usage;
}

CliCommand *CliCommand::SubCommand(const QString &) const
{
    return nullptr;
}

int CliCommand::UsageError(CliContext &context, const QString &message) const
{
    context.err << QStringLiteral("kvt %1: ").arg(Name()) << message << '\n'
                << tr("Try 'kvt %1 --help'.").arg(Name()) << '\n';
    context.err.flush();
    return UsageStatus();
}

int CliCommand::Fail(CliContext &context, int status, const QString &message) const
{
    context.err << QStringLiteral("kvt %1: ").arg(Name()) << message << '\n';
    context.err.flush();
    return status;
}

QCommandLineOption CliCommand::SimDirOption()
{
    return QCommandLineOption(QStringLiteral("sim-dir"),
                              tr("Look for simulated cradles in DIR (default: $KVT_SIM_DIR, "
                                 "else $XDG_RUNTIME_DIR/kvt-sim, else /tmp/kvt-sim-<uid>)."),
                              QStringLiteral("DIR"));
}

QCommandLineOption CliCommand::TimeoutOption()
{
    return QCommandLineOption(QStringLiteral("timeout"),
                              tr("Wait at most MS milliseconds for the answer (default %1).").arg(kDefaultTimeoutMs),
                              QStringLiteral("MS"), QString::number(kDefaultTimeoutMs));
}

void CliCommand::ApplySimDir(const QCommandLineParser &parser, CliContext &context)
{
    if (parser.isSet(QStringLiteral("sim-dir")))
        context.simDirectory = parser.value(QStringLiteral("sim-dir"));
}

std::optional<int> CliCommand::ReadTimeout(const QCommandLineParser &parser, CliContext &context) const
{
    // Without --timeout the value is the option's default, the text of kDefaultTimeoutMs. For
    // example, '0', '-5', '4000000' and 'abc' all fail the check below.
    const QString text = parser.value(QStringLiteral("timeout"));
    bool ok = false;
    const int ms = text.toInt(&ok);
    if (!ok || ms <= 0 || ms > kMaxTimeoutMs) {
        UsageError(context, tr("bad time-out '%1': give milliseconds from 1 to %2").arg(text).arg(kMaxTimeoutMs));
        return std::nullopt;
    }
    return ms;
}

} // namespace kvt::cli
