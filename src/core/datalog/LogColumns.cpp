#include "LogColumns.h"

#include "LogGasInfo.h"

#include <QCoreApplication>

namespace kvt {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("LogColumns", text);
}

} // namespace

QStringList LogColumnTitles(int logVersion, const TGas_Type &gases, int columnCount)
{
    QStringList titles = {
        Tr("№"), Tr("Date"), Tr("Time"), Tr("Events"), Tr("Temp C"), Tr("Press kPa"),
        Tr("CH4 %vol"), Tr("CO2 %vol"), Tr("CO ppm"), Tr("O2 %vol"), Tr("H2S ppm"),
        Tr("State CH4"), Tr("State CO2"), Tr("Work time"), Tr("V"), Tr("Cap"),
        Tr("V.CHEM4"), Tr("V.CHEM3"), Tr("V.CO"), Tr("V.O2"), Tr("V.H2S"),
    };
    if (logVersion >= 2) {
        struct Channel {
            int valueColumn;
            LogGasSlot slot;
        };
        const Channel channels[] = {{lcCH4, lgCH4}, {lcCO2, lgCO2}, {lcCO, lgCO}, {lcO2, lgO2}};
        for (const Channel &c : channels) {
            const LogGasInfo gas = LogGasInfo::Of(GasCodeOfSlot(gases, c.slot));
            const int voltColumn = c.valueColumn + (lcVoltCH4 - lcCH4);
            titles[c.valueColumn] = gas.Known ? gas.Name + QLatin1Char(' ') + gas.Unit : QString();
            titles[voltColumn] = gas.Known ? Tr("Volt") + gas.Name : QString();
        }
        titles[lcVoltH2S] = Tr("VoltH2S");
    }
    titles.resize(qBound(0, columnCount, int(titles.size())));
    return titles;
}

} // namespace kvt
