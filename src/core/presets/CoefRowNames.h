#pragma once

#include <QStringList>

namespace kvt {

// Row names of the coefficient grids as presets name their elements.
namespace CoefRowNames {

// TarOfs ... B5: the 19 rows of a Chem-cell grid.
const QStringList &Chem();
// TarOfs ... P4: the 19 rows of the O2 grid.
const QStringList &O2();
// Va_mV, A2_0 ... A2_3: rows 19 to 23 of channel #4's PID grid.
const QStringList &PidExtra();

// The element name for a row of channel #4's grid: the label it shows, or
// where that is empty or no usable element name, the Chem / PID-extra name.
QString Chem4ElementName(const QString &label, int row);

} // namespace CoefRowNames
} // namespace kvt
