// The "Debug batt" sub-page and the "Simulation" group of "Other settings"
// against the simulator: the battery table, flags and exports, and simulated
// concentrations that the Sensors page then shows.
#include "DiscoveryShell.h"
#include "FakeDetector.h"
#include "ScriptedFilePicker.h"
#include "SettingsRecords.h"
#include "SimFixture.h"

#include "device/DebugBattPage.h"
#include "device/DeviceUnit.h"
#include "device/SensorChart.h"
#include "device/SensorsPage.h"
#include "device/SimulationGroup.h"
#include "shell/TSoftStatus.h"
#include "widgets/TFSpinEdit.h"

#include "ui_DebugBattPage.h"
#include "ui_DeviceUnit.h"
#include "ui_SensorsPage.h"
#include "ui_SimulationGroup.h"

#include <QLineSeries>
#include <QTemporaryDir>
#include <QtTest>

using kvt::GasChannel;

namespace {

struct Shell : DiscoveryShell {
    Shell() : DiscoveryShell(QSize(1400, 1000)) { kvt::SoftStatus().Level = kvt::slRoot; }
};

// Sets the outer tab before the inner one, because a sub-page counts as visible only when both
// tabs are current. The Simulation test checks this visibility.
void showDebugTab(TDeviceForm &form, QWidget *tab)
{
    form.UI().PageControl->setCurrentWidget(form.UI().TabDebug);
    form.UI().DebugPageControl->setCurrentWidget(tab);
}

// Returns an empty string for a cell with no item yet, so a test can poll with isEmpty() before
// the first reply arrives. UI() needs a non-const page, hence the const_cast.
QString cell(const TDebugBattPage &page, int row, int column)
{
    const QTableWidgetItem *item = const_cast<TDebugBattPage &>(page).UI().BattDbgStringGrid->item(row, column);
    return item ? item->text() : QString();
}

// A picture of the window for a look by eye, when asked for.
void Screenshot(QWidget &window, const QString &name)
{
    // Saves nothing unless KVT_SCREENSHOT_DIR is set. A failed save is recorded as a test failure,
    // but QVERIFY only returns from this helper, so the calling test goes on.
    const QString shots = qEnvironmentVariable("KVT_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(window.grab().save(shots + QLatin1Char('/') + name));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so a later startsWith() check fails
    // instead of matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestDebugPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pollFillsTheBatteryTable()
    {
        kvt::test::SimFixture sim;
        QVERIFY(sim.start()); // cradle 0 charges its detector
        Shell shell;
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        showDebugTab(*form, form->UI().TabDebugBatt);
        TDebugBattPage &page = form->DebugBattPage();
        auto &ui = page.UI();
        // Before any poll the state label shows "---" and the grid has a single empty row.
        // ActionBattClear restores that same row.
        QCOMPARE(ui.LabelState->text(), QStringLiteral("---"));
        QCOMPARE(ui.BattDbgStringGrid->columnCount(), 10);
        QCOMPARE(ui.BattDbgStringGrid->horizontalHeaderItem(9)->text(), QStringLiteral("WTime"));
        QCOMPARE(ui.BattDbgStringGrid->rowCount(), 1);

        // While polling runs, Poll is disabled and Stop is enabled. Stop restores the opposite
        // pair.
        ui.ActionBattPoll->trigger();
        QVERIFY(page.Poll().running());
        QVERIFY(!ui.ActionBattPoll->isEnabled());
        QVERIFY(ui.ActionBattStop->isEnabled());
        // Replies arrive asynchronously, so the test waits for the first row. Its Sec column reads
        // 0 because it comes from the first reply.
        QTRY_VERIFY(!cell(page, 0, 0).isEmpty());
        QCOMPARE(cell(page, 0, 1), QStringLiteral("0"));
        QCOMPARE(cell(page, 0, 2), QStringLiteral("Charge"));
        QCOMPARE(ui.LabelState->text(), QStringLiteral("Charge"));
        // The flags of the latest record drive both the Flags column text and the enabled state of
        // each of the kBatteryFlagCount flag labels.
        const std::uint8_t flags = page.Poll().lastRecord()->flags;
        QCOMPARE(cell(page, 0, 3), kvt::BatteryFlagsText(flags));
        for (int i = 0; i < kvt::kBatteryFlagCount; ++i) {
            QCOMPARE(page.FlagLabel(i)->isEnabled(), kvt::BatteryFlagSet(flags, i));
            QCOMPARE(page.FlagLabel(i)->toolTip(), kvt::BatteryFlagHint(i));
        }
        // Each reply adds one chart point. The first real-capacity point is 1850, which is also
        // the first value in the chart export.
        QCOMPARE(page.ChartDbgBatt().Series(kvt::bsRealCap)->count(), 1);
        QCOMPARE(page.ChartDbgBatt().Series(kvt::bsRealCap)->points().front().y(), 1850.0);

        Screenshot(*form, QStringLiteral("debugbatt.png"));

        // Frost and Defrost suspend and resume DbgBattTimer.
        form->Frost();
        // Frost stops the timer and Defrost restarts it, without the Stop action being involved.
        QVERIFY(!page.Poll().running());
        form->Defrost();
        QVERIFY(page.Poll().running());
        ui.ActionBattStop->trigger();
        QVERIFY(!page.Poll().running());
        QVERIFY(ui.ActionBattPoll->isEnabled());

        // "Add" makes the next reply a row even though nothing changed.
        const int replies = page.Poll().log().secTime();
        const int rows = ui.BattDbgStringGrid->rowCount();
        ui.ActionBattAdd->trigger();
        // Get asks for a single reply while the timer is stopped, and the pending Add turns that
        // reply into a row.
        ui.ActionBattGet->trigger();
        QTRY_COMPARE(page.Poll().log().secTime(), replies + 1);
        QCOMPARE(ui.BattDbgStringGrid->rowCount(), rows + 1);
        QCOMPARE(cell(page, rows, 1), QString::number(replies));

        QTemporaryDir dir;
        ScriptedFilePicker picker;
        // The answer has no extension; the export adds ".csv", which is why the file is read back
        // as table.csv.
        picker.scriptAnswer(dir.filePath(QStringLiteral("table")));
        ui.ActionBattExport->trigger();
        QCOMPARE(picker.requests.back().filter, QStringLiteral("*.csv"));
        const QByteArray table = readAll(dir.filePath(QStringLiteral("table.csv")));
        QVERIFY(table.startsWith("Time,Sec,Ch state,Flags,Real cap,Cap,Aver curr,Curr,Volt,WTime\r\n"));
        // The table CSV has one CRLF-ended line per grid row plus the header. Here that is rows
        // old rows, plus the added one, plus the header, which gives rows + 2.
        QCOMPARE(table.count("\r\n"), rows + 2);

        picker.scriptAnswer(dir.filePath(QStringLiteral("chart.csv")));
        ui.ActionBattExportChart->trigger();
        const QByteArray chart = readAll(dir.filePath(QStringLiteral("chart.csv")));
        // The chart export uses semicolons with a trailing separator, unlike the comma-separated
        // table export.
        QVERIFY(chart.startsWith("Real cap;Cap;Aver curr;Curr;Volt;WorkTime;\r\n1850;"));
        // The chart holds one line per reply. That is replies earlier points, plus the Get reply,
        // plus the header; for example, 3 earlier replies give 5 lines.
        QCOMPARE(chart.count("\r\n"), replies + 2);

        // No "missing" folder exists in the temporary directory, so opening fails and the error
        // reaches the user through the notifier.
        picker.scriptAnswer(dir.filePath(QStringLiteral("missing/chart.csv")));
        ui.ActionBattExportChart->trigger();
        QCOMPARE(shell.notifier.texts(), QStringList{"Error opening file!"});

        // Clear brings back the single empty row and empties the chart series, which is checked
        // here on the voltage series.
        ui.ActionBattClear->trigger();
        QCOMPARE(ui.BattDbgStringGrid->rowCount(), 1);
        QVERIFY(cell(page, 0, 0).isEmpty());
        QCOMPARE(page.ChartDbgBatt().Series(kvt::bsVolt)->count(), 0);
        form->close();
    }

    void simulatedGasReachesTheSensorsPage()
    {
        kvt::test::SimFixture sim;
        QVERIFY(sim.start());
        Shell shell;
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        // Zeroes the simulator's channel 1 on cradle 0, so the 50 read later on the Sensors page
        // can only come from the Set below.
        QVERIFY(sim.host->setConcentration(0, 1, 0.0));
        showDebugTab(*form, form->UI().TabOtherSettings);
        TSimulationGroup &group = form->SimulationGroup();
        auto &ui = group.UI();
        // Visible only because showDebugTab made both the Debug tab and the Other settings
        // sub-page current.
        QVERIFY(group.isVisible());
        QCOMPARE(group.objectName(), QStringLiteral("GBoxSim"));
        QCOMPARE(group.title(), QStringLiteral("Simulation"));
        QCOMPARE(ui.SimCOGasType->currentText(), QStringLiteral("CO"));
        QCOMPARE(ui.SimCODim->currentText(), QStringLiteral("ppm"));
        QCOMPARE(ui.SimH2SGasType->currentText(), QStringLiteral("H2S"));
        // Gas type and unit are fixed per row; only the concentration and the Set button accept
        // input.
        QVERIFY(!ui.SimCOGasType->isEnabled());
        QVERIFY(!ui.SimCODim->isEnabled());
        QVERIFY(ui.SimCOConc->isEnabled());
        QVERIFY(ui.BtSimSet->isEnabled());
        QCOMPARE(ui.SimEnabled->toolTip(), QStringLiteral("On / Off simulation"));
        QCOMPARE(ui.SimCOConc->text(), QStringLiteral("0"));

        // Selecting first makes the typed text replace the "0" instead of producing "050".
        ui.SimCOConc->selectAll();
        QTest::keyClicks(ui.SimCOConc, QStringLiteral("50"));
        // The logic's view follows the typed text at once, before Set is pressed.
        QCOMPARE(group.Logic().view().SimCOConc.text(), QStringLiteral("50"));
        ui.SimEnabled->setChecked(true);
        Screenshot(*form, QStringLiteral("simulation.png"));
        QTest::mouseClick(ui.BtSimSet, Qt::LeftButton);
        // The confirmation appears only after the simulator answers, hence the wait.
        QTRY_COMPARE(shell.notifier.texts(), QStringList{"Set concentration: OK."});

        form->UI().PageControl->setCurrentWidget(form->UI().TabSensors);
        TSensorsPage &sensors = form->SensorsPage();
        sensors.UI().ActionSnsGet->trigger();
        // Sensor readings arrive asynchronously; the newest CO point must show the 50 set above.
        QTRY_VERIFY(sensors.Series(GasChannel::CO)->count() >= 1);
        QCOMPARE(sensors.Series(GasChannel::CO)->points().back().y(), 50.0);

        // Back on the sub-page the rows start from 0 again.
        showDebugTab(*form, form->UI().TabOtherSettings);
        // The edit shows 0 again rather than keeping the 50 that was sent.
        QCOMPARE(ui.SimCOConc->text(), QStringLiteral("0"));
        form->close();
    }

    void oldFirmwareCannotSimulate()
    {
        Shell shell;
        kvt::test::FakeDetector detector(QStringLiteral("simold"));
        detector.record = kvt::test::CurrentDetectorRecord();
        // Firmware 3.20 still opens a window but is treated as too old for simulation.
        detector.record.SWversionH = 3;
        detector.record.SWversionL = 20;
        // Clearing EnableO2 switches that channel off, which hides its simulation row altogether.
        detector.record.GasSettings.Flags &= ~kvt::GasFlag::EnableO2;
        TDeviceForm *form = shell.openDeviceWindow(detector.path());
        QVERIFY(form);
        showDebugTab(*form, form->UI().TabOtherSettings);
        auto &ui = form->SimulationGroup().UI();
        QVERIFY(!ui.BtSimSet->isEnabled());
        QVERIFY(!ui.SimCOConc->isEnabled());
        // The CO row stays on screen but disabled, whereas the O2 row is hidden.
        QVERIFY(ui.SimCOConc->isVisible());
        QVERIFY(!ui.SimO2Conc->isVisible()); // channel #2 is switched off
        QVERIFY(!ui.SimO2GasType->isVisible());
        form->close();
    }
};

QTEST_MAIN(TestDebugPages)
#include "tst_DebugPages.moc"
