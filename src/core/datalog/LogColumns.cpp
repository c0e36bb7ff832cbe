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
        struct Column {
            int valueColumn;
            GasChannel channel;
        };
        const Column columns[] = {{lcCH4, GasChannel::CH4}, {lcCO2, GasChannel::CO2}, {lcCO, GasChannel::CO},
                                  {lcO2, GasChannel::O2}};
        for (const Column &c : columns) {
            const LogGasInfo gas = LogGasInfo::Of(GasCodeOf(gases, c.channel));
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
