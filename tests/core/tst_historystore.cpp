// The history database: schema and migrations, what each event stores and
// reads back, the detector table, failures that must not reach a device
// operation, and the recorder's worker. Every case runs on SQLite and on a
// throw-away PostgreSQL server.
#include "TempPostgres.h"

#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/HistoryUrl.h"
#include "shell/UserSettings.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest>

#include <memory>

using namespace kvt::history;

namespace {

// The program's per-user store, where the operator name is kept.
QSettings ProgramSettings()
{
    // Returns a fresh QSettings on the same user-scope native store each call; initTestCase points
    // that scope into the temporary folder, so the operator name written by the cases lands there
    // and not in the account's own settings.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kvt::UserSettings::kOrganization),
                     QString::fromLatin1(kvt::UserSettings::kApplication));
}

// Stands for a value that was never measured; such values must read back as NaN, which is why
// channel fields are compared with sameNumber rather than QCOMPARE.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The test strings end in Z, so the result is a UTC QDateTime; QDateTime equality compares
// instants, so it still matches times the store hands back in local time.
QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Builds a DetectorIdentity in its member order: CPU id, device number, hardware version, firmware
// version. Most cases only vary the first two and take the defaults for the versions.
DetectorIdentity detector(const char *cpuId, int number, const char *hw = "2.1", const char *fw = "5.12")
{
    return {QString::fromLatin1(cpuId), number, QString::fromLatin1(hw), QString::fromLatin1(fw)};
}

// Station, operator and status are fixed so that read-back values can be compared field by field;
// an empty summary falls back to the kind's stored name, such as "download".
HistoryEvent makeEvent(EventKind kind, const DetectorIdentity &who, const QDateTime &time, const QString &summary = {})
{
    HistoryEvent e;
    e.kind = kind;
    e.detector = who;
    e.time = time;
    e.station = QStringLiteral("bench-3");
    e.operatorName = QStringLiteral("anna");
    e.summary = summary.isEmpty() ? kindName(kind) : summary;
    e.status = QStringLiteral("Ok");
    return e;
}

// Unit and display step are the same for every channel here; coefficients default to none, so only
// the channels that pass a list test the stored coefficient array.
CalibrationChannelRecord channel(int number, const char *gas, double reference, double before, double after,
                                 const char *result, QVector<double> coefficients = {})
{
    CalibrationChannelRecord c;
    c.channel = number;
    c.gas = QString::fromLatin1(gas);
    c.reference = reference;
    c.unit = QStringLiteral("% LEL");
    c.displayStep = 0.5;
    c.before = before;
    c.after = after;
    c.coefficients = std::move(coefficients);
    c.result = QString::fromLatin1(result);
    return c;
}

// Summary and procedure are both "span", and the calibration record carries the same identity as
// the event, so a later calibration lookup can be checked against either.
HistoryEvent calibrationEvent(const DetectorIdentity &who, const QDateTime &time,
                              QVector<CalibrationChannelRecord> channels)
{
    HistoryEvent e = makeEvent(EventKind::Calibration, who, time, QStringLiteral("span"));
    CalibrationRecord c;
    c.procedure = QStringLiteral("span");
    c.detector = who;
    c.channels = std::move(channels);
    e.calibration = c;
    return e;
}

// NaN equals NaN here, unlike with ==. One is added to both sides because qFuzzyCompare does not
// work against zero: for 0 against 0 it compares 1.0 with 1.0 and succeeds.
bool sameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || qFuzzyCompare(a + 1.0, b + 1.0);
}

// Where one case's database lives, and raw access to it for building old
// versions and for looking behind the store's back.
struct Target {
    // Either "sqlite" or "postgres"; raw() picks the Qt driver from it.
    QString backend;
    // What HistoryStore::open receives; left empty when no PostgreSQL database could be made,
    // which FRESH_TARGET turns into a skip.
    QString url;
    // Set only for SQLite; raw() opens this file directly.
    QString sqlitePath;
    // Set only for PostgreSQL; raw() connects to this database as the server's superuser.
    QString pgDatabase;
};

} // namespace

// Each data-driven case runs once per backend; PostgreSQL rows are skipped, not failed, when the
// throw-away server cannot be started. All cases share one temporary folder and one counter for
// unique names.
class TestHistoryStore : public QObject {
    Q_OBJECT

private:
    // Holds every SQLite database, the redirected settings and the deliberately broken folders; it
    // is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Started lazily by pg(), so a run that never reaches a PostgreSQL row never starts a server.
    std::unique_ptr<TempPostgres> m_pg;
    // A single counter for database folders, raw connection names, unusable folders and reader
    // roles; because it only grows, no two of these collide within one run.
    int m_count = 0;
    // Files given the immutable attribute by unusableSqliteDatabase; cleanup takes the attribute
    // off again.
    QStringList m_immutable;

    // Creates the server on first use only; later calls return the same instance, so every
    // PostgreSQL case shares one server with a database of its own.
    TempPostgres &pg()
    {
        if (!m_pg)
            m_pg = std::make_unique<TempPostgres>();
        return *m_pg;
    }

    // A new empty database; empty url when the backend is not there (see SKIP_IF_NO_BACKEND).
    Target fresh(const QString &backend)
    {
        Target t;
        t.backend = backend;
        // The same number names the SQLite folder and the PostgreSQL database, so each case starts
        // empty.
        const int n = ++m_count;
        if (backend == QLatin1String("sqlite")) {
            // The numbered folder is not created here; opening the url is left to deal with the
            // missing folder.
            t.sqlitePath = m_dir.filePath(QStringLiteral("db%1/history.sqlite").arg(n));
            t.url = QStringLiteral("sqlite:") + t.sqlitePath;
        } else if (pg().isRunning()) {
            t.pgDatabase = QStringLiteral("history%1").arg(n);
            // A database that cannot be created also leaves the url empty, giving the same skip.
            if (pg().createDatabase(t.pgDatabase))
                t.url = pg().url(t.pgDatabase);
        }
        return t;
    }

    // Runs statements on the database without the store.
    bool raw(const Target &t, const QStringList &statements, QVariant *lastValue = nullptr, bool mayFail = false)
    {
        // Qt keeps connections in a process-wide registry by name, so each call takes a new name;
        // reusing one would replace a connection that might still be open.
        const QString name = QStringLiteral("raw%1").arg(++m_count);
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(
                t.backend == QLatin1String("sqlite") ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
            if (t.backend == QLatin1String("sqlite")) {
                db.setDatabaseName(t.sqlitePath);
            } else {
                // Connects through the server's socket folder as superuser, so old schemas can be
                // built and results checked without going through HistoryStore.
                db.setHostName(pg().socketDir());
                db.setPort(pg().port());
                db.setUserName(TempPostgres::superUser());
                db.setDatabaseName(t.pgDatabase);
            }
            // Statements run in order and stop at the first failure; the return value tells
            // whether the connection and every statement before the stop succeeded.
            ok = db.open();
            for (const QString &s : statements) {
                // Once a statement has failed the rest are not run, so a failing setup statement
                // cannot be followed by ones that depend on it.
                if (!ok)
                    break;
                QSqlQuery q(db);
                ok = q.exec(s);
                // Callers that expect a failure pass mayFail to keep the log free of warnings; the
                // failure is still returned.
                if (!ok && !mayFail)
                    qWarning() << s << q.lastError().text();
                else if (lastValue && q.next())
                    *lastValue = q.value(0);
            }
            db.close();
        }
        // Removing the name after every call keeps the registry from growing with one entry per
        // raw() call.
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // Gives a case one row per backend; the PostgreSQL row is then skipped inside the case by
    // FRESH_TARGET if no server is available.
    static void addBackends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgres") << QStringLiteral("postgres");
    }

// Declares the target and skips the current row with the server's error text when no url could be
// made; it must come before anything that uses the database.
#define FRESH_TARGET(t, backend)                                                                                       \
    const Target t = fresh(backend);                                                                                   \
    if (t.url.isEmpty())                                                                                               \
        QSKIP(qPrintable(QStringLiteral("PostgreSQL cases skipped: ") + pg().errorText()));

private Q_SLOTS:
    // Setting organization and application names and a settings path under the temporary folder
    // keeps the operator-name cases from writing into the account's real settings.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("KvtToolTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_historystore"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    }

    // The stored names are the lowercase words written to the kind column; both directions are
    // checked for all six kinds.
    void kindNamesRoundTrip()
    {
        const QStringList stored{QStringLiteral("seen"),        QStringLiteral("settings"),
                                 QStringLiteral("download"),    QStringLiteral("firmware"),
                                 QStringLiteral("calibration"), QStringLiteral("production")};
        const EventKind kinds[] = {EventKind::DetectorSeen, EventKind::SettingsWrite, EventKind::Download,
                                   EventKind::Firmware,     EventKind::Calibration,   EventKind::Production};
        // Six matches the length of both lists above; a kind added to one list and not the other
        // would go unchecked.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(kindName(kinds[i]), stored[i]);
            QCOMPARE(kindFromName(stored[i]), std::optional<EventKind>(kinds[i]));
        }
        // Lookup is case-sensitive: a capitalised name yields no kind, and so does an empty
        // string.
        QVERIFY(!kindFromName(QStringLiteral("Seen")));
        QVERIFY(!kindFromName(QString()));
    }

    // A port of -1 means none was given. For rows marked not valid only the validity and the
    // presence of an error text are checked, so their other columns are not compared.
    void urls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("valid");

        QTest::newRow("sqlite file") << "sqlite:/data/history.sqlite" << false << "/data/history.sqlite"
                                     << "" << -1 << ""
                                     << ""
                                     << "" << true;
        // Three slashes after the scheme still give an absolute path.
        QTest::newRow("sqlite three slashes") << "sqlite:///data/h.sqlite" << false << "/data/h.sqlite"
                                              << "" << -1 << ""
                                              << ""
                                              << "" << true;
        // A bare path without a scheme is taken as an SQLite file.
        QTest::newRow("plain path") << "/data/h.sqlite" << false << "/data/h.sqlite"
                                    << "" << -1 << ""
                                    << ""
                                    << "" << true;
        QTest::newRow("server") << "postgresql://kvt@db.example.org/fleet" << true << ""
                                << "db.example.org" << -1 << "kvt"
                                << ""
                                << "fleet" << true;
        // The percent-encoded @ in the password is decoded, and a colon after the first one stays
        // part of the password rather than splitting it again.
        QTest::newRow("password and port") << "postgresql://kvt:p%40ss:w@db:5433/fleet" << true << ""
                                           << "db" << 5433 << "kvt"
                                           << "p@ss:w"
                                           << "fleet" << true;
        // A host that decodes to a path names a socket folder, not a network host.
        QTest::newRow("socket folder") << "postgresql://kvt@%2Ftmp%2Fpgtest/kvt" << true << ""
                                       << "/tmp/pgtest" << -1 << "kvt"
                                       << ""
                                       << "kvt" << true;
        QTest::newRow("socket folder and port") << "postgres://kvt@%2Frun%2Fpg:6000/kvt" << true << ""
                                                << "/run/pg" << 6000 << "kvt"
                                                << ""
                                                << "kvt" << true;
        // An empty host part is allowed when host and port come from the query string.
        QTest::newRow("host in the query") << "postgresql://kvt@/kvt?host=/var/run/postgresql&port=5434" << true << ""
                                           << "/var/run/postgresql" << 5434 << "kvt"
                                           << ""
                                           << "kvt" << true;
        // The brackets around an IPv6 address are removed from the host.
        QTest::newRow("IPv6 address") << "postgresql://kvt@[::1]:5432/kvt" << true << ""
                                      << "::1" << 5432 << "kvt"
                                      << ""
                                      << "kvt" << true;
        QTest::newRow("port not a number") << "postgresql://kvt@db:abc/kvt" << true << ""
                                           << "" << -1 << "kvt"
                                           << ""
                                           << "" << false;
        // 70000 lies above the largest TCP port, 65535, so the url is rejected.
        QTest::newRow("port out of range") << "postgresql://kvt@db:70000/kvt" << true << ""
                                           << "" << -1 << "kvt"
                                           << ""
                                           << "" << false;
        // A server url without a database path is not valid, although host and user parse.
        QTest::newRow("no database") << "postgresql://kvt@db" << true << ""
                                     << "db" << -1 << "kvt"
                                     << ""
                                     << "" << false;
        // Query keys other than the known ones are refused.
        QTest::newRow("unknown parameter") << "postgresql://kvt@db/kvt?options=-c%20x" << true << ""
                                           << "db" << -1 << "kvt"
                                           << ""
                                           << "kvt" << false;
        // The value decodes to a space followed by a second key=value pair; the url is refused so
        // one parameter cannot carry another.
        QTest::newRow("option value adding options")
            << "postgresql://kvt@db/kvt?sslmode=require%20host%3Dx" << true << ""
            << "db" << -1 << "kvt"
            << ""
            << "kvt" << false;
        QTest::newRow("other kind of database") << "mysql://kvt@db/kvt" << false << ""
                                                << "" << -1 << ""
                                                << ""
                                                << "" << false;
        // A scheme with nothing after it gives no file path and is invalid.
        QTest::newRow("empty sqlite path") << "sqlite:" << false << ""
                                           << "" << -1 << ""
                                           << ""
                                           << "" << false;
    }

    void urls()
    {
        QFETCH(QString, url);
        QFETCH(bool, postgres);
        QFETCH(QString, path);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, database);
        QFETCH(bool, valid);

        const HistoryUrl u = parseHistoryUrl(url);
        QCOMPARE(u.isValid(), valid);
        // Every invalid result carries an error text to show the user.
        QVERIFY(u.isValid() || !u.errorText.isEmpty());
        if (!valid)
            return;
        QCOMPARE(u.dialect == SqlDialect::Postgres, postgres);
        QCOMPARE(u.filePath, path);
        QCOMPARE(u.host, host);
        QCOMPARE(u.port, port);
        QCOMPARE(u.userName, user);
        QCOMPARE(u.password, password);
        QCOMPARE(u.databaseName, database);
        // The display text must hide the password both in decoded form and in the encoded form it
        // had in the url.
        if (!password.isEmpty()) {
            QVERIFY(!u.displayText().contains(password));
            QVERIFY(!u.displayText().contains(QStringLiteral("p%40ss")));
        }
    }

    // The environment variable wins over the configured value, which wins over the default file in
    // the data folder; the configured value is trimmed, and a blank one counts as absent.
    void databaseLocation_data()
    {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << QByteArray() << ""
                                 << "/home/u/.local/share/Ardivon Tool/"
                                 << "sqlite:/home/u/.local/share/Ardivon Tool/history.sqlite";
        // Only spaces count as not configured, and a slash is added between folder and file name
        // when the folder lacks one.
        QTest::newRow("folder without slash") << QByteArray() << "  "
                                              << "/data"
                                              << "sqlite:/data/history.sqlite";
        QTest::newRow("configuration") << QByteArray() << " postgresql://kvt@db/fleet "
                                       << "/data"
                                       << "postgresql://kvt@db/fleet";
        QTest::newRow("environment first") << QByteArray("postgresql://kvt@other/fleet") << "sqlite:/x.sqlite"
                                           << "/data"
                                           << "postgresql://kvt@other/fleet";
    }

    void databaseLocation()
    {
        QFETCH(QByteArray, environment);
        QFETCH(QString, config);
        QFETCH(QString, dataDir);
        QFETCH(QString, expected);
        // The variable is restored before QCOMPARE because a failing compare returns from the
        // function and would otherwise leave it changed for later cases. An empty value stands for
        // unset in the first rows.
        const QByteArray saved = qgetenv("KVT_DB");
        qputenv("KVT_DB", environment);
        const QString url = databaseUrl(config, dataDir);
        qputenv("KVT_DB", saved);
        QCOMPARE(url, expected);
    }

    // The operator name comes from the History/Operator setting when present, otherwise from the
    // USER variable; the station name is the machine's host name.
    void operatorFromSettingsElseUser()
    {
        const QByteArray savedUser = qgetenv("USER");
        qputenv("USER", "svc-user");
        // Removed first so the first read falls back to USER even if an earlier case left a value.
        ProgramSettings().remove(QStringLiteral("History/Operator"));
        const QString fromUser = operatorName();
        ProgramSettings().setValue(QStringLiteral("History/Operator"), QStringLiteral("J. Nowak"));
        const QString fromSettings = operatorName();
        ProgramSettings().remove(QStringLiteral("History/Operator"));
        // Setting and variable are put back before any comparison, so a failing compare leaves no
        // trace for later cases.
        qputenv("USER", savedUser);
        QCOMPARE(fromUser, QStringLiteral("svc-user"));
        QCOMPARE(fromSettings, QStringLiteral("J. Nowak"));
        QCOMPARE(stationName(), QSysInfo::machineHostName());
    }

    // One row per backend for each schema version below the current one, so a new version
    // automatically adds rows that test migrating from every older one.
    void migratesFromEachVersion_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("fromVersion");
        for (const QString &backend : {QStringLiteral("sqlite"), QStringLiteral("postgres")}) {
            for (int v = 0; v < HistoryStore::currentSchemaVersion(); ++v)
                QTest::newRow(qPrintable(backend + QStringLiteral(" from %1").arg(v))) << backend << v;
        }
    }

    // The store is first opened with a target version to build the old schema, then rows are
    // written the way a program of that version wrote them, then a normal open migrates. Version 0
    // rows start with no tables of data.
    void migratesFromEachVersion()
    {
        QFETCH(QString, backend);
        QFETCH(int, fromVersion);
        FRESH_TARGET(t, backend);
        {
            HistoryStore old;
            // Opening with a version stops migrating there; the check below proves the database
            // really sits at that version.
            QVERIFY2(old.open(t.url, fromVersion), qPrintable(old.errorText()));
            QCOMPARE(old.schemaVersion(), fromVersion);
        }
        // Rows as a program of that version wrote them.
        QStringList rows;
        // Version 1 already has the detectors and events tables; the details column holds JSON
        // text.
        if (fromVersion >= 1) {
            rows << QStringLiteral("INSERT INTO detectors (cpu_id, device_num, hw_version, fw_version, first_seen,"
                                   " last_seen) VALUES ('0011223344556677889900AA', 17, '2.1', '5.12',"
                                   " '2026-01-05T10:00:00.000Z', '2026-01-06T10:00:00.000Z')")
                 << QStringLiteral("INSERT INTO events (time, station, operator, cpu_id, device_num, kind, summary,"
                                   " status, details) VALUES ('2026-01-06T10:00:00.000Z', 'st', 'op',"
                                   " '0011223344556677889900AA', 17, 'download', 'log', 'Ok', '{\"records\":12}')");
        }
        // Version 2 adds the calibration tables; coefficients are stored as JSON array text. This
        // calibration is a day older than the download, which is why the download comes first
        // below.
        if (fromVersion >= 2) {
            rows << QStringLiteral("INSERT INTO events (time, station, operator, cpu_id, device_num, kind, summary,"
                                   " status, details) VALUES ('2026-01-05T10:00:00.000Z', 'st', 'op',"
                                   " '0011223344556677889900AA', 17, 'calibration', 'zero', 'Ok', '{}')")
                 << QStringLiteral("INSERT INTO calibrations (event_id, procedure) SELECT id, 'zero' FROM events"
                                   " WHERE kind = 'calibration'")
                 << QStringLiteral("INSERT INTO calibration_channels (event_id, channel, gas, reference, unit,"
                                   " display_step, before, after, coefficients, result) SELECT id, 0, 'CH4', 0,"
                                   " '% LEL', 1, 2, 0, '[1.5]', 'Ok' FROM events WHERE kind = 'calibration'");
        }
        QVERIFY(raw(t, rows));

        HistoryStore store;
        QVERIFY2(store.open(t.url), qPrintable(store.errorText()));
        QCOMPARE(store.schemaVersion(), HistoryStore::currentSchemaVersion());
        QVariant stored;
        // The version is read behind the store's back, so it checks what was written and not only
        // what the store reports.
        QVERIFY(raw(t, {QStringLiteral("SELECT version FROM schema_version")}, &stored));
        QCOMPARE(stored.toInt(), HistoryStore::currentSchemaVersion());

        const QString cpu = QStringLiteral("0011223344556677889900AA");
        const QVector<HistoryEvent> events = store.events(cpu);
        // Two events from version 2, one from version 1, none from an empty database.
        QCOMPARE(events.size(), fromVersion >= 2 ? 2 : fromVersion >= 1 ? 1 : 0);
        if (fromVersion >= 1) {
            // Events come back newest first, so the download written for version 1 leads the list.
            QCOMPARE(events.first().kind, EventKind::Download);
            QCOMPARE(events.first().details.value(QStringLiteral("records")).toInt(), 12);
            const auto rowsNow = store.detectors({});
            QCOMPARE(rowsNow.size(), 1);
            QCOMPARE(rowsNow.first().detector.deviceNum, 17);
            // The detector row's last download is worked out from the migrated download event.
            QCOMPARE(rowsNow.first().lastDownload, utc("2026-01-06T10:00:00Z"));
        }
        if (fromVersion >= 2) {
            // Looked up by device number 17, the number stored with the migrated rows.
            const auto c = store.latestCalibration(17);
            QVERIFY(c);
            QCOMPARE(c->procedure, QStringLiteral("zero"));
            QCOMPARE(c->channels.size(), 1);
            QCOMPARE(c->channels.first().coefficients, QVector<double>{1.5});
        }
        // The migrated database takes new events.
        QVERIFY2(store.record(makeEvent(EventKind::Firmware, detector("0011223344556677889900AA", 17),
                                        utc("2026-02-01T00:00:00Z")))
                     > 0,
                 qPrintable(store.errorText()));
        // Opening again changes nothing.
        store.close();
        // A second open on the migrated database must not run any step again; the event count
        // grows only by the one firmware event.
        QVERIFY(store.open(t.url));
        QCOMPARE(store.events(cpu).size(), events.size() + 1);
    }

    // A step that fails leaves the database as it was before that step.
    void failedStepChangesNothing_data()
    {
        addBackends();
    }

    // A table made beforehand under the name that step 2 creates second makes that step fail
    // partway through. The step must roll back as a whole: the version stays 1 and the table it
    // created first is gone again.
    void failedStepChangesNothing()
    {
        QFETCH(QString, backend);
        FRESH_TARGET(t, backend);
        {
            HistoryStore old;
            QVERIFY(old.open(t.url, 1));
        }
        // Something else already took a name step 2 creates second.
        QVERIFY(raw(t, {QStringLiteral("CREATE TABLE calibration_channels (x INTEGER)")}));

        HistoryStore store;
        // The open fails and its text says the database cannot be brought up to date.
        QVERIFY(!store.open(t.url));
        QVERIFY2(store.errorText().contains(QStringLiteral("cannot be brought up to date")),
                 qPrintable(store.errorText()));
        QVariant value;
        QVERIFY(raw(t, {QStringLiteral("SELECT version FROM schema_version")}, &value));
        QCOMPARE(value.toInt(), 1);
        // The first table of the step was rolled back with it.
        QVERIFY(!raw(t, {QStringLiteral("SELECT COUNT(*) FROM calibrations")}, nullptr, true));

        // With the blocking table gone, the same store object opens and migrates to the current
        // version, so a failed step can be retried.
        QVERIFY(raw(t, {QStringLiteral("DROP TABLE calibration_channels")}));
        QVERIFY2(store.open(t.url), qPrintable(store.errorText()));
        QCOMPARE(store.schemaVersion(), HistoryStore::currentSchemaVersion());
    }

    void recordsEveryKind_data()
    {
        addBackends();
    }

    // Writes one event of every kind, with text and details that test escaping and precision, then
    // reads each field back and checks the calibration lookups.
    void recordsEveryKind()
    {
        QFETCH(QString, backend);
        FRESH_TARGET(t, backend);
        HistoryStore store;
        QVERIFY2(store.open(t.url), qPrintable(store.errorText()));

        const DetectorIdentity who = detector("A1B2C3D4E5F60718293A4B5C", 42);
        QVector<HistoryEvent> written;
        // The milliseconds test that stored times keep sub-second precision.
        QDateTime time = utc("2026-03-01T08:00:00.125Z");
        for (EventKind kind : {EventKind::DetectorSeen, EventKind::SettingsWrite, EventKind::Download,
                               EventKind::Firmware, EventKind::Production}) {
            HistoryEvent e =
                makeEvent(kind, who, time, QStringLiteral("summary: ") + kindName(kind) + QStringLiteral(" ąę'\";"));
            // Each event is a minute later than the one before, so the order of the list equals
            // time order.
            time = time.addSecs(60);
            written.append(e);
        }
        // Details differ per kind; the comparison below expects the JSON object back exactly.
        written[1].details = QJsonObject{{QStringLiteral("command"), 0x21},
                                         {QStringLiteral("commandName"), QStringLiteral("Write settings")},
                                         {QStringLiteral("payload"), QStringLiteral("01 02 FF")}};
        written[2].details = QJsonObject{{QStringLiteral("path"), QStringLiteral("/logs/0042 it's.dat")},
                                         {QStringLiteral("size"), 8388865},
                                         {QStringLiteral("records"), 199728},
                                         {QStringLiteral("first"), QStringLiteral("2026-02-01T00:00:00")},
                                         {QStringLiteral("last"), QStringLiteral("2026-02-28T23:59:00")}};
        written[3].details = QJsonObject{{QStringLiteral("from"), QStringLiteral("5.11")},
                                         {QStringLiteral("to"), QStringLiteral("5.12")},
                                         {QStringLiteral("result"), QStringLiteral("Ok")}};
        // A status other than Ok is stored and read back as written.
        written[4].status = QStringLiteral("Error");
        written[4].details =
            QJsonObject{{QStringLiteral("steps"), 7}, {QStringLiteral("failedStep"), QStringLiteral("Gas 3")}};
        // The calibration comes last and so is newest. Its channels cover a NaN coefficient, a
        // channel with no readings, one with only a before reading and a gap in channel numbers.
        written.append(calibrationEvent(who, time,
                                        {channel(0, "CH4", 50, 47.5, 50.0, "Ok", {1.0, 0.25, kNaN}),
                                         channel(1, "O2", 20.9, kNaN, kNaN, "Skip"),
                                         channel(2, "H2S", 25, 30, kNaN, "Error"), channel(4, "CO", 0, 0, 0, "Off")}));

        for (HistoryEvent &e : written) {
            // record returns the new row id, and a value above 0 means success; the id is kept to
            // compare with what is read back.
            e.id = store.record(e);
            QVERIFY2(e.id > 0, qPrintable(store.errorText()));
        }

        const QVector<HistoryEvent> read = store.events(who.cpuId);
        QCOMPARE(read.size(), written.size());
        for (int i = 0; i < read.size(); ++i) {
            // Reading is newest first, so read[0] pairs with the last event written: for six
            // events, i = 0 pairs with written[5].
            const HistoryEvent &want = written[written.size() - 1 - i]; // newest first
            const HistoryEvent &got = read[i];
            QCOMPARE(got.id, want.id);
            QCOMPARE(got.kind, want.kind);
            QCOMPARE(got.time, want.time);
            // Times come back as local time; the equality above still holds because QDateTime
            // compares instants.
            QCOMPARE(got.time.timeSpec(), Qt::LocalTime);
            QCOMPARE(got.station, want.station);
            QCOMPARE(got.operatorName, want.operatorName);
            QCOMPARE(got.detector.cpuId, who.cpuId);
            QCOMPARE(got.detector.deviceNum, 42);
            QCOMPARE(got.detector.firmwareVersion, QStringLiteral("5.12"));
            QCOMPARE(got.summary, want.summary);
            QCOMPARE(got.status, want.status);
            QCOMPARE(got.details, want.details);
            // Only calibration events carry a calibration record when read in a list.
            QCOMPARE(got.calibration.has_value(), want.kind == EventKind::Calibration);
        }

        const auto c = store.calibration(written.last().id);
        QVERIFY(c);
        QCOMPARE(c->id, written.last().id);
        QCOMPARE(c->procedure, QStringLiteral("span"));
        QCOMPARE(c->detector.cpuId, who.cpuId);
        QCOMPARE(c->operatorName, QStringLiteral("anna"));
        const auto &wantChannels = written.last().calibration->channels;
        QCOMPARE(c->channels.size(), wantChannels.size());
        for (int i = 0; i < wantChannels.size(); ++i) {
            const auto &w = wantChannels[i];
            const auto &g = c->channels[i];
            QCOMPARE(g.channel, w.channel);
            QCOMPARE(g.gas, w.gas);
            QVERIFY(sameNumber(g.reference, w.reference));
            QCOMPARE(g.unit, w.unit);
            QVERIFY(sameNumber(g.displayStep, w.displayStep));
            QVERIFY2(sameNumber(g.before, w.before), qPrintable(QString::number(g.before)));
            QVERIFY2(sameNumber(g.after, w.after), qPrintable(QString::number(g.after)));
            QCOMPARE(g.coefficients.size(), w.coefficients.size());
            for (int k = 0; k < w.coefficients.size(); ++k)
                QVERIFY(sameNumber(g.coefficients[k], w.coefficients[k]));
            QCOMPARE(g.result, w.result);
        }
        // The latest calibration can be found by device number or by CPU id; number 43 has none.
        QCOMPARE(store.latestCalibration(42)->id, c->id);
        QCOMPARE(store.latestCalibration(who.cpuId)->id, c->id);
        QVERIFY(!store.latestCalibration(43));
        // Asking for the calibration of an event of another kind yields nothing.
        QVERIFY(!store.calibration(written.first().id)); // not a calibration
        QCOMPARE(store.event(written[2].id)->details, written[2].details);
        // An id beyond any written row yields no event rather than an error.
        QVERIFY(!store.event(written.last().id + 1000));
        // since: only what happened at or after it.
        QCOMPARE(store.events(who.cpuId, written[3].time).size(), 3);
        // An empty CPU id lists the events of every detector.
        QCOMPARE(store.events(QString()).size(), written.size());
    }

    void detectorTable_data()
    {
        addBackends();
    }

    // Records a mixed history for two detectors in one call, then checks how the detector table
    // derives identity, first and last seen, last passing calibration, due date and last download,
    // and how each filter selects rows.
    void detectorTable()
    {
        QFETCH(QString, backend);
        FRESH_TARGET(t, backend);
        HistoryStore store;
        QVERIFY2(store.open(t.url), qPrintable(store.errorText()));

        const auto a = detector("AAAAAAAAAAAAAAAAAAAAAAAA", 7, "2.0", "5.10");
        const auto b = detector("BBBBBBBBBBBBBBBBBBBBBBBB", 3);
        // Same CPU id with a new number and firmware; its empty hardware version stands for not
        // known.
        const auto aNewer = detector("AAAAAAAAAAAAAAAAAAAAAAAA", 8, "", "5.12");
        QVector<HistoryEvent> events{
            makeEvent(EventKind::DetectorSeen, a, utc("2026-01-01T09:00:00Z")),
            calibrationEvent(a, utc("2026-01-02T09:00:00Z"), {channel(0, "CH4", 50, 40, 50, "Ok")}),
            // Newer, but nothing passed: not a calibration that counts.
            calibrationEvent(a, utc("2026-01-05T09:00:00Z"),
                             {channel(0, "CH4", 50, 40, 20, "Error"), channel(1, "O2", 20.9, kNaN, kNaN, "Skip")}),
            makeEvent(EventKind::Download, a, utc("2026-01-03T09:00:00Z")),
            makeEvent(EventKind::Download, a, utc("2026-01-04T09:00:00Z")),
            // A download that failed leaves no log behind.
            makeEvent(EventKind::Download, a, utc("2026-01-04T10:00:00Z")),
            makeEvent(EventKind::Firmware, aNewer, utc("2026-01-06T09:00:00Z")),
            // Recorded late: an older event does not undo the newer identity.
            makeEvent(EventKind::DetectorSeen, detector("AAAAAAAAAAAAAAAAAAAAAAAA", 6, "1.0", "4.00"),
                      utc("2025-12-31T09:00:00Z")),
            makeEvent(EventKind::DetectorSeen, b, utc("2026-02-01T09:00:00Z")),
        };
        // events[5] is the failed download recorded an hour after a good one.
        events[5].status = QStringLiteral("Error");
        // recordAll writes the whole list; a false result leaves the reason in errorText.
        QVERIFY2(store.recordAll(events), qPrintable(store.errorText()));

        // The second argument is the calibration period in days, so the due date is 30 days after
        // the last passing calibration.
        const QVector<DetectorSummary> all = store.detectors({}, 30);
        QCOMPARE(all.size(), 2);
        // Rows are ordered by device number, so detector b (number 3) comes before a (number 8).
        const DetectorSummary &rowB = all[0]; // by number
        const DetectorSummary &rowA = all[1];
        QCOMPARE(rowB.detector.cpuId, b.cpuId);
        QVERIFY(!rowB.lastCalibration.isValid());
        QVERIFY(!rowB.dueDate.isValid());
        QVERIFY(!rowB.lastDownload.isValid());
        // Identity comes from the newest event by time, here the firmware event with number 8 and
        // firmware 5.12.
        QCOMPARE(rowA.detector.deviceNum, 8);
        // The newest event had no hardware version, so the last known one is kept.
        QCOMPARE(rowA.detector.hardwareVersion, QStringLiteral("2.0")); // unknown later: kept
        QCOMPARE(rowA.detector.firmwareVersion, QStringLiteral("5.12"));
        // First seen comes from the earliest event time, although that event was recorded last;
        // last seen is the firmware event's time.
        QCOMPARE(rowA.firstSeen, utc("2025-12-31T09:00:00Z"));
        QCOMPARE(rowA.lastSeen, utc("2026-01-06T09:00:00Z"));
        // The later calibration had only an Error and a Skip channel, so the earlier one, whose
        // channel passed, is the last calibration.
        QCOMPARE(rowA.lastCalibration, utc("2026-01-02T09:00:00Z"));
        // One day after the last calibration plus 30 days falls on the first of the next month.
        QCOMPARE(rowA.dueDate, utc("2026-02-01T09:00:00Z"));
        // The last download ignores the failed one an hour later and takes the last successful
        // download.
        QCOMPARE(rowA.lastDownload, utc("2026-01-04T09:00:00Z"));
        // Without a period argument the due date lies 180 days after the calibration.
        QCOMPARE(store.detectors({}).at(1).dueDate, utc("2026-07-01T09:00:00Z")); // 180 days

        // Filter fields as used below: device number, with -1 for any; CPU id; seen since; and
        // first seen until. Each case lists the CPU ids expected, in table order.
        struct Case {
            const char *name;
            DetectorFilter filter;
            QStringList cpuIds;
        };
        // Only the current number matches: 7 was a's earlier number. The seen-since bound is
        // inclusive, since a's last seen equals it exactly; a window with nobody in it returns an
        // empty list.
        const Case cases[] = {
            {"number", {8, {}, {}, {}}, {a.cpuId}},
            {"old number no longer matches", {7, {}, {}, {}}, {}},
            {"CPU id", {-1, b.cpuId, {}, {}}, {b.cpuId}},
            {"seen since", {-1, {}, utc("2026-01-10T00:00:00Z"), {}}, {b.cpuId}},
            {"seen since, at the very time", {-1, {}, utc("2026-01-06T09:00:00Z"), {}}, {b.cpuId, a.cpuId}},
            {"first seen until", {-1, {}, {}, utc("2026-01-10T00:00:00Z")}, {a.cpuId}},
            {"window with nobody", {-1, {}, utc("2026-01-07T00:00:00Z"), utc("2026-01-31T00:00:00Z")}, {}},
            {"number and window", {3, {}, utc("2026-01-07T00:00:00Z"), utc("2026-03-01T00:00:00Z")}, {b.cpuId}},
        };
        for (const Case &c : cases) {
            QStringList got;
            for (const DetectorSummary &row : store.detectors(c.filter))
                got << row.detector.cpuId;
            QVERIFY2(got == c.cpuIds, c.name);
        }

        // Events newest first, whatever order they were recorded in.
        const QVector<HistoryEvent> ofA = store.events(a.cpuId);
        // All events of a, failed ones and late-recorded ones included; only b's event is left
        // out.
        QCOMPARE(ofA.size(), 8);
        for (int i = 1; i < ofA.size(); ++i)
            QVERIFY(ofA[i - 1].time >= ofA[i].time);
        // The oldest event keeps number 6, the number it was recorded with, even though the
        // detector row now shows 8.
        QCOMPARE(ofA.last().detector.deviceNum, 6); // each event keeps the identity it had
    }

    void newerSchemaRefused_data()
    {
        addBackends();
    }

    // A database whose version is above the current one must not be opened or changed; the store
    // and the recorder both report it with the version number.
    void newerSchemaRefused()
    {
        QFETCH(QString, backend);
        FRESH_TARGET(t, backend);
        {
            HistoryStore store;
            QVERIFY(store.open(t.url));
            QVERIFY(store.record(makeEvent(EventKind::Download, detector("CC", 1), utc("2026-01-01T00:00:00Z"))) > 0);
        }
        const int newer = HistoryStore::currentSchemaVersion() + 1;
        // The version is raised behind the store's back, as a newer program would leave it.
        QVERIFY(raw(t, {QStringLiteral("UPDATE schema_version SET version = %1").arg(newer)}));

        HistoryStore store;
        QVERIFY(!store.open(t.url));
        QVERIFY(!store.isOpen());
        QVERIFY2(store.errorText().contains(QString::number(newer)), qPrintable(store.errorText()));
        QVERIFY(store.errorText().contains(QStringLiteral("newer program")));
        // A store that failed to open records nothing and returns 0.
        QCOMPARE(store.record(makeEvent(EventKind::Download, detector("CC", 1), {})), 0);
        QVariant value;
        QVERIFY(raw(t, {QStringLiteral("SELECT version FROM schema_version")}, &value));
        // Neither the version nor the event table was touched by the refused open.
        QCOMPARE(value.toInt(), newer);
        QVERIFY(raw(t, {QStringLiteral("SELECT COUNT(*) FROM events")}, &value));
        QCOMPARE(value.toInt(), 1);

        HistoryRecorder recorder;
        QSignalSpy unavailable(&recorder, &HistoryRecorder::unavailable);
        recorder.start(t.url);
        recorder.record(makeEvent(EventKind::Download, detector("CC", 1), {}));
        recorder.flush();
        // The signal may already have arrived before wait starts, in which case wait times out and
        // returns false, so the count is checked as a second way to pass.
        QVERIFY(unavailable.wait(5000) || unavailable.size() == 1);
        QCOMPARE(unavailable.size(), 1);
        QVERIFY(unavailable.first().first().toString().contains(QStringLiteral("newer program")));
    }

    // Places no history can be kept: open fails with a text, the recorder
    // reports it once and swallows every event without blocking.
    void unusableSqliteDatabase_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("folder under a file") << "folder under a file";
        QTest::newRow("folder in place of the file") << "folder in place of the file";
        QTest::newRow("not a database") << "not a database";
        QTest::newRow("unknown kind of database") << "unknown kind of database";
        QTest::newRow("read-only file") << "read-only file";
    }

    // Each row sets up a place where no history can be kept, then checks the store's result and
    // that the recorder emits unavailable exactly once however many events follow.
    void unusableSqliteDatabase()
    {
        QFETCH(QString, what);
        const QString base = m_dir.filePath(QStringLiteral("unusable%1").arg(++m_count));
        QVERIFY(QDir().mkpath(base));
        QString url;
        // Only the read-only row sets it to true; all others must fail to open.
        bool opens = false; // the read-only file still opens for reading
        if (what == QLatin1String("folder under a file")) {
            QFile file(base + QStringLiteral("/plain"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A regular file sits where a folder of the path would have to be created.
            url = QStringLiteral("sqlite:") + base + QStringLiteral("/plain/sub/history.sqlite");
        } else if (what == QLatin1String("folder in place of the file")) {
            QVERIFY(QDir().mkpath(base + QStringLiteral("/history.sqlite")));
            url = QStringLiteral("sqlite:") + base + QStringLiteral("/history.sqlite");
        } else if (what == QLatin1String("not a database")) {
            QFile file(base + QStringLiteral("/history.sqlite"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 4096 bytes of filler do not form an SQLite header, so the file cannot be used as a
            // database.
            file.write(QByteArray(4096, 'x'));
            url = QStringLiteral("sqlite:") + file.fileName();
        } else if (what == QLatin1String("unknown kind of database")) {
            url = QStringLiteral("mysql://kvt@localhost/kvt");
        } else {
            const QString path = base + QStringLiteral("/history.sqlite");
            {
                HistoryStore store;
                // The file is first made into a proper database, so only its permissions stop
                // writes.
                QVERIFY(store.open(QStringLiteral("sqlite:") + path));
            }
            // The file loses write permission, and its folder keeps only read and search for the
            // owner, so no new file can be made beside it either.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            QVERIFY(QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            const auto writable = [&] {
                QFile probe(path);
                return probe.open(QIODevice::ReadWrite);
            };
            // Permissions do not bind root; the immutable attribute does.
            if (writable() && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0)
                m_immutable.append(path);
            // Skipped when even the attribute cannot stop writing.
            if (writable())
                QSKIP("the file cannot be made read-only for this user (the PostgreSQL read-only case covers it)");
            url = QStringLiteral("sqlite:") + path;
            opens = true;
        }

        HistoryStore store;
        const bool opened = store.open(url);
        QCOMPARE(opened, opens);
        if (opened) {
            // The read-only database opens, but a write returns 0 and the existing empty history
            // still reads.
            QCOMPARE(store.record(makeEvent(EventKind::Download, detector("DD", 2), {})), 0);
            QVERIFY(store.detectors({}).isEmpty());
        }
        QVERIFY2(!store.errorText().isEmpty(), qPrintable(what));

        HistoryRecorder recorder;
        QSignalSpy unavailable(&recorder, &HistoryRecorder::unavailable);
        recorder.start(url);
        // Fifty events are queued, yet the signal is checked below to have come only once.
        for (int i = 0; i < 50; ++i)
            recorder.record(makeEvent(EventKind::DetectorSeen, detector("DD", 2), {}));
        recorder.flush();
        QVERIFY(unavailable.wait(5000) || !unavailable.isEmpty());
        // Delivers any further queued emissions before counting, so a second signal would be seen.
        QCoreApplication::processEvents();
        QCOMPARE(unavailable.size(), 1);
        QVERIFY(!unavailable.first().first().toString().isEmpty());
        QVERIFY(!recorder.isAvailable());
        // An event sent after the recorder has given up must not bring a second signal.
        recorder.record(makeEvent(EventKind::DetectorSeen, detector("DD", 2), {}));
        recorder.flush();
        QCoreApplication::processEvents();
        QCOMPARE(unavailable.size(), 1);
    }

    // Runs after every test function. Removing the immutable attribute and giving each folder
    // owner read, write and search lets QTemporaryDir delete everything at the end; files need no
    // change because deleting them depends on their folder.
    void cleanup()
    {
        // Whatever a case made read-only, so the temporary folder can go.
        for (const QString &path : std::as_const(m_immutable))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        m_immutable.clear();
        QDirIterator it(m_dir.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A role that may only read: the History window still works, every write
    // fails with a text, and the recorder reports it once.
    void readOnlyPostgresRole()
    {
        // PostgreSQL only: a role allowed to read can browse history, while each write fails with
        // a text and the recorder gives up with one signal.
        FRESH_TARGET(t, QStringLiteral("postgres"));
        {
            HistoryStore owner;
            QVERIFY(owner.open(t.url));
            QVERIFY(owner.record(makeEvent(EventKind::Download, detector("EE", 5), utc("2026-01-01T00:00:00Z"))) > 0);
        }
        // The role name carries the current counter, which fresh() has just raised, so each run
        // gets a new role; the grant covers the tables the owner created just before.
        QVERIFY2(pg().sql(t.pgDatabase,
                          QStringLiteral("CREATE ROLE reader%1 LOGIN; GRANT SELECT ON ALL TABLES IN "
                                         "SCHEMA public TO reader%1")
                              .arg(m_count)),
                 qPrintable(pg().errorText()));
        const QString url = pg().url(t.pgDatabase, QStringLiteral("reader%1").arg(m_count));

        HistoryStore store;
        QVERIFY2(store.open(url), qPrintable(store.errorText()));
        QCOMPARE(store.detectors({}).size(), 1);
        QCOMPARE(store.record(makeEvent(EventKind::Download, detector("EE", 5), {})), 0);
        QVERIFY(!store.errorText().isEmpty());

        HistoryRecorder recorder;
        QSignalSpy unavailable(&recorder, &HistoryRecorder::unavailable);
        recorder.start(url);
        // Open succeeded, so the recorder starts available; only the failing writes make it give
        // up.
        QVERIFY(recorder.isAvailable()); // it opened; the writes fail
        for (int i = 0; i < 20; ++i)
            recorder.record(makeEvent(EventKind::DetectorSeen, detector("EE", 5), {}));
        recorder.flush();
        QVERIFY(unavailable.wait(5000) || !unavailable.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(unavailable.size(), 1);
        QVERIFY(!recorder.isAvailable());
        // The recorder's failed writes added nothing to the single event the owner wrote.
        QCOMPARE(store.events(QStringLiteral("EE")).size(), 1);
    }

    // The role in the url is expected to fail to connect; neither the store's error text nor the
    // recorder's signal may contain the password from the url.
    void passwordNeverShown()
    {
        FRESH_TARGET(t, QStringLiteral("postgres"));
        const QString secret = QStringLiteral("Sup3r-s3cret");
        const QString url = pg().url(t.pgDatabase, QStringLiteral("nobody"), secret);
        HistoryStore store;
        QVERIFY(!store.open(url));
        QVERIFY(!store.errorText().isEmpty());
        QVERIFY2(!store.errorText().contains(secret), qPrintable(store.errorText()));

        HistoryRecorder recorder;
        QSignalSpy unavailable(&recorder, &HistoryRecorder::unavailable);
        recorder.start(url);
        // Unlike the other recorder cases no event is recorded, so the signal comes from the
        // failing open alone.
        QVERIFY(unavailable.wait(5000));
        QVERIFY(!unavailable.first().first().toString().contains(secret));
    }

    // Two programs on one database: both migrate an empty database at once
    // without harm, and each sees what the other recorded.
    void twoProgramsShareOneDatabase_data()
    {
        addBackends();
    }

    // Two threads open the same empty database at once and must both migrate it, then two
    // recorders share it; every event must arrive and the schema_version table must hold a single
    // row.
    void twoProgramsShareOneDatabase()
    {
        QFETCH(QString, backend);
        FRESH_TARGET(t, backend);
        std::array<bool, 2> opened{};
        std::array<QString, 2> errors;
        {
            std::array<std::unique_ptr<QThread>, 2> threads;
            for (int i = 0; i < 2; ++i) {
                // Each thread builds its own store and writes only its own slot of the two arrays,
                // so the threads share no object.
                threads[i].reset(QThread::create([&, i] {
                    HistoryStore store;
                    opened[i] = store.open(t.url);
                    errors[i] = store.errorText();
                }));
                threads[i]->start();
            }
            // A minute allows for migrations that wait on each other's locks.
            for (auto &thread : threads)
                QVERIFY(thread->wait(60000));
        }
        QVERIFY2(opened[0] && opened[1], qPrintable(errors[0] + errors[1]));

        const auto who = detector("FFFFFFFFFFFFFFFFFFFFFFFF", 9);
        {
            HistoryRecorder first;
            HistoryRecorder second;
            first.start(t.url);
            second.start(t.url);
            for (int i = 0; i < 30; ++i) {
                // No time is set; the recorder fills in time, station and operator. Even numbers
                // go to the first recorder and odd ones to the second.
                HistoryEvent e = makeEvent(EventKind::SettingsWrite, who, {}, QStringLiteral("write %1").arg(i));
                (i % 2 ? second : first).record(e);
            }
            // Both are flushed before checking that neither has given up.
            first.flush();
            second.flush();
            QVERIFY(first.isAvailable());
            QVERIFY(second.isAvailable());
        }
        HistoryStore reader;
        QVERIFY(reader.open(t.url));
        QCOMPARE(reader.events(who.cpuId).size(), 30);
        QCOMPARE(reader.detectors({}).size(), 1);
        QVariant version;
        QVERIFY(raw(t, {QStringLiteral("SELECT COUNT(*) FROM schema_version")}, &version));
        // Two concurrent migrations that each added a version row would give 2 here.
        QCOMPARE(version.toInt(), 1);
    }

    // The UI thread records while the worker writes: nothing lost, order kept,
    // and time, station and operator filled in.
    void recordsFromTheUiThreadWhileWriting_data()
    {
        addBackends();
    }

    // Six hundred events go in from the test thread through both entry points while other
    // connections read, and all must land in recording order with time, station and operator
    // filled in.
    void recordsFromTheUiThreadWhileWriting()
    {
        QFETCH(QString, backend);
        FRESH_TARGET(t, backend);
        // Set so the recorder's filled-in operator can be checked against a known name.
        ProgramSettings().setValue(QStringLiteral("History/Operator"), QStringLiteral("Operator Ola"));
        const auto who = detector("0123456789ABCDEF01234567", 11);
        const QDateTime before = QDateTime::currentDateTime();
        constexpr int kCount = 600;
        {
            HistoryRecorder recorder;
            QSignalSpy unavailable(&recorder, &HistoryRecorder::unavailable);
            HistoryRecorder::setInstance(&recorder);
            recorder.start(t.url);
            for (int i = 0; i < kCount; ++i) {
                HistoryEvent e;
                // Every tenth event is a download, i = 0, 10, 20 and so on; the rest are seen
                // events.
                e.kind = i % 10 ? EventKind::DetectorSeen : EventKind::Download;
                e.detector = who;
                e.summary = QString::number(i);
                // Two thirds go through recordEvent, which reaches the recorder made current by
                // setInstance above; the rest call the recorder directly.
                if (i % 3)
                    recordEvent(e);
                else
                    recorder.record(e);
                // After the flush at i = 300, events 0 to 300 (301 of them) are written, so each
                // reader below must see more than 300 and no more than have been recorded.
                if (i == kCount / 2)
                    recorder.flush();
                // The History window reads on its own connection meanwhile.
                if (i >= kCount / 2 && i % 50 == 0) {
                    HistoryStore window;
                    QVERIFY2(window.open(t.url), qPrintable(window.errorText()));
                    QCOMPARE(window.detectors({}).size(), 1);
                    const qsizetype seen = window.events(who.cpuId).size();
                    QVERIFY2(seen > kCount / 2 && seen <= i + 1, qPrintable(window.errorText()));
                }
            }
            // The destructor writes what is still queued.
            QCOMPARE(HistoryRecorder::instance(), &recorder);
            // Lets any queued unavailable signal arrive before checking none came.
            QCoreApplication::processEvents();
            QVERIFY2(unavailable.isEmpty(),
                     unavailable.isEmpty() ? "" : qPrintable(unavailable.first().first().toString()));
        }
        // Destroying the recorder clears the instance; recordEvent then does nothing and does not
        // fail.
        QCOMPARE(HistoryRecorder::instance(), nullptr);
        recordEvent(makeEvent(EventKind::DetectorSeen, who, {})); // no recorder: nothing happens
        ProgramSettings().remove(QStringLiteral("History/Operator"));

        HistoryStore store;
        QVERIFY(store.open(t.url));
        const QVector<HistoryEvent> events = store.events(who.cpuId);
        QCOMPARE(events.size(), kCount);
        QVector<qint64> idsInOrder(kCount);
        for (const HistoryEvent &e : events) {
            // The summary holds the index at recording time, so idsInOrder maps each index to its
            // row id; rising ids prove rows were written in recording order.
            idsInOrder[e.summary.toInt()] = e.id;
            QCOMPARE(e.station, stationName());
            QCOMPARE(e.operatorName, QStringLiteral("Operator Ola"));
            // One millisecond of slack covers times stored with millisecond precision.
            QVERIFY(e.time >= before.addMSecs(-1));
            QVERIFY(e.time <= QDateTime::currentDateTime());
        }
        for (int i = 1; i < kCount; ++i)
            QVERIFY2(idsInOrder[i] > idsInOrder[i - 1], "written in the order recorded");
    }

    // A recorder that was never started, or started with an empty url, records nothing, stays
    // unavailable and emits no signal: no history is not an error.
    void recorderWithoutDatabaseRecordsNothing()
    {
        HistoryRecorder recorder;
        QSignalSpy unavailable(&recorder, &HistoryRecorder::unavailable);
        recorder.record(makeEvent(EventKind::DetectorSeen, detector("11", 1), {})); // not started
        recorder.start(QString());
        recorder.record(makeEvent(EventKind::DetectorSeen, detector("11", 1), {}));
        recorder.flush();
        QCoreApplication::processEvents();
        QVERIFY(!recorder.isAvailable());
        QCOMPARE(unavailable.size(), 0);
    }
};

// A core application without a GUI still runs the event loop that QSignalSpy::wait and
// processEvents rely on for signal delivery from the worker.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
