#pragma once

#include <QString>

namespace kvt {

// How the printed log table falls onto pages: every page repeats the title
// and the column titles, the table is shrunk (never enlarged) to the page
// width, and the rows fill the pages in order.
struct LogPrintPagination {
    double Scale = 1.0;   // applied to the table's widths and heights
    int RowsPerPage = 1;
    int PageCount = 1;    // at least 1, also for an empty table
    int RowCount = 0;

    // Sizes in the same unit: the page's printable area, the table's full
    // width, the height above the table (title), the title row and a row.
    static LogPrintPagination Of(int rowCount, double pageWidth, double pageHeight, double tableWidth,
                                 double headerHeight, double titleRowHeight, double rowHeight);

    // Rows [FirstRow(page), EndRow(page)) go on page 0, 1, ...
    int FirstRow(int page) const;
    int EndRow(int page) const;

    // "2/7": page counted from 1, "/", page count.
    static QString PageNumberText(int page, int pageCount);
};

} // namespace kvt
