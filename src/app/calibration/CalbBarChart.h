#pragma once

#include <QChartView>
#include <QStringList>

#include <vector>

class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

namespace kvt {
class CalibrationBarChartModel;
}

// The "Devices" chart of the calibration window: one self-stacked bar per
// detector, drawn from the widget-free bar model whenever it changes. Each
// segment is a bar set of its own (so it keeps its own colour); the marks
// are text items placed on their segments.
class CalbBarChart : public QChartView {
    Q_OBJECT
public:
    explicit CalbBarChart(kvt::CalibrationBarChartModel &model, QWidget *parent = nullptr);
    ~CalbBarChart() override;

    QStackedBarSeries *Series() const { return m_series; }
    QBarCategoryAxis *AxisX() const { return m_axisX; }
    QValueAxis *AxisY() const { return m_axisY; }
    // The mark texts drawn now, bar by bar.
    QStringList MarkTexts() const;
    // Redraws at once (normally deferred to the event loop).
    void Rebuild();
    // The axis labels made distinct without changing how they read.
    static QStringList DistinctLabels(const QStringList &labels);

private:
    void scheduleRebuild();
    void placeMarks();

    kvt::CalibrationBarChartModel &m_model;
    QStackedBarSeries *m_series = nullptr;
    QBarCategoryAxis *m_axisX = nullptr;
    QValueAxis *m_axisY = nullptr;
    struct Mark {
        QGraphicsSimpleTextItem *item;
        int bar;
        double bottom;
        double top;
        bool atTop;
    };
    std::vector<Mark> m_marks;
    bool m_rebuildPending = false;
};
