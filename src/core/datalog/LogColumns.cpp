/*
 * Builds the translated title row of the log table. It starts from the fixed titles of all 21
 * columns. For log version 2 or more it replaces the CH4, CO2, CO and O2 value and voltage titles
 * with names taken through LogGasInfo from the header's gas codes. The list is then cut to the
 * column count the caller asks for.
 */
#include "LogColumns.h"

#include "LogGasInfo.h"

#include <QCoreApplication>

namespace kvt {

namespace {

// Titles of log versions below 2; from version 2 on the gas columns are
// named after the header's gas types.
const char *const kFixedTitles[kLogColumnsFull] = {
    QT_TRANSLATE_NOOP("LogColumns", "№"),
    QT_TRANSLATE_NOOP("LogColumns", "Date"),
    QT_TRANSLATE_NOOP("LogColumns", "Time"),
    QT_TRANSLATE_NOOP("LogColumns", "Events"),
    QT_TRANSLATE_NOOP("LogColumns", "Temp C"),
    QT_TRANSLATE_NOOP("LogColumns", "Press kPa"),
    QT_TRANSLATE_NOOP("LogColumns", "CH4 %vol"),
    QT_TRANSLATE_NOOP("LogColumns", "CO2 %vol"),
    QT_TRANSLATE_NOOP("LogColumns", "CO ppm"),
    QT_TRANSLATE_NOOP("LogColumns", "O2 %vol"),
    QT_TRANSLATE_NOOP("LogColumns", "H2S ppm"),
    QT_TRANSLATE_NOOP("LogColumns", "State CH4"),
    QT_TRANSLATE_NOOP("LogColumns", "State CO2"),
    QT_TRANSLATE_NOOP("LogColumns", "Work time"),
    QT_TRANSLATE_NOOP("LogColumns", "V"),
    QT_TRANSLATE_NOOP("LogColumns", "Cap"),
    QT_TRANSLATE_NOOP("LogColumns", "V.CHEM4"),
    QT_TRANSLATE_NOOP("LogColumns", "V.CHEM3"),
    QT_TRANSLATE_NOOP("LogColumns", "V.CO"),
    QT_TRANSLATE_NOOP("LogColumns", "V.O2"),
    QT_TRANSLATE_NOOP("LogColumns", "V.H2S"),
};

} // namespace

QStringList LogColumnTitles(int logVersion, const TGas_Type &gases, int columnCount)
{
    QStringList titles;
    titles.reserve(kLogColumnsFull);
    for (const char *title : kFixedTitles)
        titles.append(QCoreApplication::translate("LogColumns", title));
    // From version 2 on, the H2S value column keeps its fixed title; only the H2S voltage title
    // changes.
    if (logVersion >= 2) {
        struct Column {
            int valueColumn;
            GasChannel channel;
        };
        const Column columns[] = {{lcCH4, GasChannel::CH4}, {lcCO2, GasChannel::CO2}, {lcCO, GasChannel::CO},
                                  {lcO2, GasChannel::O2}};
        const QString volt = QCoreApplication::translate("LogColumns", "Volt");
        for (const Column &c : columns) {
            const LogGasInfo gas = LogGasInfo::Of(GasCodeOf(gases, c.channel));
            // Voltage columns sit a fixed distance after their value columns: lcVoltCH4 - lcCH4 =
            // 16 - 6 = 10, so lcCO (8) maps to lcVoltCO (18).
            const int voltColumn = c.valueColumn + (lcVoltCH4 - lcCH4);
            // An unknown gas code leaves both of its titles empty; a known one gives the name and
            // first unit joined by a blank.
            titles[c.valueColumn] = gas.Known ? gas.Name + QLatin1Char(' ') + gas.Unit : QString();
            titles[voltColumn] = gas.Known ? volt + gas.Name : QString();
        }
        titles[lcVoltH2S] = QCoreApplication::translate("LogColumns", "VoltH2S");
    }
    // The count is clamped to 0..21: a negative count gives an empty list, and kLogColumnsUser
    // (15) keeps columns 0..14, ending at lcVoltage.
    titles.resize(qBound(0, columnCount, int(titles.size())));
    return titles;
}

} // namespace kvt
