// The calibration bar chart's model: layouts, values, marks, colours, states,
// titles and axis labels.
#include "calibration/CalibrationBarChartModel.h"
#include "calibration/CalibrationChannel.h"
#include "CalibrationDetector.h"
#include "model/GasChannel.h"
#include "shell/TSoftStatus.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kvt;

namespace {

// Expected default colours: the first two are the model's under and over defaults and kGrey its
// ignored default. The span rows of spanShow_data paint the part up to the target in the under
// colour, any excess above it in the over colour, and a channel that reads Off in the ignored
// colour.
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kOrange = 0xFFA500;
constexpr std::uint32_t kGrey = 0xA0A0A4;
// Background given to the fixture's chart. An empty upper segment takes this colour, so
// comparisons can tell it apart from the three defaults.
constexpr std::uint32_t kPanel = 0x123456;

// Default calibration gas per channel index 0..4. show() uses it when the caller leaves calbGas at
// 0xFF, so a row only passes a gas code when it wants a different one, such as "other gas".
const std::array<std::uint8_t, 5> kCalbGas{kGasCodeCO, kGasCodeO2, kGasCodeCO2, kGasCodeCH4, kGasCodeH2S};

// Detector record shared by the calibration tests, returned by value so each fixture can edit its
// own copy.
TAllInfo Detector()
{
    return test::CalibrationDetector();
}

// Writes the same raw count into all five channel fields. Whichever ChannelIndex show() asks for
// then reads raw, and the other fields never matter.
TDbgShort4 Sample(std::uint16_t raw, float temperature = 20.0f)
{
    TDbgShort4 s{};
    s.Temp = temperature;
    s.ValueCO = s.ValueO2 = s.ValueCO2 = s.ValueCH4 = s.ValueH2S = raw;
    return s;
}

// A chart with the default colours and one detector's bar.
struct ChartFixture {
    // Bar 0 of this chart is the one every helper reads and shows.
    CalibrationBarChartModel chart;
    // Owned by the fixture and handed to showChannel by pointer. Edits made to it before show(),
    // such as gas flags, units or gas codes, are what the model sees.
    TAllInfo record = Detector();
    // Kept between calls so a temperature set by a test survives show(), which only replaces the
    // raw counts.
    TDbgShort4 sample = Sample(0);

    // The background is set before the bar is created, as newBar also does, so the empty segment
    // it checks against kPanel carries that colour.
    ChartFixture()
    {
        chart.setBackground(kPanel);
        chart.createBar(QStringLiteral("000001"));
    }

    // Shows channel c of bar 0 with a fresh sample of raw counts and the target conc. A calbGas of
    // 0xFF means the channel's own default gas. For example, show(4, 123, 50) calibrates H2S with
    // kCalbGas[4].
    ShowChannelResult show(int c, std::uint16_t raw, float conc, bool finalSpanCheck = false,
                           std::uint8_t calbGas = 0xFF)
    {
        // Rebuilds the sample with the previous Temp, so secondUnit's 0 °C reaches the model.
        sample = Sample(raw, sample.Temp);
        ShowChannelInput in;
        in.Record = &record;
        in.Sample = &sample;
        in.ChannelIndex = c;
        // IsValidIndex is tested before indexing, so c = 5 or -1 in outOfRangeChangesNothing never
        // reads outside kCalbGas. Such indices pass 0xFF through unchanged.
        in.CalbGas = calbGas == 0xFF && CalibrationChannel::IsValidIndex(c) ? kCalbGas[std::size_t(c)] : calbGas;
        in.CalbConc = conc;
        in.DeviceNumberCell = QStringLiteral("000001");
        in.FinalSpanCheck = finalSpanCheck;
        return chart.showChannel(0, in);
    }
    // Unchecked access to bar 0. s must be below the current layout's segment count: 2 in the span
    // layout, one per name in the zero layout.
    const CalibrationBarSegment &segment(int s) const { return chart.bar(0).Segments[std::size_t(s)]; }
};

} // namespace

class TestCalibrationBarChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two cells: a known number, which becomes a "№" title, and an empty string, which gives the
    // title "Disabled".
    void newBar_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("title");
        QTest::newRow("known number") << QStringLiteral("000123") << QStringLiteral("\u2116 000123");
        QTest::newRow("number unknown") << QString() << QStringLiteral("Disabled");
    }

    // A new bar holds two segments: a full grey "Disabled" segment at 100 with its mark shown, and
    // an empty panel-coloured segment with its mark hidden. The axis label matches the bar's
    // title.
    void newBar()
    {
        QFETCH(QString, cell);
        QFETCH(QString, title);
        CalibrationBarChartModel chart;
        chart.setBackground(kPanel);
        chart.createBar(cell);
        QCOMPARE(chart.count(), 1);
        const CalibrationBar &bar = chart.bar(0);
        QCOMPARE(bar.Title, title);
        QCOMPARE(chart.axisLabels(), QStringList{title});
        QCOMPARE(int(bar.Segments.size()), 2);
        QVERIFY(!bar.isZeroLayout());
        QCOMPARE(bar.Segments[0].Value, 100.0);
        QCOMPARE(bar.Segments[0].Color, kGrey);
        QCOMPARE(bar.Segments[0].Mark, QStringLiteral("Disabled"));
        QVERIFY(bar.Segments[0].MarkVisible);
        QCOMPARE(bar.Segments[1].Value, 0.0);
        QCOMPARE(bar.Segments[1].Color, kPanel);
        QVERIFY(!bar.Segments[1].MarkVisible);
    }

    // TSoftStatus stores colours blue-green-red, and setColours turns them into red-green-blue. So
    // 0x0000FF becomes 0xFF0000 and back. 0x00FF00 keeps its value because green is the middle
    // byte in both orders.
    void coloursFromConfiguration()
    {
        TSoftStatus status;
        status.ColorUnder = 0x0000FF; // red, stored blue-green-red
        status.ColorOver = 0xFF0000;  // blue
        status.ColorIgnored = 0x00FF00;
        CalibrationBarChartModel chart;
        chart.setColours(status);
        QCOMPARE(chart.colorUnder(), std::uint32_t(0xFF0000));
        QCOMPARE(chart.colorOver(), std::uint32_t(0x0000FF));
        QCOMPARE(chart.colorIgnored(), std::uint32_t(0x00FF00));
        // A model that never saw setColours keeps the three defaults.
        CalibrationBarChartModel defaults;
        QCOMPARE(defaults.colorUnder(), kGreen);
        QCOMPARE(defaults.colorOver(), kOrange);
        QCOMPARE(defaults.colorIgnored(), kGrey);
    }

    // setDeviceReady pads the number to six digits for the title and the axis label. It also marks
    // segment 0 "Ready" in the under colour.
    void deviceReady()
    {
        ChartFixture fx;
        fx.chart.setDeviceReady(0, 123);
        QCOMPARE(fx.chart.bar(0).Title, QStringLiteral("\u2116 000123"));
        QCOMPARE(fx.chart.axisLabels(), QStringList{QStringLiteral("\u2116 000123")});
        QCOMPARE(fx.segment(0).Mark, QStringLiteral("Ready"));
        QCOMPARE(fx.segment(0).Color, kGreen);
    }

    // Removing a bar relabels the axis with the titles of the bars now at
    // each position (titles may have moved on since the labels were set).
    void removalRelabels()
    {
        // The third bar has no number, so its title is "Disabled".
        CalibrationBarChartModel chart;
        chart.createBar(QStringLiteral("000001"));
        chart.createBar(QStringLiteral("000002"));
        chart.createBar(QString());
        // setTitle changes the title alone. The next line shows that the axis label at 1 keeps the
        // older text until something relabels it.
        chart.setTitle(1, QStringLiteral("\u2116 000002: Ok"));
        QCOMPARE(chart.axisLabels().at(1), QStringLiteral("\u2116 000002"));
        // Removing bar 0 shifts the others down and rebuilds every label from the current titles,
        // "Ok" suffix included.
        chart.removeBar(0);
        QCOMPARE(chart.count(), 2);
        QCOMPARE(chart.axisLabels(), (QStringList{QStringLiteral("\u2116 000002: Ok"), QStringLiteral("Disabled")}));
        // An index past the end is ignored: neither the count nor the labels change.
        chart.removeBar(5); // nothing there
        QCOMPARE(chart.count(), 2);
    }

    // The calibrate layout has the marks at the top, an empty under-coloured segment 0 whose empty
    // mark is visible, and a panel-coloured segment 1 as tall as the target. The channel layout
    // changes only the target height and hides both marks. setSpanValues empties segment 0 again
    // and sets the new target.
    void spanLayouts()
    {
        ChartFixture fx;
        fx.chart.setSpanLayoutForCalibrate(0, 50.0);
        const CalibrationBar &bar = fx.chart.bar(0);
        QVERIFY(bar.MarksAtTop);
        QCOMPARE(fx.segment(0).Value, 0.0);
        QCOMPARE(fx.segment(0).Color, kGreen);
        QVERIFY(fx.segment(0).Mark.isEmpty());
        QVERIFY(fx.segment(0).MarkVisible);
        QCOMPARE(fx.segment(1).Value, 50.0);
        QCOMPARE(fx.segment(1).Color, kPanel);
        QVERIFY(!fx.segment(1).MarkVisible);

        fx.chart.setSpanLayoutForChannel(0, 2.5);
        QCOMPARE(fx.segment(1).Value, 2.5);
        QVERIFY(!fx.segment(0).MarkVisible);
        QVERIFY(!fx.segment(1).MarkVisible);

        fx.chart.setSpanValues(0, 7.0);
        QCOMPARE(fx.segment(0).Value, 0.0);
        QCOMPARE(fx.segment(1).Value, 7.0);
    }

    // "&Get" after a zero: the bar shows the one channel in the span layout.
    void getAfterZeroShowsSpanLayout()
    {
        ChartFixture fx;
        // Five gas names give five segments, the state isZeroLayout reports.
        fx.chart.setZeroLayout(0, CalibrationBarChartModel::ZeroLayoutGasNames(fx.record, 5));
        QVERIFY(fx.chart.bar(0).isZeroLayout());
        // setSpanValues leaves the zero layout and returns to two segments, target 50.
        fx.chart.setSpanValues(0, 50.0);
        QCOMPARE(fx.chart.bar(0).Segments.size(), std::size_t(2));
        QCOMPARE(fx.segment(1).Value, 50.0);
        // Raw 60 on target 50: segment 0 is capped at the target, and the 10 above it becomes an
        // over-coloured segment 1 that carries the mark.
        fx.show(0, 60, 50.0f);
        QCOMPARE(fx.segment(0).Value, 50.0);
        QCOMPARE(fx.segment(0).Color, kGreen);
        QCOMPARE(fx.segment(1).Value, 10.0);
        QCOMPARE(fx.segment(1).Color, kOrange);
        QCOMPARE(fx.segment(1).Mark, QStringLiteral("CO: 60 ppm"));
    }

    // One channel in the span layout (target 50, so the lift is 3 below 3).
    void spanShow_data()
    {
        // markAt says which segment carries the visible mark. color1 is only compared when that is
        // segment 1.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("raw");
        QTest::addColumn<bool>("finalCheck");
        QTest::addColumn<int>("calbGas");
        QTest::addColumn<double>("seg0");
        QTest::addColumn<std::uint32_t>("color0");
        QTest::addColumn<double>("seg1");
        QTest::addColumn<std::uint32_t>("color1");
        QTest::addColumn<int>("markAt");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("title");
        const QString ready = QStringLiteral("\u2116 000001: Ready");
        const QString off = QStringLiteral("\u2116 000001: Off");
        // 40 under target 50: segment 0 holds 40 and the remaining 10 stays panel-coloured.
        QTest::newRow("below target") << 0 << 40 << false << 5 << 40.0 << kGreen << 10.0 << kPanel << 0
                                      << QStringLiteral("CO: 40 ppm") << ready;
        QTest::newRow("at target") << 0 << 50 << false << 5 << 50.0 << kGreen << 0.0 << kPanel << 0
                                   << QStringLiteral("CO: 50 ppm") << ready;
        QTest::newRow("above target") << 0 << 60 << false << 5 << 50.0 << kGreen << 10.0 << kOrange << 1
                                      << QStringLiteral("CO: 60 ppm") << ready;
        // A reading of 1 is below 3, so it is lifted by 3 to 4, leaving 50 - 4 = 46.
        QTest::newRow("near zero lifted") << 0 << 1 << false << 5 << 4.0 << kGreen << 46.0 << kPanel << 0
                                          << QStringLiteral("CO: 1 ppm") << ready;
        // Even 0 is drawn at the lift height of 3, with 47 left.
        QTest::newRow("zero while settling") << 0 << 0 << false << 5 << 3.0 << kGreen << 47.0 << kPanel << 0
                                             << QStringLiteral("CO: 0 ppm") << ready;
        // With FinalSpanCheck set, a zero reading is labelled "Skip" instead of a concentration.
        // The heights stay as in the settling case.
        QTest::newRow("zero in final check") << 0 << 0 << true << 5 << 3.0 << kGreen << 47.0 << kPanel << 0
                                             << QStringLiteral("CO: Skip") << ready;
        // H2S (gas 9 on channel index 4) has one decimal: 123 counts become 12.3 ppm, leaving 50 -
        // 12.3 = 37.7.
        QTest::newRow("decimals") << 4 << 123 << false << 9 << 12.3 << kGreen << 37.7 << kPanel << 0
                                  << QStringLiteral("H2S: 12.3 ppm") << ready;
        // 65531 and 65535 both end as Off: a grey segment the full height of the target, and the
        // title switches to ": Off".
        QTest::newRow("no value") << 0 << 65531 << false << 5 << 50.0 << kGrey << 0.0 << kPanel << 0
                                  << QStringLiteral("CO: Off") << off;
        QTest::newRow("no answer") << 0 << 65535 << false << 5 << 50.0 << kGrey << 0.0 << kPanel << 0
                                   << QStringLiteral("CO: Off") << off;
        // In the span layout, a calibration gas other than the channel's turns the channel Off
        // even though it has a reading.
        QTest::newRow("other gas") << 0 << 40 << false << 6 << 50.0 << kGrey << 0.0 << kPanel << 0
                                   << QStringLiteral("CO: Off") << off;
    }

    // Checks the two span segments, that only the segment at markAt shows its mark, and the bar
    // title with its status suffix.
    void spanShow()
    {
        QFETCH(int, channel);
        QFETCH(int, raw);
        QFETCH(bool, finalCheck);
        QFETCH(int, calbGas);
        QFETCH(double, seg0);
        QFETCH(std::uint32_t, color0);
        QFETCH(double, seg1);
        QFETCH(std::uint32_t, color1);
        QFETCH(int, markAt);
        QFETCH(QString, mark);
        QFETCH(QString, title);
        ChartFixture fx;
        fx.chart.setSpanLayoutForCalibrate(0, 50.0);
        const ShowChannelResult r = fx.show(channel, std::uint16_t(raw), 50.0f, finalCheck, std::uint8_t(calbGas));
        QVERIFY(r.Done);
        QCOMPARE(int(fx.chart.bar(0).Segments.size()), 2);
        QCOMPARE(fx.segment(0).Value, seg0);
        QCOMPARE(fx.segment(0).Color, color0);
        QCOMPARE(fx.segment(1).Value, seg1);
        if (markAt == 1)
            QCOMPARE(fx.segment(1).Color, color1);
        QCOMPARE(fx.segment(markAt).Mark, mark);
        QVERIFY(fx.segment(markAt).MarkVisible);
        QVERIFY(!fx.segment(1 - markAt).MarkVisible);
        QCOMPARE(fx.chart.bar(0).Title, title);
    }

    // A detector that shows Unit2: the unit factor, and for mg/m3 the
    // sample's temperature.
    void secondUnit_data()
    {
        QTest::addColumn<float>("temperature");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mark");
        // 43 x 1.1644 = 50.07 -> 50.
        QTest::newRow("20 C") << 20.0f << 50.0 << QStringLiteral("CO: 50 mg/m3");
        // x 293.15 / 273.15 = 53.74 -> 54.
        QTest::newRow("0 C") << 0.0f << 54.0 << QStringLiteral("CO: 54 mg/m3");
    }

    // The Units option byte 0x02 makes channel #1 show its second unit. A target of 100 keeps both
    // rows below it, so segment 0 carries the mark. ValueField is the number right-justified to
    // five characters, e.g. "   50".
    void secondUnit()
    {
        QFETCH(float, temperature);
        QFETCH(double, value);
        QFETCH(QString, mark);
        ChartFixture fx;
        fx.record.GasSettings.OptionFlags[OptionByte::Units] = 0x02; // #1 in mg/m3
        fx.sample.Temp = temperature;
        fx.chart.setSpanLayoutForCalibrate(0, 100.0);
        const ShowChannelResult r = fx.show(0, 43, 100.0f);
        QCOMPARE(r.Value, value);
        QCOMPARE(r.ValueField, QString::number(value).rightJustified(5, QLatin1Char(' ')));
        QCOMPARE(fx.segment(0).Mark, mark);
    }

    // Channels #3 and #4 read "no value" unless enabled in the gas settings.
    void disabledInfraredChannelIsOff()
    {
        ChartFixture fx;
        // Only CO is enabled, so channel index 2 (CO2) is not enabled for this detector.
        fx.record.GasSettings.Flags = GasFlag::EnableCO;
        fx.chart.setSpanLayoutForCalibrate(0, 2.5);
        // The reading 250 is replaced by kNoValue: nothing is shown, the value field reads "---"
        // and the mark says Off.
        const ShowChannelResult r = fx.show(2, 250, 2.5f);
        QVERIFY(!r.Shown);
        QCOMPARE(int(r.Raw), int(CalibrationChannel::kNoValue));
        QCOMPARE(r.ValueField, QStringLiteral("---"));
        QCOMPARE(fx.segment(0).Mark, QStringLiteral("CO2: Off"));
    }

    void zeroLayout_data()
    {
        // Number of gas names handed to setZeroLayout, and with it the number of segments.
        QTest::addColumn<int>("channelNums");
        QTest::newRow("five channels") << 5;
        QTest::newRow("four channels") << 4;
    }

    // The zero layout stacks one segment per name, each of height 1, with the marks at the bottom.
    // The order is reversed: names[c] sits at segment channelNums - 1 - c. With four names, "CO"
    // is therefore segment 3.
    void zeroLayout()
    {
        QFETCH(int, channelNums);
        ChartFixture fx;
        const QStringList names = QStringList{QStringLiteral("CO"), QStringLiteral("O2"), QStringLiteral("CO2"),
                                              QStringLiteral("CH4"), QStringLiteral("H2S")}
                                      .mid(0, channelNums);
        fx.chart.setZeroLayout(0, names);
        const CalibrationBar &bar = fx.chart.bar(0);
        QVERIFY(bar.isZeroLayout());
        QVERIFY(!bar.MarksAtTop);
        QCOMPARE(int(bar.Segments.size()), channelNums);
        for (int c = 0; c < channelNums; ++c) {
            const CalibrationBarSegment &s = fx.segment(channelNums - 1 - c);
            QCOMPARE(s.Value, 1.0);
            QCOMPARE(s.Mark, names[c]);
        }
        // Channel #1 is the top segment.
        QCOMPARE(bar.Segments.back().Mark, QStringLiteral("CO"));
    }

    // In the zero layout a channel's own segment takes the value; the colour
    // stays, a gas other than the panel's is shown all the same, a missing
    // value becomes a grey sliver of 6 % of the axis.
    void zeroShow()
    {
        ChartFixture fx;
        fx.chart.setZeroLayout(0, {QStringLiteral("CO"), QStringLiteral("O2"), QStringLiteral("CO2"),
                                   QStringLiteral("CH4"), QStringLiteral("H2S")});
        // The other bar keeps the axis at 100 (the new-bar layout).
        fx.chart.createBar(QStringLiteral("000002"));
        // The axis maximum follows the tallest bar. The second bar's new layout reaches 100, so
        // one bar's changes in the zero layout do not rescale the axis.
        QCOMPARE(fx.chart.axisMaximum(), 100.0);

        // Colour before the show, to prove the zero layout keeps it.
        const std::uint32_t before = fx.segment(4).Color;
        // Channel 0 maps to the top segment, index 4. NO is not CO's gas, yet in this layout the
        // reading is still shown.
        ShowChannelResult r = fx.show(0, 48, 0.0f, false, 6 /* NO on the panel */);
        QVERIFY(r.Shown);
        QCOMPARE(fx.segment(4).Value, 48.0);
        QCOMPARE(fx.segment(4).Mark, QStringLiteral("CO: 48 ppm"));
        QCOMPARE(fx.segment(4).Color, before);
        QCOMPARE(fx.chart.bar(0).Title, QStringLiteral("\u2116 000001: Ready"));

        r = fx.show(1, 2, 0.0f); // 0.2 Vol%: below 6 of the axis, lifted by 6
        // 0.2 is below 6, so it is lifted by 6 to 6.2.
        QCOMPARE(fx.segment(3).Value, 6.2);
        QCOMPARE(fx.segment(3).Mark, QStringLiteral("O2: 0.2 Vol%"));

        // No answer on H2S (channel 4, bottom segment 0): a grey sliver of 6, an Off mark, and the
        // whole bar titled Off.
        r = fx.show(4, 65535, 0.0f);
        QVERIFY(!r.Shown);
        QCOMPARE(fx.segment(0).Value, 6.0);
        QCOMPARE(fx.segment(0).Color, kGrey);
        QCOMPARE(fx.segment(0).Mark, QStringLiteral("H2S: Off"));
        QCOMPARE(fx.chart.bar(0).Title, QStringLiteral("\u2116 000001: Off"));
    }

    void zeroLayoutNamesFromNewerTable()
    {
        // Even with gas table edition 0, ZeroLayoutGasNames takes names from the newer table,
        // which knows code 12 on the CH4 slot as PID.
        TAllInfo r = Detector();
        r.GasSettings.Version = 0; // older edition: names still come from the newer table
        TGas_Type gases = r.GasSettings.Gases;
        gases.CH4 = 12; // PID
        r.GasSettings.Gases = gases;
        QCOMPARE(CalibrationBarChartModel::ZeroLayoutGasNames(r, 4),
                 (QStringList{QStringLiteral("CO"), QStringLiteral("O2"), QStringLiteral("CO2"), QStringLiteral("PID")}));
        // Asking for five channels always yields five names.
        QCOMPARE(CalibrationBarChartModel::ZeroLayoutGasNames(r, 5).size(), 5);
    }

    // A gas code no table knows: the channel is "Off", nothing breaks.
    void unknownGasIsOff()
    {
        // Code 200 is in the CO slot and is also passed as the calibration gas, so the channel
        // does not fail as "other gas". It reads Off only because no table knows the code.
        ChartFixture fx;
        TGas_Type gases = fx.record.GasSettings.Gases;
        gases.CO = 200;
        fx.record.GasSettings.Gases = gases;
        fx.chart.setSpanLayoutForCalibrate(0, 50.0);
        const ShowChannelResult r = fx.show(0, 40, 50.0f, false, 200);
        // Done is still true: the bar was updated, just to Off.
        QVERIFY(r.Done);
        QVERIFY(!r.Shown);
        QCOMPARE(fx.chart.bar(0).Title, QStringLiteral("\u2116 000001: Off"));
    }

    // Channel indices 5 and -1, and a bar index (3) that does not exist, all return Done false.
    // The revision stays the same and the title gets no status suffix.
    void outOfRangeChangesNothing()
    {
        ChartFixture fx;
        const std::uint64_t revision = fx.chart.revision();
        QVERIFY(!fx.show(5, 10, 50.0f).Done);
        QVERIFY(!fx.show(-1, 10, 50.0f).Done);
        // Only Record and Sample are set. Bar 3 is rejected before the other fields matter.
        ShowChannelInput in;
        in.Record = &fx.record;
        in.Sample = &fx.sample;
        QVERIFY(!fx.chart.showChannel(3, in).Done);
        QCOMPARE(fx.chart.revision(), revision);
        QCOMPARE(fx.chart.bar(0).Title, QStringLiteral("\u2116 000001"));
    }

    // Each mutating call (createBar, setTitle, removeBar) emits changed once and raises revision
    // by exactly one.
    void changesAreSignalled()
    {
        CalibrationBarChartModel chart;
        QSignalSpy spy(&chart, &CalibrationBarChartModel::changed);
        const std::uint64_t start = chart.revision();
        chart.createBar(QStringLiteral("000001"));
        chart.setTitle(0, QStringLiteral("x"));
        chart.removeBar(0);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(chart.revision(), start + 3);
    }
};

// Declares std::uint32_t as a metatype for the colour columns of spanShow_data.
Q_DECLARE_METATYPE(std::uint32_t)

QTEST_GUILESS_MAIN(TestCalibrationBarChart)
#include "tst_calibrationbarchart.moc"
