#pragma once

#include <QString>

namespace kvt::history {

// Where the history lives: KVT_DB in the environment, else the configuration
// file's Database= value, else "sqlite:" + the per-user data folder + "history.sqlite".
QString databaseUrl(const QString &configValue, const QString &dataBaseDir);

// The station (host name) and the operator (the name set in the settings,
// key "History/Operator", else the OS user).
QString stationName();
QString operatorName();

} // namespace kvt::history
