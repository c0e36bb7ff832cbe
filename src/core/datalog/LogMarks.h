#pragma once

#include <QString>

namespace kvt {

// The two marks of the log viewer that bound the rows of a chart. Marks are
// row numbers as the table's "№" column shows them (from 1); -1 is unset.
class LogMarks
{
public:
    int First() const { return FFirstM; }
    int Last() const { return FLastM; }

    // "First" and "Last": set one mark, then order the two.
    void MarkFirst(int row);
    void MarkLast(int row);
    // "Selected": the top and the bottom row of the selection.
    void MarkSelected(int topRow, int bottomRow);
    void Clear();

    bool Contains(int row) const { return FFirstM >= 0 && FLastM >= 0 && row >= FFirstM && row <= FLastM; }
    // "C&hart" needs both marks in order.
    bool ChartEnabled() const { return FFirstM >= 0 && FLastM > 0 && FLastM >= FFirstM; }
    // The status text: empty without marks, else "Mark: 12 - 30", "Mark: 12 -".
    QString StatusText() const;

private:
    void Order();

    int FFirstM = -1;
    int FLastM = -1;
};

} // namespace kvt
