/*
 * Turns the command line into TStartupOptions with QCommandLineParser after rewriting bare --demo
 * arguments, and supplies the help and version texts. Parse reads the help, version and demo
 * options even when parsing fails, then records one problem in Error. An invalid demo count ends
 * parsing at once; otherwise Error gets the parser's error or a stray positional argument.
 */
#include "StartupOptions.h"

#include "ProgramVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace kvt {

TStartupOptions TStartupOptions::Parse(const QStringList &arguments)
{
    TStartupOptions options;
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption demoOption(QStringLiteral("demo"), QString(), QStringLiteral("N"));
    QCommandLineParser parser;
    // With compacted short options, -hv counts as -h and -v rather than as an unknown word option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOptions({helpOption, versionOption, demoOption});

    // The parser knows no optional values: a bare --demo stands for the
    // default count, and must not take the next argument as its count.
    QStringList prepared{QStringLiteral("kvttool")};
    // The program name goes first because the parser takes the first entry as the application
    // name. After a literal --, later arguments pass through unchanged.
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        // Example: "--demo 5" becomes "--demo=2" and "5", so the 5 is a positional argument and
        // yields "Unknown argument: 5".
        if (!optionsEnded && argument == QLatin1String("--demo"))
            prepared << QStringLiteral("--demo=%1").arg(kDefaultDemoCradles);
        else
            prepared << argument;
        optionsEnded = optionsEnded || argument == QLatin1String("--");
    }
    // The known options are read even when another one is wrong.
    const bool parsed = parser.parse(prepared);

    options.ShowHelp = parser.isSet(helpOption);
    options.ShowVersion = parser.isSet(versionOption);
    // Each count is checked; the last one given wins.
    for (const QString &value : parser.values(demoOption)) {
        bool ok = false;
        // Base 10, so "08" reads as 8 and "0x10" fails; counts of 0 or 33 are refused by the range
        // check.
        const int count = value.toInt(&ok, 10);
        if (!ok || count < 1 || count > kMaxDemoCradles) {
            options.Demo = false;
            options.DemoCradles = 0;
            options.Error = QCoreApplication::translate("StartupOptions", "Invalid number of demo cradles: %1 (1 to %2)")
                                .arg(value)
                                .arg(kMaxDemoCradles);
            // Returns with ShowHelp and ShowVersion already set but Demo cleared, whatever valid
            // counts came before.
            return options;
        }
        options.Demo = true;
        options.DemoCradles = count;
    }
    // A parser error takes precedence over a stray argument, and only the first positional
    // argument is named.
    if (!parsed)
        options.Error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        options.Error = QCoreApplication::translate("StartupOptions", "Unknown argument: %1")
                            .arg(parser.positionalArguments().constFirst());
    return options;
}

QString TStartupOptions::Usage()
{
    return QCoreApplication::translate("StartupOptions",
                                       "Usage: kvttool [--demo[=N]] [--help] [--version]\n"
                                       "  --demo[=N]     work with N simulated cradles (default %1, at most %2)\n"
                                       "  -h, --help     show this help and exit\n"
                                       "  -v, --version  show the version of the program and its libraries and exit\n")
        .arg(kDefaultDemoCradles)
        .arg(kMaxDemoCradles);
}

QString TStartupOptions::VersionText()
{
    return QStringLiteral("kvttool ") + ProgramVersion::Number() + QLatin1Char('\n') + ProgramVersion::LibrariesLine()
           + QLatin1Char('\n');
}

} // namespace kvt
