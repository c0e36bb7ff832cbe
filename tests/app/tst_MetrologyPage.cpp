// The Metrology page and the Mipex terminal of the device window against
// the simulator: coefficients written and read back, module commands and
// the terminal's log.
#include "DiscoveryShell.h"
#include "ScriptedFilePicker.h"
#include "SimFixture.h"

#include "device/DeviceUnit.h"
#include "device/MetrologyPage.h"
#include "device/MipexTerminalPage.h"
#include "settings/MetrologyBinder.h"
#include "shell/TSoftStatus.h"

#include "ui_DeviceUnit.h"
#include "ui_MetrologyPage.h"
#include "ui_MipexTerminalPage.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Every case runs at the slRoot access level, set on the global status as soon as the shell is
// built at 1400×1000.
struct Shell : DiscoveryShell {
    Shell() : DiscoveryShell(QSize(1400, 1000)) { kvt::SoftStatus().Level = kvt::slRoot; }
};

// The notifier's texts are compared whole, so only a message equal to the given text counts; a
// longer message that merely starts with it does not.
bool messageSeen(const RecordingNotifier &notifier, const QString &text)
{
    return notifier.texts().contains(text);
}

// Writes column 1 of the given row straight through its item, the same path a committed cell edit
// takes; column 0 holds the coefficient's name. The item must already exist, or the call goes
// through a null pointer.
void editCell(QTableWidget *grid, int row, const QString &text)
{
    grid->item(row, 1)->setText(text); // as the cell editor commits it
}

} // namespace

class TestMetrologyPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Covers one detector: CO coefficients written and read back, a cell that does not convert,
    // the module command line of channel #3, and the channel #4 multiplier.
    void coefficientsWrittenAndReadBack()
    {
        kvt::test::SimFixture sim;
        // The simulated cradle must be running before the shell opens a device window on its first
        // UID.
        QVERIFY(sim.start());
        Shell shell;
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        // The Metrology tab is made current first, because widgets on a tab that is not shown
        // report isVisible() as false.
        form->UI().PageControl->setCurrentWidget(form->UI().TabMetrology);
        Ui::TMetrologyPage &ui = form->MetrologyPage().UI();
        QVERIFY(ui.StringGridCO->isVisible());
        QCOMPARE(ui.StringGridCO->item(0, 0)->text(), QStringLiteral("TarOfs"));
        QCOMPARE(ui.BitBtnSet1->text(), QStringLiteral("Set"));

        editCell(ui.StringGridCO, 0, QStringLiteral("1,5"));
        editCell(ui.StringGridCO, 18, QStringLiteral("-0.125"));
        ui.BitBtnSet1->click();
        // QTRY_VERIFY polls, because the write finishes only after the simulator has answered.
        QTRY_VERIFY(messageSeen(shell.notifier, QStringLiteral("Set coefficients CO: OK.")));

        // Typed text stays until the next read, which shows what the detector keeps.
        editCell(ui.StringGridCO, 0, QStringLiteral("7"));
        form->UI().ActionGetSettings->trigger();
        // The "7" typed over row 0 after the write is replaced by 1.5, so the grid now shows what
        // the detector stored, not what was typed.
        QTRY_COMPARE(ui.StringGridCO->item(0, 1)->text(), QStringLiteral("1.5"));
        QCOMPARE(ui.StringGridCO->item(18, 1)->text(), QStringLiteral("-0.125"));

        // A cell that is no number sends nothing.
        const int before = shell.notifier.messages.size();
        editCell(ui.StringGridH2S, 3, QStringLiteral("1,2,3"));
        ui.BitBtnSet5->click();
        // The count is checked straight after the click, without polling: the conversion error is
        // reported before any exchange with the detector, and it is the only new message.
        QCOMPARE(shell.notifier.messages.size(), before + 1);
        QCOMPARE(shell.notifier.messages.back().text, QStringLiteral("Conversion error!"));

        // Channel #3 carries a CO2 module: the command line instead of a grid.
        QVERIFY(!ui.StringGridCHEM3->isVisible());
        QCOMPARE(ui.BitBtnSet3->text(), QStringLiteral("Cmd"));
        QVERIFY(ui.EditSnsCmd2->isVisible());
        // The command is typed key by key into the command line; the module's answer appears in
        // the answer field next to it.
        QTest::keyClicks(ui.EditSnsCmd2, QStringLiteral("ZERO2"));
        ui.BitBtnSet3->click();
        QTRY_COMPARE(ui.EditSnsAnsw2->text(), QStringLiteral("OK"));

        // Multiplier of channel #4 written and read back.
        QVERIFY(ui.FSpinEditMultCH4->isVisible());
        ui.FSpinEditMultCH4->setFocus();
        // Selecting everything first makes the typed text replace the current value instead of
        // being added to it.
        ui.FSpinEditMultCH4->selectAll();
        QTest::keyClicks(ui.FSpinEditMultCH4, QStringLiteral("1,25"));
        ui.BitBtnSetMultCH4->click();
        QTRY_VERIFY(messageSeen(shell.notifier, QStringLiteral("Set multiplier: OK.")));
        form->UI().ActionGetSettings->trigger();
        // The multiplier is kept in thousandths: 1.25 typed is stored as 1250 in MultNDIR[0], the
        // slot this test reads back for channel #4.
        QTRY_COMPARE(form->Session().EE().GasSettings.MultNDIR[0], std::uint16_t(1250));
        // The spin edit shows three decimals, so 1250 comes back as "1.250".
        QTRY_COMPARE(ui.FSpinEditMultCH4->text(), QStringLiteral("1.250"));

        // A picture of the page for a look by eye, when asked for.
        const QString shots = qEnvironmentVariable("KVT_SCREENSHOT_DIR");
        // The picture is saved only when the variable names a directory; without it nothing is
        // written.
        if (!shots.isEmpty())
            QVERIFY(form->grab().save(shots + QStringLiteral("/metrology.png")));
    }

    // A PID sensor on channel #4 of a hardware-4 detector on firmware 5: the
    // second polynomial travels with the coefficients and comes back in the
    // gas settings, Va in volts on the detector and in millivolts here.
    void pidSecondPolynomialWrittenAndReadBack()
    {
        kvt::test::SimFixture sim;
        // The lambda changes the cradle profile before the simulator starts, so the detector
        // reports these values from its first answer.
        QVERIFY(sim.startWith([](kvt::sim::CradleProfile &profile) {
            profile.detector.info.GasSettings.Gases.CH4 = 12; // PID
            profile.detector.info.HWversionH = 4;
            profile.detector.info.SWversionH = 5;
        }));
        Shell shell;
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        form->UI().PageControl->setCurrentWidget(form->UI().TabMetrology);
        Ui::TMetrologyPage &ui = form->MetrologyPage().UI();
        QTableWidget *grid = ui.StringGridCHEM4;
        QVERIFY(grid->isVisible());
        // Row 23 is one of the second polynomial's rows, and it must not be hidden for this
        // configuration.
        QVERIFY(!grid->isRowHidden(23));
        QCOMPARE(grid->item(13, 0)->text(), QStringLiteral("T4"));
        QCOMPARE(grid->item(19, 0)->text(), QStringLiteral("Va_mV"));
        QCOMPARE(grid->item(23, 0)->text(), QStringLiteral("A2_3"));
        QCOMPARE(ui.BitBtnSet4->text(), QStringLiteral("Set"));

        editCell(grid, 19, QStringLiteral("3000"));
        editCell(grid, 20, QStringLiteral("0,5"));
        editCell(grid, 23, QStringLiteral("-2"));
        // Row 5 lies away from the rows named above; it shows that the ordinary coefficients
        // travel in the same write.
        editCell(grid, 5, QStringLiteral("1.25"));
        ui.BitBtnSet4->click();
        QTRY_VERIFY(messageSeen(shell.notifier, QStringLiteral("Set coefficients CHEM4: OK.")));

        // Typed text stays until the next read, which shows what the detector keeps.
        editCell(grid, 19, QStringLiteral("7"));
        form->UI().ActionGetSettings->trigger();
        QTRY_COMPARE(grid->item(19, 1)->text(), QStringLiteral("3000"));
        QCOMPARE(grid->item(20, 1)->text(), QStringLiteral("0.5"));
        QCOMPARE(grid->item(23, 1)->text(), QStringLiteral("-2"));
        QCOMPARE(grid->item(5, 1)->text(), QStringLiteral("1.25"));
        float va = 0.0f;
        // Reads the fifth float from the start of Coef by copying raw bytes. This works whatever
        // type Coef is declared with and needs no aligned float pointer into the record.
        std::memcpy(&va, reinterpret_cast<const char *>(&form->Session().EE().GasSettings)
                             + offsetof(kvt::TGasSettings, Coef) + 4 * sizeof(float),
                    sizeof va);
        // An exact comparison is sound here, because 3.0 is exactly representable as a float.
        QCOMPARE(va, 3.0f);
    }

    void terminalLogsAnswersAndStopsWhenLeft()
    {
        kvt::test::SimFixture sim;
        QVERIFY(sim.start());
        Shell shell;
        ScriptedFilePicker picker;
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        form->UI().PageControl->setCurrentWidget(form->UI().TabDebug);
        form->UI().DebugPageControl->setCurrentWidget(form->UI().TabMipexTerminal);
        // Making the Mipex terminal tab current inside the Debug tab is what sets terminalShown().
        QVERIFY(form->Metrology().terminalShown());
        Ui::TMipexTerminalPage &ui = form->MipexTerminalPage().UI();
        QVERIFY(ui.RBtCH4->isEnabled() && ui.RBtCO2->isEnabled());

        QTest::keyClicks(ui.EditTermCmd, QStringLiteral("VER"));
        ui.CBoxR->setChecked(true);
        ui.BtTermCmd->click();
        // The log is polled until the answer to VER shows up in the memo.
        QTRY_VERIFY(ui.MemoTerm->toPlainText().contains(QStringLiteral("IRM")));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mipex"));
        picker.scriptAnswer(path);
        ui.BtTermSave->click();
        QCOMPARE(picker.requests.back().title, QStringLiteral("Save log"));
        QCOMPARE(picker.requests.back().directory, kvt::SoftStatus().PresetDir);
        QFile file(path + QStringLiteral(".log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file begins with the same answer text the memo shows.
        QVERIFY(file.readAll().startsWith("IRM"));

        const QString shots = qEnvironmentVariable("KVT_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(form->grab().save(shots + QStringLiteral("/mipex-terminal.png")));

        ui.EditTermTime->setValue(200);
        ui.BtTermCmd->click();
        QCOMPARE(ui.BtTermCmd->text(), QStringLiteral("Stop"));
        // A repeat period of 200 is raised to 1000 once repeating starts.
        QCOMPARE(ui.EditTermTime->value(), 1000);
        // While repeating, the command line and the channel choice are locked.
        QVERIFY(!ui.EditTermCmd->isEnabled() && !ui.RBtCO2->isEnabled());
        form->UI().PageControl->setCurrentWidget(form->UI().TabSettings);
        // Leaving the Debug tab for Settings stops the repetition and sets the button back to
        // "Send".
        QVERIFY(!form->Metrology().terminal().repeating());
        QCOMPARE(ui.BtTermCmd->text(), QStringLiteral("Send"));

        ui.BtTermClear->click();
        QVERIFY(ui.MemoTerm->toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestMetrologyPage)
#include "tst_MetrologyPage.moc"
