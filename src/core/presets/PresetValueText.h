#pragma once

#include <QString>

#include <optional>

namespace kvt {

// The texts of preset values. Numbers are written with the decimal
// separator of the user's regional settings and read with either "," or ".",
// so a preset saved on one PC reads on another whatever its settings.
namespace PresetValueText {

QString Flag(bool value);                 // "true" / "false"
QString Integer(int value);               // decimal integer
// The single-precision value widened to double, general format with up to
// 15 significant digits: 1.1f gives 1.10000002384186, 20 gives 20.
QString Number(float value);
QString Number(float value, const QString &decimalPoint);

std::optional<bool> ToFlag(const QString &text);
std::optional<int> ToInteger(const QString &text);
std::optional<double> ToNumber(const QString &text);
std::optional<double> ToNumber(const QString &text, const QString &decimalPoint);

} // namespace PresetValueText
} // namespace kvt
