#include "Conversion.h"

#include <QLocale>

#include <cmath>

namespace kvt::Conversion {

namespace {

const QDateTime &epoch()
{
    static const QDateTime e(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    return e;
}

} // namespace

QString FloatToStrPoint(double value, int decimals)
{
    if (!std::isfinite(value))
        return QLocale::c().toString(value);
    // More than 10 digits before the point: exponent form, as with precision 10.
    if (std::fabs(value) >= 1e10)
        return QLocale::c().toString(value, 'E', 9);
    QString text = QLocale::c().toString(value, 'f', std::max(0, decimals));
    // A tiny negative value rounds to zero: "-0.00" reads badly.
    if (text.startsWith(QLatin1Char('-')) && QLocale::c().toDouble(text) == 0.0)
        text.remove(0, 1);
    return text;
}

std::optional<double> StrToFloatPoint(const QString &text)
{
    QString t = text.trimmed();
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString DateToStrShort(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("dd.MM.yy"));
}

QString TimeToStrLong(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("HH:mm:ss"));
}

QString DateTimeToStrShort(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("dd.MM.yy HH:mm:ss"));
}

QString YearToStr(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy"));
}

QString CPUidToStr(const std::uint8_t *cpuId12)
{
    return QByteArray(reinterpret_cast<const char *>(cpuId12), 12).toHex().toUpper();
}

std::optional<std::uint32_t> DateTimeToDevSeconds(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    // Take the wall-clock fields as they are, whatever zone they were given in.
    const QDateTime wall(dateTime.date(), dateTime.time(), Qt::UTC);
    const qint64 seconds = epoch().secsTo(wall);
    if (seconds < 0 || seconds > qint64(0xFFFFFFFFu))
        return std::nullopt;
    return std::uint32_t(seconds);
}

std::optional<std::array<std::uint8_t, 4>> DateTimeToDevTime(const QDateTime &dateTime)
{
    const auto seconds = DateTimeToDevSeconds(dateTime);
    if (!seconds)
        return std::nullopt;
    const std::uint32_t s = *seconds;
    return std::array<std::uint8_t, 4>{std::uint8_t(s), std::uint8_t(s >> 8), std::uint8_t(s >> 16),
                                       std::uint8_t(s >> 24)};
}

QDateTime DevTimeToDateTime(std::uint32_t seconds)
{
    // A UTC-zoned value carries the wall-clock fields unchanged: no zone or
    // daylight-saving gap can move them.
    return epoch().addSecs(qint64(seconds));
}

} // namespace kvt::Conversion
