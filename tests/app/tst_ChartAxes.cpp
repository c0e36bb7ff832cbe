// Chart axes with ticks on round numbers, and time axes labelled for their span.
#include "device/SensorChart.h"
#include "sensors/SensorChartData.h"
#include "widgets/ChartAxes.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QValueAxis>
#include <QtTest>

#include <cmath>

namespace {

// Is value a whole multiple of step (within rounding)?
bool OnStep(double value, double step)
{
    // Divides into a count of steps and accepts it when that count is within 1e-6 of a whole
    // number, so 0.6 on a step of 0.2 passes although 0.6 / 0.2 is not exactly 3 in binary
    // floating point.
    const double steps = value / step;
    return std::abs(steps - std::round(steps)) < 1e-6;
}

// 1, 2 or 5 times a power of ten.
bool NiceStep(double step)
{
    // The mantissa is the step scaled into [1, 10) by its power of ten, e.g. 0.2 gives
    // floor(-0.699) = -1 and a mantissa of 2. The 1e-9 nudge keeps steps such as 1000, whose log10
    // may come out just under 3, from flooring one power too low and giving a mantissa of 10. A
    // zero or negative step gives a NaN mantissa and fails.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double m : {1.0, 2.0, 5.0}) {
        if (std::abs(mantissa - m) < 1e-6)
            return true;
    }
    return false;
}

// Rebuilds the ticks a fixed-tick axis draws as tickCount evenly spaced values from min to max,
// e.g. 0..12 with 7 ticks gives 0, 2, ..., 12. It relies on the axis having at least two ticks.
QList<double> TickValues(const QValueAxis *axis)
{
    QList<double> ticks;
    const int n = axis->tickCount();
    for (int i = 0; i < n; ++i)
        ticks << axis->min() + i * (axis->max() - axis->min()) / (n - 1);
    return ticks;
}

} // namespace

class TestChartAxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void niceScale_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("minStep");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("ticks");

        // Step 2 covers 10.3 only by widening the top to 12, which gives (12 - 0) / 2 + 1 = 7
        // ticks.
        QTest::newRow("0..10.3") << 0.0 << 10.3 << 0.0 << 0.0 << 12.0 << 2.0 << 7;
        QTest::newRow("0..10") << 0.0 << 10.0 << 0.0 << 0.0 << 10.0 << 2.0 << 6;
        // Both ends are widened outward to whole steps: -3.2 down to -4 and 7.9 up to 8, which
        // gives 7 ticks.
        QTest::newRow("across zero") << -3.2 << 7.9 << 0.0 << -4.0 << 8.0 << 2.0 << 7;
        // A narrow range far from zero still gets a small step: 20.4 is already on the 0.2 grid,
        // and 21.3 rises to 21.4.
        QTest::newRow("O2 around 20.9") << 20.4 << 21.3 << 0.0 << 20.4 << 21.4 << 0.2 << 6;
        QTest::newRow("small values") << 0.0012 << 0.0093 << 0.0 << 0.0 << 0.01 << 0.002 << 6;
        // 48000 with a step of 10000 rises to 50000, which gives 6 ticks.
        QTest::newRow("large values") << 0.0 << 48000.0 << 0.0 << 0.0 << 50000.0 << 10000.0 << 6;
        // Widening to whole steps would give eight ticks: the next step.
        QTest::newRow("one tick too many") << 1.1 << 12.9 << 0.0 << 0.0 << 15.0 << 5.0 << 4;
        // An empty range is opened around the value: 4.4..5.6 with a step of 0.2 is 7 ticks.
        QTest::newRow("single value") << 5.0 << 5.0 << 0.0 << 4.4 << 5.6 << 0.2 << 7;
        // Around zero the expected range is -1..1 with a step of 0.5, which gives 5 ticks.
        QTest::newRow("single zero") << 0.0 << 0.0 << 0.0 << -1.0 << 1.0 << 0.5 << 5;
        // Swapped bounds must give the same scale as the 0..10.3 row.
        QTest::newRow("reversed") << 10.3 << 0.0 << 0.0 << 0.0 << 12.0 << 2.0 << 7;
        // A NaN bound falls back to 0..1 with a step of 0.2.
        QTest::newRow("not a number") << std::nan("") << 3.0 << 0.0 << 0.0 << 1.0 << 0.2 << 6;
        // With minStep 1 the step never drops below 1, so 0..3 keeps four ticks on whole numbers
        // where a free scale might choose 0.5.
        QTest::newRow("indexes 0..3") << 0.0 << 3.0 << 1.0 << 0.0 << 3.0 << 1.0 << 4;
        // With minStep 1, 0..37 takes step 10 and rises to 40: 5 ticks.
        QTest::newRow("indexes 0..37") << 0.0 << 37.0 << 1.0 << 0.0 << 40.0 << 10.0 << 5;
    }

    void niceScale()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, minStep);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(int, ticks);

        // Every row uses the default tick limit. The "one tick too many" row shows that 7 ticks
        // pass that limit and 8 do not.
        const ChartAxes::TNiceScale scale = ChartAxes::NiceScale(low, high, ChartAxes::kDefaultMaxTicks, minStep);
        // QCOMPARE on doubles compares fuzzily, so computed values such as 21.4 match the literals
        // despite rounding.
        QCOMPARE(scale.Min, min);
        QCOMPARE(scale.Max, max);
        QCOMPARE(scale.Step, step);
        QCOMPARE(scale.TickCount, ticks);
        // Besides the expected numbers, each scale must keep the round-step and tick-limit rules,
        // whichever row produced it.
        QVERIFY(NiceStep(scale.Step));
        QVERIFY(scale.TickCount <= ChartAxes::kDefaultMaxTicks);
    }

    // What the chart then draws: every tick a round number, the data inside.
    void axisTicksAreRoundNumbers()
    {
        QChart chart;
        auto *axis = new QValueAxis;
        chart.addAxis(axis, Qt::AlignLeft);
        // ApplyNiceRange must also switch the axis to fixed ticks, so that the chart draws exactly
        // the ticks that TickValues rebuilds.
        ChartAxes::ApplyNiceRange(axis, 0.0, 10.3);
        QCOMPARE(axis->tickType(), QValueAxis::TicksFixed);
        QCOMPARE(TickValues(axis), (QList<double>{0, 2, 4, 6, 8, 10, 12}));

        // For this range the test checks the rules rather than exact numbers: a round step, every
        // tick on that step, and the data inside the range.
        ChartAxes::ApplyNiceRange(axis, -0.37, 0.81);
        const QList<double> ticks = TickValues(axis);
        // The step is read back from the first two rebuilt ticks, so the axis needs at least two
        // of them.
        const double step = ticks[1] - ticks[0];
        QVERIFY(NiceStep(step));
        for (double tick : ticks)
            QVERIFY2(OnStep(tick, step), qPrintable(QString::number(tick)));
        QVERIFY(axis->min() <= -0.37 && axis->max() >= 0.81);
    }

    // The sample axis of the sensor charts counts whole samples.
    void sensorChartIndexAxisOnWholeNumbers()
    {
        kvt::SensorChartData data({QStringLiteral("CH4"), QStringLiteral("O2")});
        // Both channels are named in the data and in the chart, so each should get a vertical axis
        // that the loop below can check.
        TSensorChart chart(data, {QStringLiteral("CH4"), QStringLiteral("O2")}, {true, false}, true);
        QValueAxis *index = nullptr;
        // The last horizontal axis found is taken as the sample index axis, and the cast leaves it
        // null if that axis is not a value axis.
        for (QAbstractAxis *axis : chart.view()->chart()->axes(Qt::Horizontal))
            index = qobject_cast<QValueAxis *>(axis);
        QVERIFY(index);
        // Before any point arrives, the index axis already shows 0..10 with a step of 2.
        QCOMPARE(TickValues(index), (QList<double>{0, 2, 4, 6, 8, 10}));

        // Seeded with one value per channel and overwritten on each pass, so the chart receives
        // the same numbers that were appended to the data.
        std::vector<std::optional<double>> values{0.0, 20.9};
        // 23 samples take the index to 22, which is past the initial 0..10 range, so the axis has
        // to rescale.
        for (int k = 0; k < 23; ++k) {
            data.append(0, 1.0 + k * 0.13);
            data.append(1, 20.9 - k * 0.01);
            values[0] = 1.0 + k * 0.13;
            values[1] = 20.9 - k * 0.01;
            chart.AddPoints(values);
        }
        // The index axis stays anchored at zero and grows to cover the last sample.
        QCOMPARE(index->min(), 0.0);
        QVERIFY(index->max() >= 22);
        for (double tick : TickValues(index))
            QVERIFY2(OnStep(tick, 1.0), qPrintable(QString::number(tick)));
        // CH4 climbs from 1.0 by 0.13 and O2 falls from 20.9 by 0.01, so the two vertical axes are
        // checked on very different scales.
        for (QAbstractAxis *a : chart.view()->chart()->axes(Qt::Vertical)) {
            auto *value = qobject_cast<QValueAxis *>(a);
            QVERIFY(value);
            const QList<double> ticks = TickValues(value);
            const double step = ticks[1] - ticks[0];
            QVERIFY2(NiceStep(step), qPrintable(QString::number(step)));
            for (double tick : ticks)
                QVERIFY2(OnStep(tick, step), qPrintable(QString::number(tick)));
        }
    }

    void timeFormatFitsTheSpan_data()
    {
        QTest::addColumn<qint64>("spanMs");
        QTest::addColumn<QString>("format");
        constexpr qint64 hour = 3600 * 1000;
        // Spans up to and including one day keep the time-only format. From two days the date is
        // added, and for a month only the date is shown.
        QTest::newRow("ten minutes") << 10 * 60 * 1000LL << "HH:mm:ss";
        QTest::newRow("one day") << 24 * hour << "HH:mm:ss";
        QTest::newRow("two days") << 48 * hour << "dd.MM HH:mm";
        QTest::newRow("a month") << 30 * 24 * hour << "dd.MM.yy";
    }

    void timeFormatFitsTheSpan()
    {
        QFETCH(qint64, spanMs);
        QFETCH(QString, format);
        QCOMPARE(ChartAxes::TimeFormatForSpan(spanMs), format);
    }

    // Labels of the axis' format never overlap, however narrow the chart.
    void timeTicksFitTheWidth_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("width");
        QTest::newRow("time, wide") << "hh:mm:ss" << 1200;
        QTest::newRow("time, narrow") << "hh:mm:ss" << 300;
        QTest::newRow("date and time, wide") << "hh:mm:ss dd:MM:yy" << 1200;
        QTest::newRow("date and time, narrow") << "hh:mm:ss dd:MM:yy" << 300;
        QTest::newRow("tiny") << "hh:mm:ss dd:MM:yy" << 40;
    }

    void timeTicksFitTheWidth()
    {
        QFETCH(QString, format);
        QFETCH(int, width);
        QChart chart;
        auto *axis = new QDateTimeAxis;
        chart.addAxis(axis, Qt::AlignBottom);
        axis->setFormat(format);
        // FitTimeTicks returns the count it set on the axis, and that count must stay between 2
        // and 9.
        const int count = ChartAxes::FitTimeTicks(axis, width);
        QCOMPARE(axis->tickCount(), count);
        QVERIFY(count >= 2 && count <= 9);
        const QFontMetrics metrics(axis->labelsFont());
        // Label width is measured on a sample date where every field has two digits, in the axis'
        // own font.
        const int label = metrics.horizontalAdvance(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)).toString(format));
        // With more than two ticks, the labels side by side must fit the width. At the minimum of
        // two, as in the 40 px row, they are allowed not to fit.
        if (count > 2)
            QVERIFY2(count * label <= width, qPrintable(QStringLiteral("%1 labels of %2 px in %3").arg(count).arg(label).arg(width)));
        // More room never gives fewer labels.
        QVERIFY(ChartAxes::FitTimeTicks(axis, width * 2) >= count);
    }

    void timeRangeIsAtLeastAMinute()
    {
        QChart chart;
        auto *axis = new QDateTimeAxis;
        chart.addAxis(axis, Qt::AlignBottom);
        const QDateTime from(QDate(2026, 3, 1), QTime(10, 0));
        // An empty range is widened by 60 seconds and keeps the time-only format.
        ChartAxes::ApplyTimeRange(axis, from, from);
        QCOMPARE(axis->min(), from);
        QCOMPARE(axis->max(), from.addSecs(60));
        QCOMPARE(axis->format(), QStringLiteral("HH:mm:ss"));
        // Three days is more than the two-day span of the format table, so the date is added to
        // the labels.
        ChartAxes::ApplyTimeRange(axis, from, from.addDays(3));
        QCOMPARE(axis->format(), QStringLiteral("dd.MM HH:mm"));
    }
};

QTEST_MAIN(TestChartAxes)
#include "tst_ChartAxes.moc"
