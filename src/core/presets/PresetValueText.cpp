/*
 * Converts preset values to and from text. Numbers are written with a given decimal point, or with
 * the locale's one. When read, any separator other than "." or "," is first turned into ".". Flags
 * read as "true", "false" or an integer.
 */
#include "PresetValueText.h"

#include "model/Conversion.h"

#include <QLocale>

#include <cmath>

namespace kvt::PresetValueText {

namespace {

QString regionalDecimalPoint() { return QLocale().decimalPoint(); }

} // namespace

QString Flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString Integer(int value) { return QString::number(value); }

QString Number(float value) { return Number(value, regionalDecimalPoint()); }

// Example trace: 1e-6 becomes "1e-06". The exponent "-06" loses its sign and leading zero, and the
// result is "1E-6". 1e20 gives "1e+20", which becomes "1E20".
QString Number(float value, const QString &decimalPoint)
{
    // "%.15g", with the exponent as the general format writes it: "1E-6", "1E20".
    QString text = QString::number(double(value), 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        if (exponent.startsWith(QLatin1Char('+')) || negative)
            exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    // The separator is swapped only after the exponent is rebuilt, so "1.5E-6" with "," gives
    // "1,5E-6".
    if (decimalPoint != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

// The words are matched ignoring case. Any other text that parses as an integer counts as true
// unless it is 0, so "2" gives true and "0" gives false.
std::optional<bool> ToFlag(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = ToInteger(t))
        return *number != 0;
    return std::nullopt;
}

std::optional<int> ToInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> ToNumber(const QString &text) { return ToNumber(text, regionalDecimalPoint()); }

std::optional<double> ToNumber(const QString &text, const QString &decimalPoint)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A separator other than "," and "." (some regions have their own).
    if (decimalPoint != QLatin1String(".") && decimalPoint != QLatin1String(","))
        t.replace(decimalPoint, QStringLiteral("."));
    const auto value = Conversion::StrToFloatPoint(t);
    // A parse that yields infinity or NaN is refused, just like unparsable text.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace kvt::PresetValueText
