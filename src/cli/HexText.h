#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kvt::cli {

// "0x0483": upper-case digits, zero-padded.
inline QString HexNumber(std::uint32_t value, int digits)
{
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(digits, QLatin1Char('0')).toUpper();
}

// Upper-case hex digits, no separators.
inline QString HexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace kvt::cli
