// The chart window of a log: series and legend, the axis reassignment when a
// legend box is clicked, time-axis modes, title, picture export and report.
#include "DatalogFixture.h"
#include "RecordingNotifier.h"
#include "ScriptedFilePicker.h"

#include "datalog/ChartUnit.h"

#include "datalog/LogChartData.h"
#include "datalog/LogTable.h"

#include <QAbstractAxis>
#include <QChart>
#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <QLineSeries>
#include <QPrinter>
#include <QtTest>

using namespace kvt;
using namespace kvt::test;

namespace {

LogChartData SampleData(const TLogChannelOptions &options = {})
{
    std::vector<LogRecordBytes> records;
    for (std::uint32_t i = 0; i < 10; ++i)
        records.push_back(Measure(kLogTime + 60 * i, std::uint16_t(100 + i), std::uint16_t(20 + i)));
    const LogTable table(LoadLog(records), kLogColumnsFull);
    std::vector<int> rows(10);
    for (int i = 0; i < 10; ++i)
        rows[std::size_t(i)] = i;
    return BuildLogChartData(table, rows, options);
}

// Looks the action up by object name among all of the widget's descendants; findChild gives null
// when no QAction carries that name.
QAction *ActionNamed(const QWidget &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

} // namespace

class TestLogChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seriesLegendAndInitialAxes();
    void legendClicksReassignAxes();
    void channelsSwitchedOffAreLeftOut();
    void timeAxisModes();
    void axisShowsTheRecordsClock();
    void exportBitmapAndVector();
    void exportFailure();
    void reportPrintsToPdf();
};

void TestLogChart::seriesLegendAndInitialAxes()
{
    // The chart data is built from the ten-row sample log, so each of the five series gets one
    // point per record, and the report index bound equals the row count.
    TChartForm chart(SampleData());
    QVERIFY(chart.Chart()->title().startsWith(QStringLiteral("№: 1234; ")));
    QCOMPARE(chart.MaxRepIdx(), 10);
    const QStringList names{"CH4", "CO2", "CO", "O2", "H2S"};
    // Series indices run in the same order as the names list, so index s pairs series s with
    // names[s] and with its legend box.
    for (int s = 0; s < kLogChartSeriesCount; ++s) {
        QLineSeries *series = chart.Series(TLogChartSeries(s));
        QCOMPARE(series->name(), names[s]);
        QCOMPARE(series->count(), 10);
        QVERIFY(series->isVisible());
        QCOMPARE(chart.LegendBox(TLogChartSeries(s))->text(), names[s]);
        QVERIFY(chart.LegendBox(TLogChartSeries(s))->isChecked());
    }
    QCOMPARE(chart.Series(csCH4)->at(9).y(), 1.09);
    // On a fresh window, O2 is the only series on the right axis, and the left axis carries every
    // other series under a shared unit title.
    QCOMPARE(chart.SeriesAxis(csO2), TLogChartAxis::Right);
    for (TLogChartSeries s : {csCH4, csCO2, csCO, csH2S})
        QCOMPARE(chart.SeriesAxis(s), TLogChartAxis::Left);
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Left), QStringLiteral("ppm, % vol"));
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Right), QStringLiteral("O2 % vol"));
    // Exactly one horizontal axis exists: the time axis that all series share.
    const QList<QAbstractAxis *> bottom = chart.Chart()->axes(Qt::Horizontal);
    QCOMPARE(bottom.size(), 1);
    QCOMPARE(bottom[0]->titleText(), QStringLiteral("Time"));
    // The preview and print actions exist on the form but start hidden.
    QVERIFY(!ActionNamed(chart, "ActionPreview")->isVisible());
    QVERIFY(!ActionNamed(chart, "ActionPrint")->isVisible());
}

void TestLogChart::legendClicksReassignAxes()
{
    // Each click toggles a checked box off, which hides its series and regroups the ones still
    // shown across the two value axes.
    TChartForm chart(SampleData());
    // CH4 and CO left on: CH4 on the left axis, CO on the right.
    for (TLogChartSeries s : {csCO2, csO2, csH2S})
        chart.LegendBox(s)->click();
    // A series whose box was unchecked stays in the chart but is not visible.
    QVERIFY(!chart.Series(csCO2)->isVisible());
    QCOMPARE(chart.SeriesAxis(csCH4), TLogChartAxis::Left);
    QCOMPARE(chart.SeriesAxis(csCO), TLogChartAxis::Right);
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Left), QStringLiteral(" CH4 Vol%"));
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Right), QStringLiteral(" CO ppm"));

    // CO alone goes to the left axis; the right one is untitled.
    chart.LegendBox(csCH4)->click();
    QCOMPARE(chart.SeriesAxis(csCO), TLogChartAxis::Left);
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Left), QStringLiteral(" CO ppm"));
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Right), QString());

    // Everything on again.
    for (TLogChartSeries s : {csCH4, csCO2, csO2, csH2S})
        chart.LegendClick(s, true);
    QVERIFY(chart.LegendBox(csO2)->isChecked());
    // With all five on, the axis titles list the series by unit: CH4, CO2 and O2 share Vol% on the
    // left, and CO and H2S share ppm on the right.
    QCOMPARE(chart.SeriesAxis(csO2), TLogChartAxis::Left);
    QCOMPARE(chart.SeriesAxis(csCO), TLogChartAxis::Right);
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Left), QStringLiteral(" CH4, CO2, O2 Vol%"));
    QCOMPARE(chart.AxisTitle(TLogChartAxis::Right), QStringLiteral(" CO, H2S ppm"));
    // Each series is drawn against exactly one value axis.
    for (int s = 0; s < kLogChartSeriesCount; ++s)
        QCOMPARE(chart.Series(TLogChartSeries(s))->attachedAxes().size(), 2);
}

void TestLogChart::channelsSwitchedOffAreLeftOut()
{
    // Switching channels off in the options removes them before the chart is built.
    TLogChannelOptions options;
    options.opShowO2 = false;
    options.opShowH2S = false;
    TChartForm chart(SampleData(options));
    // A switched-off channel gets no legend box at all (null), and its series is kept empty and
    // hidden.
    QVERIFY(!chart.LegendBox(csO2));
    QVERIFY(!chart.LegendBox(csH2S));
    QVERIFY(!chart.Series(csO2)->isVisible());
    QCOMPARE(chart.Series(csO2)->count(), 0);
    // Unchecking CO leaves CH4 and CO2 as the only candidates for the two axes.
    chart.LegendBox(csCO)->click();
    // CH4 and CO2 remain: CO2 is the last, so it takes the right axis.
    QCOMPARE(chart.SeriesAxis(csCH4), TLogChartAxis::Left);
    QCOMPARE(chart.SeriesAxis(csCO2), TLogChartAxis::Right);
    QVERIFY(!chart.Series(csO2)->isVisible());
}

void TestLogChart::timeAxisModes()
{
    TChartForm chart(SampleData());
    // The form opens in time-only mode, with the Time action checked.
    QCOMPARE(chart.TimeAxisMode(), TChartForm::tmTime);
    QVERIFY(ActionNamed(chart, "ActionTime")->isChecked());
    QCOMPARE(chart.BottomAxisFormat(), QStringLiteral("hh:mm:ss"));
    // Triggering another mode unchecks Time, so the three mode actions behave as one exclusive
    // choice.
    ActionNamed(chart, "ActionDate")->trigger();
    QCOMPARE(chart.BottomAxisFormat(), QStringLiteral("dd:MM:yy"));
    QVERIFY(!ActionNamed(chart, "ActionTime")->isChecked());
    ActionNamed(chart, "ActionDateTime")->trigger();
    // In the action text, "&&" is a literal ampersand and "&a" marks the keyboard mnemonic.
    QCOMPARE(ActionNamed(chart, "ActionDateTime")->text(), QStringLiteral("D&ate && Time"));
    QCOMPARE(chart.BottomAxisFormat(), QStringLiteral("hh:mm:ss dd:MM:yy"));
    QCOMPARE(chart.TimeAxisMode(), TChartForm::tmDateTime);
}

void TestLogChart::axisShowsTheRecordsClock()
{
    // The records' clock has no zone; the axis shows local time, so the
    // positions carry the local offset and the labels read the records' clock.
    for (std::uint32_t t : {kLogTime, kLogTime + 200 * kDay, std::uint32_t(1711846800) /* 31.03.24 01:00 */}) {
        // AxisPosition gives milliseconds since the epoch; formatting them as local time must
        // reproduce the record's seconds read as UTC, field for field.
        const QDateTime shown = QDateTime::fromMSecsSinceEpoch(TChartForm::AxisPosition(t));
        QCOMPARE(shown.toString(QStringLiteral("dd.MM.yy HH:mm:ss")),
                 QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(QStringLiteral("dd.MM.yy HH:mm:ss")));
    }
}

void TestLogChart::exportBitmapAndVector()
{
    RecordingNotifier notifier;
    ScriptedFilePicker picker;
    QTemporaryDir dir;
    TChartForm chart(SampleData());
    // A fixed size and an exposed window give the chart real geometry, so the exported picture has
    // content.
    chart.resize(700, 450);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    // Bitmap: the extension is always appended.
    picker.scriptAnswer(dir.filePath(QStringLiteral("x.bmp")), 0);
    ActionNamed(chart, "ActionExport")->trigger();
    QCOMPARE(picker.requests.size(), 1);
    QCOMPARE(picker.requests[0].filter, QStringLiteral("Bitmaps (*.bmp);;Scalable Vector Graphics (*.svg)"));
    // The bitmap path gains ".bmp" even when the chosen name already ends in it.
    const QString bitmap = dir.filePath(QStringLiteral("x.bmp.bmp"));
    QCOMPARE(QImageReader(bitmap).format(), QByteArray("bmp"));
    const QImage image(bitmap, "BMP");
    QVERIFY(!image.isNull());
    // A width above 300 rules out an empty or placeholder image.
    QVERIFY(image.width() > 300);

    // Vector: SVG, ".svg" added unless it is there.
    picker.scriptAnswer(dir.filePath(QStringLiteral("pic")), 1);
    chart.ActionExportExecute();
    picker.scriptAnswer(dir.filePath(QStringLiteral("named.svg")), 1);
    chart.ActionExportExecute();
    for (const char *name : {"pic.svg", "named.svg"}) {
        QFile svg(dir.filePath(QLatin1String(name)));
        QVERIFY2(svg.open(QIODevice::ReadOnly), name);
        const QByteArray text = svg.readAll();
        QVERIFY(text.contains("<svg"));
        QVERIFY(text.contains("</svg>"));
    }
    // An existing ".svg" suffix is not doubled, unlike the bitmap case.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("named.svg.svg"))));
    // Successful exports raise no notification.
    QVERIFY(notifier.messages.isEmpty());

    // Cancelled: nothing.
    chart.ActionExportExecute();
    // Three files are expected (x.bmp.bmp, pic.svg and named.svg); a fourth would mean the
    // unanswered request still wrote something.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

void TestLogChart::exportFailure()
{
    RecordingNotifier notifier;
    ScriptedFilePicker picker;
    QTemporaryDir dir;
    TChartForm chart(SampleData());
    // The "missing" directory is never created inside the temporary directory, so the write has to
    // fail.
    const QString path = dir.filePath(QStringLiteral("missing/x"));
    picker.scriptAnswer(path, 0);
    chart.ActionExportExecute();
    // The error text names the path with the bitmap extension already appended.
    QCOMPARE(notifier.texts(), QStringList{"Error writing file!\n" + path + ".bmp"});
}

void TestLogChart::reportPrintsToPdf()
{
    QTemporaryDir dir;
    TChartForm chart(SampleData());
    chart.resize(700, 450);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The page layout comes from the form, and PrintReport may adjust it; the checks below read it
    // back after printing.
    printer.setPageLayout(TChartForm::ReportPageLayout());
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    printer.setOutputFileName(pdf);
    QVERIFY(chart.PrintReport(printer));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // QMarginsF takes left, top, right, bottom, so the report keeps a 25 mm left margin and 10 mm
    // on the other sides.
    QCOMPARE(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(25, 10, 10, 10));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A real PDF file begins with the "%PDF" signature.
    QVERIFY(file.readAll().startsWith("%PDF"));
}

// The axis test means something only away from UTC.
int main(int argc, char *argv[])
{
    // The zone is set before QApplication is constructed, so every local-time conversion in the
    // tests runs under a zone that is not UTC.
    qputenv("TZ", "Europe/Warsaw");
    QApplication app(argc, argv);
    TestLogChart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_logviewer_chart.moc"
