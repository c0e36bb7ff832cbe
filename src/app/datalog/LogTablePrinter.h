#pragma once

#include "datalog/LogPrintPagination.h"

#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;
class QRectF;

namespace kvt {
class LogTable;
}

// Prints rows of the log table as the grid shows them: the title centred on
// top of every page, "n/m" at the top right, the column titles, then the rows
// with the information text of event rows in one cell; columns of width 0 are
// left out and the table is shrunk to the page width. Sizes are screen pixels
// at 96 dpi, converted to the printer's resolution.
class LogTablePrinter {
public:
    static constexpr double kTitleHeight = 32;
    static constexpr double kTitleRowHeight = 22;
    static constexpr double kRowHeight = 18;

    // rows: table rows in print order; columnWidths: one per table column.
    LogTablePrinter(const kvt::LogTable &table, std::vector<int> rows, std::vector<int> columnWidths, QString title);

    kvt::LogPrintPagination Pagination(const QPrinter &printer) const;
    // Paints every page; progress(page, pageCount) is asked before each page
    // and stops the printout by answering false. False when painting failed
    // or was stopped.
    bool Print(QPrinter &printer, const std::function<bool(int, int)> &progress = {}) const;

private:
    double TableWidth() const;
    void PaintPage(QPainter &painter, const kvt::LogPrintPagination &layout, int page, double pageWidth,
                   double unit) const;
    void PaintText(QPainter &painter, const QRectF &rect, const QString &text, int alignment) const;

    const kvt::LogTable &m_table;
    std::vector<int> m_rows;
    std::vector<int> m_widths;
    QString m_title;
};
