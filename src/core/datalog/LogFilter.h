#pragma once

#include "LogEventGroups.h"
#include "TLogUserAll.h"

#include <vector>

namespace kvt {

// Indices of the records whose type is in the mask, in record order.
std::vector<int> FilterLogRecords(const TLogUserAll &log, LogTypeMask mask);
// Indices of all records (the filter with "all" groups: every type passes,
// including those that belong to no group).
std::vector<int> AllLogRecords(const TLogUserAll &log);
// Orders record indices by time stamp, keeping record order among equal times
// (the table's ascending date-then-time order).
void SortLogRecordsByTime(const TLogUserAll &log, std::vector<int> &indices);

} // namespace kvt
