#pragma once

#include <QString>

namespace kvt::history {

// What a calibration certificate says about the issuer and how strictly it
// judges a channel. Kept in the per-user settings, group "Certificate".
struct CertificateSettings {
    QString company;
    QString station;                   // empty: this computer's host name
    double spanTolerancePercent = 10;  // a span passes within ± this % of the reference
    double zeroToleranceSteps = 1;     // a zero passes within ± this many display steps
    int dueIntervalDays = 180;         // next calibration due this many days later

    // Reads the stored values; a missing or out-of-range value (negative
    // tolerance, interval below one day, not a number) gives its default, and
    // an empty station gives the host name.
    static CertificateSettings load();
    // Writes all values; a station equal to the host name is stored empty so
    // that it follows a renamed computer.
    void save() const;

    // The station name to print: the configured one, else the host name.
    static QString hostStationName();
};

} // namespace kvt::history
