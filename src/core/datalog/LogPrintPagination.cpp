/*
 * Works out how the log table is split across printed pages. The table is shrunk when it is wider
 * than the page. The rows that fit, in unscaled units, are counted below the header and title row,
 * and the page count follows from that. FirstRow and EndRow then give each page a half-open row
 * range, clamped to the row count.
 */
#include "LogPrintPagination.h"

#include <algorithm>
#include <cmath>

namespace kvt {

LogPrintPagination LogPrintPagination::Of(int rowCount, double pageWidth, double pageHeight, double tableWidth,
                                          double headerHeight, double titleRowHeight, double rowHeight)
{
    LogPrintPagination p;
    p.RowCount = std::max(rowCount, 0);
    if (tableWidth > pageWidth && tableWidth > 0 && pageWidth > 0)
        p.Scale = pageWidth / tableWidth;
    // The title keeps its size; the table below it is scaled.
    const double room = (pageHeight - headerHeight) / p.Scale - titleRowHeight;
    if (rowHeight > 0 && room > rowHeight)
        p.RowsPerPage = std::max(1, int(std::floor(room / rowHeight)));
    // Ceiling division: 45 rows at 20 per page give 3 pages. An empty table gives 0, which is
    // raised to 1.
    p.PageCount = std::max(1, (p.RowCount + p.RowsPerPage - 1) / p.RowsPerPage);
    return p;
}

int LogPrintPagination::FirstRow(int page) const
{
    return std::clamp(page * RowsPerPage, 0, RowCount);
}

int LogPrintPagination::EndRow(int page) const
{
    return std::clamp((page + 1) * RowsPerPage, 0, RowCount);
}

QString LogPrintPagination::PageNumberText(int page, int pageCount)
{
    return QString::number(page + 1) + QLatin1Char('/') + QString::number(pageCount);
}

} // namespace kvt
