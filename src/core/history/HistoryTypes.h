#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <cmath>
#include <limits>
#include <optional>

namespace kvt::history {

// What an event records; the text form is what the database stores.
enum class EventKind { DetectorSeen, SettingsWrite, Download, Firmware, Calibration, Production };

// "seen", "settings", "download", "firmware", "calibration", "production".
QString kindName(EventKind kind);
// The inverse of kindName; nullopt for an unknown text.
std::optional<EventKind> kindFromName(const QString &name);

// A detector as the history knows it: the CPU id (24 hex digits) is the key.
struct DetectorIdentity {
    QString cpuId;
    int deviceNum = -1;          // -1: unknown
    QString hardwareVersion;     // e.g. "2.1"
    QString firmwareVersion;     // e.g. "5.12"
};

// One channel of one detector in one calibration procedure.
struct CalibrationChannelRecord {
    int channel = 0;             // 0..4, as in the calibration window
    QString gas;                 // e.g. "CH4"
    double reference = 0;        // test gas concentration, in `unit` (0 for a zero)
    QString unit;                // e.g. "% LEL", "ppm", "% vol"
    double displayStep = 1;      // one display step of the channel, in `unit`
    double before = std::numeric_limits<double>::quiet_NaN(); // reading before, NaN: none
    double after = std::numeric_limits<double>::quiet_NaN();  // reading after, NaN: none
    QVector<double> coefficients; // what was written (empty when nothing was)
    QString result;              // "Ok", "Error", "Skip" or "Off"
};

// One procedure on one detector.
struct CalibrationRecord {
    qint64 id = 0;               // the event id once stored
    QDateTime time;
    QString station;
    QString operatorName;
    DetectorIdentity detector;
    QString procedure;           // "zero" or "span"
    QVector<CalibrationChannelRecord> channels;
};

// One row of the history. Kind-specific facts travel in `details` (keys below);
// a calibration carries its channels in `calibration`.
//   SettingsWrite: command (int), commandName, payload (hex summary, at most 64 bytes shown)
//   Download:      path, size (bytes), records, first, last (ISO 8601 date-times)
//   Firmware:      from, to (version texts), result
//   Production:    steps (int), failedStep (text, empty when all went through)
//   DetectorSeen:  nothing extra
struct HistoryEvent {
    qint64 id = 0;
    QDateTime time;              // empty: filled with the current time when recorded
    QString station;             // empty: filled with the station's host name
    QString operatorName;        // empty: filled with the operator (settings or OS user)
    DetectorIdentity detector;
    EventKind kind = EventKind::DetectorSeen;
    QString summary;             // one line for a table
    QString status;              // "Ok", "Error", ... ; empty when not applicable
    QJsonObject details;
    std::optional<CalibrationRecord> calibration;
};

// One row of the History window's detector table.
struct DetectorSummary {
    DetectorIdentity detector;
    QDateTime firstSeen;
    QDateTime lastSeen;
    QDateTime lastCalibration;   // invalid: never
    QDateTime dueDate;           // lastCalibration + interval; invalid: never calibrated
    QDateTime lastDownload;      // invalid: never
};

// Which detectors the History window or "kvt history" lists.
struct DetectorFilter {
    int deviceNum = -1;          // -1: any
    QString cpuId;               // empty: any
    QDateTime since;             // invalid: any; else last seen at or after
    QDateTime until;             // invalid: any; else first seen at or before
};

} // namespace kvt::history
