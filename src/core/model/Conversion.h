#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kvt {

// Text and time conversions that do not depend on the PC's regional settings:
// decimals with ".", dates "dd.MM.yy", times "HH:mm:ss", and the detector's
// clock (wall-clock seconds since 1970, no time zone).
namespace Conversion {

// Fixed-point text with exactly `decimals` decimals; precision 10, so values
// with more than 10 integer digits come out in exponent form.
QString FloatToStrPoint(double value, int decimals);
// The first "," is read as "."; nothing when the text is not a number.
std::optional<double> StrToFloatPoint(const QString &text);

QString DateToStrShort(const QDateTime &dateTime);     // dd.MM.yy
QString TimeToStrLong(const QDateTime &dateTime);      // HH:mm:ss
QString DateTimeToStrShort(const QDateTime &dateTime); // dd.MM.yy HH:mm:ss
QString YearToStr(const QDateTime &dateTime);          // yyyy

// 24 upper-case hex digits, byte 0 first.
QString CPUidToStr(const std::uint8_t *cpuId12);

// Seconds since 1970-01-01 00:00:00 of the wall-clock value (its time zone is
// ignored); nothing when outside 0 .. 2^32 - 1.
std::optional<std::uint32_t> DateTimeToDevSeconds(const QDateTime &dateTime);
// The same as 4 little-endian bytes.
std::optional<std::array<std::uint8_t, 4>> DateTimeToDevTime(const QDateTime &dateTime);
// Inverse: the wall-clock fields, in a UTC-zoned value so nothing shifts them.
QDateTime DevTimeToDateTime(std::uint32_t seconds);

} // namespace Conversion

} // namespace kvt
