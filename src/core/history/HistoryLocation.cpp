/*
 * Works out where the history database lives and who and where records come from. databaseUrl
 * tries the KVT_DB environment variable, then the configured value, then a SQLite file in the data
 * folder. operatorName tries the stored setting, then the USER, LOGNAME and USERNAME environment
 * variables in that order.
 */
#include "HistoryLocation.h"

#include "shell/UserSettings.h"

#include <QSettings>
#include <QSysInfo>

namespace kvt::history {

QString databaseUrl(const QString &configValue, const QString &dataBaseDir)
{
    const QString fromEnvironment = qEnvironmentVariable("KVT_DB").trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromConfig = configValue.trimmed();
    if (!fromConfig.isEmpty())
        return fromConfig;
    QString dir = dataBaseDir;
    // A separator is added only when one is missing, so "/data" and "/data/" both give
    // "sqlite:/data/history.sqlite". An empty folder gives "sqlite:history.sqlite".
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    return QStringLiteral("sqlite:") + dir + QStringLiteral("history.sqlite");
}

QString stationName()
{
    return QSysInfo::machineHostName();
}

QString operatorName()
{
    // The program's own per-user store (the one the settings dialog writes),
    // whatever application name the running program has.
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          QString::fromLatin1(UserSettings::kOrganization), QString::fromLatin1(UserSettings::kApplication));
    const QString fromSettings = store.value(QStringLiteral("History/Operator")).toString().trimmed();
    if (!fromSettings.isEmpty())
        return fromSettings;
    const QString user = qEnvironmentVariable("USER").trimmed();
    if (!user.isEmpty())
        return user;
    const QString logName = qEnvironmentVariable("LOGNAME").trimmed();
    if (!logName.isEmpty())
        return logName;
    // When none of the sources is set, the result is an empty string.
    return qEnvironmentVariable("USERNAME").trimmed();
}

} // namespace kvt::history
