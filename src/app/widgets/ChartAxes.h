#pragma once

#include <QDateTime>
#include <QString>

class QDateTimeAxis;
class QValueAxis;

// Axis ranges that read well: value axes from one tick to another, ticks on
// 1, 2 or 5 times a power of ten; time axes with labels fitting their span.
// Call after every change of the data range.
namespace ChartAxes {

constexpr int kDefaultMaxTicks = 7;

struct TNiceScale {
    double Min = 0;
    double Max = 1;
    double Step = 1;
    int TickCount = 2;
};

// The smallest range around low..high whose ends are whole steps, with at
// most maxTicks ticks; steps are never below minStep (1 for counts and
// indexes). An empty range is widened around its value; NaN or infinite ends
// give 0..1.
TNiceScale NiceScale(double low, double high, int maxTicks = kDefaultMaxTicks, double minStep = 0);

// Sets axis to the nice scale of low..high (fixed ticks from Min to Max).
TNiceScale ApplyNiceRange(QValueAxis *axis, double low, double high, int maxTicks = kDefaultMaxTicks);
// The same with ticks on whole numbers only: sample indexes, block counts.
TNiceScale ApplyWholeNumberRange(QValueAxis *axis, double low, double high, int maxTicks = kDefaultMaxTicks);

// "HH:mm:ss" within a day, "dd.MM HH:mm" within a week, "dd.MM.yy" beyond.
QString TimeFormatForSpan(qint64 spanMs);
// Sets the range (at least a minute wide) and a label format for its span.
void ApplyTimeRange(QDateTimeAxis *axis, const QDateTime &from, const QDateTime &to);
// As many ticks (2 to 9) as labels in the axis' format fit side by side in
// width pixels; call when the plot area or the format changes. Returns the count.
int FitTimeTicks(QDateTimeAxis *axis, int width);

} // namespace ChartAxes
