/*
 * Computes value-axis ranges whose ends and ticks fall on 1, 2 or 5 times a power of ten, and sets
 * date-time axis ranges, label formats and tick counts. NiceScale produces the scale, and the
 * Apply functions push it onto a QValueAxis as fixed ticks.
 */
#include "ChartAxes.h"

#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ChartAxes {

namespace {

constexpr double kSlack = 1e-9;

// The first of 1, 2, 5 times a power of ten that is at least raw.
double NiceStepAtLeast(double raw)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        // The slack lets a raw value that sits a rounding error above a nice step still take that
        // step.
        if (mantissa * magnitude >= raw * (1 - kSlack))
            return mantissa * magnitude;
    }
    return 10.0 * magnitude;
}

// Rounds away the binary noise of multiplying a step (0.1 * 3).
double OnStep(double steps, double step)
{
    const double value = steps * step;
    // One decimal past the step's leading digit. For a step of 0.1, that gives 2 decimals, so 3 ×
    // 0.1 rounds back to exactly 0.3. A step of 2 gives 1 decimal.
    const double decimals = std::max(0.0, -std::floor(std::log10(step))) + 1;
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

TNiceScale ApplyScale(QValueAxis *axis, const TNiceScale &scale)
{
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(scale.Min, scale.Max);
    axis->setTickCount(scale.TickCount);
    return scale;
}

} // namespace

// Example: low 0.3, high 9.7, maxTicks 7. The raw step is 9.4/6 ≈ 1.57, which becomes 2. The ends
// widen to 0 and 10, giving 6 ticks, so the scale is 0..10 with a step of 2.
TNiceScale NiceScale(double low, double high, int maxTicks, double minStep)
{
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = 0;
        high = 1;
    }
    if (high < low)
        std::swap(low, high);
    if (high == low) {
        // A single value 5 becomes 4.5..5.5. Zero gets ±1, because 10% of zero would add no width.
        const double pad = low == 0 ? 1.0 : std::abs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    maxTicks = std::max(maxTicks, 2);
    double step = NiceStepAtLeast(std::max((high - low) / (maxTicks - 1), minStep));
    for (;;) {
        const double first = std::floor(low / step + kSlack);
        const double last = std::ceil(high / step - kSlack);
        const int ticks = int(std::lround(last - first)) + 1;
        if (ticks <= maxTicks)
            return TNiceScale{OnStep(first, step), OnStep(last, step), step, std::max(ticks, 2)};
        // Widening to whole steps added a tick too many.
        step = NiceStepAtLeast(step * (1 + 1e-6));
    }
}

TNiceScale ApplyNiceRange(QValueAxis *axis, double low, double high, int maxTicks)
{
    return ApplyScale(axis, NiceScale(low, high, maxTicks));
}

TNiceScale ApplyWholeNumberRange(QValueAxis *axis, double low, double high, int maxTicks)
{
    return ApplyScale(axis, NiceScale(low, high, maxTicks, 1.0));
}

QString TimeFormatForSpan(qint64 spanMs)
{
    constexpr qint64 kDay = 24LL * 3600 * 1000;
    if (spanMs <= kDay)
        return QStringLiteral("HH:mm:ss");
    if (spanMs <= 7 * kDay)
        return QStringLiteral("dd.MM HH:mm");
    return QStringLiteral("dd.MM.yy");
}

void ApplyTimeRange(QDateTimeAxis *axis, const QDateTime &from, const QDateTime &to)
{
    QDateTime last = to;
    // A missing end, or one less than a minute after from, gives a one-minute range so the axis
    // never collapses.
    if (!last.isValid() || last.toMSecsSinceEpoch() < from.toMSecsSinceEpoch() + 60 * 1000)
        last = from.addMSecs(60 * 1000);
    axis->setRange(from, last);
    axis->setFormat(TimeFormatForSpan(from.msecsTo(last)));
}

int FitTimeTicks(QDateTimeAxis *axis, int width)
{
    // The widest digits of every field; a blank's worth on each side.
    const QDateTime widest(QDate(2000, 12, 28), QTime(20, 58, 58));
    const QFontMetrics metrics(axis->labelsFont());
    const int label = metrics.horizontalAdvance(widest.toString(axis->format())) + 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    // A zero label width falls back to 2 ticks. For example, 600 pixels with labels 80 wide gives
    // 7 ticks.
    const int count = std::clamp(label > 0 ? width / label : 2, 2, 9);
    if (axis->tickCount() != count)
        axis->setTickCount(count);
    return count;
}

} // namespace ChartAxes
