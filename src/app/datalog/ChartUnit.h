#pragma once

#include "datalog/LogChartData.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPageLayout>

#include <memory>

class QActionGroup;
class QCheckBox;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QPrinter;
class QValueAxis;

namespace Ui {
class TChartForm;
}

// A chart of the measurements between the log viewer's marks: five series
// over time, a legend of check boxes that switch series on and off and
// redistribute them over the two value axes, and export as a picture.
class TChartForm : public QMainWindow {
    Q_OBJECT

public:
    enum TTimeAxisMode { tmTime, tmDate, tmDateTime };

    explicit TChartForm(kvt::LogChartData chartData, QWidget *parent = nullptr);
    ~TChartForm() override;

    const kvt::LogChartData &Data() const { return m_data; }
    int DevNum() const { return m_data.DevNum; }
    int MaxRepIdx() const { return m_data.MaxRepIdx(); }

    QChart *Chart() const { return m_chart; }
    QChartView *ChartView() const { return m_view; }
    QLineSeries *Series(kvt::TLogChartSeries series) const;
    // The series' box in the legend; nullptr for a series left out.
    QCheckBox *LegendBox(kvt::TLogChartSeries series) const;
    // The value axis a series is drawn against.
    kvt::TLogChartAxis SeriesAxis(kvt::TLogChartSeries series) const;
    QString AxisTitle(kvt::TLogChartAxis axis) const;

    TTimeAxisMode TimeAxisMode() const { return m_timeAxisMode; }
    void SetTimeAxisMode(TTimeAxisMode mode);
    QString BottomAxisFormat() const;
    static QString BottomAxisFormat(TTimeAxisMode mode);

    // "№: 1234; " and the date and time in the system's short format.
    static QString ChartTitle(int devNum, const QDateTime &now);
    // Record time (wall clock without zone) as a position on the time axis,
    // which shows positions in local time.
    static qint64 AxisPosition(std::uint32_t wallClockSeconds);

    // A series switched on or off in the legend.
    void LegendClick(kvt::TLogChartSeries series, bool on);

    // "&Export": asks for a name, then writes name + ".bmp" or an SVG file.
    void ActionExportExecute();
    // The chart with its legend as a bitmap (BMP) or as SVG; false when the
    // file could not be written.
    bool SavePicture(const QString &path, bool vector) const;

    // The chart report: the device number, the printing date and the chart,
    // on a page of ReportPageLayout() (landscape A4).
    static QPageLayout ReportPageLayout();
    bool PrintReport(QPrinter &printer) const;
    void ActionPreviewExecute();
    void ActionPrintExecute();

protected:
    void changeEvent(QEvent *event) override;

private:
    void BuildSeries();
    void ApplyAxes(const kvt::LogChartAxisLayout &layout);
    void UpdateValueRanges();
    QValueAxis *Axis(kvt::TLogChartAxis axis) const;
    void PaintPicture(QPainter &painter, const QRectF &target) const;

    std::unique_ptr<Ui::TChartForm> ui;
    kvt::LogChartData m_data;
    QChart *m_chart = nullptr;
    QChartView *m_view = nullptr;
    QDateTimeAxis *m_timeAxis = nullptr;
    QValueAxis *m_leftAxis = nullptr;
    QValueAxis *m_rightAxis = nullptr;
    kvt::LogChartSeriesArray<QLineSeries *> m_series{};
    kvt::LogChartSeriesArray<QCheckBox *> m_legendBoxes{};
    kvt::LogChartAxisLayout m_axes;
    TTimeAxisMode m_timeAxisMode = tmTime;
    QActionGroup *m_timeModes = nullptr;
};
