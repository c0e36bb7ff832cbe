/*
 * Backs the Date column filter. DaysOf collects the distinct days of the rows' times. The chosen
 * days stay in a sorted vector without duplicates, so IsChosen can binary-search and Choose
 * inserts at lower_bound. VisibleRows turns the choice into row indices.
 */
#include "LogDateFilter.h"

#include "LogTable.h"
#include "LogTextFormat.h"

#include <algorithm>
#include <numeric>

namespace kvt {

std::vector<LogDateFilter::Day> LogDateFilter::DaysOf(const LogTable &table)
{
    std::vector<Day> days;
    for (int row = 0; row < table.RowCount(); ++row) {
        const Day day = DayOf(table.RowTime(row));
        // Dropping consecutive repeats here leaves the sort only a handful of entries.
        if (days.empty() || days.back() != day)
            days.push_back(day);
    }
    // Rows follow time, so this only merges what a clock change interleaved.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

QString LogDateFilter::DayText(Day day)
{
    QString text;
    // A day goes back to the seconds of its midnight: day 19000 gives 1641600000.
    datalog::AppendDate(text, day * 86400u);
    return text;
}

bool LogDateFilter::IsChosen(Day day) const
{
    return std::binary_search(FChosen.begin(), FChosen.end(), day);
}

void LogDateFilter::Choose(Day day, bool chosen)
{
    const auto at = std::lower_bound(FChosen.begin(), FChosen.end(), day);
    const bool present = at != FChosen.end() && *at == day;
    // Choosing a present day or unchoosing an absent one does nothing, which keeps FChosen sorted
    // and free of duplicates, as binary_search needs.
    if (chosen && !present)
        FChosen.insert(at, day);
    else if (!chosen && present)
        FChosen.erase(at);
}

std::vector<int> LogDateFilter::VisibleRows(const LogTable &table) const
{
    std::vector<int> rows;
    // With nothing chosen the result is 0..RowCount-1.
    if (!Active()) {
        rows.resize(std::size_t(table.RowCount()));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    for (int row = 0; row < table.RowCount(); ++row) {
        if (IsChosen(DayOf(table.RowTime(row))))
            rows.push_back(row);
    }
    return rows;
}

} // namespace kvt
