#pragma once

#include <QString>

#include <cstdint>

// Allocation-free text building for log cells: the table and the CSV export
// format up to millions of numbers, so these append into a caller's buffer.
namespace kvt::datalog {

void AppendUInt(QString &out, std::uint64_t value);
void AppendInt(QString &out, std::int64_t value);

// raw / 10^scale shown with exactly `decimals` decimals and "." as separator,
// rounded half away from zero. Exact for every integer the log stores.
void AppendScaled(QString &out, std::int64_t raw, int scale, int decimals);

// Detector time stamps are wall-clock seconds without a time zone.
void AppendDate(QString &out, std::uint32_t seconds); // dd.MM.yy
void AppendTime(QString &out, std::uint32_t seconds); // HH:mm:ss
void AppendDateTime(QString &out, std::uint32_t seconds); // dd.MM.yy HH:mm:ss

// General format (up to 15 significant digits, no trailing zeros) with the
// given decimal separator (the system's, where the log asks for it).
QString GeneralFormat(double value, const QString &decimalPoint);

} // namespace kvt::datalog
