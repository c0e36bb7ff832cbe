#pragma once

#include "LogFormat.h"

#include <QString>

#include <array>

namespace kvt {

// Series of a log chart, in the chart's order.
enum TLogChartSeries : int { csCH4, csCO2, csCO, csO2, csH2S };
inline constexpr int kLogChartSeriesCount = 5;

template <class T>
using LogChartSeriesArray = std::array<T, kLogChartSeriesCount>;

GasChannel LogChartSeriesChannel(TLogChartSeries series);

// What an axis title says about a series: " CH4" and " vol%", say.
struct LogSeriesLabel {
    QString Name;
    QString Unit;
};

// Names and units from the channels' gas types for log version 2 or more,
// fixed ones below (and for a gas type outside the table); H2S is fixed.
LogChartSeriesArray<LogSeriesLabel> LogChartAxisLabels(int logVersion, const TGas_Type &gases);
// Legend titles: the gas names for log version 2 or more, else fixed.
LogChartSeriesArray<QString> LogChartSeriesTitles(int logVersion, const TGas_Type &gases);

enum class TLogChartAxis { None, Left, Right };

struct LogChartAxisLayout {
    LogChartSeriesArray<TLogChartAxis> Axis{};
    QString LeftTitle;
    QString RightTitle;
};

// The chart as it opens: CH4, CO2, CO and H2S on the left axis, O2 on the
// right, fixed axis titles.
LogChartAxisLayout InitialLogChartAxes();

// After a series is switched on or off in the legend: the series that are on
// are placed in the order CH4, CO2, O2, CO, H2S; each axis is titled with the
// names of its series and the unit of the last one placed there.
LogChartAxisLayout AssignLogChartAxes(const LogChartSeriesArray<bool> &on,
                                      const LogChartSeriesArray<LogSeriesLabel> &labels);

} // namespace kvt
