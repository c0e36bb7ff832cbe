#pragma once

#include "history/CertificateSettings.h"
#include "history/HistoryTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace kvt::history {

// One row of a certificate's table: a channel as calibrated, its numbers as
// texts ready to print ("." decimals, the channel's display step) and its
// verdict. A channel that was not calibrated has pass == false and a verdict
// that says so; it is neither a pass nor a fail.
struct CertificateChannelLine {
    int channel = 0;        // 0..4, printed as #1..#5
    QString gas;
    QString reference;
    QString unit;
    QString before;         // "—" when there was no reading
    QString after;          // "—" when there was no reading
    QString verdict;        // "Pass", "Fail", "Fail (no reading)", "Not calibrated (skipped)", ...
    bool pass = false;
    bool calibrated = true; // false for skipped and switched-off channels
};

// Everything a calibration certificate shows, independent of how it is drawn.
struct CertificateContent {
    QString title;
    QString company;
    QString station;
    QString deviceNumber;   // six digits, empty when unknown
    QString cpuId;
    QString hardwareVersion;
    QString firmwareVersion;
    QString procedure;      // "Zero" or "Span" (translated), else the recorded text
    QDateTime date;
    QString operatorName;
    QDate dueDate;          // invalid unless every calibrated channel passed
    bool allPassed = false; // false as well when no channel was calibrated
    QVector<CertificateChannelLine> channels;
    QString tolerance;      // the pass rule in words, with the settings' values

    static CertificateContent build(const CalibrationRecord &record, const CertificateSettings &settings);

    // "Passed", "Failed" or "No channel calibrated".
    QString overallText() const;
    // "dd.MM.yyyy", or "—" when no due date applies.
    QString dueDateText() const;
};

// The number as the program shows it elsewhere: six digits, zero-padded;
// empty for an unknown number (negative or the cradle's 0xFFFF).
QString certificateDeviceNumber(int deviceNum);

// "Certificate_<number>_<yyyyMMdd_HHmm>.pdf" in local time; an unknown number
// reads "unknown".
QString certificateFileName(int deviceNum, const QDateTime &time);
// The same for a detector: without a known number its CPU id (hex digits
// only) takes the number's place, so two such detectors never share a file.
QString certificateFileName(const DetectorIdentity &detector, const QDateTime &time);

// Decimals that show one display step exactly (1 → 0, 0.1 → 1, 0.25 → 2, at most 6).
int certificateDecimals(double displayStep);

} // namespace kvt::history
