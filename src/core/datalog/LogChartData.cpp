/*
 * Turns chosen rows of a log table into chart points. It copies the device number, log version,
 * legend titles and axis labels from the log, and marks each series on or off from the channel
 * options. For each measurement row it then adds one time, plus one value for each series that is
 * on, so every shown series stays parallel to Times.
 */
#include "LogChartData.h"

#include "LogTable.h"
#include "TLogRecordType.h"

#include <limits>

namespace kvt {

LogChartData BuildLogChartData(const LogTable &table, const std::vector<int> &tableRows,
                               const TLogChannelOptions &options)
{
    LogChartData data;
    const TLogUserAll &log = table.Log();
    data.DevNum = log.DeviceNumber();
    data.LogVersion = log.LogVersion();
    data.Titles = LogChartSeriesTitles(log.LogVersion(), log.Gases());
    data.AxisLabels = LogChartAxisLabels(log.LogVersion(), log.Gases());
    for (int s = 0; s < kLogChartSeriesCount; ++s)
        data.On[std::size_t(s)] = options.Shows(LogChartSeriesChannel(TLogChartSeries(s)));

    // The first pass counts the rows that the second pass uses, with the same filter, so each
    // vector reserves its final size once.
    std::size_t measurements = 0;
    for (int row : tableRows) {
        if (row >= 0 && row < table.RowCount() && table.RowType(row) == lrMeasurement)
            ++measurements;
    }
    data.Times.reserve(measurements);
    for (int s = 0; s < kLogChartSeriesCount; ++s) {
        if (data.On[std::size_t(s)])
            data.Values[std::size_t(s)].reserve(measurements);
    }

    const LogRecordDecoder &decoder = table.Decoder();
    for (int row : tableRows) {
        // Rows out of range and rows that are not measurements are skipped; a row listed twice
        // adds two points.
        if (row < 0 || row >= table.RowCount() || table.RowType(row) != lrMeasurement)
            continue;
        const std::uint8_t *record = table.RowRecord(row);
        data.Times.push_back(table.RowTime(row));
        for (int s = 0; s < kLogChartSeriesCount; ++s) {
            if (!data.On[std::size_t(s)])
                continue;
            const auto v = decoder.MeasurementValue(record, LogChartSeriesChannel(TLogChartSeries(s)));
            double y = std::numeric_limits<double>::quiet_NaN();
            // An unknown value stays NaN, which the drawing step skips, and a value over its limit
            // is plotted as 0.
            if (v.Known)
                y = v.OverLimit ? 0.0 : v.Value;
            data.Values[std::size_t(s)].push_back(y);
        }
    }
    return data;
}

} // namespace kvt
