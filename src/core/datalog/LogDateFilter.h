#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kvt {

class LogTable;

// The drop-down filter of the Date column: the user ticks dates present in
// the table; "(All)" clears the choice. Days are record time / 86400 (the
// records' clock has no time zone), so dates order by time, not as text.
class LogDateFilter
{
public:
    using Day = std::uint32_t;

    // Distinct days of the table's rows, ascending.
    static std::vector<Day> DaysOf(const LogTable &table);
    // "dd.MM.yy", as the Date column shows it.
    static QString DayText(Day day);
    static Day DayOf(std::uint32_t time) { return time / 86400u; }

    bool Active() const { return !FChosen.empty(); }
    bool IsChosen(Day day) const;
    // Chosen days, ascending.
    const std::vector<Day> &Chosen() const { return FChosen; }
    void Choose(Day day, bool chosen);
    // "(All)".
    void Clear() { FChosen.clear(); }

    // Table rows on a chosen day, in row order; every row when inactive.
    std::vector<int> VisibleRows(const LogTable &table) const;

private:
    std::vector<Day> FChosen;
};

} // namespace kvt
