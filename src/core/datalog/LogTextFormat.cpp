/*
 * Builds log cell text by appending to a caller's QString: AppendDigits writes unsigned digits
 * with optional zero padding and the integer and scaled-decimal helpers go through it, while dates
 * and times fill fixed eight-character buffers from the day count and the seconds of the day.
 */
#include "LogTextFormat.h"


namespace kvt::datalog {

namespace {

// Powers of ten for indexes 0 to 10; scale, decimals and their difference must stay in that range.
constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                   100000000, 1000000000, 10000000000LL};

// Digits come out least significant first, are padded with '0' up to minWidth and then reversed,
// so value 7 with minWidth 3 gives "007".
void AppendDigits(QString &out, std::uint64_t value, int minWidth)
{
    char buf[24];
    int n = 0;
    do {
        buf[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n < minWidth)
        buf[n++] = '0';
    char text[24];
    for (int i = 0; i < n; ++i)
        text[i] = buf[n - 1 - i];
    out.append(QLatin1StringView(text, n));
}

// Keeps only the last two digits, so 123 gives "23".
void AppendTwoDigits(char *p, unsigned value)
{
    p[0] = char('0' + value / 10 % 10);
    p[1] = char('0' + value % 10);
}

// Proleptic Gregorian date of a day count since 1970-01-01 (H. Hinnant's
// civil_from_days), exact for every 32-bit time stamp.
void CivilFromDays(std::int64_t days, int &year, unsigned &month, unsigned &day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

void AppendUInt(QString &out, std::uint64_t value)
{
    AppendDigits(out, value, 1);
}

void AppendInt(QString &out, std::int64_t value)
{
    if (value < 0) {
        out.append(QLatin1Char('-'));
        // Unsigned subtraction gives the magnitude even for the most negative int64, whose
        // negation would overflow.
        AppendDigits(out, std::uint64_t(0) - std::uint64_t(value), 1);
    } else {
        AppendDigits(out, std::uint64_t(value), 1);
    }
}

void AppendScaled(QString &out, std::int64_t raw, int scale, int decimals)
{
    const bool negative = raw < 0;
    std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    // Example: raw -12345, scale 3, decimals 1: div is 100, magnitude becomes (12345 + 50) / 100 =
    // 123, and the output is "-12.3".
    if (decimals < scale) {
        const std::uint64_t div = std::uint64_t(kPow10[scale - decimals]);
        magnitude = (magnitude + div / 2) / div;
    } else if (decimals > scale) {
        magnitude *= std::uint64_t(kPow10[decimals - scale]);
    }
    // No sign once rounding reaches zero: raw -4, scale 2, decimals 1 gives (4 + 5) / 10 = 0 and
    // prints "0.0".
    if (negative && magnitude != 0)
        out.append(QLatin1Char('-'));
    const std::uint64_t unit = std::uint64_t(kPow10[decimals]);
    AppendDigits(out, magnitude / unit, 1);
    if (decimals > 0) {
        out.append(QLatin1Char('.'));
        AppendDigits(out, magnitude % unit, decimals);
    }
}

void AppendDate(QString &out, std::uint32_t seconds)
{
    int year;
    unsigned month, day;
    // Whole days since 1970-01-01: 31536000 seconds is 365 days and prints "01.01.71".
    CivilFromDays(seconds / 86400, year, month, day);
    char text[8];
    AppendTwoDigits(text, day);
    text[2] = '.';
    AppendTwoDigits(text + 3, month);
    text[5] = '.';
    AppendTwoDigits(text + 6, unsigned(year % 100));
    out.append(QLatin1StringView(text, 8));
}

void AppendTime(QString &out, std::uint32_t seconds)
{
    // The date part is dropped, so 3661 seconds prints "01:01:01".
    const unsigned ofDay = seconds % 86400;
    char text[8];
    AppendTwoDigits(text, ofDay / 3600);
    text[2] = ':';
    AppendTwoDigits(text + 3, ofDay / 60 % 60);
    text[5] = ':';
    AppendTwoDigits(text + 6, ofDay % 60);
    out.append(QLatin1StringView(text, 8));
}

void AppendDateTime(QString &out, std::uint32_t seconds)
{
    AppendDate(out, seconds);
    out.append(QLatin1Char(' '));
    AppendTime(out, seconds);
}

QString GeneralFormat(double value, const QString &decimalPoint)
{
    QString text = QString::number(value, 'g', 15);
    // QString::number always uses '.', so only a different separator needs the replacement.
    if (decimalPoint != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

} // namespace kvt::datalog
