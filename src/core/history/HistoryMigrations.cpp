/*
 * Holds the history schema as lists of SQL statements, one list per numbered migration step. The
 * single column type that SQLite and PostgreSQL spell differently is filled in per dialect. kSteps
 * orders the lists, and migrationStep returns the statements of step n with the placeholder
 * replaced. Step 1 creates the detectors and events tables, step 2 adds calibration tables tied to
 * events, and step 3 adds indexes.
 */
#include "HistoryMigrations.h"

namespace kvt::history {

namespace {

// "{ID}" stands for the one column type the two dialects spell differently.
const char *const kStep1[] = {
    "CREATE TABLE detectors ("
    " cpu_id TEXT PRIMARY KEY,"
    " device_num INTEGER NOT NULL DEFAULT -1,"
    " hw_version TEXT NOT NULL DEFAULT '',"
    " fw_version TEXT NOT NULL DEFAULT '',"
    " first_seen TEXT NOT NULL,"
    " last_seen TEXT NOT NULL)",
    "CREATE TABLE events ("
    " id {ID},"
    " time TEXT NOT NULL,"
    " station TEXT NOT NULL DEFAULT '',"
    " operator TEXT NOT NULL DEFAULT '',"
    " cpu_id TEXT NOT NULL DEFAULT '',"
    " device_num INTEGER NOT NULL DEFAULT -1,"
    " hw_version TEXT NOT NULL DEFAULT '',"
    " fw_version TEXT NOT NULL DEFAULT '',"
    " kind TEXT NOT NULL,"
    " summary TEXT NOT NULL DEFAULT '',"
    " status TEXT NOT NULL DEFAULT '',"
    " details TEXT NOT NULL DEFAULT '{}')",
};

// Both tables reference events(id) with ON DELETE CASCADE, so their rows go away with the event
// that owns them. In SQLite this takes effect only when foreign keys are enabled on the
// connection.
const char *const kStep2[] = {
    "CREATE TABLE calibrations ("
    " event_id BIGINT PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,"
    " procedure TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE calibration_channels ("
    " event_id BIGINT NOT NULL REFERENCES events(id) ON DELETE CASCADE,"
    " channel INTEGER NOT NULL,"
    " gas TEXT NOT NULL DEFAULT '',"
    " reference DOUBLE PRECISION,"
    " unit TEXT NOT NULL DEFAULT '',"
    " display_step DOUBLE PRECISION,"
    " before DOUBLE PRECISION,"
    " after DOUBLE PRECISION,"
    " coefficients TEXT NOT NULL DEFAULT '[]',"
    " result TEXT NOT NULL DEFAULT '')",
};

// What the History window and the certificates ask for.
const char *const kStep3[] = {
    "CREATE INDEX events_detector_kind_time ON events (cpu_id, kind, time)",
    "CREATE INDEX events_detector_time ON events (cpu_id, time)",
    "CREATE INDEX events_number_kind_time ON events (device_num, kind, time)",
    "CREATE INDEX calibration_channels_event ON calibration_channels (event_id, channel)",
    "CREATE INDEX detectors_number ON detectors (device_num)",
};

// Pairs a statement list with its length, since arrays of different sizes cannot share one element
// type.
struct Step {
    const char *const *statements;
    int count;
};

// Deduces N from the array itself, so adding a statement to a step's list needs no count to be
// changed.
template <int N> constexpr Step step(const char *const (&statements)[N])
{
    return {statements, N};
}

// A step's position in this array is its number minus one, and the array's length is what
// migrationStepCount returns.
const Step kSteps[] = {step(kStep1), step(kStep2), step(kStep3)};

QString inDialect(const char *statement, SqlDialect dialect)
{
    QString sql = QString::fromLatin1(statement);
    // Only "{ID}" is replaced. PostgreSQL gets BIGSERIAL PRIMARY KEY and SQLite gets INTEGER
    // PRIMARY KEY AUTOINCREMENT; both assign ids automatically.
    sql.replace(QLatin1String("{ID}"),
                dialect == SqlDialect::Postgres ? QLatin1String("BIGSERIAL PRIMARY KEY")
                                                : QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"));
    return sql;
}

} // namespace

int migrationStepCount()
{
    // Counts the entries of kSteps: 3 with the steps shown.
    return int(std::size(kSteps));
}

QStringList migrationStep(int stepNumber, SqlDialect dialect)
{
    QStringList statements;
    // An out-of-range number such as 0 or migrationStepCount()+1 gives an empty list instead of
    // indexing past kSteps.
    if (stepNumber < 1 || stepNumber > migrationStepCount())
        return statements;
    const Step &s = kSteps[stepNumber - 1];
    for (int i = 0; i < s.count; ++i)
        statements.append(inDialect(s.statements[i], dialect));
    return statements;
}

} // namespace kvt::history
