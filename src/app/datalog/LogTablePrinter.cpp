/*
 * Lays chosen table rows onto printer pages. Pagination works in 96-dpi units: the printable area,
 * divided by the device pixels per unit, is passed to LogPrintPagination::Of together with the
 * table width and fixed heights, and Of returns the page count, the rows of each page and a shrink
 * Scale. Print opens one painter for the whole job and asks progress before each page. PaintPage
 * then draws the title, page number, column titles, cells and grid lines in unit coordinates. A
 * column whose width is zero or negative takes no space and is not printed.
 */
#include "LogTablePrinter.h"

#include "datalog/LogColumns.h"
#include "datalog/LogTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kCellFontPixels = 11;
constexpr double kTitleFontPixels = 15;
constexpr double kCellPadding = 3;

double DevicePerUnit(const QPrinter &printer)
{
    // For example, a 600 dpi printer gives 6.25 device pixels per unit.
    return printer.resolution() / kScreenDpi;
}

QRectF PageArea(const QPrinter &printer)
{
    // The printable area in device pixels, inside the page margins.
    return printer.pageLayout().paintRectPixels(printer.resolution());
}

} // namespace

LogTablePrinter::LogTablePrinter(const kvt::LogTable &table, std::vector<int> rows, std::vector<int> columnWidths,
                                 QString title)
    : m_table(table), m_rows(std::move(rows)), m_widths(std::move(columnWidths)), m_title(std::move(title))
{
    // Pads or trims the widths to one per table column, so indexing by column stays in range;
    // padded columns get width 0 and are left out.
    m_widths.resize(std::size_t(m_table.ColumnCount()), 0);
}

double LogTablePrinter::TableWidth() const
{
    double width = 0;
    // Negative widths count as 0, as they do in PaintPage.
    for (int w : m_widths)
        width += std::max(w, 0);
    return width;
}

kvt::LogPrintPagination LogTablePrinter::Pagination(const QPrinter &printer) const
{
    const QRectF area = PageArea(printer);
    const double unit = DevicePerUnit(printer);
    // Page sizes are divided by unit so Of compares them with widths and heights in the same
    // 96-dpi units.
    return kvt::LogPrintPagination::Of(int(m_rows.size()), area.width() / unit, area.height() / unit, TableWidth(),
                                       kTitleHeight, kTitleRowHeight, kRowHeight);
}

bool LogTablePrinter::Print(QPrinter &printer, const std::function<bool(int, int)> &progress) const
{
    const kvt::LogPrintPagination layout = Pagination(printer);
    const double unit = DevicePerUnit(printer);
    const double pageWidth = PageArea(printer).width() / unit;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 0; page < layout.PageCount; ++page) {
        if (progress && !progress(page, layout.PageCount)) {
            // The print run is aborted, so Print reports false instead of leaving a partial job
            // open.
            printer.abort();
            return false;
        }
        // The first page already exists after begin(), so newPage() is called only between pages.
        if (page > 0 && !printer.newPage())
            return false;
        PaintPage(painter, layout, page, pageWidth, unit);
    }
    // The job's result is end()'s result.
    return painter.end();
}

void LogTablePrinter::PaintText(QPainter &painter, const QRectF &rect, const QString &text, int alignment) const
{
    if (text.isEmpty())
        return;
    const QRectF inner = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    // Elided to fit between the paddings on both sides.
    const QString shown = QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, inner.width());
    painter.drawText(inner, alignment, shown);
}

void LogTablePrinter::PaintPage(QPainter &painter, const kvt::LogPrintPagination &layout, int page,
                                double pageWidth, double unit) const
{
    // The painter is reused for every page, so the transform is reset; otherwise the scales would
    // pile up page after page.
    painter.resetTransform();
    painter.scale(unit, unit);

    QFont titleFont = painter.font();
    titleFont.setPixelSize(int(kTitleFontPixels));
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, pageWidth, kTitleHeight), Qt::AlignHCenter | Qt::AlignTop, m_title);
    QFont numberFont = titleFont;
    numberFont.setBold(false);
    numberFont.setPixelSize(int(kCellFontPixels));
    painter.setFont(numberFont);
    // Same rectangle as the title, right-aligned, so the page number sits at the top right.
    painter.drawText(QRectF(0, 0, pageWidth, kTitleHeight), Qt::AlignRight | Qt::AlignTop,
                     kvt::LogPrintPagination::PageNumberText(page, layout.PageCount));

    painter.translate(0, kTitleHeight);
    // Scale applies only from here on, so the title and page number keep full size while the table
    // shrinks to the page width.
    painter.scale(layout.Scale, layout.Scale);

    // Column positions of the printed columns.
    const int columns = m_table.ColumnCount();
    // Running sums of the widths: left[c] is column c's left edge and left.back() is the table
    // width; for example widths 50, 0, 30 give 0, 50, 50, 80, so a hidden column takes no space.
    std::vector<double> left(std::size_t(columns) + 1, 0);
    for (int c = 0; c < columns; ++c)
        left[std::size_t(c) + 1] = left[std::size_t(c)] + std::max(m_widths[std::size_t(c)], 0);

    QFont headFont = numberFont;
    headFont.setBold(true);
    painter.setFont(headFont);
    const QStringList titles = m_table.ColumnTitles();
    painter.fillRect(QRectF(0, 0, left.back(), kTitleRowHeight), QColor(232, 232, 232));
    for (int c = 0; c < columns; ++c) {
        if (m_widths[std::size_t(c)] > 0)
            PaintText(painter, QRectF(left[std::size_t(c)], 0, m_widths[std::size_t(c)], kTitleRowHeight),
                      titles.value(c), Qt::AlignCenter);
    }

    // Cell texts; the information of an event row in one cell across Temp..O2.
    painter.setFont(numberFont);
    const double spanLeft = left[kvt::lcInfo];
    // The span runs from lcInfo's left edge to lcInfoLast's right edge; it has zero width when all
    // of those columns are hidden, which the check below handles.
    const double spanRight = left[std::size_t(kvt::lcInfoLast) + 1];
    const int firstRow = layout.FirstRow(page);
    const int endRow = layout.EndRow(page);
    QString text;
    for (int i = firstRow; i < endRow; ++i) {
        // Row position on this page, below the column titles.
        const double y = kTitleRowHeight + (i - firstRow) * kRowHeight;
        const int row = m_rows[std::size_t(i)];
        const bool span = m_table.HasInfoSpan(row);
        if (span && spanRight > spanLeft)
            PaintText(painter, QRectF(spanLeft, y, spanRight - spanLeft, kRowHeight), m_table.Cell(row, kvt::lcInfo),
                      Qt::AlignCenter);
        for (int c = 0; c < columns; ++c) {
            // Skips hidden columns, and on event rows skips the cells that the span already
            // covers.
            if (m_widths[std::size_t(c)] <= 0 || (span && c >= kvt::lcInfo && c <= kvt::lcInfoLast))
                continue;
            // Emptied for each cell because AppendCell appends to it.
            text.resize(0);
            m_table.AppendCell(text, row, c);
            // Only the Event column is left-aligned; every other cell is centred.
            const int alignment = c == kvt::lcEvent ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
            PaintText(painter, QRectF(left[std::size_t(c)], y, m_widths[std::size_t(c)], kRowHeight), text, alignment);
        }
    }

    // Grid lines, drawn whole rather than cell by cell: a printout of a full
    // log has a thousand pages and the preview keeps every one.
    QPen line(QColor(96, 96, 96));
    line.setWidthF(0.5);
    painter.setPen(line);
    const double bottom = kTitleRowHeight + (endRow - firstRow) * kRowHeight;
    const double right = left.back();
    // One line above the titles, one below them and one below each row; for example 3 rows give 5
    // lines at y 0, 22, 40, 58 and 76.
    for (int i = 0; i <= endRow - firstRow + 1; ++i) {
        const double y = i == 0 ? 0 : kTitleRowHeight + (i - 1) * kRowHeight;
        painter.drawLine(QLineF(0, y, right, y));
    }
    for (int c = 0; c <= columns; ++c) {
        // Hidden columns would repeat the next column's left edge; the outer edges at 0 and at the
        // table's end are always drawn.
        if (c > 0 && c < columns && m_widths[std::size_t(c)] <= 0)
            continue;
        const double x = left[std::size_t(c)];
        // True for a column boundary lying strictly inside the information span.
        const bool insideSpan = c > kvt::lcInfo && c <= kvt::lcInfoLast && x > spanLeft && x < spanRight;
        if (!insideSpan) {
            painter.drawLine(QLineF(x, 0, x, bottom));
            continue;
        }
        // Inside the information cell: only along the runs of rows without one.
        double from = 0;
        // Walks the page's rows, closing a run of lines at each event row and at the page end; for
        // example with 4 rows and row 2 an event row, it draws 0..58, then 76..94.
        for (int i = firstRow; i <= endRow; ++i) {
            const double y = kTitleRowHeight + (i - firstRow) * kRowHeight;
            if (i == endRow || m_table.HasInfoSpan(m_rows[std::size_t(i)])) {
                // Skips empty runs, such as those between two adjacent event rows.
                if (y > from)
                    painter.drawLine(QLineF(x, from, x, y));
                from = y + kRowHeight;
            }
        }
    }
}
