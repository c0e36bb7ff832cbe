#pragma once

#include "LogChartAxes.h"
#include "TLogChannelOptions.h"

#include <cstdint>
#include <vector>

namespace kvt {

class LogTable;

// The points of a log chart, taken once from the viewer's marked rows; the
// chart window keeps them and does not follow later changes in the viewer.
struct LogChartData {
    std::uint16_t DevNum = 0;
    int LogVersion = 0;
    LogChartSeriesArray<bool> On{};       // series switched on by the channel options
    LogChartSeriesArray<QString> Titles;  // legend
    LogChartSeriesArray<LogSeriesLabel> AxisLabels;
    // One entry per measurement record used; record times without zone.
    std::vector<std::uint32_t> Times;
    // Per series, parallel to Times (empty for series that are off). A value
    // above its limit is 0; NaN where the channel's gas type is unknown.
    LogChartSeriesArray<std::vector<double>> Values;

    int MaxRepIdx() const { return int(Times.size()); }
};

// The measurement records of the given table rows; other records add nothing.
LogChartData BuildLogChartData(const LogTable &table, const std::vector<int> &tableRows,
                               const TLogChannelOptions &options);

} // namespace kvt
