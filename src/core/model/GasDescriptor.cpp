#include "GasDescriptor.h"

#include <QCoreApplication>

namespace kvt {

QString GasUnitName(GasUnit unit)
{
    switch (unit) {
    case guVolPercent: return QCoreApplication::translate("Gas", "Vol%");
    case guLEL: return QCoreApplication::translate("Gas", "LEL");
    case guPpm: return QCoreApplication::translate("Gas", "ppm");
    case guMgM3: return QCoreApplication::translate("Gas", "mg/m3");
    }
    return {};
}

QString GasDescriptor::name() const
{
    // Only a few names are marked for translation in the tables; the rest
    // (chemical formulas) come back unchanged.
    return QCoreApplication::translate("Gas", Name);
}

} // namespace kvt
