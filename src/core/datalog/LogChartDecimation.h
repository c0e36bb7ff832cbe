#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvt {

// The points of a chart series worth drawing: the time range is cut into
// `buckets` equal slices and each slice keeps its lowest and highest value
// (in time order), so a line through them looks as the line through all
// points at any width up to `buckets` pixels. Series short enough are kept
// whole. NaN values are never drawn. Returns indices into times/values.
std::vector<std::size_t> LogChartPointsToDraw(const std::vector<std::uint32_t> &times,
                                              const std::vector<double> &values, int buckets);

} // namespace kvt
