/*
 * Stores history events, detector identities and calibration certificates in SQLite or PostgreSQL
 * through Qt SQL, and reads them back. open parses the url, registers a uniquely named connection,
 * and migrates the schema one step per transaction up to the requested version; until that
 * succeeds, reads return nothing and writes fail. recordAll writes a batch in one transaction,
 * each event through writeEvent, and assigns ids only after the commit. Reads build SQL from fixed
 * fragments with bound values: readEvents loads event rows, then attachCalibrations reruns the
 * same filter to add procedures and channels. Times are stored as fixed-width UTC text, so text
 * comparison and MAX order them by time.
 */
#include "HistoryStore.h"

#include "HistoryMigrations.h"
#include "HistoryUrl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace kvt::history {

namespace {

// Fixed width, UTC: text order is time order on both databases.
QString timeText(const QDateTime &time)
{
    // Example: any time becomes UTC with milliseconds and a trailing Z, always 24 characters, so
    // comparing two strings compares the instants.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QDateTime timeFrom(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Parses what timeText writes and returns local time; unparsable text gives an invalid
    // QDateTime rather than a wrong one.
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.isValid() ? time.toLocalTime() : QDateTime();
}

// NaN is stored as NULL: SQLite turns NaN into NULL anyway, and both read the same.
QVariant numberValue(double value)
{
    // A null double variant binds as NULL and still keeps the column's numeric type.
    return std::isnan(value) ? QVariant(QMetaType::fromType<double>()) : QVariant(value);
}

// A null QString binds as NULL; the text columns hold '' instead.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

double numberFrom(const QVariant &value)
{
    // The reverse of numberValue: NULL reads back as NaN, so a missing value survives the round
    // trip.
    return value.isNull() ? std::numeric_limits<double>::quiet_NaN() : value.toDouble();
}

QString coefficientsText(const QVector<double> &coefficients)
{
    // Example: {1.5, NaN, inf} is stored as [1.5,null,null], because JSON has no NaN or infinity;
    // coefficientsFrom reads it back as {1.5, NaN, NaN}.
    QJsonArray array;
    for (const double c : coefficients)
        array.append(std::isfinite(c) ? QJsonValue(c) : QJsonValue(QJsonValue::Null));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QVector<double> coefficientsFrom(const QString &text)
{
    QVector<double> coefficients;
    // Malformed text, or JSON that is not an array, gives an empty array and so no coefficients.
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue &v : array)
        coefficients.append(v.isDouble() ? v.toDouble() : std::numeric_limits<double>::quiet_NaN());
    return coefficients;
}

// This column order fixes the indexes readEvents reads with value(0) through value(11).
constexpr const char *kEventColumns =
    "e.id, e.time, e.station, e.operator, e.cpu_id, e.device_num, e.hw_version, e.fw_version,"
    " e.kind, e.summary, e.status, e.details";

// Any number unique to this program; every KvtTool migrating one PostgreSQL
// database takes the same lock, so only one of them migrates at a time.
constexpr qint64 kMigrationLockKey = 0x4b76745f48697374; // "Kvt_Hist"

// Numbers each connection name so stores in different threads never share a named Qt connection.
std::atomic<quint64> g_connectionCount{0};

} // namespace

struct HistoryStore::Impl {
    // Set as soon as connect registers a connection, even if opening it then fails, so
    // closeConnection can still remove it.
    QString connectionName;
    HistoryUrl url;
    QString errorText;
    int version = 0;
    bool open = false;

    // false returns the registered handle without trying to open it again.
    QSqlDatabase db() const { return QSqlDatabase::database(connectionName, false); }
    bool postgres() const { return url.dialect == SqlDialect::Postgres; }

    // Always returns false, so callers can return its result directly; the driver's detail, if
    // any, follows on a second line.
    bool fail(const QString &what, const QSqlError &error)
    {
        errorText = what;
        const QString detail = error.text().trimmed();
        if (!detail.isEmpty())
            errorText += QLatin1Char('\n') + detail;
        return false;
    }

    bool exec(QSqlQuery &query, const QString &what)
    {
        if (query.exec())
            return true;
        return fail(what, query.lastError());
    }

    bool execText(const QString &sql, const QString &what)
    {
        QSqlQuery query(db());
        if (query.exec(sql))
            return true;
        return fail(what, query.lastError());
    }

    // A write transaction. SQLite takes the write lock at once, so two
    // programs on one file wait for each other instead of failing midway.
    bool begin(const QString &what)
    {
        return execText(postgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"), what);
    }
    bool commit(const QString &what) { return execText(QStringLiteral("COMMIT"), what); }
    void rollback()
    {
        // The result is ignored: this runs only after a failure whose error text must stay as it
        // is.
        QSqlQuery query(db());
        query.exec(QStringLiteral("ROLLBACK"));
    }

    bool connect(const QString &address);
    bool migrate(int upToVersion);
    std::optional<int> storedVersion(bool inTransaction);
    qint64 writeEvent(const HistoryEvent &event);
    QVector<HistoryEvent> readEvents(const QString &where, const QVariantList &values, const QString &tail);
    void attachCalibrations(QVector<HistoryEvent> &events, const QString &where, const QVariantList &values);
    void closeConnection();
};

bool HistoryStore::Impl::connect(const QString &address)
{
    url = parseHistoryUrl(address);
    if (!url.isValid()) {
        errorText = url.errorText;
        return false;
    }
    const QString where = url.displayText();
    // Checked before the driver touches the path: a folder would fail with a less clear message,
    // and a missing folder would keep SQLite from creating the file.
    if (url.dialect == SqlDialect::Sqlite) {
        const QFileInfo file(url.filePath);
        if (file.isDir()) {
            errorText = QCoreApplication::translate("HistoryStore", "The history database %1 is a folder.").arg(where);
            return false;
        }
        const QString folder = file.absolutePath();
        if (!QDir().mkpath(folder)) {
            errorText =
                QCoreApplication::translate("HistoryStore", "The folder %1 for the history database cannot be created.")
                    .arg(folder);
            return false;
        }
    }
    const QString driver = postgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        errorText = QCoreApplication::translate("HistoryStore", "The database driver %1 is not installed.").arg(driver);
        return false;
    }
    // Example: the third store connected in the process gets kvt-history-3; a number is never
    // reused, even after close.
    connectionName = QStringLiteral("kvt-history-%1").arg(++g_connectionCount);
    QSqlDatabase database = QSqlDatabase::addDatabase(driver, connectionName);
    if (postgres()) {
        // Host, port and password are set only when given; otherwise the driver's defaults apply.
        if (!url.host.isEmpty())
            database.setHostName(url.host);
        if (url.port > 0)
            database.setPort(url.port);
        database.setUserName(url.userName);
        if (!url.password.isEmpty())
            database.setPassword(url.password);
        database.setDatabaseName(url.databaseName);
        database.setConnectOptions(url.connectOptions);
    } else {
        database.setDatabaseName(url.filePath);
        // The program and "kvt" may write the same file at once.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    // On failure the connection stays registered; open then calls close, which removes it.
    if (!database.open())
        return fail(QCoreApplication::translate("HistoryStore", "The history database %1 cannot be opened.").arg(where),
                    database.lastError());
    if (postgres()) {
        // Warnings of CREATE ... IF NOT EXISTS are no news.
        QSqlQuery quiet(database);
        quiet.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    return true;
}

std::optional<int> HistoryStore::Impl::storedVersion(bool inTransaction)
{
    // Outside a transaction, a missing table means a fresh database at version 0. Inside migrate,
    // the same transaction has just created the table, so this check is skipped.
    if (!inTransaction && !db().tables().contains(QStringLiteral("schema_version")))
        return 0;
    QSqlQuery query(db());
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version"))) {
        fail(
            QCoreApplication::translate("HistoryStore", "The schema version of the history database %1 cannot be read.")
                .arg(url.displayText()),
            query.lastError());
        // nullopt, with errorText set, means the version is unknown, which differs from 0.
        return std::nullopt;
    }
    // An empty table makes MAX return NULL, which also counts as version 0.
    if (!query.next() || query.value(0).isNull())
        return 0;
    return query.value(0).toInt();
}

bool HistoryStore::Impl::migrate(int upToVersion)
{
    const QString where = url.displayText();
    const int newest = currentSchemaVersion();
    const auto tooNew = [&](int found) {
        errorText =
            QCoreApplication::translate("HistoryStore",
                                        "The history database %1 has schema version %2, but this program knows only "
                                        "versions up to %3. Use a newer program.")
                .arg(where)
                .arg(found)
                .arg(newest);
        return false;
    };
    const auto found = storedVersion(false);
    if (!found)
        return false;
    version = *found;
    // A database newer than this program is refused before any step runs, so it is never altered.
    if (version > newest)
        return tooNew(version);

    const QString stepFailed =
        QCoreApplication::translate("HistoryStore", "The history database %1 cannot be brought up to date.").arg(where);
    // One transaction per step. Example: stored 1 and upToVersion 4 give steps 2, 3 and 4, each
    // committed separately, so a failure at 4 leaves the database at 3. If upToVersion is not
    // above the stored version, nothing runs.
    for (int step = version + 1; step <= upToVersion; ++step) {
        if (!begin(stepFailed))
            return false;
        bool ok = true;
        if (postgres()) {
            QSqlQuery lock(db());
            // On PostgreSQL this transaction-level advisory lock is released at commit or
            // rollback; on SQLite, BEGIN IMMEDIATE already holds the write lock.
            lock.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
            lock.addBindValue(kMigrationLockKey);
            ok = exec(lock, stepFailed);
        }
        // Created inside the transaction so the first step on a fresh database has a table to read
        // and update.
        ok = ok
            && execText(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"),
                        stepFailed);
        // Read again under the lock: another program may have migrated meanwhile.
        std::optional<int> now = ok ? storedVersion(true) : std::nullopt;
        if (!now) {
            rollback();
            return false;
        }
        if (*now > newest) {
            rollback();
            return tooNew(*now);
        }
        // Another program got here first. Example: at step 2 with 3 found, commit to release the
        // lock and set step to 3; the loop's increment then resumes at 4.
        if (*now >= step) {
            if (!commit(stepFailed)) {
                rollback();
                return false;
            }
            version = *now;
            step = *now;
            continue;
        }
        for (const QString &statement : migrationStep(step, url.dialect)) {
            if (!execText(statement, stepFailed)) {
                rollback();
                return false;
            }
        }
        QSqlQuery bump(db());
        bump.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        bump.addBindValue(step);
        // The table keeps a single row. The old version is deleted and the new one inserted in the
        // same transaction as the step's statements, so the schema and its number change together.
        if (!execText(QStringLiteral("DELETE FROM schema_version"), stepFailed) || !exec(bump, stepFailed)
            || !commit(stepFailed)) {
            rollback();
            return false;
        }
        version = step;
    }
    return true;
}

qint64 HistoryStore::Impl::writeEvent(const HistoryEvent &event)
{
    // Rolled back while the statements still exist, so PostgreSQL can free them.
    const auto abandon = [this] {
        // Returns 0, the failure value recordAll checks for. The rollback covers the whole batch
        // transaction, not just this event.
        rollback();
        return qint64(0);
    };
    const QString what =
        QCoreApplication::translate("HistoryStore", "The event cannot be written to the history database %1.")
            .arg(url.displayText());
    // An invalid time falls back to now, so every stored event has a time.
    const QDateTime when = event.time.isValid() ? event.time : QDateTime::currentDateTime();
    const QString time = timeText(when);
    const DetectorIdentity &detector = event.detector;

    // An event without a cpu id touches no detector row.
    if (!detector.cpuId.isEmpty()) {
        // Newer facts replace older ones; an unknown number or version never
        // replaces a known one; an event recorded late keeps the newest identity.
        QSqlQuery upsert(db());
        // Example: the row has device 7, last seen at T2, and a late event from T1 reports device
        // 9. Since T1 < T2, device 7 stays; first_seen moves back to T1 if that is earlier, and
        // last_seen stays T2. An unknown value (-1 or empty) never overwrites.
        upsert.prepare(QStringLiteral(
            "INSERT INTO detectors (cpu_id, device_num, hw_version, fw_version, first_seen, last_seen)"
            " VALUES (?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (cpu_id) DO UPDATE SET"
            " device_num = CASE WHEN excluded.device_num >= 0 AND (detectors.device_num < 0"
            "   OR excluded.last_seen >= detectors.last_seen) THEN excluded.device_num ELSE detectors.device_num END,"
            " hw_version = CASE WHEN excluded.hw_version <> '' AND (detectors.hw_version = ''"
            "   OR excluded.last_seen >= detectors.last_seen) THEN excluded.hw_version ELSE detectors.hw_version END,"
            " fw_version = CASE WHEN excluded.fw_version <> '' AND (detectors.fw_version = ''"
            "   OR excluded.last_seen >= detectors.last_seen) THEN excluded.fw_version ELSE detectors.fw_version END,"
            " first_seen = CASE WHEN excluded.first_seen < detectors.first_seen"
            "   THEN excluded.first_seen ELSE detectors.first_seen END,"
            " last_seen = CASE WHEN excluded.last_seen > detectors.last_seen"
            "   THEN excluded.last_seen ELSE detectors.last_seen END"));
        upsert.addBindValue(text(detector.cpuId));
        // Any negative number is stored as -1, the unknown value the upsert tests against.
        upsert.addBindValue(detector.deviceNum < 0 ? -1 : detector.deviceNum);
        upsert.addBindValue(text(detector.hardwareVersion));
        upsert.addBindValue(text(detector.firmwareVersion));
        // The event time serves as both first_seen and last_seen for this sighting.
        upsert.addBindValue(time);
        upsert.addBindValue(time);
        if (!exec(upsert, what))
            return abandon();
    }

    QSqlQuery insert(db());
    insert.prepare(
        QStringLiteral("INSERT INTO events (time, station, operator, cpu_id, device_num, hw_version, fw_version,"
                       " kind, summary, status, details) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"));
    insert.addBindValue(time);
    insert.addBindValue(text(event.station));
    insert.addBindValue(text(event.operatorName));
    insert.addBindValue(text(detector.cpuId));
    insert.addBindValue(detector.deviceNum < 0 ? -1 : detector.deviceNum);
    insert.addBindValue(text(detector.hardwareVersion));
    insert.addBindValue(text(detector.firmwareVersion));
    insert.addBindValue(kindName(event.kind));
    insert.addBindValue(text(event.summary));
    insert.addBindValue(text(event.status));
    // Details are stored as compact JSON text, which readEvents parses back.
    insert.addBindValue(QString::fromUtf8(QJsonDocument(event.details).toJson(QJsonDocument::Compact)));
    if (!exec(insert, what))
        return abandon();
    // RETURNING id yields one row; no row counts as a failure even if the driver reported no
    // error.
    if (!insert.next()) {
        fail(what, insert.lastError());
        return abandon();
    }
    const qint64 id = insert.value(0).toLongLong();
    // Frees the result set before more statements run on this connection.
    insert.finish();

    // A calibration record attached to an event of another kind is not stored.
    if (event.kind == EventKind::Calibration && event.calibration) {
        const CalibrationRecord &calibration = *event.calibration;
        QSqlQuery head(db());
        head.prepare(QStringLiteral("INSERT INTO calibrations (event_id, procedure) VALUES (?, ?)"));
        head.addBindValue(id);
        head.addBindValue(text(calibration.procedure));
        if (!exec(head, what))
            return abandon();
        QSqlQuery channel(db());
        channel.prepare(
            QStringLiteral("INSERT INTO calibration_channels (event_id, channel, gas, reference, unit, display_step,"
                           " before, after, coefficients, result) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // One prepared statement is rebound for each channel; a single failed channel abandons the
        // whole batch.
        for (const CalibrationChannelRecord &c : calibration.channels) {
            channel.addBindValue(id);
            channel.addBindValue(c.channel);
            channel.addBindValue(text(c.gas));
            channel.addBindValue(numberValue(c.reference));
            channel.addBindValue(text(c.unit));
            channel.addBindValue(numberValue(c.displayStep));
            channel.addBindValue(numberValue(c.before));
            channel.addBindValue(numberValue(c.after));
            channel.addBindValue(coefficientsText(c.coefficients));
            channel.addBindValue(text(c.result));
            if (!exec(channel, what))
                return abandon();
        }
    }
    return id;
}

QVector<HistoryEvent> HistoryStore::Impl::readEvents(const QString &where, const QVariantList &values,
                                                     const QString &tail)
{
    QVector<HistoryEvent> events;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    // where and tail are SQL fragments built in this file; values bind, in order, to the ?
    // placeholders in where.
    query.prepare(QStringLiteral("SELECT %1 FROM events e%2%3").arg(QLatin1String(kEventColumns), where, tail));
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!exec(
            query,
            QCoreApplication::translate("HistoryStore", "The history cannot be read from %1.").arg(url.displayText())))
        return events;
    while (query.next()) {
        const auto kind = kindFromName(query.value(8).toString());
        if (!kind)
            continue; // written by something else; nothing this program can show
        HistoryEvent e;
        e.id = query.value(0).toLongLong();
        e.time = timeFrom(query.value(1));
        e.station = query.value(2).toString();
        e.operatorName = query.value(3).toString();
        e.detector.cpuId = query.value(4).toString();
        // Unknown devices come back as -1, as writeEvent stored them.
        e.detector.deviceNum = query.value(5).toInt();
        e.detector.hardwareVersion = query.value(6).toString();
        e.detector.firmwareVersion = query.value(7).toString();
        e.kind = *kind;
        e.summary = query.value(9).toString();
        e.status = query.value(10).toString();
        // Text that is not a JSON object gives empty details.
        e.details = QJsonDocument::fromJson(query.value(11).toString().toUtf8()).object();
        events.append(std::move(e));
    }
    return events;
}

void HistoryStore::Impl::attachCalibrations(QVector<HistoryEvent> &events, const QString &where,
                                            const QVariantList &values)
{
    // Maps each event id to its index in events, so rows from the joined queries can be routed
    // back to it.
    QHash<qint64, qsizetype> byId;
    for (qsizetype i = 0; i < events.size(); ++i) {
        HistoryEvent &e = events[i];
        if (e.kind != EventKind::Calibration)
            continue;
        // Every calibration event gets a record built from its own columns, even when no
        // calibrations or channel rows exist for it.
        CalibrationRecord record;
        record.id = e.id;
        record.time = e.time;
        record.station = e.station;
        record.operatorName = e.operatorName;
        record.detector = e.detector;
        e.calibration = std::move(record);
        byId.insert(e.id, i);
    }
    if (byId.isEmpty())
        return;

    const QString what =
        QCoreApplication::translate("HistoryStore", "The history cannot be read from %1.").arg(url.displayText());
    QSqlQuery heads(db());
    heads.setForwardOnly(true);
    // The join repeats the caller's where and values, so these queries cover the same events as
    // readEvents.
    heads.prepare(QStringLiteral("SELECT c.event_id, c.procedure FROM calibrations c"
                                 " JOIN events e ON e.id = c.event_id%1")
                      .arg(where));
    for (const QVariant &v : values)
        heads.addBindValue(v);
    // If the procedure query fails, channels still load; errorText keeps the failure.
    if (exec(heads, what)) {
        while (heads.next()) {
            const auto it = byId.constFind(heads.value(0).toLongLong());
            if (it != byId.constEnd())
                events[*it].calibration->procedure = heads.value(1).toString();
        }
    }

    QSqlQuery channels(db());
    channels.setForwardOnly(true);
    // Ordered by event and channel, so each record's channels are appended in channel order.
    channels.prepare(QStringLiteral("SELECT c.event_id, c.channel, c.gas, c.reference, c.unit, c.display_step,"
                                    " c.before, c.after, c.coefficients, c.result FROM calibration_channels c"
                                    " JOIN events e ON e.id = c.event_id%1 ORDER BY c.event_id, c.channel")
                         .arg(where));
    for (const QVariant &v : values)
        channels.addBindValue(v);
    if (!exec(channels, what))
        return;
    while (channels.next()) {
        const auto it = byId.constFind(channels.value(0).toLongLong());
        // Rows belonging to events readEvents skipped, such as unknown kinds, have no entry and
        // are ignored.
        if (it == byId.constEnd())
            continue;
        CalibrationChannelRecord c;
        c.channel = channels.value(1).toInt();
        c.gas = channels.value(2).toString();
        c.reference = numberFrom(channels.value(3));
        c.unit = channels.value(4).toString();
        c.displayStep = numberFrom(channels.value(5));
        c.before = numberFrom(channels.value(6));
        c.after = numberFrom(channels.value(7));
        c.coefficients = coefficientsFrom(channels.value(8).toString());
        c.result = channels.value(9).toString();
        events[*it].calibration->channels.append(std::move(c));
    }
}

void HistoryStore::Impl::closeConnection()
{
    open = false;
    if (connectionName.isEmpty())
        return;
    {
        // The handle is destroyed at the end of this block, before removeDatabase, which expects
        // no copy of the connection to remain.
        QSqlDatabase database = db();
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    connectionName.clear();
}

int HistoryStore::currentSchemaVersion()
{
    // Steps are numbered from 1, so the newest version equals the number of steps.
    return migrationStepCount();
}

HistoryStore::HistoryStore()
    : d(std::make_unique<Impl>())
{
}

HistoryStore::~HistoryStore()
{
    d->closeConnection();
}

bool HistoryStore::open(const QString &url)
{
    return open(url, currentSchemaVersion());
}

bool HistoryStore::open(const QString &url, int upToVersion)
{
    close();
    d->errorText.clear();
    // upToVersion is clamped: 0 connects without migrating, and any value above the newest means
    // the newest.
    if (!d->connect(url) || !d->migrate(std::clamp(upToVersion, 0, currentSchemaVersion()))) {
        // close removes the connection; the error text is carried across it.
        const QString text = d->errorText;
        close();
        d->errorText = text;
        return false;
    }
    d->open = true;
    return true;
}

bool HistoryStore::isOpen() const
{
    return d->open;
}

void HistoryStore::close()
{
    d->closeConnection();
    d->version = 0;
}

QString HistoryStore::errorText() const
{
    return d->errorText;
}

int HistoryStore::schemaVersion() const
{
    return d->version;
}

qint64 HistoryStore::record(const HistoryEvent &event)
{
    QVector<HistoryEvent> one{event};
    // Returns the new id, or 0 on failure with errorText set.
    return recordAll(one) ? one.first().id : 0;
}

bool HistoryStore::recordAll(QVector<HistoryEvent> &events)
{
    if (!d->open) {
        d->errorText = QCoreApplication::translate("HistoryStore", "The history database is not open.");
        return false;
    }
    // Writes need the newest schema. A store opened with a lower upToVersion can still be read,
    // but cannot be written.
    if (d->version < currentSchemaVersion()) {
        d->errorText = QCoreApplication::translate("HistoryStore", "The history database %1 is not up to date.")
                           .arg(d->url.displayText());
        return false;
    }
    const QString what =
        QCoreApplication::translate("HistoryStore", "The event cannot be written to the history database %1.")
            .arg(d->url.displayText());
    if (!d->begin(what))
        return false;
    QVector<qint64> ids;
    ids.reserve(events.size());
    for (const HistoryEvent &event : std::as_const(events)) {
        const qint64 id = d->writeEvent(event); // rolls back itself on failure
        if (id == 0)
            return false;
        ids.append(id);
    }
    if (!d->commit(what)) {
        d->rollback();
        return false;
    }
    // Ids are assigned only after the commit, so after any failure the caller's events keep their
    // old ids.
    for (qsizetype i = 0; i < events.size(); ++i) {
        events[i].id = ids[i];
        if (events[i].calibration)
            events[i].calibration->id = ids[i];
    }
    return true;
}

QVector<DetectorSummary> HistoryStore::detectors(const DetectorFilter &filter, int dueIntervalDays)
{
    QVector<DetectorSummary> rows;
    if (!d->open)
        return rows;
    // The first subquery finds the newest calibration event with at least one channel whose result
    // is Ok. The second finds the newest download whose status does not begin with error or fail,
    // ignoring case.
    QString sql =
        QStringLiteral("SELECT d.cpu_id, d.device_num, d.hw_version, d.fw_version, d.first_seen, d.last_seen,"
                       " (SELECT MAX(e.time) FROM events e WHERE e.cpu_id = d.cpu_id AND e.kind = ?"
                       "   AND EXISTS (SELECT 1 FROM calibration_channels c WHERE c.event_id = e.id AND c.result = ?)),"
                       " (SELECT MAX(e.time) FROM events e WHERE e.cpu_id = d.cpu_id AND e.kind = ?"
        "   AND LOWER(e.status) NOT LIKE ? AND LOWER(e.status) NOT LIKE ?)"
                       " FROM detectors d WHERE 1 = 1");
    // A failed download is no download: the log is not on the station.
    QVariantList values{kindName(EventKind::Calibration), QStringLiteral("Ok"), kindName(EventKind::Download),
                        QStringLiteral("error%"), QStringLiteral("fail%")};
    // WHERE 1 = 1 lets each filter append an AND. The values list follows the order of the ?
    // placeholders, with the five subquery values first.
    if (filter.deviceNum >= 0) {
        sql += QStringLiteral(" AND d.device_num = ?");
        values.append(filter.deviceNum);
    }
    if (!filter.cpuId.isEmpty()) {
        sql += QStringLiteral(" AND d.cpu_id = ?");
        values.append(filter.cpuId);
    }
    // since and until select detectors whose seen span overlaps the range: last seen on or after
    // since, and first seen on or before until.
    if (filter.since.isValid()) {
        sql += QStringLiteral(" AND d.last_seen >= ?");
        values.append(timeText(filter.since));
    }
    if (filter.until.isValid()) {
        sql += QStringLiteral(" AND d.first_seen <= ?");
        values.append(timeText(filter.until));
    }
    sql += QStringLiteral(" ORDER BY d.device_num, d.cpu_id");

    QSqlQuery query(d->db());
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &v : std::as_const(values))
        query.addBindValue(v);
    if (!d->exec(query,
                 QCoreApplication::translate("HistoryStore", "The history cannot be read from %1.")
                     .arg(d->url.displayText())))
        return rows;
    while (query.next()) {
        DetectorSummary row;
        row.detector.cpuId = query.value(0).toString();
        row.detector.deviceNum = query.value(1).toInt();
        row.detector.hardwareVersion = query.value(2).toString();
        row.detector.firmwareVersion = query.value(3).toString();
        row.firstSeen = timeFrom(query.value(4));
        row.lastSeen = timeFrom(query.value(5));
        row.lastCalibration = timeFrom(query.value(6));
        // Example: a last calibration plus an interval of 365 days gives the due date; without a
        // valid calibration, no due date is set.
        if (row.lastCalibration.isValid())
            row.dueDate = row.lastCalibration.addDays(dueIntervalDays);
        row.lastDownload = timeFrom(query.value(7));
        rows.append(std::move(row));
    }
    return rows;
}

QVector<HistoryEvent> HistoryStore::events(const QString &cpuId, const QDateTime &since)
{
    if (!d->open)
        return {};
    QStringList conditions;
    QVariantList values;
    if (!cpuId.isEmpty()) {
        conditions.append(QStringLiteral("e.cpu_id = ?"));
        values.append(cpuId);
    }
    if (since.isValid()) {
        conditions.append(QStringLiteral("e.time >= ?"));
        values.append(timeText(since));
    }
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Newest first; events with equal times are ordered by descending id.
    QVector<HistoryEvent> result = d->readEvents(where, values, QStringLiteral(" ORDER BY e.time DESC, e.id DESC"));
    d->attachCalibrations(result, where, values);
    return result;
}

std::optional<HistoryEvent> HistoryStore::event(qint64 id)
{
    if (!d->open)
        return std::nullopt;
    const QString where = QStringLiteral(" WHERE e.id = ?");
    const QVariantList values{id};
    // No ORDER BY, because the id matches at most one row.
    QVector<HistoryEvent> found = d->readEvents(where, values, QString());
    if (found.isEmpty())
        return std::nullopt;
    d->attachCalibrations(found, where, values);
    return found.first();
}

std::optional<CalibrationRecord> HistoryStore::calibration(qint64 eventId)
{
    // attachCalibrations gives every calibration event a record, so this is empty only for a
    // missing id or an event of another kind.
    const auto e = event(eventId);
    if (!e || !e->calibration)
        return std::nullopt;
    return e->calibration;
}

std::optional<CalibrationRecord> HistoryStore::latestCalibration(int deviceNum)
{
    return latestCalibrationWhere(QStringLiteral("device_num"), deviceNum);
}

std::optional<CalibrationRecord> HistoryStore::latestCalibration(const QString &cpuId)
{
    return latestCalibrationWhere(QStringLiteral("cpu_id"), cpuId);
}

// column is one of ours, never outside input; the value is bound.
std::optional<CalibrationRecord> HistoryStore::latestCalibrationWhere(const QString &column, const QVariant &value)
{
    // Picks the newest calibration event for the value, by time and then id, and loads it through
    // calibration so its procedure and channels come with it.
    if (!d->open)
        return std::nullopt;
    QSqlQuery query(d->db());
    query.prepare(QStringLiteral("SELECT id FROM events WHERE %1 = ? AND kind = ?"
                                 " ORDER BY time DESC, id DESC LIMIT 1").arg(column));
    query.addBindValue(value);
    query.addBindValue(kindName(EventKind::Calibration));
    if (!d->exec(query,
                 QCoreApplication::translate("HistoryStore", "The history cannot be read from %1.")
                     .arg(d->url.displayText()))
        || !query.next())
        return std::nullopt;
    const qint64 id = query.value(0).toLongLong();
    // Finished before calibration runs its own queries on this connection.
    query.finish();
    return calibration(id);
}

} // namespace kvt::history
