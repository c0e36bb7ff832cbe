/*
 * Builds the printable content of a calibration certificate from a stored record and the
 * certificate settings, and derives certificate file names. build chooses the station, copies the
 * detector identity and turns each channel into a line. A line's verdict comes first from the
 * channel's result text and then, when that allows, from a tolerance check. Zero channels are
 * checked against a multiple of the display step, span channels against a percentage of the
 * reference. Values are printed and compared at the number of decimals that certificateDecimals
 * derives from the display step.
 */
#include "CertificateContent.h"

#include "model/Conversion.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kvt::history {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Certificate", text);
}

// Printed in place of any value that is not a finite number or a valid date.
const QString kNoValue = QStringLiteral("—");

// The cradle reports 0xFFFF while it does not know the number.
constexpr int kUnknownDeviceNum = 0xFFFF;
constexpr int kMaxDecimals = 6;

bool validStep(double step)
{
    return std::isfinite(step) && step > 0;
}

// E.g. 18.81 at one decimal: 188.1 rounds to 188, giving 18.8.
double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString numberText(double value, int decimals)
{
    return std::isfinite(value) ? Conversion::FloatToStrPoint(value, decimals) : kNoValue;
}

enum class Rule { Zero, Span };

Rule ruleFor(const QString &procedure, double reference)
{
    if (procedure.compare(QLatin1String("zero"), Qt::CaseInsensitive) == 0)
        return Rule::Zero;
    if (procedure.compare(QLatin1String("span"), Qt::CaseInsensitive) == 0)
        return Rule::Span;
    // Any other procedure text is judged by the reference: 0 means zero, and any other value, NaN
    // included, means span.
    return reference == 0 ? Rule::Zero : Rule::Span;
}

QString procedureText(const QString &procedure)
{
    if (procedure.compare(QLatin1String("zero"), Qt::CaseInsensitive) == 0)
        return tr("Zero");
    if (procedure.compare(QLatin1String("span"), Qt::CaseInsensitive) == 0)
        return tr("Span");
    return procedure;
}

// Readings and references are single-precision values; they are judged as
// printed, so 20.9 against 18.81 compares 20.9 and 18.8 and not float noise.
bool withinTolerance(const CalibrationChannelRecord &ch, Rule rule, const CertificateSettings &settings, int decimals)
{
    const double after = roundTo(ch.after, decimals);
    if (rule == Rule::Zero) {
        // Without a usable step only an exact zero passes.
        const double limit = validStep(ch.displayStep) ? settings.zeroToleranceSteps * ch.displayStep : 0.0;
        // E.g. a step of 0.1 with two tolerance steps gives a limit of 0.2, so 0.2 passes and 0.3
        // fails. The tiny slack keeps 0.2 from failing on binary rounding.
        return std::fabs(after) <= limit + 1e-9 * std::max(1.0, limit);
    }
    const double reference = roundTo(ch.reference, decimals);
    const double limit = std::fabs(reference) * settings.spanTolerancePercent / 100.0;
    // E.g. a reference of 20.9 at 5 % gives a limit of 1.045, so an after reading of 20.0 passes
    // and 19.8 fails.
    return std::fabs(after - reference) <= limit + 1e-9 * std::max(1.0, std::fabs(reference));
}

CertificateChannelLine lineFor(const CalibrationChannelRecord &ch, Rule rule, const CertificateSettings &settings)
{
    CertificateChannelLine line;
    const int decimals = certificateDecimals(ch.displayStep);
    line.channel = ch.channel;
    line.gas = ch.gas;
    line.unit = ch.unit;
    // A zero channel without a finite reference prints its reference as 0.
    line.reference = numberText(rule == Rule::Zero && !std::isfinite(ch.reference) ? 0.0 : ch.reference, decimals);
    line.before = numberText(ch.before, decimals);
    line.after = numberText(ch.after, decimals);

    const QString result = ch.result.trimmed();
    // Result text is compared case-insensitively after trimming. Only an empty or Ok result goes
    // on to the reading and tolerance checks.
    if (result.compare(QLatin1String("Skip"), Qt::CaseInsensitive) == 0) {
        // Skipped and switched-off channels are the only lines this function marks not calibrated,
        // so they neither fail nor pass the certificate.
        line.calibrated = false;
        line.verdict = tr("Not calibrated (skipped)");
    } else if (result.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0) {
        line.calibrated = false;
        line.verdict = tr("Not calibrated (off)");
    } else if (result.compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0) {
        line.verdict = tr("Fail (error)");
    } else if (!result.isEmpty() && result.compare(QLatin1String("Ok"), Qt::CaseInsensitive) != 0) {
        // A result this program does not know cannot vouch for the channel.
        line.verdict = tr("Fail (%1)").arg(result);
    } else if (!std::isfinite(ch.after)) {
        line.verdict = tr("Fail (no reading)");
    } else if (rule == Rule::Span && !(std::isfinite(ch.reference) && ch.reference > 0)) {
        // A span check needs a positive finite reference to take a percentage of.
        line.verdict = tr("Fail (no reference)");
    } else {
        line.pass = withinTolerance(ch, rule, settings, decimals);
        line.verdict = line.pass ? tr("Pass") : tr("Fail");
    }
    return line;
}

// A record without a time is certified now.
QString fileNameFor(const QString &who, const QDateTime &time)
{
    const QDateTime when = time.isValid() ? time.toLocalTime() : QDateTime::currentDateTime();
    return QStringLiteral("Certificate_") + who + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmm"))
        + QStringLiteral(".pdf");
}

} // namespace

int certificateDecimals(double displayStep)
{
    if (!validStep(displayStep))
        return 2;
    // Finds the smallest d for which step × 10^d is whole within a relative 1e-6. E.g. 0.05 gives
    // 0.05 and 0.5 (not whole), then 5 at d = 2.
    for (int d = 0; d < kMaxDecimals; ++d) {
        const double scaled = displayStep * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled))
            return d;
    }
    return kMaxDecimals;
}

QString certificateDeviceNumber(int deviceNum)
{
    // Negative numbers and values at or above the unknown marker give no number. Others are
    // zero-padded to six digits, so 42 becomes 000042.
    if (deviceNum < 0 || deviceNum >= kUnknownDeviceNum)
        return {};
    return QStringLiteral("%1").arg(deviceNum, 6, 10, QLatin1Char('0'));
}

QString certificateFileName(int deviceNum, const QDateTime &time)
{
    QString number = certificateDeviceNumber(deviceNum);
    if (number.isEmpty())
        number = QStringLiteral("unknown");
    return fileNameFor(number, time);
}

QString certificateFileName(const DetectorIdentity &detector, const QDateTime &time)
{
    static const QRegularExpression hexOnly(QStringLiteral("^[0-9A-Fa-f]{1,32}$"));
    // The CPU id names the file only when the device number is unusable and the id is 1 to 32 hex
    // digits; it is uppercased.
    if (certificateDeviceNumber(detector.deviceNum).isEmpty() && hexOnly.match(detector.cpuId).hasMatch()) {
        return fileNameFor(detector.cpuId.toUpper(), time);
    }
    return certificateFileName(detector.deviceNum, time);
}

CertificateContent CertificateContent::build(const CalibrationRecord &record, const CertificateSettings &settings)
{
    CertificateContent content;
    content.title = tr("Calibration certificate");
    content.company = settings.company.trimmed();
    // A configured station name wins; otherwise the station that did the work,
    // which may be another computer sharing the history.
    const QString configured = settings.station.trimmed();
    // A configured name equal to this computer's name does not count, so a record made on another
    // station keeps that station's name.
    if (!configured.isEmpty() && configured != CertificateSettings::hostStationName())
        content.station = configured;
    else if (!record.station.trimmed().isEmpty())
        content.station = record.station.trimmed();
    else
        content.station = CertificateSettings::hostStationName();
    content.deviceNumber = certificateDeviceNumber(record.detector.deviceNum);
    content.cpuId = record.detector.cpuId;
    content.hardwareVersion = record.detector.hardwareVersion;
    content.firmwareVersion = record.detector.firmwareVersion;
    content.procedure = procedureText(record.procedure);
    content.date = record.time.toLocalTime();
    content.operatorName = record.operatorName;
    content.tolerance = tr("Tolerance: span ±%1 % of the reference, zero ±%2 display step(s).")
                            .arg(QString::number(settings.spanTolerancePercent, 'g', 6),
                                 QString::number(settings.zeroToleranceSteps, 'g', 6));

    bool anyCalibrated = false;
    bool anyFailed = false;
    for (const CalibrationChannelRecord &ch : record.channels) {
        // The rule is chosen per channel, so with an unnamed procedure a zero-reference channel
        // and a span channel can share one record.
        const CertificateChannelLine line = lineFor(ch, ruleFor(record.procedure, ch.reference), settings);
        anyCalibrated = anyCalibrated || line.calibrated;
        anyFailed = anyFailed || (line.calibrated && !line.pass);
        content.channels.append(line);
    }
    // Stable, so lines for the same channel keep the record's order.
    std::stable_sort(content.channels.begin(), content.channels.end(),
                     [](const CertificateChannelLine &a, const CertificateChannelLine &b) { return a.channel < b.channel; });
    content.allPassed = anyCalibrated && !anyFailed;
    // A due date is set only for a passing, dated certificate with an interval of at least one
    // day, counted from the local calibration date.
    if (content.allPassed && content.date.isValid() && settings.dueIntervalDays >= 1)
        content.dueDate = content.date.date().addDays(settings.dueIntervalDays);
    return content;
}

QString CertificateContent::overallText() const
{
    const bool anyCalibrated = std::any_of(channels.begin(), channels.end(),
                                           [](const CertificateChannelLine &l) { return l.calibrated; });
    // Recomputed from the lines, so with nothing calibrated this text wins over allPassed.
    if (!anyCalibrated)
        return tr("No channel calibrated");
    return allPassed ? tr("Passed") : tr("Failed");
}

QString CertificateContent::dueDateText() const
{
    return dueDate.isValid() ? dueDate.toString(QStringLiteral("dd.MM.yyyy")) : kNoValue;
}

} // namespace kvt::history
