/*
 * Derives the labels, legend titles and axis placement of log chart series. Labels and titles
 * start from fixed gas names and units. For log version 2 or more, they take the name and unit of
 * each channel's gas type where the gas table knows it. Axis layouts are either the fixed opening
 * arrangement or are worked out from the series switched on. In the second case each axis is
 * titled with the names of the series it carries.
 */
#include "LogChartAxes.h"

#include "LogGasInfo.h"

#include <QCoreApplication>

namespace kvt {

namespace {

QString Tr(const char *text)
{
    // Translations use the "LogChartAxes" context.
    return QCoreApplication::translate("LogChartAxes", text);
}

} // namespace

GasChannel LogChartSeriesChannel(TLogChartSeries series)
{
    switch (series) {
    case csCH4: return GasChannel::CH4;
    case csCO2: return GasChannel::CO2;
    case csCO: return GasChannel::CO;
    case csO2: return GasChannel::O2;
    case csH2S: return GasChannel::H2S;
    }
    // This fallback is reached only for values outside the enum's five series.
    return GasChannel::CH4;
}

LogChartSeriesArray<LogSeriesLabel> LogChartAxisLabels(int logVersion, const TGas_Type &gases)
{
    LogChartSeriesArray<LogSeriesLabel> labels{{
        {QStringLiteral(" CH4"), Tr(" vol%")},
        {QStringLiteral(" CO2"), Tr(" vol%")},
        {QStringLiteral(" CO"), Tr(" ppm")},
        {QStringLiteral(" O2"), Tr(" vol%")},
        {QStringLiteral(" H2S"), Tr(" ppm")},
    }};
    if (logVersion >= 2) {
        // The loop relies on the enum order and stops before csH2S, so H2S always keeps its fixed
        // label.
        for (int s = csCH4; s < csH2S; ++s) {
            const LogGasInfo gas = LogGasInfo::Of(GasCodeOf(gases, LogChartSeriesChannel(TLogChartSeries(s))));
            if (gas.Known)
                labels[std::size_t(s)] = {QLatin1Char(' ') + gas.Name, QLatin1Char(' ') + gas.Unit};
        }
    }
    return labels;
}

LogChartSeriesArray<QString> LogChartSeriesTitles(int logVersion, const TGas_Type &gases)
{
    LogChartSeriesArray<QString> titles{QStringLiteral("CH4"), QStringLiteral("CO2"), QStringLiteral("CO"),
                                        QStringLiteral("O2"), QStringLiteral("H2S")};
    if (logVersion >= 2) {
        for (int s = csCH4; s < csH2S; ++s) {
            const LogGasInfo gas = LogGasInfo::Of(GasCodeOf(gases, LogChartSeriesChannel(TLogChartSeries(s))));
            if (gas.Known)
                titles[std::size_t(s)] = gas.Name;
        }
    }
    return titles;
}

LogChartAxisLayout InitialLogChartAxes()
{
    LogChartAxisLayout layout;
    // Every series starts on the left, and then O2 alone is moved to the right.
    layout.Axis.fill(TLogChartAxis::Left);
    layout.Axis[csO2] = TLogChartAxis::Right;
    layout.LeftTitle = Tr("ppm, % vol");
    layout.RightTitle = Tr("O2 % vol");
    return layout;
}

LogChartAxisLayout AssignLogChartAxes(const LogChartSeriesArray<bool> &on,
                                      const LogChartSeriesArray<LogSeriesLabel> &labels)
{
    LogChartAxisLayout layout;
    // n counts the series switched on and p counts those placed so far, so n - p == 1 means the
    // series being placed is the last one left.
    int n = 0;
    for (bool b : on)
        n += b ? 1 : 0;
    int p = 0;
    struct Title {
        QString names;
        QString unit;
    } left, right;
    auto place = [&](TLogChartSeries s, TLogChartAxis axis) {
        layout.Axis[std::size_t(s)] = axis;
        Title &title = axis == TLogChartAxis::Left ? left : right;
        if (!title.names.isEmpty())
            title.names += QLatin1Char(',');
        title.names += labels[std::size_t(s)].Name;
        // Each placement overwrites the unit, so the last series placed on an axis decides that
        // axis's unit.
        title.unit = labels[std::size_t(s)].Unit;
        ++p;
    };
    if (on[csCH4])
        place(csCH4, TLogChartAxis::Left);
    // CO2 goes right only when it is the last one left: with CH4 and CO2 on, n is 2, p is 1 after
    // CH4, and CO2 goes right.
    if (on[csCO2])
        place(csCO2, n - p == 1 ? TLogChartAxis::Right : TLogChartAxis::Left);
    if (on[csO2])
        place(csO2, n - p == 1 ? TLogChartAxis::Right : TLogChartAxis::Left);
    // CO goes right whenever something was placed before it. With only CO on it goes left; with O2
    // and CO on, O2 goes left (n - p is 2) and CO goes right.
    if (on[csCO])
        place(csCO, p > 0 ? TLogChartAxis::Right : TLogChartAxis::Left);
    // H2S always goes right, even when it is the only series on.
    if (on[csH2S])
        place(csH2S, TLogChartAxis::Right);
    // Worked example: with CH4, CO2 and O2 on, the left title is " CH4, CO2 vol%" and the right
    // one is " O2 vol%". An axis with no series gets an empty title.
    layout.LeftTitle = left.names + left.unit;
    layout.RightTitle = right.names + right.unit;
    return layout;
}

} // namespace kvt
