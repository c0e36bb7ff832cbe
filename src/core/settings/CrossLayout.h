#pragma once

#include "CrossView.h"

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace kvt {

// The six blocks of the cross-sensitivity record as the page and the cross
// file name them, in the order the file holds them.
enum class CrossSection { CH4Poly22, CH4Tab23, C3H8Poly33, C3H8Tab32, Scale, User };

inline constexpr std::array<CrossSection, 6> kCrossSections = {
    CrossSection::CH4Poly22, CrossSection::CH4Tab23, CrossSection::C3H8Poly33,
    CrossSection::C3H8Tab32, CrossSection::Scale,    CrossSection::User,
};

// One value cell of a section: its element name in the cross file and its
// place in the section's grid.
struct CrossCellRef {
    QString element;
    std::size_t row = 0;
    std::size_t column = 0;
};

namespace CrossLayout {

QString SectionName(CrossSection section);
// The section's value cells in file order.
std::vector<CrossCellRef> Cells(CrossSection section);
QString &Cell(CrossView &view, CrossSection section, const CrossCellRef &cell);
const QString &Cell(const CrossView &view, CrossSection section, const CrossCellRef &cell);

// "S" + row x 5 + column - 1, for table columns 1 to 5.
QString TableElement(std::size_t row, std::size_t column);
// "K" + 7 x (row - 1) + column, for scale rows 1 to 8: the file's row stride is 7.
QString ScaleElement(std::size_t row, std::size_t column);

} // namespace CrossLayout

} // namespace kvt
