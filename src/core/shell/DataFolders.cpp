/*
 * Builds the four data folder paths under a base folder and creates them on disk.
 */
#include "DataFolders.h"

#include "TSoftStatus.h"

#include <QDir>
#include <QStandardPaths>

namespace kvt::DataFolders {

QString DefaultBaseDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Ardivon Tool/");
}

void Assign(TSoftStatus &status, const QString &baseDir)
{
    // cleanPath drops a trailing '/' and folds doubled slashes, so "C:/data//" and "C:/data" both
    // become "C:/data/".
    QString base = QDir::cleanPath(baseDir);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    status.LogDir = base + QStringLiteral("logs/");
    status.RepDir = base + QStringLiteral("reports/");
    status.PresetDir = base + QStringLiteral("presets/");
    status.CalbDir = base + QStringLiteral("calbs/");
}

QStringList Create(const TSoftStatus &status)
{
    QStringList failed;
    // Every folder is tried even after one fails, and mkpath counts an existing folder as created.
    for (const QString &dir : {status.LogDir, status.RepDir, status.PresetDir, status.CalbDir}) {
        if (!QDir().mkpath(dir))
            failed << dir;
    }
    return failed;
}

} // namespace kvt::DataFolders
