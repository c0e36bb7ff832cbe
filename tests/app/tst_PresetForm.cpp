// The Manufacturing window: reached only through the discovery window's
// hidden action, one per cradle, controls bound to the preset logic, and the
// link handed back to the device window when it closes.
#include "DiscoveryShell.h"
#include "FakeDetector.h"
#include "NamedControl.h"
#include "ScriptedFilePicker.h"
#include "SimFixture.h"

#include "device/MetrologyPage.h"
#include "device/SettingsPage.h"
#include "presets/PresetForm.h"
#include "shell/TSoftStatus.h"
#include "SpinEditInput.h"
#include "widgets/TFSpinEdit.h"

#include "ui_DeviceUnit.h"
#include "ui_MetrologyPage.h"
#include "ui_PresetForm.h"
#include "ui_SettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableView>
#include <QToolBar>

using kvt::test::FakeDetector;

namespace {

// The shell reads the access level from its configuration; the case sets its own afterwards.
TPresetForm *openWithShortcut(DiscoveryShell &shell, kvt::TSoftLevel level = kvt::slRoot)
{
    kvt::SoftStatus().Level = level;
    QTableView *grid = shell.find->CradleGrid();
    shell.main->activateWindow();
    // The shortcut is only delivered to the active window; if activation fails within the wait, no
    // form is returned.
    if (!QTest::qWaitForWindowActive(shell.main.get()))
        return nullptr;
    // When the discovery form sits in an MDI subwindow, that subwindow is made active so the key
    // press reaches the form's action.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(shell.find->parentWidget()))
        shell.main->mdiArea()->setActiveSubWindow(frame);
    grid->setFocus();
    // Row 0 is made current so that the action acts on the first cradle.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    // Looks up the window belonging to the first cradle's UID; this is null when none was opened.
    return shell.find->PresetWindowOf(shell.find->CI().entry(0)->UID);
}

// Announces the fake detector to the discovery form, then waits up to 5000 ms until the first
// entry exists and its link is established.
bool arrive(DiscoveryShell &shell, const FakeDetector &detector)
{
    shell.find->DeviceArrival({detector.path()});
    return QTest::qWaitFor([&] { return shell.find->CI().count() > 0 && shell.find->CI().entry(0)->Established; },
                           5000);
}

} // namespace

class TestPresetForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The access level is global and openWithShortcut changes it, so every case hands back slUser.
    void cleanup() { kvt::SoftStatus().Level = kvt::slUser; }

    void hiddenActionOpensOneWindowPerCradle()
    {
        DiscoveryShell shell;
        FakeDetector detector(QStringLiteral("line1"), 321);
        QVERIFY(arrive(shell, detector));
        QAction *action = shell.find->ActionManufacturing();
        // The action is in no toolbar, so only the shortcut or a direct call reaches it.
        for (QToolBar *bar : shell.find->findChildren<QToolBar *>())
            QVERIFY(!bar->actions().contains(action));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));

        TPresetForm *form = openWithShortcut(shell);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Manufacturing"));
        // Controls are read only after the session reports that the record has arrived.
        QTRY_VERIFY(form->Session().recordRead());
        QCOMPARE(control<QSpinBox>(form, "SpinEditDeviceNum")->value(), 321);

        // Again for the same cradle: the same window comes to the front.
        QCOMPARE(openWithShortcut(shell), form);
        QCOMPARE(shell.main->findChildren<TPresetForm *>().size(), 1);
    }

    void notAtOtherLevels()
    {
        DiscoveryShell shell;
        FakeDetector detector(QStringLiteral("line2"));
        QVERIFY(arrive(shell, detector));
        QVERIFY(!openWithShortcut(shell, kvt::slCalb));
        QVERIFY(!openWithShortcut(shell, kvt::slUser));
    }

    void controlsFollowTheLogic()
    {
        DiscoveryShell shell;
        FakeDetector detector(QStringLiteral("line3"));
        detector.record.GasSettings.Alarm1.CO = 20;
        detector.record.GasSettings.Alarm2.CO = 100;
        QVERIFY(arrive(shell, detector));
        TPresetForm *form = openWithShortcut(shell);
        QVERIFY(form);
        QTRY_VERIFY(form->Session().recordRead());
        auto *alarm1 = control<TFSpinEdit>(form, "FSpinEditCOAlarm1");
        QCOMPARE(alarm1->value(), 20.0);
        auto *dim = control<QComboBox>(form, "ComboBoxCODim");
        // Switching to unit index 1 shows 20 as 23; switching back restores exactly 20, so the
        // conversion does not drift over a round trip.
        dim->setCurrentIndex(1);
        QCOMPARE(alarm1->value(), 23.0);
        dim->setCurrentIndex(0);
        QCOMPARE(alarm1->value(), 20.0);
        QCOMPARE(control<QCheckBox>(form, "CheckBoxCO")->text(), QStringLiteral("Disabled"));
        control<QCheckBox>(form, "CheckBoxCO")->setChecked(true);
        QCOMPARE(control<QCheckBox>(form, "CheckBoxCO")->text(), QStringLiteral("Enabled"));

        // The default button fills the O2 grid with 19 rows; row 5 is checked against a fixed
        // value.
        control<QPushButton>(form, "ButtonDefaultO2_A3")->click();
        auto *o2 = control<QTableWidget>(form, "StringGridCoefO2");
        QCOMPARE(o2->rowCount(), 19);
        QCOMPARE(o2->item(5, 0)->text(), QStringLiteral("-0.5771"));

        // A cell that does not convert: the message, and nothing is sent.
        o2->item(13, 0)->setText(QStringLiteral("x"));
        const int before = detector.requests.size();
        control<QPushButton>(form, "ButtonStart")->click();
        // The error is already shown when the click returns; prefix matching is used because the
        // text goes on after this opening.
        QVERIFY(shell.notifier.texts().last().startsWith(QStringLiteral("Conversion error!")));
        // 150 ms gives any request that was wrongly sent time to reach the fake detector before
        // the count is compared.
        QTest::qWait(150);
        QCOMPARE(detector.requests.size(), before);

        // A refused first step shows "Error".
        o2->item(13, 0)->setText(QStringLiteral("14"));
        // A status answer of 2 makes the fake detector refuse, so the run stops at its first step,
        // named in panel 0.
        detector.statusAnswer = 2;
        control<QPushButton>(form, "ButtonStart")->click();
        QTRY_COMPARE(form->StatusPanel(1), QStringLiteral("Error"));
        QCOMPARE(form->StatusPanel(0), QStringLiteral("Set log period"));
    }

    void closingGivesTheLinkBackToTheDeviceWindow()
    {
        DiscoveryShell shell;
        FakeDetector detector(QStringLiteral("line4"));
        TDeviceForm *device = shell.openDeviceWindow(detector.path());
        QVERIFY(device);
        kvt::TMVlinkUSB *link = shell.find->CI().entry(0)->Link.get();
        // While only the device window is open, its session receives the link's data; the preset
        // form takes the link over and gives it back when it closes.
        QCOMPARE(link->DataReceiveOwner(), &device->Session());
        TPresetForm *form = openWithShortcut(shell);
        QVERIFY(form);
        QCOMPARE(link->DataReceiveOwner(), &form->Session());
        form->close();
        QCOMPARE(link->DataReceiveOwner(), &device->Session());
    }

    // The production line on a simulated detector: a preset saved by the
    // device window opened here, "Start" run to "Done", the number advanced,
    // and the device window reads back what was written.
    void devicePresetRunsToDoneOnASimulatedDetector()
    {
        kvt::test::SimFixture sim;
        // A single simulated cradle is enough; the slRoot level is set after the shell is built.
        QVERIFY(sim.start(1));
        DiscoveryShell shell(QSize(1400, 1000));
        kvt::SoftStatus().Level = kvt::slRoot;
        ScriptedFilePicker picker;
        TDeviceForm *device = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(device);
        Ui::TSettingsPage &settings = device->SettingsPage()->UI();
        typeInto(settings.Alarm1COEdit, QStringLiteral("31"));
        // The period is chosen to differ from the current one: 42 unless it is already 42, then
        // 43. This way the read-back proves the value travelled.
        const int period = settings.LogPeriodEdit->value() == 42 ? 43 : 42;
        settings.LogPeriodEdit->setValue(period);
        device->MetrologyPage().UI().StringGridCO->item(3, 1)->setText(QStringLiteral("1,75")); // InitAmp
        const QString path = shell.env.dataDir() + QStringLiteral("/Ardivon Tool/presets/line.prs");
        picker.scriptAnswer(path);
        device->UI().ActionSavePreset->trigger();
        QVERIFY(QFile::exists(path));

        TPresetForm *form = openWithShortcut(shell);
        QVERIFY(form);
        QTRY_VERIFY(form->Session().recordRead());
        picker.scriptAnswer(path);
        form->UI().ActionOpenPreset->trigger();
        QCOMPARE(picker.requests.last().title, QStringLiteral("Open preset"));
        QCOMPARE(control<TFSpinEdit>(form, "FSpinEditCOAlarm1")->value(), 31.0);
        QCOMPARE(control<QSpinBox>(form, "SpinEditLogInterval")->value(), period);
        // The preset form keeps the cell text exactly as the device window held it, comma
        // included.
        QCOMPARE(control<QTableWidget>(form, "StringGridCoefCO")->item(3, 0)->text(), QStringLiteral("1,75"));
        // No message at all is expected; on failure, the messages joined with '|' show which one
        // appeared.
        QVERIFY2(shell.notifier.texts().isEmpty(), qPrintable(shell.notifier.texts().join(QLatin1Char('|'))));

        // The detector's O2 pair rises from the first alarm to the second,
        // which only "Russian" accepts.
        control<QComboBox>(form, "ComboBoxLanguage")->setCurrentIndex(2);
        control<QSpinBox>(form, "SpinEditDeviceNum")->setValue(4321);
        control<QCheckBox>(form, "CheckBoxAutoIncrement")->setChecked(true);
        control<QPushButton>(form, "ButtonStart")->click();
        // The whole step sequence runs against the simulator, so the wait is allowed up to 20 s.
        QTRY_COMPARE_WITH_TIMEOUT(form->StatusPanel(0), QStringLiteral("Done"), 20000);
        QCOMPARE(form->StatusPanel(1), QString());
        QCOMPARE(control<QSpinBox>(form, "SpinEditDeviceNum")->value(), 4322);
        QVERIFY2(shell.notifier.texts().isEmpty(), qPrintable(shell.notifier.texts().join(QLatin1Char('|'))));

        const kvt::TAllInfo written = sim.host->allInfo(0);
        QCOMPARE(int(written.DeviceNum), 4321);
        QCOMPARE(int(written.LangMode), 2);
        // QCOMPARE takes its arguments by reference, so the field is copied into a plain float
        // first.
        const float initAmp = written.CoefCO.InitAmp;
        QCOMPARE(initAmp, 1.75f);

        form->close();
        // Once the preset form is closed, the device window has the link back and reads the
        // settings again to show what the run wrote.
        device->UI().ActionGetSettings->trigger();
        QTRY_COMPARE(settings.NumEdit->value(), 4321);
        QCOMPARE(settings.LogPeriodEdit->value(), period);
        QCOMPARE(shownText(settings.Alarm1COEdit), QStringLiteral("31"));
    }
};

QTEST_MAIN(TestPresetForm)
#include "tst_PresetForm.moc"
