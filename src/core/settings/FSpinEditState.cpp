/*
 * Holds a numeric input as text. setValue clamps a value, rounds it to the input's decimals and
 * writes it, and value() parses the text back, falling back to the minimum.
 */
#include "FSpinEditState.h"

#include "model/Conversion.h"
#include "model/Rounding.h"

#include <algorithm>
#include <cmath>

namespace kvt {

FSpinEditState::FSpinEditState(double minimum, double maximum, int decimals, double step)
    : m_minimum(minimum), m_maximum(maximum), m_decimals(decimals), m_step(step)
{
    setValue(minimum);
}

double FSpinEditState::value() const
{
    return Conversion::StrToFloatPoint(m_text).value_or(m_minimum);
}

void FSpinEditState::setValue(double value)
{
    // NaN or infinity becomes the minimum.
    if (!std::isfinite(value))
        value = m_minimum;
    // Equal limits, such as the default 0 and 0, mean that no range is applied.
    const bool clamps = m_minimum != m_maximum;
    if (clamps)
        value = std::clamp(value, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum));
    double shown = RoundToDecimals(value, m_decimals);
    // A limit with more decimals than shown must not round out of the range.
    const double scale = PowerOfTen(m_decimals);
    // If rounding pushes the shown value past a limit, it is truncated toward the range instead.
    // For example, with a maximum of 1.25 and 1 decimal, a rounded 1.3 is replaced by floor(12.5)
    // / 10 = 1.2.
    if (clamps && shown > std::max(m_minimum, m_maximum))
        shown = std::floor(value * scale) / scale;
    else if (clamps && shown < std::min(m_minimum, m_maximum))
        shown = std::ceil(value * scale) / scale;
    m_text = Conversion::FloatToStrPoint(shown, m_decimals);
}

void FSpinEditState::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void FSpinEditState::setDecimals(int decimals)
{
    // Decimals are limited to 0 to 9, and the step follows them: 2 decimals give a step of 0.01.
    m_decimals = std::clamp(decimals, 0, 9);
    m_step = 1.0 / PowerOfTen(m_decimals);
}

} // namespace kvt
