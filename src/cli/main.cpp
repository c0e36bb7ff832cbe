#include "KvtCli.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvt"));
    QCoreApplication::setApplicationVersion(kvt::cli::KvtCli::Version());

    QTextStream out(stdout);
    QTextStream err(stderr);
    kvt::cli::CliContext context{out, err, QString(), true};
    context.errIsTerminal = isatty(STDERR_FILENO) == 1;
    return kvt::cli::KvtCli().Run(QCoreApplication::arguments(), context);
}
