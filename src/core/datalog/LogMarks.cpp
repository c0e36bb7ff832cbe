/*
 * Keeps the two chart marks of the log viewer. MarkFirst and MarkLast set one mark and then swap
 * the two when both are set and reversed. MarkSelected sets both without reordering. StatusText
 * formats them.
 */
#include "LogMarks.h"

#include <QCoreApplication>

#include <utility>

namespace kvt {

void LogMarks::MarkFirst(int row)
{
    FFirstM = row;
    Order();
}

void LogMarks::MarkLast(int row)
{
    FLastM = row;
    Order();
}

void LogMarks::MarkSelected(int topRow, int bottomRow)
{
    FFirstM = topRow;
    FLastM = bottomRow;
}

void LogMarks::Clear()
{
    FFirstM = -1;
    FLastM = -1;
}

void LogMarks::Order()
{
    // After First 30, MarkLast(12) gives First 12 and Last 30; an unset mark (-1) is never
    // swapped.
    if (FFirstM >= 0 && FLastM >= 0 && FLastM < FFirstM)
        std::swap(FFirstM, FLastM);
}

QString LogMarks::StatusText() const
{
    if (FFirstM == -1 && FLastM == -1)
        return {};
    QString text = QCoreApplication::translate("LogMarks", "Mark: ");
    // With only the last mark set, at 30, the text is "Mark:  - 30".
    if (FFirstM >= 0)
        text += QString::number(FFirstM);
    text += QLatin1String(" -");
    if (FLastM >= 0)
        text += QLatin1Char(' ') + QString::number(FLastM);
    return text;
}

} // namespace kvt
