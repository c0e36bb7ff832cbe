#pragma once

#include "sensors/SensorChartData.h"

#include <QWidget>

#include <optional>
#include <span>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QHBoxLayout;
class QLineSeries;
class QValueAxis;

// A sensor chart: one line per series of a kvt::SensorChartData, each point
// at the next index, on a left or a right value axis, with a row of check
// boxes as its legend. The data stay with the caller; the chart draws them.
class TSensorChart : public QWidget {
    Q_OBJECT
public:
    // seriesNames: object names of the series; onLeftAxis: per series.
    TSensorChart(const kvt::SensorChartData &chartData, const QStringList &seriesNames, std::vector<bool> onLeftAxis,
                 bool initiallyShown, QWidget *parent = nullptr);

    QChartView *view() const { return m_view; }
    QLineSeries *Series(int series) const { return m_series[std::size_t(series)]; }
    QCheckBox *LegendBox(int series) const { return m_legendBoxes[std::size_t(series)]; }

    // A series left out is neither drawn nor offered in the legend.
    void setSeriesAvailable(int series, bool available, bool shown);
    void setLeftLabelFormat(const QString &format);
    void ShowTitles();
    // The values just appended to the data (empty where a series got none).
    void AddPoints(std::span<const std::optional<double>> values);
    void ClearPoints();

private:
    void RescaleAxes();

    const kvt::SensorChartData &m_data;
    std::vector<bool> m_onLeftAxis;
    QChart *m_chart = nullptr;
    QChartView *m_view = nullptr;
    QValueAxis *m_indexAxis = nullptr;
    QValueAxis *m_leftAxis = nullptr;
    QValueAxis *m_rightAxis = nullptr;
    std::vector<QLineSeries *> m_series;
    std::vector<QCheckBox *> m_legendBoxes;
};
