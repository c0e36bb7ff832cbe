/*
 * Maps each cross-sensitivity section to its editable grid cells and the element names they carry.
 * Cells lists a section's cells with their names, and Cell returns a reference to the matching
 * text in the CrossView grids. Both polynomial sections share one cell list, as do both table
 * sections; Scale names come from ScaleElement and the User rows from a fixed pair.
 */
#include "CrossLayout.h"

namespace kvt::CrossLayout {

namespace {

constexpr std::size_t kTableValuesPerRow = 5;
constexpr std::size_t kScaleFileStride = 7;
const char *const kPolyElements[CrossView::kPolyRows] = {"A0", "A1", "A2", "A3", "A4", "A5"};
const char *const kUserElements[CrossView::kUserRows] = {"CH4", "C3H8"};

// Value column 1 of each polynomial row, named A0 upward.
std::vector<CrossCellRef> polyCells()
{
    std::vector<CrossCellRef> cells;
    for (std::size_t row = 0; row < CrossView::kPolyRows; ++row)
        cells.push_back({QString::fromLatin1(kPolyElements[row]), row, 1});
    return cells;
}

// Column 0 is skipped; the other columns of each row are named in sequence.
std::vector<CrossCellRef> tableCells()
{
    std::vector<CrossCellRef> cells;
    for (std::size_t row = 0; row < CrossView::kTableRows; ++row) {
        for (std::size_t column = 1; column < CrossView::kTableColumns; ++column)
            cells.push_back({TableElement(row, column), row, column});
    }
    return cells;
}

} // namespace

QString SectionName(CrossSection section)
{
    switch (section) {
    case CrossSection::CH4Poly22: return QStringLiteral("CH4Poly22");
    case CrossSection::CH4Tab23: return QStringLiteral("CH4Tab23");
    case CrossSection::C3H8Poly33: return QStringLiteral("C3H8Poly33");
    case CrossSection::C3H8Tab32: return QStringLiteral("C3H8Tab32");
    case CrossSection::Scale: return QStringLiteral("Scale");
    case CrossSection::User: return QStringLiteral("User");
    }
    return {};
}

QString TableElement(std::size_t row, std::size_t column)
{
    // Numbered from S0 across rows: row 0 column 1 gives S0, row 1 column 1 gives S5, row 2 column
    // 3 gives S12.
    return QStringLiteral("S%1").arg(row * kTableValuesPerRow + column - 1);
}

QString ScaleElement(std::size_t row, std::size_t column)
{
    // Rows count from 1 with a stride of 7: row 1 column 0 gives K0, row 2 column 3 gives K10.
    return QStringLiteral("K%1").arg(kScaleFileStride * (row - 1) + column);
}

std::vector<CrossCellRef> Cells(CrossSection section)
{
    switch (section) {
    case CrossSection::CH4Poly22:
    case CrossSection::C3H8Poly33: return polyCells();
    case CrossSection::CH4Tab23:
    case CrossSection::C3H8Tab32: return tableCells();
    case CrossSection::Scale: {
        std::vector<CrossCellRef> cells;
        // Scale row 0 is left out; in each other row every column from 0 is named.
        for (std::size_t row = 1; row < CrossView::kScaleRows; ++row) {
            for (std::size_t column = 0; column < CrossView::kScaleColumns; ++column)
                cells.push_back({ScaleElement(row, column), row, column});
        }
        return cells;
    }
    case CrossSection::User: {
        std::vector<CrossCellRef> cells;
        for (std::size_t row = 0; row < CrossView::kUserRows; ++row)
            cells.push_back({QString::fromLatin1(kUserElements[row]), row, 1});
        return cells;
    }
    }
    return {};
}

// User is handled after the switch, so any value not listed in it also reaches the user grid.
QString &Cell(CrossView &view, CrossSection section, const CrossCellRef &cell)
{
    switch (section) {
    case CrossSection::CH4Poly22: return view.StringGridCoef22.cell(cell.row, cell.column);
    case CrossSection::CH4Tab23: return view.StringGridCoef23.cell(cell.row, cell.column);
    case CrossSection::C3H8Poly33: return view.StringGridCoef33.cell(cell.row, cell.column);
    case CrossSection::C3H8Tab32: return view.StringGridCoef32.cell(cell.row, cell.column);
    case CrossSection::Scale: return view.StringGridCoefScale.cell(cell.row, cell.column);
    case CrossSection::User: break;
    }
    return view.StringGridUserScale.cell(cell.row, cell.column);
}

const QString &Cell(const CrossView &view, CrossSection section, const CrossCellRef &cell)
{
    // Reuses the mutable lookup; the const_cast only serves to hand back a const reference, and
    // nothing is written.
    return Cell(const_cast<CrossView &>(view), section, cell);
}

} // namespace kvt::CrossLayout
