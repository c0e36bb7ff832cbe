/*
 * Reduces a series to indices worth drawing. It walks the points in time order and groups
 * consecutive points that fall into the same time bucket. From each group it keeps the indices of
 * the lowest and highest non-NaN values, in time order.
 */
#include "LogChartDecimation.h"

#include <algorithm>
#include <cmath>

namespace kvt {

std::vector<std::size_t> LogChartPointsToDraw(const std::vector<std::uint32_t> &times,
                                              const std::vector<double> &values, int buckets)
{
    // If the lengths differ, only the shorter length is used.
    const std::size_t count = std::min(times.size(), values.size());
    std::vector<std::size_t> kept;
    // Each bucket keeps at most two points, so a series of 2 * buckets points or fewer gains
    // nothing from reduction.
    if (buckets < 1 || count <= 2 * std::size_t(buckets)) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!std::isnan(values[i]))
                kept.push_back(i);
        }
        return kept;
    }
    // Times rise (the table is in time order); the range is split evenly.
    const std::uint32_t first = times.front();
    // The +1 keeps the last time below bucket `buckets`: with times 0..99 and 10 buckets, span is
    // 100 and time 99 maps to 9.9, which gives bucket 9.
    const double span = double(times[count - 1] - first) + 1.0;
    kept.reserve(2 * std::size_t(buckets));
    std::size_t i = 0;
    while (i < count) {
        const auto bucket = std::int64_t(double(times[i] - first) * buckets / span);
        std::size_t low = count, high = count;
        // Points are grouped while they map to the same bucket; this relies on times rising, so
        // each bucket's points are contiguous.
        for (; i < count && std::int64_t(double(times[i] - first) * buckets / span) == bucket; ++i) {
            if (std::isnan(values[i]))
                continue;
            if (low == count || values[i] < values[low])
                low = i;
            if (high == count || values[i] > values[high])
                high = i;
        }
        // A bucket with only NaN values keeps nothing; i has already moved past it.
        if (low == count)
            continue;
        // Taking the smaller index first keeps the two kept points in time order.
        kept.push_back(std::min(low, high));
        if (high != low)
            kept.push_back(std::max(low, high));
    }
    return kept;
}

} // namespace kvt
