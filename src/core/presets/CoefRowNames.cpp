/*
 * Holds the fixed row-name lists of the coefficient grids as function-local statics, built on the
 * first call and then handed out by reference. Chem4ElementName derives a channel #4 element name
 * from a row's label, falling back to the Chem list, then the PID-extra list, then a generated
 * RowN name.
 */
#include "CoefRowNames.h"

#include <QRegularExpression>

namespace kvt::CoefRowNames {

const QStringList &Chem()
{
    static const QStringList names{
        QStringLiteral("TarOfs"), QStringLiteral("TarAmp"), QStringLiteral("InitOfs"), QStringLiteral("InitAmp"),
        QStringLiteral("dT"),     QStringLiteral("A0"),     QStringLiteral("A1"),      QStringLiteral("T0"),
        QStringLiteral("T1"),     QStringLiteral("T2"),     QStringLiteral("T3"),      QStringLiteral("T4"),
        QStringLiteral("T5"),     QStringLiteral("B0"),     QStringLiteral("B1"),      QStringLiteral("B2"),
        QStringLiteral("B3"),     QStringLiteral("B4"),     QStringLiteral("B5")};
    return names;
}

const QStringList &O2()
{
    static const QStringList names{
        QStringLiteral("TarOfs"), QStringLiteral("TarAmp"), QStringLiteral("InitOfs"), QStringLiteral("InitAmp"),
        QStringLiteral("dT"),     QStringLiteral("A0"),     QStringLiteral("A1"),      QStringLiteral("A2"),
        QStringLiteral("A3"),     QStringLiteral("T0"),     QStringLiteral("T1"),      QStringLiteral("T2"),
        QStringLiteral("T3"),     QStringLiteral("dPRS"),   QStringLiteral("P0"),      QStringLiteral("P1"),
        QStringLiteral("P2"),     QStringLiteral("P3"),     QStringLiteral("P4")};
    return names;
}

const QStringList &PidExtra()
{
    static const QStringList names{QStringLiteral("Va_mV"), QStringLiteral("A2_0"), QStringLiteral("A2_1"),
                                   QStringLiteral("A2_2"), QStringLiteral("A2_3")};
    return names;
}

QString Chem4ElementName(const QString &label, int row)
{
    // A usable label starts with a letter or underscore and goes on with letters, digits, '_', '.'
    // or '-'; an empty label never matches.
    static const QRegularExpression elementName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    if (elementName.match(label).hasMatch())
        return label;
    if (row >= 0 && row < Chem().size())
        return Chem().at(row);
    // Rows past the 19 Chem names index PidExtra: row 21 gives extra 2, so "A2_1". Row 30 ends as
    // "Row30" and a negative row as "Row-1".
    const int extra = row - int(Chem().size());
    if (extra >= 0 && extra < PidExtra().size())
        return PidExtra().at(extra);
    return QStringLiteral("Row%1").arg(row);
}

} // namespace kvt::CoefRowNames
