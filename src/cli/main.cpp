/*
 * Entry point: picks the application type the requested command needs, sets the name and version,
 * wraps standard output and error in text streams and hands the arguments to KvtCli.
 */
#include "KvtCli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// Certificates are drawn with fonts, which need a QGuiApplication; every
// other command stays free of a display.
bool DrawsPdfs(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        // Options are skipped, and only the first non-option word decides, so a later
        // "certificate" argument does not count.
        if (argv[i][0] == '-')
            continue;
        return std::strcmp(argv[i], "certificate") == 0 || std::strcmp(argv[i], "calibrate") == 0;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> app;
    if (DrawsPdfs(argc, argv)) {
        // The offscreen platform is chosen only when the user set none, so no display is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kvt"));
    QCoreApplication::setApplicationVersion(kvt::cli::KvtCli::Version());

    QTextStream out(stdout);
    QTextStream err(stderr);
    kvt::cli::CliContext context{out, err, QString(), true};
    context.errIsTerminal = isatty(STDERR_FILENO) == 1;
    return kvt::cli::KvtCli().Run(QCoreApplication::arguments(), context);
}
