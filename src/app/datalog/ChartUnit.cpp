/*
 * Shows one device's log as a line chart, one series per log channel, over a date-time axis and
 * two value axes, and exports or prints it. The constructor takes over the LogChartData, builds
 * the chart, the axes and the series, then applies the initial axis layout and the time format.
 * Legend check boxes lead to LegendClick, which shows or hides a series and asks
 * AssignLogChartAxes for a new layout. ApplyAxes then moves series between the left and right
 * axes, and UpdateValueRanges refits both from the visible data. Export, preview and print all
 * draw the chart panel through PaintPicture, so the output matches the panel as it is laid out.
 */
#include "ChartUnit.h"

#include "ui_ChartUnit.h"

#include "datalog/LogChartDecimation.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"
#include "widgets/ChartAxes.h"

#include <QActionGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFileInfo>
#include <QLineSeries>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>

#include <cmath>
#include <limits>

using kvt::LogChartSeriesArray;
using kvt::TLogChartAxis;
using kvt::TLogChartSeries;

namespace {

// Time slices a line is drawn with: at least one per pixel of a wide screen.
constexpr int kDrawBuckets = 4096;

// Indexed by series number, so a line and its legend swatch get the same colour.
const LogChartSeriesArray<QColor> kSeriesColors{QColor(220, 30, 30), QColor(30, 90, 220), QColor(20, 150, 40),
                                                QColor(200, 120, 0), QColor(140, 40, 170)};

// Offset of local time from the records' zone-less clock, cached per hour
// (daylight-saving changes happen on whole hours).
class LocalOffset {
public:
    // The seconds are treated as wall-clock time. The start of their hour is read as local time,
    // and the offset between the two is kept. In a UTC+3 zone, a wall hour of 10:00 maps to 07:00
    // UTC, so the offset is -10800000 ms and the point is shown at 10:00.
    qint64 Msecs(std::uint32_t seconds)
    {
        const std::uint32_t hour = seconds / 3600u;
        // m_valid is needed because hour 0 is a real hour and m_hour starts at 0.
        if (hour != m_hour || !m_valid) {
            const QDateTime wall = QDateTime::fromSecsSinceEpoch(qint64(hour) * 3600, Qt::UTC);
            const QDateTime local(wall.date(), wall.time(), Qt::LocalTime);
            m_offset = local.toMSecsSinceEpoch() - qint64(hour) * 3600000;
            m_hour = hour;
            m_valid = true;
        }
        // Minutes and seconds within the hour are added unchanged, with the offset of their hour.
        return qint64(seconds) * 1000 + m_offset;
    }

private:
    std::uint32_t m_hour = 0;
    bool m_valid = false;
    qint64 m_offset = 0;
};

QPixmap ColorSwatch(const QColor &color)
{
    QPixmap swatch(14, 4);
    swatch.fill(color);
    return swatch;
}

} // namespace

TChartForm::TChartForm(kvt::LogChartData chartData, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TChartForm>()), m_data(std::move(chartData))
{
    ui->setupUi(this);
    // The form is deleted when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    m_chart = new QChart();
    m_chart->legend()->setVisible(false);
    m_chart->setTitle(ChartTitle(m_data.DevNum, QDateTime::currentDateTime()));
    m_view = new QChartView(m_chart, ui->ChartPanel);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(300, 200);
    ui->ChartLayout->insertWidget(0, m_view, 1);

    m_timeAxis = new QDateTimeAxis(m_chart);
    m_timeAxis->setTitleText(tr("Time"));
    m_leftAxis = new QValueAxis(m_chart);
    m_leftAxis->setLabelFormat(QStringLiteral("%g"));
    m_rightAxis = new QValueAxis(m_chart);
    m_rightAxis->setLabelFormat(QStringLiteral("%g"));
    m_chart->addAxis(m_timeAxis, Qt::AlignBottom);
    // Long formats ("hh:mm:ss dd:MM:yy") on a narrow chart: fewer labels, none overlapping.
    connect(m_chart, &QChart::plotAreaChanged, this,
            [this](const QRectF &area) { ChartAxes::FitTimeTicks(m_timeAxis, int(area.width())); });
    m_chart->addAxis(m_leftAxis, Qt::AlignLeft);
    m_chart->addAxis(m_rightAxis, Qt::AlignRight);

    BuildSeries();
    // The initial layout is applied after BuildSeries, because ApplyAxes works on the series in
    // m_series.
    ApplyAxes(kvt::InitialLogChartAxes());

    m_timeModes = new QActionGroup(this);
    m_timeModes->setExclusive(true);
    const struct {
        QAction *action;
        TTimeAxisMode mode;
    } modes[] = {{ui->ActionTime, tmTime}, {ui->ActionDate, tmDate}, {ui->ActionDateTime, tmDateTime}};
    for (const auto &m : modes) {
        m_timeModes->addAction(m.action);
        const TTimeAxisMode mode = m.mode;
        connect(m.action, &QAction::triggered, this, [this, mode] { SetTimeAxisMode(mode); });
    }
    // Starts in time-only mode, which also checks its action in the exclusive group.
    SetTimeAxisMode(tmTime);

    connect(ui->ActionExport, &QAction::triggered, this, &TChartForm::ActionExportExecute);
    connect(ui->ActionPreview, &QAction::triggered, this, &TChartForm::ActionPreviewExecute);
    connect(ui->ActionPrint, &QAction::triggered, this, &TChartForm::ActionPrintExecute);
}

TChartForm::~TChartForm() = default;

void TChartForm::BuildSeries()
{
    // One LocalOffset serves the whole loop, so the zone lookup runs once per hour of data rather
    // than once per record.
    LocalOffset offset;
    QList<qint64> positions;
    positions.reserve(qsizetype(m_data.Times.size()));
    for (std::uint32_t t : m_data.Times)
        positions.append(offset.Msecs(t));

    int legendIndex = 1; // after the left spacer
    for (int s = 0; s < kvt::kLogChartSeriesCount; ++s) {
        auto *series = new QLineSeries(m_chart);
        series->setName(m_data.Titles[std::size_t(s)]);
        QPen pen(kSeriesColors[std::size_t(s)]);
        pen.setWidthF(1.5);
        series->setPen(pen);
        // The window keeps every point; the line is drawn through those that
        // show, so a chart of a whole log stays quick to paint.
        const std::vector<double> &values = m_data.Values[std::size_t(s)];
        // The returned indices point into Times and Values, so positions, built from Times, can be
        // indexed with them too.
        const std::vector<std::size_t> drawn = kvt::LogChartPointsToDraw(m_data.Times, values, kDrawBuckets);
        QList<QPointF> points;
        points.reserve(qsizetype(drawn.size()));
        for (std::size_t i : drawn)
            points.append(QPointF(double(positions[qsizetype(i)]), values[i]));
        series->replace(points);
        m_chart->addSeries(series);
        series->attachAxis(m_timeAxis);
        // Every series is stored, on or off, so m_series has no null entries. m_legendBoxes stays
        // null for series that are off.
        m_series[std::size_t(s)] = series;

        // A series that is off is still made and attached to the time axis, only hidden.
        if (!m_data.On[std::size_t(s)]) {
            // Switched off by the channel options: no series, no legend entry.
            series->setVisible(false);
            continue;
        }
        auto *box = new QCheckBox(m_data.Titles[std::size_t(s)], ui->LegendPanel);
        box->setObjectName(QStringLiteral("LegendBox") + QString::number(s));
        box->setIcon(ColorSwatch(kSeriesColors[std::size_t(s)]));
        box->setChecked(true);
        const auto which = TLogChartSeries(s);
        connect(box, &QCheckBox::toggled, this, [this, which](bool on) { LegendClick(which, on); });
        ui->LegendLayout->insertWidget(legendIndex++, box);
        m_legendBoxes[std::size_t(s)] = box;
    }

    // An empty log shows the last hour up to now. A single record, or all records at one time T,
    // shows T to T plus one minute.
    qint64 first = 0, last = 0;
    if (!positions.isEmpty()) {
        first = positions.front();
        last = positions.back();
    } else {
        last = QDateTime::currentMSecsSinceEpoch();
        first = last - 3600 * 1000;
    }
    if (last <= first)
        last = first + 60 * 1000;
    m_timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
}

QLineSeries *TChartForm::Series(TLogChartSeries series) const
{
    return m_series[std::size_t(series)];
}

QCheckBox *TChartForm::LegendBox(TLogChartSeries series) const
{
    return m_legendBoxes[std::size_t(series)];
}

TLogChartAxis TChartForm::SeriesAxis(TLogChartSeries series) const
{
    const QList<QAbstractAxis *> axes = Series(series)->attachedAxes();
    if (axes.contains(m_leftAxis))
        return TLogChartAxis::Left;
    if (axes.contains(m_rightAxis))
        return TLogChartAxis::Right;
    return TLogChartAxis::None;
}

QString TChartForm::AxisTitle(TLogChartAxis axis) const
{
    const QValueAxis *a = Axis(axis);
    return a ? a->titleText() : QString();
}

QValueAxis *TChartForm::Axis(TLogChartAxis axis) const
{
    switch (axis) {
    case TLogChartAxis::Left: return m_leftAxis;
    case TLogChartAxis::Right: return m_rightAxis;
    case TLogChartAxis::None: break;
    }
    return nullptr;
}

void TChartForm::ApplyAxes(const kvt::LogChartAxisLayout &layout)
{
    m_axes = layout;
    for (int s = 0; s < kvt::kLogChartSeriesCount; ++s) {
        QValueAxis *target = Axis(layout.Axis[std::size_t(s)]);
        if (!target)
            continue; // a series that is off keeps its axis
        QLineSeries *series = m_series[std::size_t(s)];
        // The other axis is detached before the target is attached, so a series is never on both
        // value axes.
        QValueAxis *other = target == m_leftAxis ? m_rightAxis : m_leftAxis;
        if (series->attachedAxes().contains(other))
            series->detachAxis(other);
        if (!series->attachedAxes().contains(target))
            series->attachAxis(target);
    }
    m_leftAxis->setTitleText(layout.LeftTitle);
    m_rightAxis->setTitleText(layout.RightTitle);
    // Ranges depend on which series sit on which axis, so they are refitted after every layout
    // change.
    UpdateValueRanges();
}

void TChartForm::UpdateValueRanges()
{
    for (QValueAxis *axis : {m_leftAxis, m_rightAxis}) {
        double low = 0, high = 0;
        bool any = false;
        for (int s = 0; s < kvt::kLogChartSeriesCount; ++s) {
            QLineSeries *series = m_series[std::size_t(s)];
            // Hidden series do not widen the range of their axis.
            if (!series->isVisible() || !series->attachedAxes().contains(axis))
                continue;
            for (double v : m_data.Values[std::size_t(s)]) {
                if (std::isnan(v))
                    continue;
                // The first value sets low to min(0, v), so every range includes zero: values 5
                // and 8 give 0 to 8, values -3 and 2 give -3 to 2. NaN values are skipped.
                low = any ? std::min(low, v) : std::min(0.0, v);
                high = any ? std::max(high, v) : v;
                any = true;
            }
        }
        // No values, or only zeros, leave low equal to high, so the span becomes 1.
        if (high <= low)
            high = low + 1;
        ChartAxes::ApplyNiceRange(axis, low, high);
    }
}

void TChartForm::LegendClick(TLogChartSeries series, bool on)
{
    // A call whose state differs from the box's checks the box instead. Its toggled signal
    // re-enters with matching state and does the work, and the return keeps it from being done
    // twice.
    if (QCheckBox *box = LegendBox(series); box && box->isChecked() != on) {
        box->setChecked(on); // comes back here through toggled
        return;
    }
    m_series[std::size_t(series)]->setVisible(on);
    LogChartSeriesArray<bool> shown{};
    for (int s = 0; s < kvt::kLogChartSeriesCount; ++s)
        shown[std::size_t(s)] = m_legendBoxes[std::size_t(s)] && m_legendBoxes[std::size_t(s)]->isChecked();
    ApplyAxes(kvt::AssignLogChartAxes(shown, m_data.AxisLabels));
}

QString TChartForm::BottomAxisFormat(TTimeAxisMode mode)
{
    switch (mode) {
    case tmTime: return QStringLiteral("hh:mm:ss");
    case tmDate: return QStringLiteral("dd:MM:yy");
    case tmDateTime: return QStringLiteral("hh:mm:ss dd:MM:yy");
    }
    return QStringLiteral("hh:mm:ss");
}

QString TChartForm::BottomAxisFormat() const
{
    return m_timeAxis->format();
}

void TChartForm::SetTimeAxisMode(TTimeAxisMode mode)
{
    m_timeAxisMode = mode;
    QAction *actions[] = {ui->ActionTime, ui->ActionDate, ui->ActionDateTime};
    // The array is indexed by the mode, so tmTime, tmDate and tmDateTime must have the values 0, 1
    // and 2 in that order.
    actions[mode]->setChecked(true);
    m_timeAxis->setFormat(BottomAxisFormat(mode));
    // Longer formats need wider labels, so the tick count is refitted at once for the current plot
    // width.
    ChartAxes::FitTimeTicks(m_timeAxis, int(m_chart->plotArea().width()));
}

void TChartForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_timeAxis->setFormat(BottomAxisFormat(m_timeAxisMode));
    QMainWindow::changeEvent(event);
}

QString TChartForm::ChartTitle(int devNum, const QDateTime &now)
{
    // The date and time are in the system locale's short format.
    return tr("№: ") + QString::number(devNum) + QStringLiteral("; ")
           + QLocale::system().toString(now, QLocale::ShortFormat);
}

qint64 TChartForm::AxisPosition(std::uint32_t wallClockSeconds)
{
    // A fresh LocalOffset per call converts a single value without a shared cache.
    return LocalOffset().Msecs(wallClockSeconds);
}

void TChartForm::ActionExportExecute()
{
    const QString bitmaps = tr("Bitmaps (*.bmp)");
    const QString vectors = tr("Scalable Vector Graphics (*.svg)");
    const kvt::FilePicker::SaveChoice choice = kvt::FilePicker::current().saveFileNameAndFilter(
        tr("Export"), kvt::SoftStatus().LogDir, bitmaps + QStringLiteral(";;") + vectors);
    if (choice.Path.isEmpty())
        return;
    const bool vector = choice.Filter == vectors;
    QString path = choice.Path;
    // The bitmap choice always appends .bmp. The .svg suffix is added only when the name does not
    // already end in it, in any letter case.
    if (!vector)
        path += QStringLiteral(".bmp");
    else if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".svg");
    if (!SavePicture(path, vector))
        kvt::Notifier::current().error(tr("Error writing file!") + QLatin1Char('\n') + path);
}

void TChartForm::PaintPicture(QPainter &painter, const QRectF &target) const
{
    // The chart with its legend, scaled into target.
    QWidget *panel = ui->ChartPanel;
    const QSizeF size = panel->size();
    // A panel of zero size draws nothing.
    if (size.isEmpty())
        return;
    // One scale for both directions keeps the aspect ratio: an 800x400 panel in a 1600x1200 target
    // scales by min(2, 3) = 2, leaving space at the bottom.
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    panel->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

bool TChartForm::SavePicture(const QString &path, bool vector) const
{
    // QSaveFile replaces the target only on commit, so an early return leaves any existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (vector) {
        const QSize size = ui->ChartPanel->size();
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        // The view box matches the pixel size, so one SVG unit is one panel pixel.
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle(m_chart->title());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        PaintPicture(painter, QRectF(QPointF(), QSizeF(size)));
        if (!painter.end())
            return false;
    } else {
        // The bitmap is a grab of the panel at its on-screen size.
        const QPixmap picture = ui->ChartPanel->grab();
        if (!picture.save(&file, "BMP"))
            return false;
    }
    return file.commit();
}

QPageLayout TChartForm::ReportPageLayout()
{
    // A4 landscape, with a 25 mm left margin and 10 mm on the other sides.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(25, 10, 10, 10),
                       QPageLayout::Millimeter);
}

bool TChartForm::PrintReport(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the top-left corner of the printable area, so the report is laid out
    // in a rectangle of the paint area's size starting at zero.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(QPointF(), page.size());
    QFont font = painter.font();
    font.setPointSizeF(11);
    painter.setFont(font);
    // Header line height is 1.4 times the font height, measured for the printer's resolution.
    const double line = QFontMetricsF(font, &printer).height() * 1.4;
    const QDateTime now = QDateTime::currentDateTime();
    painter.drawText(QRectF(0, 0, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("Device №") + QLatin1Char(' ') + QString::number(m_data.DevNum));
    // Both texts share the header rectangle: the device number at the left, the printing date and
    // time at the right.
    painter.drawText(QRectF(0, 0, area.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                     tr("Date of printing:") + QLatin1Char(' ') + now.toString(QStringLiteral("MM.dd.yy")) +
                         QLatin1Char(' ') + now.toString(QStringLiteral("hh:mm")));
    // The chart starts one and a half header lines below the top and fills the rest of the page.
    PaintPicture(painter, area.adjusted(0, line * 1.5, 0, 0));
    return painter.end();
}

void TChartForm::ActionPreviewExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    QPrintPreviewDialog preview(&printer, this);
    // The preview asks for its pages through paintRequested, and the report is painted into the
    // printer it passes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { PrintReport(*p); });
    preview.exec();
}

void TChartForm::ActionPrintExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    QPrintDialog dialog(&printer, this);
    // The report is printed only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        PrintReport(printer);
}
