// The "CH4 vs C3H8" page of the device window against the simulator: read,
// change and write the tables, and keep them in cross files.
#include "DiscoveryShell.h"
#include "ScriptedFilePicker.h"
#include "SimFixture.h"

#include "device/CrossPage.h"
#include "device/DeviceUnit.h"
#include "shell/TSoftStatus.h"

#include "ui_CrossPage.h"
#include "ui_DeviceUnit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// The base shell is built first, and only then is the global software level set. That level
// decides what the device window shows when it is opened afterwards.
struct Shell : DiscoveryShell {
    explicit Shell(kvt::TSoftLevel level) : DiscoveryShell(QSize(1400, 1000)) { kvt::SoftStatus().Level = level; }
};

// Reads the text of an item that must already exist in the grid. The grids are expected to have
// their items created with the page.
QString text(QTableWidget *grid, int row, int column) { return grid->item(row, column)->text(); }

// As if the user typed into the cell.
void type(QTableWidget *grid, int row, int column, const QString &value) { grid->item(row, column)->setText(value); }

kvt::TCrossSettings simCross(kvt::test::SimFixture &sim)
{
    // Reads the detector's current cross settings from the simulator's first cradle, bypassing the
    // page. The returned copy is what the set buttons must have changed, or left alone.
    return sim.host->cradle(0).withDetector([](kvt::sim::SimDetector &d, std::int64_t) { return d.cross(); });
}

std::uint16_t tab23Word(const kvt::TCrossSettings &cross, int index)
{
    std::uint16_t word = 0;
    // Copies the two bytes of 16-bit word `index` of the TABG23 table through memcpy, so no
    // unaligned pointer is formed. Index 17, for example, reads bytes 34 and 35 of the field.
    std::memcpy(&word, reinterpret_cast<const char *>(&cross) + offsetof(kvt::TCrossSettings, TABG23) + 2 * index, 2);
    return word;
}

float userScale(const kvt::TCrossSettings &cross, int index)
{
    float value = 0;
    // The same kind of byte copy for the float at `index` in Scale, with four bytes per entry.
    std::memcpy(&value, reinterpret_cast<const char *>(&cross) + offsetof(kvt::TCrossSettings, Scale) + 4 * index, 4);
    return value;
}

} // namespace

class TestCrossPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyRootSeesThePage_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        // Only the root level shows the cross tab. The user and calibration levels both get a
        // window without it.
        QTest::newRow("user") << int(kvt::slUser) << false;
        QTest::newRow("root") << int(kvt::slRoot) << true;
        QTest::newRow("calibration") << int(kvt::slCalb) << false;
    }
    void onlyRootSeesThePage()
    {
        QFETCH(int, level);
        QFETCH(bool, shown);
        kvt::test::SimFixture sim;
        QVERIFY(sim.start());
        Shell shell{kvt::TSoftLevel(level)};
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        // The page object exists at every level, even though its tab is only shown to root. The
        // label checks below run at all three levels.
        QCOMPARE(form->UI().PageControl->indexOf(form->UI().TabCross) >= 0, shown);
        // Labels are there from the start; the values wait for Get Cross.
        Ui::TCrossPage &ui = form->CrossPage().UI();
        // The label column and header row are filled on construction, e.g. the last row label of
        // the CH4/C3H8 table is 20000, while the value cells stay empty.
        QCOMPARE(text(ui.StringGridCoef23, 20, 0), QStringLiteral("20000"));
        QCOMPARE(text(ui.StringGridCoefScale, 0, 3), QStringLiteral("C3H8"));
        QVERIFY(text(ui.StringGridCoef23, 0, 1).isEmpty());
    }

    void getChangeSetAndGetAgain()
    {
        kvt::test::SimFixture sim;
        QVERIFY(sim.start());
        Shell shell(kvt::slRoot);
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        // The cross tab is brought to the front, so the grids are on screen while the answers
        // arrive and for the optional screenshot.
        form->UI().PageControl->setCurrentWidget(form->UI().TabCross);
        TCrossPage &page = form->CrossPage();
        Ui::TCrossPage &ui = page.UI();

        ui.ButtonGetCross->click();
        // Get Cross is answered asynchronously. QTRY_COMPARE polls until the first value cell is
        // filled, and the other grids are then read without waiting.
        QTRY_COMPARE(text(ui.StringGridCoef23, 0, 1), QStringLiteral("9999"));
        QCOMPARE(text(ui.StringGridCoef22, 1, 1), QStringLiteral("1"));
        QCOMPARE(text(ui.StringGridCoef22, 0, 1), QStringLiteral("0"));
        QCOMPARE(text(ui.StringGridCoef32, 20, 5), QStringLiteral("9999"));
        QCOMPARE(text(ui.StringGridCoefScale, 8, 3), QStringLiteral("10000"));
        QCOMPARE(text(ui.StringGridUserScale, 1, 1), QStringLiteral("1"));
        if (!qEnvironmentVariable("KVT_SCREENSHOT_DIR").isEmpty())
            QVERIFY(form->grab().save(qEnvironmentVariable("KVT_SCREENSHOT_DIR") + QStringLiteral("/cross.png")));

        // Row 3, column 3 is word 17; 9999.5 goes out as 10000.
        type(ui.StringGridCoef23, 3, 3, QStringLiteral("9999.5"));
        // The user scale accepts a decimal comma. It reaches the detector as 0.5, and after Get
        // Cross it comes back with a point.
        type(ui.StringGridUserScale, 0, 1, QStringLiteral("0,5"));
        ui.ButtonSetCH4Cross->click();
        // Each set button reports its own OK message. Waiting for both before reading the
        // simulator ensures that both writes have landed.
        QTRY_VERIFY(shell.notifier.texts().contains(QStringLiteral("Set coefficients CH4: OK.")));
        ui.ButtonSetScale->click();
        QTRY_VERIFY(shell.notifier.texts().contains(QStringLiteral("Set coefficients SCALE: OK.")));
        QCOMPARE(tab23Word(simCross(sim), 17), std::uint16_t(10000));
        QCOMPARE(userScale(simCross(sim), 0), 0.5f);

        // This second read must replace what was typed. The rounded 10000 is what the detector
        // stores and what it sends back.
        ui.ButtonGetCross->click();
        // The cells are emptied first, then filled from the answer.
        QVERIFY(text(ui.StringGridCoef23, 3, 3).isEmpty());
        QTRY_COMPARE(text(ui.StringGridCoef23, 3, 3), QStringLiteral("10000"));
        QCOMPARE(text(ui.StringGridUserScale, 0, 1), QStringLiteral("0.5"));

        // A bad cell: the message, and nothing reaches the detector.
        const kvt::TCrossSettings before = simCross(sim);
        // 65535.6 rounds to 65536, one past what a 16-bit word holds.
        type(ui.StringGridCoef32, 0, 1, QStringLiteral("65535.6"));
        shell.notifier.messages.clear();
        ui.ButtonSetC3H8Cross->click();
        // The error is reported synchronously on the click. Waiting 200 ms then shows that no
        // success message follows and that no write is sent late.
        QCOMPARE(shell.notifier.texts(), QStringList{"Conversion error!"});
        QTest::qWait(200);
        QCOMPARE(shell.notifier.texts(), QStringList{"Conversion error!"});
        const kvt::TCrossSettings after = simCross(sim);
        // The whole settings block is compared byte for byte, so any write to any table would fail
        // the test.
        QCOMPARE(std::memcmp(&before, &after, sizeof before), 0);
    }

    void saveAndLoadThroughTheDialogs()
    {
        kvt::test::SimFixture sim;
        QVERIFY(sim.start());
        Shell shell(kvt::slRoot);
        TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        Ui::TCrossPage &ui = form->CrossPage().UI();
        QTemporaryDir dir;
        ScriptedFilePicker picker;

        // Defaults fill the CH4 and scale grids only, and the C3H8 grid stays empty for the save.
        ui.ButtonDefaultCH4->click();
        ui.ButtonDefaultScale->click();
        // The cells are saved as typed: a decimal comma and non-numeric text both go into the file
        // and come back unchanged.
        type(ui.StringGridCoef22, 2, 1, QStringLiteral("1,25"));
        type(ui.StringGridCoefScale, 2, 3, QStringLiteral("not yet"));
        // The answer has no extension. The file that is checked is tables.crs, so saving must add
        // the filter's extension.
        picker.scriptAnswer(dir.filePath(QStringLiteral("tables")));
        ui.ButtonSave->click();
        QCOMPARE(picker.requests.size(), 1);
        QVERIFY(picker.requests.at(0).save);
        QCOMPARE(picker.requests.at(0).title, QStringLiteral("Save cross"));
        QCOMPARE(picker.requests.at(0).directory, kvt::SoftStatus().PresetDir);
        QCOMPARE(picker.requests.at(0).filter, QStringLiteral("Cross (*.crs)"));
        const QString saved = dir.filePath(QStringLiteral("tables.crs"));
        QVERIFY(QFile::exists(saved));
        // A good save shows no message at all.
        QVERIFY(shell.notifier.messages.isEmpty());

        // Other values in the grids, then the file back.
        ui.ButtonDefaultC3H8->click();
        // Changed and refilled cells all have to be overwritten by the load for the checks below
        // to pass.
        type(ui.StringGridCoef22, 2, 1, QStringLiteral("7"));
        type(ui.StringGridCoefScale, 2, 3, QStringLiteral("3"));
        picker.scriptAnswer(saved);
        ui.ButtonLoad->click();
        QCOMPARE(picker.requests.size(), 2);
        QVERIFY(!picker.requests.at(1).save);
        QCOMPARE(picker.requests.at(1).title, QStringLiteral("Open cross"));
        QCOMPARE(picker.requests.at(1).directory, kvt::SoftStatus().PresetDir);
        // Load restores each grid from the file, including the raw text of cells that are not
        // numbers.
        QCOMPARE(text(ui.StringGridCoef22, 2, 1), QStringLiteral("1,25"));
        QCOMPARE(text(ui.StringGridCoefScale, 2, 3), QStringLiteral("not yet"));
        QCOMPARE(text(ui.StringGridCoef23, 20, 5), QStringLiteral("9999"));
        // The C3H8 cells were empty when saved: empty again.
        QVERIFY(text(ui.StringGridCoef32, 0, 1).isEmpty());
        QVERIFY(shell.notifier.messages.isEmpty());

        // A file that is not a cross file: an error, and the grids as they were.
        const QString broken = dir.filePath(QStringLiteral("broken.crs"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A cross file cut short after its opening elements.
        file.write("<Cross><CH4Poly22>");
        file.close();
        picker.scriptAnswer(broken);
        ui.ButtonLoad->click();
        // A broken file gives one message and leaves every grid as it was before the load.
        QCOMPARE(shell.notifier.messages.size(), 1);
        QCOMPARE(text(ui.StringGridCoef22, 2, 1), QStringLiteral("1,25"));

        // Cancelled dialogs do nothing.
        ui.ButtonSave->click();
        ui.ButtonLoad->click();
        // With no scripted answer left, both pickers come back empty. Neither the save nor the
        // load adds a message, so the count stays at one.
        QCOMPARE(shell.notifier.messages.size(), 1);
    }
};

QTEST_MAIN(TestCrossPage)
#include "tst_CrossPage.moc"
