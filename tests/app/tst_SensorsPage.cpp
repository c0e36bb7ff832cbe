// The Sensors page of the device window against the simulator and an
// in-memory detector: polling, the user chart, its legend and its CSV.
#include "DiscoveryShell.h"
#include "FakeDetector.h"
#include "ScriptedFilePicker.h"
#include "SettingsRecords.h"
#include "SimFixture.h"

#include "device/DebugSensorsPage.h"
#include "device/DeviceUnit.h"
#include "device/SensorChart.h"
#include "device/SensorsPage.h"
#include "model/GasUnits.h"
#include "shell/TSoftStatus.h"

#include "ui_DebugSensorsPage.h"
#include "ui_DeviceUnit.h"
#include "ui_SensorsPage.h"

#include <QCheckBox>
#include <QFile>
#include <QLineSeries>
#include <QtTest>

using kvt::GasChannel;
using kvt::test::FakeDetector;

namespace {

// Sets the shared access level in the constructor body, after the base shell is built but before
// any device window opens, so every page created later is laid out for that level; without an
// argument it is slUser.
struct Shell : DiscoveryShell {
    explicit Shell(kvt::TSoftLevel level = kvt::slUser) : DiscoveryShell(QSize(1400, 1000))
    {
        // The level lives in the global SoftStatus, so it holds for every window this shell opens
        // until something else assigns it.
        kvt::SoftStatus().Level = level;
    }

    // The device window with its Sensors page current.
    TDeviceForm *open(const QString &uid)
    {
        // openDeviceWindow can return null, and then the tab is not switched; each caller checks
        // the result with QVERIFY before using it.
        TDeviceForm *form = openDeviceWindow(uid);
        if (form)
            form->UI().PageControl->setCurrentWidget(form->UI().TabSensors);
        return form;
    }
};

// Reads the y of the newest point in the channel's series, or -1.0 when the series is empty;
// callers that compare against small bounds first wait for at least one point, because -1.0 would
// pass a check such as "below 3".
double lastValue(const TSensorsPage &page, GasChannel channel)
{
    const QList<QPointF> points = page.Series(channel)->points();
    return points.isEmpty() ? -1.0 : points.back().y();
}

// Builds a reply as the detector would send it: one command byte, then the sample struct's bytes
// in memory order, so the packet is 1 + sizeof(TDbgShort4) bytes long.
QByteArray samplePacket(const kvt::TDbgShort4 &sample)
{
    return QByteArray(1, char(kvt::cmdGetSensors)) + QByteArray(reinterpret_cast<const char *>(&sample), sizeof(sample));
}

// Hands the packet straight to the page's poller, with no link, detector or timer involved, so the
// sample is handled at once on this thread.
void feedSample(TSensorsPage &page, const kvt::TDbgShort4 &sample)
{
    const QByteArray p = samplePacket(sample);
    page.Poll().OnSample(reinterpret_cast<const std::uint8_t *>(p.constData()), std::uint16_t(p.size()));
}

// Counts the recorded requests whose first byte is the sensors command; empty requests are skipped
// before their first byte is read.
int sensorRequests(const FakeDetector &d)
{
    int n = 0;
    for (const QByteArray &r : d.requests)
        n += !r.isEmpty() && std::uint8_t(r.at(0)) == kvt::cmdGetSensors ? 1 : 0;
    return n;
}

} // namespace

class TestSensorsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs against the simulator: values travel from the simulated cradle through real polling
    // into the CO series.
    void polledValueFollowsTheGas()
    {
        kvt::test::SimFixture sim;
        QVERIFY(sim.start());
        Shell shell;
        TDeviceForm *form = shell.open(sim.host->uid(0));
        QVERIFY(form);
        TSensorsPage &page = form->SensorsPage();
        // Before polling starts only Poll is enabled; while polling runs, Poll is disabled and
        // Stop is the way out.
        QVERIFY(page.UI().ActionSnsPoll->isEnabled());
        QVERIFY(!page.UI().ActionSnsStop->isEnabled());

        // The checks that follow show that the second argument 1 drives the CO series; the first
        // argument is the same 0 passed to uid(0).
        QVERIFY(sim.host->setConcentration(0, 1, 0.0));
        page.UI().ActionSnsPoll->trigger();
        QVERIFY(page.Poll().running());
        QVERIFY(!page.UI().ActionSnsPoll->isEnabled());
        // QTRY_VERIFY retries until at least one point has arrived, so lastValue below cannot
        // return the empty-series -1.0.
        QTRY_VERIFY(page.Series(GasChannel::CO)->count() >= 1);
        // Clean air reads within a ppm or two of zero through the sensor's coefficients.
        QVERIFY(lastValue(page, GasChannel::CO) < 3.0);

        QVERIFY(sim.host->setConcentration(0, 1, 50.0));
        // Allows up to 5000 ms for the reading to settle within 48..52.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(lastValue(page, GasChannel::CO) - 50.0) <= 2.0, 5000);

        // A picture of the page for a look by eye, when asked for.
        const QString shots = qEnvironmentVariable("KVT_SCREENSHOT_DIR");
        // Runs only when the environment variable names a folder; the 2.5 s wait lets more samples
        // reach the chart before the picture is taken.
        if (!shots.isEmpty()) {
            QVERIFY(sim.host->setConcentration(0, 5, 12.0));
            QTest::qWait(2500);
            QVERIFY(form->grab().save(shots + QStringLiteral("/sensors.png")));
        }

        // Another window takes the link: polling stops and comes back.
        form->Frost();
        // Frost stops polling at once, with no wait, and Defrost restarts it, so a poll that was
        // running resumes without a click.
        QVERIFY(!page.Poll().running());
        form->Defrost();
        QVERIFY(page.Poll().running());

        // Stop clears running and enables Poll again.
        page.UI().ActionSnsStop->trigger();
        QVERIFY(!page.Poll().running());
        QVERIFY(page.UI().ActionSnsPoll->isEnabled());

        // Clear empties each series and the chart's longest-series count, so it leaves no stale
        // length behind.
        page.UI().ActionSnsClear->trigger();
        QCOMPARE(page.Series(GasChannel::CO)->count(), 0);
        QCOMPARE(page.Poll().chart().longestSeries(), 0);
    }

    // Uses an in-memory detector whose record is edited before the window opens, since opening the
    // window reads the record and builds the legend from it.
    void legendFollowsTheSettings()
    {
        Shell shell;
        FakeDetector d(QStringLiteral("sensorslegend"));
        d.record = kvt::test::CurrentDetectorRecord();
        // Marks CO to show its second unit, so CO is labelled mg/m3 while H2S keeps ppm.
        kvt::SetShowsUnit2(std::span<std::uint8_t, kvt::kOptionFlagsSize>(d.record.GasSettings.OptionFlags),
                           GasChannel::CO, true);
        // Clearing the enable flag hides both the CO2 legend box and its line; O2, which stays
        // enabled, stays visible.
        d.record.GasSettings.Flags &= ~kvt::GasFlag::EnableCO2;
        TDeviceForm *form = shell.open(d.path());
        QVERIFY(form);
        TSensorsPage &page = form->SensorsPage();
        // The legend box and the series carry the same "gas, unit" text.
        QCOMPARE(page.LegendBox(GasChannel::CO)->text(), QStringLiteral("CO, mg/m3"));
        QCOMPARE(page.Series(GasChannel::CO)->name(), QStringLiteral("CO, mg/m3"));
        QCOMPARE(page.LegendBox(GasChannel::H2S)->text(), QStringLiteral("H2S, ppm"));
        QVERIFY(!page.LegendBox(GasChannel::CO2)->isVisible());
        QVERIFY(!page.Series(GasChannel::CO2)->isVisible());
        QVERIFY(page.LegendBox(GasChannel::O2)->isVisible());

        // Unticking a series hides its line.
        page.LegendBox(GasChannel::O2)->setChecked(false);
        // Unchecking a legend box hides that series' line at once.
        QVERIFY(!page.Series(GasChannel::O2)->isVisible());

        // "Get" asks once and starts nothing.
        page.UI().ActionSnsGet->trigger();
        // The request goes out asynchronously, hence QTRY; the count must settle at exactly 1, and
        // no polling may start.
        QTRY_COMPARE(sensorRequests(d), 1);
        QVERIFY(!page.Poll().running());
    }

    void saveWritesTheChartAsCsv()
    {
        Shell shell;
        FakeDetector d(QStringLiteral("sensorscsv"));
        d.record = kvt::test::CurrentDetectorRecord();
        TDeviceForm *form = shell.open(d.path());
        QVERIFY(form);
        TSensorsPage &page = form->SensorsPage();
        // The C locale is made the default so numbers are written with a decimal point, as the
        // expected "20.9" needs.
        QLocale::setDefault(QLocale::c());

        // The raw O2 value 209 appears as 20.9 Vol% and CO 12 as 12 ppm, as the expected file
        // shows.
        kvt::TDbgShort4 sample{};
        sample.ValueCO = 12;
        sample.ValueO2 = 209;
        // Two samples give two series points and so two data rows in the file.
        for (int i = 0; i < 2; ++i)
            feedSample(page, sample);
        QCOMPARE(page.Series(GasChannel::O2)->count(), 2);

        QTemporaryDir dir;
        ScriptedFilePicker picker;
        // An empty answer means the picker was cancelled: no file is written and the folder stays
        // empty.
        picker.scriptAnswer(QString());
        page.UI().ActionSnsSave->trigger();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);

        // The answer has no extension; the page adds ".csv", which is why chart.csv is opened
        // below, and it offers "*.csv" as the picker's filter.
        picker.scriptAnswer(dir.filePath(QStringLiteral("chart")));
        page.UI().ActionSnsSave->trigger();
        QCOMPARE(picker.requests.back().filter, QStringLiteral("*.csv"));
        QFile file(dir.filePath(QStringLiteral("chart.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Columns are separated by ';', lines end in CRLF, each data row ends with a ';', and the
        // columns run CO, O2, CO2, CH4, H2S.
        QCOMPARE(file.readAll(), QByteArray("CO, ppm;O2, Vol%;CO2, Vol%;CH4, Vol%;H2S, ppm\r\n"
                                            "12;20.9;0;0;0;\r\n"
                                            "12;20.9;0;0;0;\r\n"));

        // A file that cannot be written is reported.
        picker.scriptAnswer(dir.filePath(QStringLiteral("missing/chart.csv")));
        // The "missing" subfolder does not exist, so opening fails, and this is the only notifier
        // text in the test, which means the two earlier saves reported nothing.
        page.UI().ActionSnsSave->trigger();
        QCOMPARE(shell.notifier.texts(), QStringList{"Error opening file!"});
    }

    void debugPageTakesSamplesWhileSensorsIsNotShown()
    {
        // Runs at root level, and the root window shows the debug pages.
        Shell shell(kvt::slRoot);
        // The detector's number 42 matches DeviceNum, and the title shows it padded to six digits
        // as "000042".
        FakeDetector d(QStringLiteral("sensorsdebug"), 42);
        d.record = kvt::test::CurrentDetectorRecord();
        d.record.DeviceNum = 42;
        d.record.HWversionH = 2;
        TDeviceForm *form = shell.open(d.path());
        QVERIFY(form);
        form->UI().PageControl->setCurrentWidget(form->UI().TabDebug);
        form->UI().DebugPageControl->setCurrentWidget(form->UI().TabDebugSensors);
        TDebugSensorsPage &debug = form->DebugSensorsPage();
        QCOMPARE(debug.DbgChart().LegendBox(kvt::dsCO)->text(), QStringLiteral("#1: CO, ppm"));
        // The debug legend box starts unchecked.
        QVERIFY(!debug.DbgChart().LegendBox(kvt::dsCO)->isChecked());
        QVERIFY(!debug.DbgChart().LegendBox(kvt::dsVH2S)->isVisible()); // hardware 2

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("debug.csv"));
        // Opening a debug file adds the native path to the title; Write is disabled and Close
        // enabled while the file is open.
        QVERIFY(debug.OpenDebugFile(path));
        QCOMPARE(form->windowTitle(), QStringLiteral("№: 000042: Debug to ") + QDir::toNativeSeparators(path));
        QVERIFY(!debug.UI().ActionDbgWrite->isEnabled());
        QVERIFY(debug.UI().ActionDbgClose->isEnabled());

        kvt::TDbgShort4 sample{};
        sample.ValueCO = 7;
        sample.Press = 100000;
        // The sample enters through the Sensors page's poller, but because the Debug tab is
        // current it lands in the debug chart and the Sensors CO series stays empty.
        feedSample(form->SensorsPage(), sample);
        QCOMPARE(debug.DbgChart().Series(kvt::dsCO)->count(), 1);
        QCOMPARE(debug.DbgChart().Series(kvt::dsPress)->count(), 1);
        QCOMPARE(form->SensorsPage().Series(GasChannel::CO)->count(), 0);

        // Closing the file restores the plain title and enables Write again.
        debug.UI().ActionDbgClose->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("№: 000042"));
        QVERIFY(debug.UI().ActionDbgWrite->isEnabled());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Splitting on '\n' gives three parts: the header, the one sample row, and the empty piece
        // after the last line end.
        QCOMPARE(lines.size(), 3); // header, one sample, the final line end
        // The CO value 7 appears as a field between separators.
        QVERIFY(lines[1].contains(";7;"));

        // The period: never below 1000; a wrong answer changes nothing.
        debug.ApplyPeriodAnswer(QStringLiteral("200"));
        QCOMPARE(debug.UI().ActionDbgPeriod->text(), QStringLiteral("Poll period: 1000 ms"));
        debug.ApplyPeriodAnswer(QStringLiteral("2500"));
        QCOMPARE(debug.Poll().period(), 2500);
        // Text that is not a number leaves the period at 2500.
        debug.ApplyPeriodAnswer(QStringLiteral("abc"));
        QCOMPARE(debug.UI().ActionDbgPeriod->text(), QStringLiteral("Poll period: 2500 ms"));
        // Exactly one notifier text is expected over the whole test.
        QCOMPARE(shell.notifier.texts().size(), 1);
    }
};

QTEST_MAIN(TestSensorsPage)
#include "tst_SensorsPage.moc"
