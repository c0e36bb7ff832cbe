/*
 * Selects and orders record indices of a TLogUserAll for the table. FilterLogRecords keeps the
 * records whose type byte is in a mask, and AllLogRecords keeps all of them. SortLogRecordsByTime
 * then orders indices by time stamp with a stable sort.
 */
#include "LogFilter.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace kvt {

using namespace datalog;

std::vector<int> FilterLogRecords(const TLogUserAll &log, LogTypeMask mask)
{
    const int count = log.Count();
    std::vector<int> passing(std::size_t(count), 0);
    std::size_t n = 0;
    // The pointer starts at record 0's type byte and steps kRecordSize bytes per record.
    const std::uint8_t *type = count > 0 ? log.Record(0) + kRecType : nullptr;
    for (int i = 0; i < count; ++i, type += kRecordSize) {
        // Branch-free: write every index, advance only past the passing ones.
        passing[n] = i;
        n += LogTypeInMask(mask, *type) ? 1 : 0;
    }
    // For types 0, 5, 0 and a mask holding only type 0, passing ends as [0, 2].
    passing.resize(n);
    return passing;
}

std::vector<int> AllLogRecords(const TLogUserAll &log)
{
    std::vector<int> all(std::size_t(log.Count()));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

void SortLogRecordsByTime(const TLogUserAll &log, std::vector<int> &indices)
{
    auto earlier = [&log](int a, int b) { return log.RecordTime(a) < log.RecordTime(b); };
    // A log is normally in time order already; only a clock change breaks it.
    if (std::is_sorted(indices.begin(), indices.end(), earlier))
        return;
    // Times are read once per index into pairs instead of once per comparison; stable_sort on the
    // time alone keeps the input order of equal times.
    std::vector<std::pair<std::uint32_t, int>> keyed;
    keyed.reserve(indices.size());
    for (int i : indices)
        keyed.emplace_back(log.RecordTime(i), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t k = 0; k < keyed.size(); ++k)
        indices[k] = keyed[k].second;
}

} // namespace kvt
