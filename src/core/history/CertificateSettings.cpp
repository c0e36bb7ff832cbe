/*
 * Loads and saves the certificate settings in the per-user native store, group "Certificate". load
 * reads each key through a validator that falls back to the struct's own default when a value is
 * missing, unparsable or out of range, and it fills an empty station with the host name. save
 * writes every field back and syncs. Both open the store with fixed organization and application
 * names, so they reach the same store whatever the running application is called.
 */
#include "CertificateSettings.h"

#include "shell/UserSettings.h"

#include <QSettings>
#include <QSysInfo>

#include <cmath>

namespace kvt::history {

namespace {

const QString kGroup = QStringLiteral("Certificate");
const QString kCompanyKey = QStringLiteral("Company");
const QString kStationKey = QStringLiteral("Station");
const QString kSpanToleranceKey = QStringLiteral("SpanTolerancePercent");
const QString kZeroToleranceKey = QStringLiteral("ZeroToleranceSteps");
const QString kDueIntervalKey = QStringLiteral("DueIntervalDays");

// The longest interval accepted: QDate::addDays stays meaningful and nobody
// certifies for more than a century.
constexpr int kMaxDueIntervalDays = 36500;

// A tolerance must parse as a number, be finite and not be negative. For example "-2" or "abc"
// gives the fallback, while 0 is kept, so a zero tolerance is allowed.
double readTolerance(const QSettings &settings, const QString &key, double fallback)
{
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0 ? value : fallback;
}

// Only 1..36500 days are accepted. For example 0, 40000 or text gives the fallback.
int readInterval(const QSettings &settings, const QString &key, int fallback)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= 1 && value <= kMaxDueIntervalDays ? value : fallback;
}

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(UserSettings::kOrganization),
                     QString::fromLatin1(UserSettings::kApplication));
}

} // namespace

QString CertificateSettings::hostStationName()
{
    return QSysInfo::machineHostName();
}

CertificateSettings CertificateSettings::load()
{
    // A default-constructed instance supplies each fallback, so the field initializers in the
    // struct stay the only place where defaults are set.
    const CertificateSettings defaults;
    CertificateSettings result;
    QSettings settings = openStore();
    settings.beginGroup(kGroup);
    result.company = settings.value(kCompanyKey).toString().trimmed();
    result.station = settings.value(kStationKey).toString().trimmed();
    if (result.station.isEmpty())
        result.station = hostStationName();
    result.spanTolerancePercent = readTolerance(settings, kSpanToleranceKey, defaults.spanTolerancePercent);
    result.zeroToleranceSteps = readTolerance(settings, kZeroToleranceKey, defaults.zeroToleranceSteps);
    result.dueIntervalDays = readInterval(settings, kDueIntervalKey, defaults.dueIntervalDays);
    return result;
}

void CertificateSettings::save() const
{
    QSettings settings = openStore();
    settings.beginGroup(kGroup);
    const QString stationText = station.trimmed();
    settings.setValue(kCompanyKey, company.trimmed());
    // When the station equals the current host name, an empty string is stored. load then
    // substitutes whatever the host name is at that later time.
    settings.setValue(kStationKey, stationText == hostStationName() ? QString() : stationText);
    settings.setValue(kSpanToleranceKey, spanTolerancePercent);
    settings.setValue(kZeroToleranceKey, zeroToleranceSteps);
    settings.setValue(kDueIntervalKey, dueIntervalDays);
    settings.endGroup();
    // sync flushes the values at once, so a load right after this call sees them.
    settings.sync();
}

} // namespace kvt::history
