/*
 * Draws the calibration bar model as a stacked bar chart and keeps it in step with the model. The
 * constructor builds the series and the two axes once. Each model change goes through
 * scheduleRebuild, which folds a burst of changes into one Rebuild on a later event-loop pass.
 * Rebuild throws away all bar sets and mark items and recreates them from the model, then
 * placeMarks positions the marks. placeMarks runs again whenever the plot area changes.
 */
#include "CalbBarChart.h"

#include "calibration/CalibrationBarChartModel.h"
#include "widgets/ChartAxes.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>

QStringList CalbBarChart::DistinctLabels(const QStringList &labels)
{
    // The category axis drops a label it already has, which would leave a
    // bar without its place (two "Disabled" cradles, two detectors with the
    // same number): repeats get invisible zero-width spaces.
    QStringList distinct;
    for (const QString &label : labels) {
        QString shown = label;
        // Each repeat gets one more zero-width space than the copy before it: "A", "A", "A" become
        // "A", "A"+ZWSP and "A"+ZWSP+ZWSP.
        while (distinct.contains(shown))
            shown += QChar(0x200B);
        distinct << shown;
    }
    return distinct;
}

CalbBarChart::CalbBarChart(kvt::CalibrationBarChartModel &model, QWidget *parent)
    // The chart goes in through the constructor: setChart() would release the
    // view's default chart without deleting it.
    : QChartView(new QChart, parent), m_model(model)
{
    setObjectName(QStringLiteral("ChartDevices"));
    QChart *chart = this->chart();
    chart->legend()->hide();
    chart->setTitle(QString());
    setRenderHint(QPainter::Antialiasing);
    m_series = new QStackedBarSeries;
    chart->addSeries(m_series);
    m_axisX = new QBarCategoryAxis;
    m_axisY = new QValueAxis;
    m_axisY->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    connect(&m_model, &kvt::CalibrationBarChartModel::changed, this, &CalbBarChart::scheduleRebuild);
    // Marks sit at scene positions computed from data coordinates, so a resize or an axis change
    // must move them again.
    connect(chart, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
    Rebuild();
}

CalbBarChart::~CalbBarChart() = default;

void CalbBarChart::scheduleRebuild()
{
    // A second change before the timer fires queues no second timer. A direct Rebuild call clears
    // the flag, so a lambda still queued then does nothing.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            Rebuild();
    });
}

void CalbBarChart::Rebuild()
{
    m_rebuildPending = false;
    // The text items were made as children of the chart, so they are deleted here by hand before
    // new ones are made.
    for (const Mark &mark : m_marks)
        delete mark.item;
    m_marks.clear();
    m_series->clear();
    const int bars = m_model.count();
    m_axisX->setCategories(DistinctLabels(m_model.axisLabels()));
    // The upper bound is at least 1, so an empty or all-zero model still gets a usable axis, plus
    // 5% headroom: a maximum of 40 asks for 0 to 42 before ApplyNiceRange rounds it.
    ChartAxes::ApplyNiceRange(m_axisY, 0.0, std::max(1.0, m_model.axisMaximum()) * 1.05);
    for (int i = 0; i < bars; ++i) {
        const kvt::CalibrationBar &bar = m_model.bar(i);
        double base = 0.0;
        for (const kvt::CalibrationBarSegment &segment : bar.Segments) {
            auto *set = new QBarSet(QString());
            // Each set holds a value for every bar, zero except at bar i, so a segment stacks only
            // on its own bar: 3 bars of 2 segments each give 6 sets of 3 values. Negative values
            // count as zero.
            for (int j = 0; j < bars; ++j)
                *set << (j == i ? std::max(0.0, segment.Value) : 0.0);
            const QColor color = QColor::fromRgb(QRgb(segment.Color));
            set->setColor(color);
            set->setBorderColor(color.darker(130));
            m_series->append(set);
            const double top = base + std::max(0.0, segment.Value);
            if (segment.MarkVisible && !segment.Mark.isEmpty()) {
                auto *item = new QGraphicsSimpleTextItem(segment.Mark, chart());
                item->setZValue(10);
                // The segment's span is kept so placeMarks can put the mark at its top or its
                // middle without asking the series.
                m_marks.push_back({item, i, base, top, bar.MarksAtTop});
            }
            base = top;
        }
    }
    placeMarks();
}

void CalbBarChart::placeMarks()
{
    for (const Mark &mark : m_marks) {
        // A top mark rests its text on the segment's top; any other mark is centred on the
        // segment: bottom 2 and top 6 put it at 4.
        const double y = mark.atTop ? mark.top : (mark.bottom + mark.top) / 2;
        // The bar index serves as the x value, matching the category positions of the axis.
        const QPointF at = chart()->mapToPosition(QPointF(mark.bar, y), m_series);
        const QRectF box = mark.item->boundingRect();
        mark.item->setPos(at.x() - box.width() / 2, at.y() - (mark.atTop ? box.height() : box.height() / 2));
    }
}

QStringList CalbBarChart::MarkTexts() const
{
    QStringList texts;
    for (const Mark &mark : m_marks)
        texts << mark.item->text();
    return texts;
}
