#include "StartupOptions.h"

#include <QCoreApplication>

namespace kvt {

TStartupOptions TStartupOptions::Parse(const QStringList &arguments)
{
    TStartupOptions options;
    static const QString demoPrefix = QStringLiteral("--demo=");
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--demo")) {
            options.Demo = true;
            options.DemoCradles = kDefaultDemoCradles;
        } else if (argument.startsWith(demoPrefix)) {
            bool ok = false;
            const int count = argument.mid(demoPrefix.size()).toInt(&ok, 10);
            if (!ok || count < 1 || count > kMaxDemoCradles) {
                options.Error = QCoreApplication::translate("StartupOptions",
                                                            "Invalid number of demo cradles: %1 (1 to %2)")
                                    .arg(argument.mid(demoPrefix.size()))
                                    .arg(kMaxDemoCradles);
                return options;
            }
            options.Demo = true;
            options.DemoCradles = count;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.ShowHelp = true;
        } else {
            options.Error = QCoreApplication::translate("StartupOptions", "Unknown argument: %1").arg(argument);
            return options;
        }
    }
    return options;
}

QString TStartupOptions::Usage()
{
    return QCoreApplication::translate("StartupOptions",
                                       "Usage: kvttool [--demo[=N]]\n"
                                       "  --demo[=N]  work with N simulated cradles (default %1, at most %2)\n")
        .arg(kDefaultDemoCradles)
        .arg(kMaxDemoCradles);
}

} // namespace kvt
