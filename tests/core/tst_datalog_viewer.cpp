// What the log viewer needs without widgets: marks, column widths and the
// "Show" boxes, the Date filter, the table model, the chart's points and
// axes, and the printed table's pages.
#include "DatalogFixture.h"

#include "datalog/LogChartAxes.h"
#include "datalog/LogChartData.h"
#include "datalog/LogChartDecimation.h"
#include "datalog/LogColumnLayout.h"
#include "datalog/LogCsvExport.h"
#include "datalog/LogCsvExportJob.h"
#include "datalog/LogDateFilter.h"
#include "datalog/LogMarks.h"
#include "datalog/LogPrintPagination.h"
#include "datalog/LogTableModel.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace kvt;
using namespace kvt::test;

// Lets a std::vector<int> be stored in a QVariant, the form in which Qt's test data and signal
// arguments carry values.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using Axes = LogChartSeriesArray<TLogChartAxis>;
// One-letter names for the three axis choices, so that each Axes row in axisAssignment_data fits
// on one line; an Axes value holds one choice per series in the chart order that On's comment
// gives.
constexpr TLogChartAxis L = TLogChartAxis::Left;
constexpr TLogChartAxis R = TLogChartAxis::Right;
constexpr TLogChartAxis N = TLogChartAxis::None;

// Series switched on, by the letters of the series in chart order: "k" CH4,
// "c" CO2, "o" CO, "x" O2, "h" H2S.
LogChartSeriesArray<bool> On(const QString &letters)
{
    // Each flag only tests whether its own letter occurs, so the order of the letters and repeated
    // letters change nothing, and other characters are ignored; an empty string turns every series
    // off, as the "none" row of axisAssignment_data needs.
    return {letters.contains('k'), letters.contains('c'), letters.contains('o'), letters.contains('x'),
            letters.contains('h')};
}

// Three days: a measurement and an event on the first, two measurements on
// the second, one on the third; the clock was set back on the third day, so
// its records come before the second day's in the ring.
std::vector<LogRecordBytes> ThreeDays()
{
    // The records are listed in ring order and the table sorts them by time, so ring index 2 (day
    // 2) becomes table row 4 and ring indices 3 and 4 become rows 2 and 3. dateFilter,
    // modelRowsAndCells and modelDateFilter expect rows in that sorted order.
    return {
        Measure(kLogTime),                                  // day 0
        logrec::Event(lrPumpOn, kLogTime + 60),             // day 0
        Measure(kLogTime + 2 * kDay),                       // day 2 (ring before day 1)
        Measure(kLogTime + kDay),                           // day 1
        Measure(kLogTime + kDay + 60),                      // day 1
    };
}

} // namespace

// Qt Test runs each private slot as a test case; a slot whose name ends in _data supplies the
// named rows that the slot of the same name reads with QFETCH and QTEST.
class TestDatalogViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marks_data();
    void marks();
    void columnLayoutOptions();
    void showBoxesKeepWidths();
    void showBoxesAtUserLevel();
    void dateFilter();
    void modelRowsAndCells();
    void modelDateFilter();
    void modelTitlesBeforeLoad();
    void axisAssignment_data();
    void axisAssignment();
    void axisLabelsFromGasTypes();
    void chartData();
    void chartDataOptionsAndEvents();
    void chartPointsToDraw();
    void csvExportJob();
    void pagination_data();
    void pagination();
};

// The status text puts a blank where an end is unset, which is why "last alone" has two spaces
// after the colon. The chart is on only once both ends are set. An end placed on the wrong side of
// the other swaps them, so First never exceeds Last.
void TestDatalogViewer::marks_data()
{
    // Steps: "F9" First on row 9, "L5" Last on row 5, "S3-7" Selected, "C" Clear.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("chart");
    QTest::newRow("none") << QStringList{} << -1 << -1 << "" << false;
    QTest::newRow("first alone") << QStringList{"F12"} << 12 << -1 << "Mark: 12 -" << false;
    QTest::newRow("last alone") << QStringList{"L30"} << -1 << 30 << "Mark:  - 30" << false;
    QTest::newRow("first then last") << QStringList{"F12", "L30"} << 12 << 30 << "Mark: 12 - 30" << true;
    QTest::newRow("last above first swaps") << QStringList{"F9", "L5"} << 5 << 9 << "Mark: 5 - 9" << true;
    QTest::newRow("first below last swaps") << QStringList{"L5", "F9"} << 5 << 9 << "Mark: 5 - 9" << true;
    QTest::newRow("one row") << QStringList{"F4", "L4"} << 4 << 4 << "Mark: 4 - 4" << true;
    QTest::newRow("selected") << QStringList{"S3-7"} << 3 << 7 << "Mark: 3 - 7" << true;
    QTest::newRow("first moves a range") << QStringList{"S3-7", "F5"} << 5 << 7 << "Mark: 5 - 7" << true;
    QTest::newRow("cleared") << QStringList{"S3-7", "C"} << -1 << -1 << "" << false;
}

void TestDatalogViewer::marks()
{
    // The first character of a step picks the operation and the rest is its argument; a step with
    // any other letter falls through the switch and does nothing.
    QFETCH(QStringList, steps);
    LogMarks marks;
    for (const QString &step : steps) {
        const QString arg = step.mid(1);
        switch (step[0].toLatin1()) {
        case 'F': marks.MarkFirst(arg.toInt()); break;
        case 'L': marks.MarkLast(arg.toInt()); break;
        // For "S3-7", section('-', 0, 0) gives "3" and section('-', 1, 1) gives "7".
        case 'S': marks.MarkSelected(arg.section('-', 0, 0).toInt(), arg.section('-', 1, 1).toInt()); break;
        case 'C': marks.Clear(); break;
        }
    }
    QTEST(marks.First(), "first");
    QTEST(marks.Last(), "last");
    QTEST(marks.StatusText(), "status");
    QTEST(marks.ChartEnabled(), "chart");
    // Only when both ends are set does this check that Contains includes both ends and excludes
    // the row on each side; for marks 5 to 9, rows 5 and 9 are inside and rows 4 and 10 are
    // outside.
    if (marks.ChartEnabled()) {
        QVERIFY(marks.Contains(marks.First()) && marks.Contains(marks.Last()));
        QVERIFY(!marks.Contains(marks.Last() + 1) && !marks.Contains(marks.First() - 1));
    }
}

void TestDatalogViewer::columnLayoutOptions()
{
    // At the full level there are 21 columns. The widths before any options are applied are not
    // all the same as the widths after: H2S starts at 80 and becomes 70.
    LogColumnLayout layout(kLogColumnsFull);
    QCOMPARE(layout.ColumnCount(), 21);
    QCOMPARE(layout.Width(lcH2S), 80);
    // Default options leave every channel shown, yet they still set H2S to 70 while CH4 keeps 80.
    layout.ApplyChannelOptions({});
    QCOMPARE(layout.Width(lcH2S), 70);
    QCOMPARE(layout.Width(lcCH4), 80);

    TLogChannelOptions off;
    off.opShowCH4 = false;
    off.opShowCO2 = false;
    off.opShowCO = false;
    off.opShowO2 = false;
    off.opShowH2S = false;
    // Turning every opShow flag off zeroes the value and state columns of all five gases but
    // leaves the voltage columns alone. HideChannel below behaves differently and zeroes the
    // voltage as well.
    layout.ApplyChannelOptions(off);
    for (int c : {lcCH4, lcStateCH4, lcCO2, lcStateCO2, lcCO, lcO2, lcH2S})
        QCOMPARE(layout.Width(c), 0);
    // The sensor voltages keep their widths.
    QCOMPARE(layout.Width(lcVoltCH4), 80);
}

void TestDatalogViewer::showBoxesKeepWidths()
{
    LogColumnLayout layout(kLogColumnsFull);
    layout.ApplyChannelOptions({});
    // These widths differ from the defaults, so the asserts that follow can tell widths restored
    // from before the hide apart from defaults.
    layout.SetWidth(lcCH4, 120);
    layout.SetWidth(lcStateCH4, 150);

    // Hiding a channel keeps the current widths and zeroes the value, state and voltage columns.
    layout.HideChannel(GasChannel::CH4);
    QVERIFY(layout.IsHidden(GasChannel::CH4));
    QCOMPARE(layout.Width(lcCH4), 0);
    QCOMPARE(layout.Width(lcStateCH4), 0);
    QCOMPARE(layout.Width(lcVoltCH4), 0);
    // A second uncheck does not forget the widths.
    layout.HideChannel(GasChannel::CH4);

    // Had the second HideChannel saved the zeroed widths over the kept ones, these three asserts
    // would see 0.
    layout.ShowChannel(GasChannel::CH4);
    QVERIFY(!layout.IsHidden(GasChannel::CH4));
    QCOMPARE(layout.Width(lcCH4), 120);
    QCOMPARE(layout.Width(lcVoltCH4), 120); // the value column's width, as the voltage had none of its own
    QCOMPARE(layout.Width(lcStateCH4), 150);

    // H2S stays hidden through a refill of the table.
    layout.HideChannel(GasChannel::H2S);
    // Default options would set H2S to 70, but a channel hidden by its box stays at 0. Showing it
    // afterwards gives both the value and the voltage column the width the options set, 70.
    layout.ApplyChannelOptions({});
    QCOMPARE(layout.Width(lcH2S), 0);
    layout.ShowChannel(GasChannel::H2S);
    QCOMPARE(layout.Width(lcH2S), 70);
    QCOMPARE(layout.Width(lcVoltH2S), 70);

    // CO has no state column; O2's neighbours are untouched.
    layout.HideChannel(GasChannel::CO);
    // Hiding CO touches only CO's value and voltage columns; the O2 columns beside it keep 80.
    QCOMPARE(layout.Width(lcCO), 0);
    QCOMPARE(layout.Width(lcVoltCO), 0);
    QCOMPARE(layout.Width(lcO2), 80);
    QCOMPARE(layout.Width(lcVoltO2), 80);
}

void TestDatalogViewer::showBoxesAtUserLevel()
{
    // The user level has 15 of the 21 columns.
    LogColumnLayout layout(kLogColumnsUser);
    QCOMPARE(layout.ColumnCount(), 15);
    layout.HideChannel(GasChannel::CO2);
    QCOMPARE(layout.Width(lcCO2), 0);
    QCOMPARE(layout.Width(lcStateCO2), 0);
    layout.ShowChannel(GasChannel::CO2);
    QCOMPARE(layout.Width(lcCO2), 80);
    // After the hide and show, Widths() still has one entry per column of this level, so no
    // full-level columns are added.
    QCOMPARE(layout.Widths().size(), std::size_t(15));
}

void TestDatalogViewer::dateFilter()
{
    LogTable table(LoadLog(ThreeDays()), kLogColumnsFull);
    const LogDateFilter::Day day0 = LogDateFilter::DayOf(kLogTime);
    // DaysOf gives each distinct day once, in ascending order, even though day 2 comes before day
    // 1 in the ring.
    QCOMPARE(LogDateFilter::DaysOf(table), (std::vector<LogDateFilter::Day>{day0, day0 + 1, day0 + 2}));
    QCOMPARE(LogDateFilter::DayText(day0), QStringLiteral("05.03.24"));
    // DayText works from the day count as a calendar does, so day0 + 27 rolls over into the next
    // month.
    QCOMPARE(LogDateFilter::DayText(day0 + 27), QStringLiteral("01.04.24"));

    LogDateFilter filter;
    QVERIFY(!filter.Active());
    // An inactive filter shows every row.
    QCOMPARE(filter.VisibleRows(table), (std::vector<int>{0, 1, 2, 3, 4}));
    // Choosing day0 a second time adds nothing, and Chosen is sorted whatever order the days were
    // chosen in.
    filter.Choose(day0 + 2, true);
    filter.Choose(day0, true);
    filter.Choose(day0, true);
    QCOMPARE(filter.Chosen(), (std::vector<LogDateFilter::Day>{day0, day0 + 2}));
    // Rows are in time order: day 0, day 0, day 1, day 1, day 2.
    QCOMPARE(filter.VisibleRows(table), (std::vector<int>{0, 1, 4}));
    // Unchoosing day0 hides table rows 0 and 1, leaving only day 2's row 4.
    filter.Choose(day0, false);
    QCOMPARE(filter.VisibleRows(table), (std::vector<int>{4}));
    filter.Choose(day0 + 9, true); // a date the table does not have
    QCOMPARE(filter.VisibleRows(table), (std::vector<int>{4}));
    // Clear makes the filter inactive again, so all 5 rows show.
    filter.Clear();
    QCOMPARE(filter.VisibleRows(table).size(), std::size_t(5));
}

void TestDatalogViewer::modelRowsAndCells()
{
    LogTableModel model(kLogColumnsUser);
    // The tester checks the model's structural rules at every reset and row change below and
    // reports a break as a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetLog(LoadLog(ThreeDays()));
    QVERIFY(model.HasLog());
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 15);
    // The user-level title differs from the full-level "CH4 %vol" that modelTitlesBeforeLoad
    // reads, so header text depends on the level.
    QCOMPARE(model.headerData(lcCH4, Qt::Horizontal).toString(), QStringLiteral("CH4 Vol%"));

    // Time order, whatever the ring order.
    QCOMPARE(model.index(2, lcDate).data().toString(), QStringLiteral("06.03.24"));
    QCOMPARE(model.index(4, lcDate).data().toString(), QStringLiteral("07.03.24"));
    // The number column counts table rows from 1, so row 4 shows "5".
    QCOMPARE(model.index(4, lcNumber).data().toString(), QStringLiteral("5"));
    // Gas values are shown with two decimals.
    QCOMPARE(model.index(0, lcCH4).data().toString(), QStringLiteral("1.50"));
    // Event text is aligned left and measured values are centred.
    QCOMPARE(model.index(0, lcEvent).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(model.index(0, lcCH4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // The event row's information sits in one cell that spans Temp..O2.
    QCOMPARE(model.index(1, lcEvent).data().toString(), QStringLiteral("Pump ON"));
    // InfoSpanRole is true only on event rows, which tells a view to merge the info cells into
    // one.
    QVERIFY(model.index(1, lcInfo).data(LogTableModel::InfoSpanRole).toBool());
    QVERIFY(!model.index(0, lcInfo).data(LogTableModel::InfoSpanRole).toBool());

    // Unlike the date filter in modelDateFilter, the event filter renumbers the rows it keeps as 1
    // to 4.
    model.ApplyFilter(LogTypeMaskOfGroups(1u << egMeasurement));
    QCOMPARE(model.rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(model.index(row, lcEvent).data().toString(), QStringLiteral("Measurement"));
        QCOMPARE(model.index(row, lcNumber).data().toString(), QString::number(row + 1));
    }
    model.ApplyFilterAll();
    QCOMPARE(model.rowCount(), 5);
}

void TestDatalogViewer::modelDateFilter()
{
    LogTableModel model(kLogColumnsFull);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetLog(LoadLog(ThreeDays()));
    const LogDateFilter::Day day0 = LogDateFilter::DayOf(kLogTime);
    LogDateFilter filter;
    filter.Choose(day0 + 1, true);
    filter.Choose(day0 + 2, true);
    // Day 1 and day 2 are chosen, so table rows 2, 3 and 4 remain; day 0's rows 0 and 1 are
    // hidden.
    model.SetDateFilter(filter);
    QCOMPARE(model.rowCount(), 3);
    // Hidden rows keep their numbers: the visible ones are rows 3, 4, 5.
    QCOMPARE(model.index(0, lcNumber).data().toString(), QStringLiteral("3"));
    // TableRow maps a model row to a table row and ModelRow maps back. ModelRow returns -1 for a
    // hidden row and for a row past the table.
    QCOMPARE(model.TableRow(0), 2);
    QCOMPARE(model.ModelRow(2), 0);
    QCOMPARE(model.ModelRow(1), -1);
    QCOMPARE(model.ModelRow(99), -1);
    // TableRowRole gives a view the same mapping through the model's data.
    QCOMPARE(model.index(0, 0).data(LogTableModel::TableRowRole).toInt(), 2);
    // The arguments are table rows with both ends included, and the end is clamped to the table:
    // 0..3 holds visible rows 2 and 3, and 3..99 holds 3 and 4. With no arguments, every visible
    // row is returned.
    QCOMPARE(model.VisibleTableRows(0, 3), (std::vector<int>{2, 3}));
    QCOMPARE(model.VisibleTableRows(), (std::vector<int>{2, 3, 4}));
    QCOMPARE(model.VisibleTableRows(3, 99), (std::vector<int>{3, 4}));

    // The event filter keeps the chosen dates.
    model.ApplyFilter(LogTypeMaskOfGroups(1u << egPump));
    // The only pump event is on day 0, which the date filter hides, so no rows remain.
    // ApplyFilterAll then brings back 3 rows, not 5.
    QCOMPARE(model.rowCount(), 0);
    model.ApplyFilterAll();
    QCOMPARE(model.rowCount(), 3);
    // A newly loaded log starts without a date filter.
    model.SetLog(LoadLog(ThreeDays()));
    QVERIFY(!model.DateFilter().Active());
    QCOMPARE(model.rowCount(), 5);
}

void TestDatalogViewer::modelTitlesBeforeLoad()
{
    LogTableModel model(kLogColumnsFull);
    QVERIFY(!model.HasLog());
    QCOMPARE(model.rowCount(), 0);
    // Titles and the column count are available before any log is loaded.
    QCOMPARE(model.columnCount(), 21);
    QCOMPARE(model.headerData(lcCH4, Qt::Horizontal).toString(), QStringLiteral("CH4 %vol"));
    QCOMPARE(model.headerData(lcVoltCO2, Qt::Horizontal).toString(), QStringLiteral("V.CHEM3"));
    // With no rows, even index(0, 0) is invalid.
    QVERIFY(!model.index(0, 0).isValid());
}

void TestDatalogViewer::axisAssignment_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<Axes>("axes");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // Fixed labels (log version below 2).
    QTest::newRow("all") << "kcoxh" << Axes{L, L, R, L, R} << " CH4, CO2, O2 vol%" << " CO, H2S ppm";
    QTest::newRow("CH4 and CO") << "ko" << Axes{L, N, R, N, N} << " CH4 vol%" << " CO ppm";
    // A lone CO takes the left axis, while a lone O2, CO2 or H2S in the rows below goes to the
    // right.
    QTest::newRow("CO alone") << "o" << Axes{N, N, L, N, N} << " CO ppm" << "";
    QTest::newRow("CH4 and CO2") << "kc" << Axes{L, R, N, N, N} << " CH4 vol%" << " CO2 vol%";
    QTest::newRow("CO2 and O2") << "cx" << Axes{N, L, N, R, N} << " CO2 vol%" << " O2 vol%";
    QTest::newRow("O2 alone") << "x" << Axes{N, N, N, R, N} << "" << " O2 vol%";
    QTest::newRow("CO2 alone") << "c" << Axes{N, R, N, N, N} << "" << " CO2 vol%";
    // With O2 and CO, O2 takes the left axis and CO the right.
    QTest::newRow("O2 and CO") << "xo" << Axes{N, N, R, L, N} << " O2 vol%" << " CO ppm";
    QTest::newRow("H2S alone") << "h" << Axes{N, N, N, N, R} << "" << " H2S ppm";
    QTest::newRow("CO and H2S") << "oh" << Axes{N, N, L, N, R} << " CO ppm" << " H2S ppm";
    // When CH4 and CO2 hold the left axis, O2 moves to the right one.
    QTest::newRow("CH4, CO2, O2") << "kcx" << Axes{L, L, N, R, N} << " CH4, CO2 vol%" << " O2 vol%";
    QTest::newRow("none") << "" << Axes{N, N, N, N, N} << "" << "";
}

void TestDatalogViewer::axisAssignment()
{
    QFETCH(QString, on);
    // Log version 1 gives the fixed labels that the rows above expect.
    const LogChartAxisLayout layout = AssignLogChartAxes(On(on), LogChartAxisLabels(1, TGas_Type{}));
    QTEST(layout.Axis, "axes");
    QTEST(layout.LeftTitle, "left");
    QTEST(layout.RightTitle, "right");
}

void TestDatalogViewer::axisLabelsFromGasTypes()
{
    // CH4 channel carrying C3H8 (code 1), CO channel carrying NO2 (7), an unknown O2 gas.
    const TGas_Type gases{1, 3, 200, 7, 9};
    // At log version 2, the names come from the gas codes that the comment above describes.
    const auto labels = LogChartAxisLabels(2, gases);
    const LogChartAxisLayout layout = AssignLogChartAxes(On("kcoxh"), labels);
    QCOMPARE(layout.LeftTitle, QStringLiteral(" C3H8, CO2, O2 vol%"));
    QCOMPARE(layout.RightTitle, QStringLiteral(" NO2, H2S ppm"));
    // A gas code not in the table, as on the O2 channel here, falls back to the channel's own
    // name.
    const auto titles = LogChartSeriesTitles(2, gases);
    QCOMPARE(titles[csCH4], QStringLiteral("C3H8"));
    QCOMPARE(titles[csCO], QStringLiteral("NO2"));
    QCOMPARE(titles[csO2], QStringLiteral("O2"));
    QCOMPARE(titles[csH2S], QStringLiteral("H2S"));
    // At version 1 the gas codes are not used, and CH4 keeps its name.
    QCOMPARE(LogChartSeriesTitles(1, gases)[csCH4], QStringLiteral("CH4"));

    // Before any data, every series is on the left axis except O2, which is on the right.
    const LogChartAxisLayout initial = InitialLogChartAxes();
    QCOMPARE(initial.Axis, (Axes{L, L, L, R, L}));
    QCOMPARE(initial.LeftTitle, QStringLiteral("ppm, % vol"));
    QCOMPARE(initial.RightTitle, QStringLiteral("O2 % vol"));
}

void TestDatalogViewer::chartData()
{
    // Measure takes CH4, CO, O2, CO2, H2S, as the values below show: CH4 and CO2 are divided by
    // 100, O2 and H2S by 10, and CO is used as it is. For example, 209 gives 20.9 and 67 gives
    // 0.67.
    const std::vector<LogRecordBytes> records = {
        Measure(kLogTime, 10000, 20, 209, 40, 15),          // CH4 exactly 100.00
        logrec::Event(lrFlashlightOn, kLogTime + 10),
        Measure(kLogTime + 20, 10001, 12000, 10001, 10001, 2001), // every gas above its limit
        Measure(kLogTime + 30, 123, 45, 208, 67, 89),
    };
    const LogTable table(LoadLog(records, 77), kLogColumnsFull);
    // The second argument lists table rows. The event row 1 gives no point, so 4 rows give 3
    // points, and MaxRepIdx equals that count.
    const LogChartData data = BuildLogChartData(table, {0, 1, 2, 3}, {});
    QCOMPARE(data.DevNum, std::uint16_t(77));
    QCOMPARE(data.MaxRepIdx(), 3);
    QCOMPARE(data.Times, (std::vector<std::uint32_t>{kLogTime, kLogTime + 20, kLogTime + 30}));
    // A value above its gas's limit plots as 0.0, not NaN, so the middle point sits at zero for
    // every gas.
    QCOMPARE(data.Values[csCH4], (std::vector<double>{100.0, 0.0, 1.23}));
    QCOMPARE(data.Values[csCO], (std::vector<double>{20.0, 0.0, 45.0}));
    QCOMPARE(data.Values[csO2], (std::vector<double>{20.9, 0.0, 20.8}));
    QCOMPARE(data.Values[csCO2], (std::vector<double>{0.4, 0.0, 0.67}));
    QCOMPARE(data.Values[csH2S], (std::vector<double>{1.5, 0.0, 8.9}));
    QCOMPARE(data.Titles[csCH4], QStringLiteral("CH4"));

    // The last row is included; rows beyond the table add nothing.
    QCOMPARE(BuildLogChartData(table, {3, 4, 99}, {}).Times, (std::vector<std::uint32_t>{kLogTime + 30}));
}

void TestDatalogViewer::chartDataOptionsAndEvents()
{
    const std::vector<LogRecordBytes> records = {
        logrec::Event(lrPumpOn, kLogTime),
        Measure(kLogTime + 10),
        logrec::Event(lrPumpOff, kLogTime + 20),
    };
    const TGas_Type unknownCO{0, 3, 4, 250, 9};
    // The third argument of LoadLog gives the gas codes; the CO channel's code is not in the
    // table.
    const LogTable table(LoadLog(records, 5, unknownCO), kLogColumnsUser);

    // Marks over event rows only: no points.
    const LogChartData events = BuildLogChartData(table, {0, 2}, {});
    // Rows that are all events give no points.
    QCOMPARE(events.MaxRepIdx(), 0);

    TLogChannelOptions options;
    options.opShowO2 = false;
    // A channel turned off in the options is marked off and gets no values, while the other series
    // still get one value per measurement.
    const LogChartData data = BuildLogChartData(table, {0, 1, 2}, options);
    QCOMPARE(data.MaxRepIdx(), 1);
    QVERIFY(!data.On[csO2]);
    QVERIFY(data.Values[csO2].empty());
    QVERIFY(data.On[csCO]);
    QCOMPARE(data.Values[csCO].size(), std::size_t(1));
    // A gas outside the table gives NaN rather than zero, which the chart's point picking drops.
    QVERIFY(std::isnan(data.Values[csCO][0])); // a gas outside the table plots nothing
    QCOMPARE(data.Values[csCH4], (std::vector<double>{1.5}));
}

void TestDatalogViewer::chartPointsToDraw()
{
    const double nan = std::nan("");
    // Short series are drawn whole, without the unknown values.
    QCOMPARE(LogChartPointsToDraw({10, 20, 30, 40}, {1, nan, 3, 4}, 2), (std::vector<std::size_t>{0, 2, 3}));
    // Empty input gives an empty result.
    QCOMPARE(LogChartPointsToDraw({}, {}, 8), std::vector<std::size_t>{});

    // 10 000 points a minute apart with a spike and a dip: 100 slices keep
    // at most 200, in time order, with both extremes, the first and the last.
    std::vector<std::uint32_t> times;
    std::vector<double> values;
    for (std::uint32_t i = 0; i < 10000; ++i) {
        times.push_back(kLogTime + 60 * i);
        values.push_back(std::sin(i / 300.0));
    }
    values[4321] = 50;
    values[777] = -50;
    values[9000] = nan;
    const std::vector<std::size_t> kept = LogChartPointsToDraw(times, values, 100);
    // Each slice keeps at most its minimum and maximum, so 100 slices give between 100 and 200
    // indices.
    QVERIFY(kept.size() <= 200);
    QVERIFY(kept.size() >= 100);
    QVERIFY(std::is_sorted(kept.begin(), kept.end()));
    // When a slice's minimum and maximum are the same point, it is kept only once.
    QVERIFY(std::adjacent_find(kept.begin(), kept.end()) == kept.end());
    for (std::size_t i : {std::size_t(4321), std::size_t(777)})
        QVERIFY(std::find(kept.begin(), kept.end(), i) != kept.end());
    // The NaN at 9000 is never chosen as an extreme.
    QVERIFY(std::find(kept.begin(), kept.end(), std::size_t(9000)) == kept.end());
    // Each slice keeps its own extremes: the line's envelope is unchanged.
    double low = 1e9, high = -1e9;
    for (std::size_t i : kept) {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    QCOMPARE(low, -50.0);
    QCOMPARE(high, 50.0);
    // The first and last points must be kept to within one index, since the minimum or maximum of
    // the edge slice may sit at either position.
    QVERIFY(kept.front() <= 1 && kept.back() >= 9998);
}

void TestDatalogViewer::csvExportJob()
{
    QTemporaryDir dir;
    LogTable table(LoadLog(ThreeDays()), kLogColumnsFull);
    QBuffer all;
    all.open(QIODevice::WriteOnly);
    // WriteLogCsv writes synchronously into memory; the job's file must match these bytes exactly.
    QVERIFY(WriteLogCsv(table, all));

    LogCsvExportJob job;
    QSignalSpy finished(&job, &LogCsvExportJob::Finished);
    const QString path = dir.filePath(QStringLiteral("all.csv"));
    // std::nullopt exports every row. A second Start while the first job runs is refused.
    QVERIFY(job.Start(table, std::nullopt, path));
    QVERIFY(job.IsRunning());
    QVERIFY(!job.Start(table, std::nullopt, dir.filePath(QStringLiteral("second.csv"))));
    // The job writes its own copy: filtering the table now changes nothing.
    table.ApplyFilter(LogTypeMaskOfGroups(1u << egPump));
    // Finished carries the result and the path; the spy waits up to its default timeout.
    QVERIFY(finished.wait());
    QCOMPARE(finished[0][0].value<LogCsvExportJob::TResult>(), LogCsvExportJob::erWritten);
    QCOMPARE(finished[0][1].toString(), path);
    QVERIFY(!job.IsRunning());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), all.data());

    // Chosen rows only; then a folder that does not exist.
    QVERIFY(job.Start(table, std::vector<int>{0}, path));
    job.Wait();
    QCOMPARE(finished.size(), 2);
    written.close(); // the export replaced the file
    QVERIFY(written.open(QIODevice::ReadOnly));
    // One chosen row gives two lines ending in CRLF.
    QCOMPARE(written.readAll().count("\r\n"), 2);
    const QString nowhere = dir.filePath(QStringLiteral("no/such/x.csv"));
    // Start accepts a path in a folder that does not exist. The failure is reported as erOpenError
    // through Finished, and no file is created.
    QVERIFY(job.Start(table, std::nullopt, nowhere));
    job.Wait();
    QCOMPARE(finished.size(), 3);
    QCOMPARE(finished[2][0].value<LogCsvExportJob::TResult>(), LogCsvExportJob::erOpenError);
    QVERIFY(!QFile::exists(nowhere));
}

void TestDatalogViewer::pagination_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("tableWidth");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pages");
    // Page 700 x 1000 with a title of 40 and a title row of 20, rows of 20:
    // (1000 - 40) / scale - 20 is the room for rows.
    QTest::newRow("empty table still prints a page") << 0 << 600.0 << 1.0 << 47 << 1;
    QTest::newRow("one page exactly") << 47 << 600.0 << 1.0 << 47 << 1;
    QTest::newRow("one row more") << 48 << 600.0 << 1.0 << 47 << 2;
    // A table narrower than the 700 page keeps scale 1 rather than being enlarged, so 100 rows
    // need pages of 47, 47 and 6.
    QTest::newRow("narrow table is not enlarged") << 100 << 350.0 << 1.0 << 47 << 3;
    // 700 / 1400 gives scale 0.5, so the room is 960 / 0.5 - 20 = 1900 units, which holds 95 rows
    // of 20; 100 rows take 2 pages.
    QTest::newRow("wide table shrunk to the page") << 100 << 1400.0 << 0.5 << 95 << 2;
}

void TestDatalogViewer::pagination()
{
    QFETCH(int, rows);
    QFETCH(double, tableWidth);
    // The arguments follow the comment above: rows, page width 700, page height 1000, table width,
    // title 40, title row 20, row height 20.
    const LogPrintPagination p = LogPrintPagination::Of(rows, 700, 1000, tableWidth, 40, 20, 20);
    QTEST(p.Scale, "scale");
    QTEST(p.RowsPerPage, "rowsPerPage");
    QTEST(p.PageCount, "pages");
    // Every row on exactly one page, in order.
    int next = 0;
    for (int page = 0; page < p.PageCount; ++page) {
        QCOMPARE(p.FirstRow(page), next);
        next = p.EndRow(page);
    }
    QCOMPARE(next, rows);
    // PageNumberText takes a zero-based page, so page 1 of 7 prints as "2/7".
    QCOMPARE(LogPrintPagination::PageNumberText(1, 7), QStringLiteral("2/7"));
}

// Builds main with a QCoreApplication and no GUI. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDatalogViewer)
#include "tst_datalog_viewer.moc"
