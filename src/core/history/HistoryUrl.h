#pragma once

#include "HistoryMigrations.h"

#include <QString>

namespace kvt::history {

// Where a history database is, taken apart from its address:
//   "sqlite:/abs/path/history.sqlite", "sqlite:///abs/path", a plain file path,
//   "postgresql://user[:password]@host[:port]/dbname[?host=/socket/dir&...]"
//   (also "postgres://"); the host may be a percent-encoded socket folder.
struct HistoryUrl {
    SqlDialect dialect = SqlDialect::Sqlite;
    QString filePath; // SQLite
    QString host;     // PostgreSQL: name, address or socket folder; empty: libpq's default
    int port = -1;    // -1: libpq's default
    QString userName;
    QString password; // never shown: see displayText
    QString databaseName;
    QString connectOptions; // libpq options, "key=value;..."
    QString errorText;      // not empty: the address is not usable

    bool isValid() const { return errorText.isEmpty(); }
    // The address as it may be shown or logged: without the password.
    QString displayText() const;
};

HistoryUrl parseHistoryUrl(const QString &url);

} // namespace kvt::history
