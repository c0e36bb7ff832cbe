/*
 * Draws a kvt::SensorChartData that the caller keeps: the constructor builds one line series and
 * one legend check box per data series. The caller appends values to the data and then hands the
 * same values to AddPoints. Every change of points or visibility ends in RescaleAxes, which sizes
 * the index axis from the longest series and each value axis from the visible series on it. It
 * reads the data, not the line series. m_series, m_legendBoxes and m_onLeftAxis share one series
 * index.
 */
#include "SensorChart.h"

#include "widgets/ChartAxes.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPixmap>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

TSensorChart::TSensorChart(const kvt::SensorChartData &chartData, const QStringList &seriesNames,
                           std::vector<bool> onLeftAxis, bool initiallyShown, QWidget *parent)
    : QWidget(parent), m_data(chartData), m_onLeftAxis(std::move(onLeftAxis))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("Legend"));
    auto *legendLayout = new QHBoxLayout(legend);
    legendLayout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(legend);

    m_chart = new QChart;
    m_chart->legend()->setVisible(false); // the check boxes are the legend
    m_view = new QChartView(m_chart, this); // owns the chart
    m_view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_view, 1);

    m_indexAxis = new QValueAxis(m_chart);
    m_indexAxis->setLabelFormat(QStringLiteral("%d"));
    m_leftAxis = new QValueAxis(m_chart);
    m_rightAxis = new QValueAxis(m_chart);
    m_chart->addAxis(m_indexAxis, Qt::AlignBottom);
    m_chart->addAxis(m_leftAxis, Qt::AlignLeft);
    m_chart->addAxis(m_rightAxis, Qt::AlignRight);

    // onLeftAxis needs an entry for each data series. A missing name in seriesNames gives an empty
    // object name.
    for (int s = 0; s < m_data.seriesCount(); ++s) {
        auto *series = new QLineSeries(m_chart);
        series->setObjectName(seriesNames.value(s));
        m_chart->addSeries(series);
        series->attachAxis(m_indexAxis);
        series->attachAxis(m_onLeftAxis[std::size_t(s)] ? m_leftAxis : m_rightAxis);
        series->setVisible(initiallyShown);
        m_series.push_back(series);

        auto *box = new QCheckBox(legend);
        box->setObjectName(QStringLiteral("Legend") + seriesNames.value(s));
        box->setChecked(initiallyShown);
        // The line's colour ties the box to its line.
        QPixmap swatch(14, 4);
        // Once addSeries has run, the chart has given the series its colour, so the swatch matches
        // the line.
        swatch.fill(series->color());
        box->setIcon(swatch);
        // A hidden series drops out of the rescale, so it no longer stretches its axis.
        connect(box, &QCheckBox::toggled, this, [this, series](bool on) {
            series->setVisible(on);
            RescaleAxes();
        });
        legendLayout->addWidget(box);
        m_legendBoxes.push_back(box);
    }
    legendLayout->addStretch(1);
    ShowTitles();
    RescaleAxes();
}

void TSensorChart::setSeriesAvailable(int series, bool available, bool shown)
{
    QCheckBox *box = LegendBox(series);
    box->setVisible(available);
    // An unavailable series is unchecked and hidden even when shown is true.
    box->setChecked(available && shown);
    Series(series)->setVisible(available && shown);
    RescaleAxes();
}

void TSensorChart::setLeftLabelFormat(const QString &format)
{
    m_leftAxis->setLabelFormat(format);
}

void TSensorChart::ShowTitles()
{
    for (int s = 0; s < m_data.seriesCount(); ++s) {
        m_series[std::size_t(s)]->setName(m_data.titles().value(s));
        m_legendBoxes[std::size_t(s)]->setText(m_data.titles().value(s));
    }
}

void TSensorChart::AddPoints(std::span<const std::optional<double>> values)
{
    for (std::size_t s = 0; s < values.size() && s < m_series.size(); ++s) {
        // A series with no value gets no point, so its index keeps following only its own points.
        if (!values[s])
            continue;
        // The point's index is the series' own count before it.
        const auto index = double(m_data.points(int(s)).size() - 1);
        m_series[s]->append(index, *values[s]);
    }
    RescaleAxes();
}

void TSensorChart::ClearPoints()
{
    for (QLineSeries *series : m_series)
        series->clear();
    RescaleAxes();
}

void TSensorChart::RescaleAxes()
{
    // The index axis covers at least 0..10. The longest series with 25 points gives 0..24.
    ChartAxes::ApplyWholeNumberRange(m_indexAxis, 0, std::max(10, m_data.longestSeries() - 1));
    for (QValueAxis *axis : {m_leftAxis, m_rightAxis}) {
        const bool left = axis == m_leftAxis;
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (std::size_t s = 0; s < m_series.size(); ++s) {
            if (m_onLeftAxis[s] != left || !m_series[s]->isVisible())
                continue;
            for (double v : m_data.points(int(s))) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        // With no visible points on this axis, low is still infinity, and the range falls back to
        // 0..1.
        if (low > high) {
            low = 0.0;
            high = 1.0;
        }
        // Example: values 2..12 give a margin of 0.5 and a range of 1.5..12.5. A single value of
        // 40 gives a margin of max(1, 2) = 2 and a range of 38..42. A single 0 gives a margin of
        // 1.
        const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
        ChartAxes::ApplyNiceRange(axis, low - margin, high + margin);
    }
}
