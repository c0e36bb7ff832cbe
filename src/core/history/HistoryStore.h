#pragma once

#include "HistoryTypes.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

namespace kvt::history {

// One connection to the history database, used from one thread only.
// Opening creates or migrates the schema (a schema version table, each
// migration a numbered SQL step). Every call reports failure through its
// result and errorText(); nothing throws.
class HistoryStore {
public:
    // The newest schema version this program writes.
    static int currentSchemaVersion();

    HistoryStore();
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // url: "sqlite:/abs/path/history.sqlite" (or a plain file path) or
    // "postgresql://user@host[:port]/dbname" (host may be a socket folder,
    // written percent-encoded). The password, if any, comes from the URL or
    // PGPASSWORD and is never logged or shown.
    bool open(const QString &url);
    // As open, but builds the schema only up to version upToVersion (tests
    // of the migrations build older databases with it).
    bool open(const QString &url, int upToVersion);
    bool isOpen() const;
    void close();
    QString errorText() const;
    // The schema version found in the database (after open: current).
    int schemaVersion() const;

    // Stores the event (and its calibration channels); updates the detector's
    // row (number, versions, first and last seen). Returns the new event id, 0 on failure.
    qint64 record(const HistoryEvent &event);
    // Stores all events in one transaction: all or none. Fills the ids.
    bool recordAll(QVector<HistoryEvent> &events);

    // Reading, for the History window, "kvt history" and certificates.
    QVector<DetectorSummary> detectors(const DetectorFilter &filter, int dueIntervalDays = 180);
    // Newest first; since invalid: all; cpuId empty: every detector's.
    QVector<HistoryEvent> events(const QString &cpuId, const QDateTime &since = {});
    std::optional<HistoryEvent> event(qint64 id);
    std::optional<CalibrationRecord> calibration(qint64 eventId);
    // The newest calibration of the detector with this number (or CPU id).
    std::optional<CalibrationRecord> latestCalibration(int deviceNum);
    std::optional<CalibrationRecord> latestCalibration(const QString &cpuId);

private:
    std::optional<CalibrationRecord> latestCalibrationWhere(const QString &column, const QVariant &value);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kvt::history
