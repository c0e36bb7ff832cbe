#pragma once

#include <QStringList>

namespace kvt::history {

// The two database dialects the history is stored in.
enum class SqlDialect { Sqlite, Postgres };

// The schema is built by numbered steps; step n brings a database from
// version n-1 to version n. Never change a released step: add a new one.
int migrationStepCount();
// The statements of step (1..migrationStepCount()) in the dialect.
QStringList migrationStep(int step, SqlDialect dialect);

} // namespace kvt::history
