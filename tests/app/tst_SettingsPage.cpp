// The Settings page and the power settings page of the device window,
// opened from the discovery window against an in-memory detector and
// against the simulator.
#include "DiscoveryShell.h"
#include "FakeDetector.h"
#include "SettingsRecords.h"

#include "SimulatorHost.h"
#include "device/DeviceUnit.h"
#include "device/PowerSettingsPage.h"
#include "device/SettingsPage.h"
#include "model/CommandSet.h"
#include "settings/SettingsBinder.h"
#include "shell/TSoftStatus.h"
#include "SpinEditInput.h"
#include "widgets/TFSpinEdit.h"

#include "ui_DeviceUnit.h"
#include "ui_PowerSettingsPage.h"
#include "ui_SettingsPage.h"

#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using kvt::GasChannel;
using kvt::test::FakeDetector;

namespace {

// What a control shows, whatever kind of control it is.
QString shownText(QWidget *w)
{
    // TFSpinEdit is read through its inner QLineEdit, so the text is compared exactly as it is
    // typed or formatted.
    if (auto *edit = qobject_cast<TFSpinEdit *>(w))
        return edit->findChild<QLineEdit *>()->text();
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return QString::number(spin->value());
    // A check box reads as its caption plus a mark, for example "Enabled [x]" or "Disabled [ ]".
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->text() + (check->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    // The title is compared raw, so an "&&" in it stays doubled, as in "#4: CH4 && PID".
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    // Any other kind of widget reads as "<ClassName>", so a failed comparison names the kind of
    // control that was found.
    return QStringLiteral("<%1>").arg(QString::fromLatin1(w->metaObject()->className()));
}

// The last request of this command the detector received (payload only).
QByteArray lastPayload(const FakeDetector &d, std::uint8_t cmd)
{
    // Walks the requests from newest to oldest and drops the command byte; if the command was
    // never sent, the result is an empty QByteArray.
    for (auto it = d.requests.crbegin(); it != d.requests.crend(); ++it) {
        if (!it->isEmpty() && std::uint8_t(it->at(0)) == cmd)
            return it->mid(1);
    }
    return {};
}

// Empty requests are skipped, and every request whose first byte matches is counted, repeats
// included.
int countRequests(const FakeDetector &d, std::uint8_t cmd)
{
    int n = 0;
    for (const QByteArray &r : d.requests)
        n += !r.isEmpty() && std::uint8_t(r.at(0)) == cmd ? 1 : 0;
    return n;
}

// Copies no more than sizeof(TGasSettings1); a shorter payload leaves the remaining fields zero
// from value-initialisation, and a longer one is cut off.
kvt::TGasSettings1 sentGasSettings(const QByteArray &payload)
{
    kvt::TGasSettings1 sent{};
    std::memcpy(&sent, payload.constData(), std::min<std::size_t>(sizeof(sent), std::size_t(payload.size())));
    return sent;
}

// The program's windows at an access level.
struct Shell : DiscoveryShell {
    // The level is assigned in the constructor body, before any window opens.
    explicit Shell(kvt::TSoftLevel level) : DiscoveryShell(QSize(1400, 1000)) { kvt::SoftStatus().Level = level; }

    // Opens the cradle's device window and waits until its pages show the record.
    TDeviceForm *open(const QString &uid) { return openDeviceWindow(uid); }
};

// A detector with a current record behind a cradle, and the program's windows.
struct Bench : Shell {
    // Base classes are built before members, so the Shell sets the level before this detector is
    // created.
    FakeDetector d;

    Bench(kvt::TSoftLevel level, const QString &name) : Shell(level), d(name)
    {
        // The record is filled here, and a test may still edit shell.d.record before calling open,
        // because open reads it.
        d.record = kvt::test::CurrentDetectorRecord();
    }
    TDeviceForm *open() { return Shell::open(d.path()); }
};

Ui::TSettingsPage &page(TDeviceForm *form) { return form->SettingsPage()->UI(); }

} // namespace

class TestSettingsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and puts the level back to slUser, so a root-level test does
    // not carry its level into the next.
    void cleanup() { kvt::SoftStatus().Level = kvt::slUser; }

    void readShowsTheRecord_data();
    void readShowsTheRecord();
    void highRangeDetectorKeepsItsThresholds();
    void changedThresholdIsSentAndConfirmed();
    void thresholdOrderIsCheckedBeforeSending();
    void pickingAGasResetsItsThresholds();
    void captionsAndControlsFollowTheAccessLevel_data();
    void captionsAndControlsFollowTheAccessLevel();
    void deviceNumberReachesTheDiscoveryTable();
    void manufacturingButtonsSendTheirCommands();
    void rebootClosesTheWindow();
    void powerSettingsGrid();
    void simulatedDetectorKeepsAChangedThresholdAndUnit();
};

// Each row pairs a control's object name with the text shownText must return after the default
// record is read, for example "H2SRef" gives "1.25 V".
void TestSettingsPage::readShowsTheRecord_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::newRow("#1 enabled") << "CheckBoxCO" << "Enabled [x]";
    QTest::newRow("#1 gas") << "COGasType" << "CO";
    QTest::newRow("#1 unit") << "CODimension" << "ppm";
    QTest::newRow("#1 alarm 1") << "Alarm1COEdit" << "20";
    QTest::newRow("#1 alarm 2") << "Alarm2COEdit" << "50";
    QTest::newRow("#1 zero level") << "COZeroLevel" << "3";
    QTest::newRow("#1 range") << "ComboBoxRangeCO" << "<= 500";
    QTest::newRow("#1 filter") << "COZeroLevelFilter" << "8";
    QTest::newRow("#2 alarm 1") << "Alarm1O2Edit" << "19.5";
    QTest::newRow("#3 alarm 2") << "Alarm2CO2Edit" << "1.00";
    QTest::newRow("#4 caption") << "GroupCH4" << "#4: CH4 && PID";
    QTest::newRow("#4 zero level") << "CH4ZeroLevel" << "0.05";
    QTest::newRow("#5 alarm 1") << "Alarm1H2SEdit" << "10.0";
    QTest::newRow("#5 reference") << "H2SRef" << "1.25 V";
    QTest::newRow("#5 amplifier") << "H2SSensorAMP" << "14k";
    QTest::newRow("#5 bias") << "H2SBias" << "4";
    QTest::newRow("#5 negative") << "chkBiasPos" << "Negative [x]";
    QTest::newRow("auto zero") << "chkSensAutoZero" << "Sensor Auto Zero [x]";
    QTest::newRow("startup delay") << "StartUpDelay" << "30";
    QTest::newRow("log interval") << "LogPeriodEdit" << "10";
    QTest::newRow("language") << "LangComboBox" << "English";
    QTest::newRow("device number") << "NumEdit" << "1234";
    QTest::newRow("id") << "IDEdit" << "A0A1A2A3A4A5A6A7A8A9AAAB";
    QTest::newRow("versions") << "VerEdit" << "SW 5.20   HW 4.1";
    QTest::newRow("password") << "CurrentPwd" << "4321";
}

void TestSettingsPage::readShowsTheRecord()
{
    QFETCH(QString, control);
    QFETCH(QString, shown);
    // Every row builds a fresh root bench, because root shows all of these controls.
    Bench shell(kvt::slRoot, QStringLiteral("sp-read"));
    TDeviceForm *form = shell.open();
    QVERIFY(form);
    auto *w = form->SettingsPage()->findChild<QWidget *>(control);
    // If no control has that name, QVERIFY2 prints the name.
    QVERIFY2(w, qPrintable(control));
    QCOMPARE(shownText(w), shown);
}

// A "> 500" detector with 600/1000 shows them on the first read, and a Set
// without edits sends them back unchanged.
void TestSettingsPage::highRangeDetectorKeepsItsThresholds()
{
    Bench shell(kvt::slRoot, QStringLiteral("sp-high"));
    // The high-range flag together with 600/1000 thresholds, which are above the 500 limit, checks
    // that the first read does not clamp them.
    shell.d.record.GasSettings.Flags |= kvt::GasFlag::RangeCOHigh;
    kvt::test::setThresholds(shell.d.record, GasChannel::CO, 600, 1000);
    TDeviceForm *form = shell.open();
    QVERIFY(form);
    QCOMPARE(shownText(page(form).ComboBoxRangeCO), QStringLiteral("> 500"));
    QCOMPARE(shownText(page(form).Alarm1COEdit), QStringLiteral("600"));
    QCOMPARE(shownText(page(form).Alarm2COEdit), QStringLiteral("1000"));

    // Set is pressed without edits, so the thresholds sent back must be the ones read.
    page(form).ButtonSet->click();
    QTRY_COMPARE(shell.notifier.texts(), QStringList{"Set gas settings: OK."});
    // The thresholds go out twice: as integers in GasSettings and as a float in Alarm2.
    const kvt::TGasSettings1 sent = sentGasSettings(lastPayload(shell.d, kvt::cmdSetGasSettings));
    QCOMPARE(sent.GasSettings.Alarm1.CO, std::uint16_t(600));
    QCOMPARE(sent.GasSettings.Alarm2.CO, std::uint16_t(1000));
    QCOMPARE(sent.Alarm2.CO, 1000.0f);

    // Back to "<= 500": both thresholds come down to the limit.
    page(form).ComboBoxRangeCO->setCurrentIndex(0);
    QCOMPARE(shownText(page(form).Alarm1COEdit), QStringLiteral("500"));
    QCOMPARE(shownText(page(form).Alarm2COEdit), QStringLiteral("500"));
}

void TestSettingsPage::changedThresholdIsSentAndConfirmed()
{
    Bench shell(kvt::slRoot, QStringLiteral("sp-set"));
    TDeviceForm *form = shell.open();
    QVERIFY(form);

    typeInto(page(form).Alarm1COEdit, QStringLiteral("35"));
    page(form).CheckBoxO2->click();
    QCOMPARE(shownText(page(form).CheckBoxO2), QStringLiteral("Disabled [ ]"));
    // Beyond the limit: the input clamps when the edit ends.
    typeInto(page(form).Alarm2COEdit, QStringLiteral("9999"));
    QCOMPARE(shownText(page(form).Alarm2COEdit), QStringLiteral("500"));
    // Index 1 is mg/m3; the H2S threshold read as "10.0" ppm now shows as 14.2.
    page(form).H2SDimension->setCurrentIndex(1);
    QCOMPARE(shownText(page(form).Alarm1H2SEdit), QStringLiteral("14.2"));

    page(form).ButtonSet->click();
    QTRY_COMPARE(shell.notifier.texts(), QStringList{"Set gas settings: OK."});
    QCOMPARE(shell.notifier.messages.first().kind, kvt::Notifier::Kind::Confirmation);
    const QByteArray payload = lastPayload(shell.d, kvt::cmdSetGasSettings);
    QCOMPARE(payload.size(), 160);
    const kvt::TGasSettings1 sent = sentGasSettings(payload);
    QCOMPARE(sent.GasSettings.Alarm1.CO, std::uint16_t(35));
    QCOMPARE(sent.GasSettings.Alarm2.CO, std::uint16_t(500));
    // Switching the unit only changes what is shown: the threshold sent stays 100, the same 10.0
    // ppm read at first, and only bit 0x04 of the units option byte records the mg/m3 choice.
    QCOMPARE(sent.GasSettings.Alarm1.H2S, std::uint16_t(100));
    QCOMPARE(sent.GasSettings.OptionFlags[kvt::OptionByte::Units] & 0x04, 0x04);
    // Unchecking O2 clears its enable flag, while CO keeps its own.
    QCOMPARE(sent.GasSettings.Flags & kvt::GasFlag::EnableO2, 0u);
    QCOMPARE(sent.GasSettings.Flags & kvt::GasFlag::EnableCO, kvt::GasFlag::EnableCO);

    // The page shows what was written.
    QCOMPARE(form->Session().EE().GasSettings.Alarm1.CO, std::uint16_t(35));
    QCOMPARE(shownText(page(form).Alarm1COEdit), QStringLiteral("35"));
    QCOMPARE(shownText(page(form).H2SDimension), QStringLiteral("mg/m3"));
}

void TestSettingsPage::thresholdOrderIsCheckedBeforeSending()
{
    Bench shell(kvt::slUser, QStringLiteral("sp-order"));
    TDeviceForm *form = shell.open();
    QVERIFY(form);
    // 0.5 is below the record's CH4 Alarm1, so Set is refused on the page with an error, and
    // nothing is sent.
    typeInto(page(form).Alarm2CH4Edit, QStringLiteral("0.5"));
    page(form).ButtonSet->click();
    QCOMPARE(shell.notifier.texts(), QStringList{"Alarm2 threshold cannot be below Alarm1"});
    QCOMPARE(shell.notifier.messages.first().kind, kvt::Notifier::Kind::Error);
    // The 50 ms wait gives any asynchronous request time to appear before the count of zero is
    // checked.
    QTest::qWait(50);
    QCOMPARE(countRequests(shell.d, kvt::cmdSetGasSettings), 0);
    // The rejected entry stays in the field, formatted to two decimals.
    QCOMPARE(shownText(page(form).Alarm2CH4Edit), QStringLiteral("0.50"));
}

void TestSettingsPage::pickingAGasResetsItsThresholds()
{
    Bench shell(kvt::slRoot, QStringLiteral("sp-gas"));
    TDeviceForm *form = shell.open();
    QVERIFY(form);
    Ui::TSettingsPage &ui = page(form);
    // findText gives -1 when "NO" is not on the list, and the QVERIFY stops the test before that
    // index is used.
    const int no = ui.COGasType->findText(QStringLiteral("NO"));
    QVERIFY(no >= 0);
    ui.COGasType->setCurrentIndex(no);
    // Picking a gas replaces its thresholds, zero level and unit with that gas's values: for NO
    // they are 200, 400, 0 and ppm.
    QCOMPARE(shownText(ui.Alarm1COEdit), QStringLiteral("200"));
    QCOMPARE(shownText(ui.Alarm2COEdit), QStringLiteral("400"));
    QCOMPARE(shownText(ui.COZeroLevel), QStringLiteral("0"));
    QCOMPARE(shownText(ui.CODimension), QStringLiteral("ppm"));

    ui.ButtonSet->click();
    QTRY_COMPARE(shell.notifier.texts(), QStringList{"Set gas settings: OK."});
    const kvt::TGasSettings1 sent = sentGasSettings(lastPayload(shell.d, kvt::cmdSetGasSettings));
    // The gas chosen for channel #1 is sent in Gases.CO, together with the new threshold.
    QCOMPARE(sent.GasSettings.Gases.CO, std::uint8_t(6));
    QCOMPARE(sent.GasSettings.Alarm2.CO, std::uint16_t(400));
}

void TestSettingsPage::captionsAndControlsFollowTheAccessLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("captionBeforeRead");
    QTest::addColumn<QString>("captionAfterRead");
    QTest::addColumn<bool>("fullPage");
    // Each row gives a level, the #1 caption before and after a read, and whether the full service
    // page is shown; only root gets the full page.
    QTest::newRow("user") << int(kvt::slUser) << "#1" << "#1: CO" << false;
    QTest::newRow("calibration") << int(kvt::slCalb) << "#1" << "#1: CO" << false;
    QTest::newRow("root") << int(kvt::slRoot) << "#1: CO" << "#1: CO" << true;
}

void TestSettingsPage::captionsAndControlsFollowTheAccessLevel()
{
    QFETCH(int, level);
    QFETCH(QString, captionBeforeRead);
    QFETCH(QString, captionAfterRead);
    QFETCH(bool, fullPage);
    Bench shell(kvt::TSoftLevel(level), QStringLiteral("sp-level"));
    {
        // A window that never read a detector, built in its own scope so it is gone before the
        // real window opens; at user and calibration levels its captions show only the channel
        // number.
        TDeviceForm unread;
        QCOMPARE(shownText(page(&unread).GroupCO), captionBeforeRead);
        QCOMPARE(shownText(page(&unread).GroupH2S), fullPage ? QStringLiteral("#5: H2S") : QStringLiteral("#5"));
    }

    TDeviceForm *form = shell.open();
    QVERIFY(form);
    Ui::TSettingsPage &ui = page(form);
    QCOMPARE(shownText(ui.GroupCO), captionAfterRead);
    // Only the full page adds "&& PID" to the #4 caption.
    QCOMPARE(shownText(ui.GroupCH4), fullPage ? QStringLiteral("#4: CH4 && PID") : QStringLiteral("#4: CH4"));

    // What every level changes.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.CheckBoxCO, ui.CODimension, ui.Alarm1COEdit,
                                                       ui.Alarm2H2SEdit, ui.ButtonSet, ui.LogPeriodEdit})
        QVERIFY2(w->isVisibleTo(form), qPrintable(w->objectName()));
    // What only the full service page shows.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.COGasType, ui.COZeroLevel, ui.HeadingCaption,
                                                       ui.HeadingZeroLevel, ui.ComboBoxRangeCO, ui.CHEM3Ref,
                                                       ui.H2SBias, ui.StartUpDelay, ui.NumEdit, ui.PumpCheckBox,
                                                       ui.GroupProductionDate, ui.RebootButton})
        QVERIFY2(w->isVisibleTo(form) == fullPage, qPrintable(w->objectName()));
    // Shown to everyone after a read, changed only by the service page.
    QVERIFY(ui.chkCOComboSensor->isVisibleTo(form));
    // The combo-sensor box is shown at every level after a read, but only root can change it.
    QCOMPARE(ui.chkCOComboSensor->isEnabled(), fullPage);

    // The reduced page's channel rows are narrower; their columns still line up.
    QVERIFY(ui.GroupCO->sizeHint().width() < (fullPage ? 2000 : 600));
    // Positions are mapped into the form's coordinates, so equal x values mean the columns line up
    // across the groups.
    QCOMPARE(ui.Alarm1COEdit->mapTo(form, QPoint()).x(), ui.Alarm1H2SEdit->mapTo(form, QPoint()).x());
    QCOMPARE(ui.HeadingAlarm1->mapTo(form, QPoint()).x(), ui.Alarm1O2Edit->mapTo(form, QPoint()).x());

    // The look of the page, for whoever wants to see it.
    const QString shots = qEnvironmentVariable("KVT_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        // The window is resized to the page's preferred size plus a margin, so the picture shows
        // the whole page.
        form->resize(form->SettingsPage()->sizeHint() + QSize(40, 120));
        QTest::qWait(50);
        QVERIFY(form->grab().save(QStringLiteral("%1/settings-%2.png").arg(shots, QTest::currentDataTag())));
    }
}

void TestSettingsPage::deviceNumberReachesTheDiscoveryTable()
{
    Bench shell(kvt::slRoot, QStringLiteral("sp-num"));
    TDeviceForm *form = shell.open();
    QVERIFY(form);
    page(form).NumEdit->setValue(4321);
    page(form).SetNumButton->click();
    QTRY_COMPARE(shell.notifier.texts(), QStringList{"Set num: OK."});
    // The payload must equal the CommandSet encoding, and the new number appears padded to six
    // digits in the title and in column 1 of the discovery grid.
    QCOMPARE(lastPayload(shell.d, kvt::cmdSetNum), kvt::CommandSet::DeviceNumPayload(4321));
    QCOMPARE(form->windowTitle(), QStringLiteral("№: 004321"));
    QCOMPARE(shell.find->CradleGrid()->model()->index(0, 1).data().toString(), QStringLiteral("004321"));
}

void TestSettingsPage::manufacturingButtonsSendTheirCommands()
{
    Bench shell(kvt::slRoot, QStringLiteral("sp-manuf"));
    TDeviceForm *form = shell.open();
    QVERIFY(form);
    Ui::TSettingsPage &ui = page(form);
    // Waits up to 2 s for the text and returns whether it came, for use in QVERIFY.
    const auto answered = [&](const QString &text) {
        return QTest::qWaitFor([&] { return shell.notifier.texts().contains(text); }, 2000);
    };

    ui.LogPeriodEdit->setValue(30);
    ui.SetLogPeriodButton->click();
    QVERIFY(answered(QStringLiteral("Set period: OK.")));
    QCOMPARE(lastPayload(shell.d, kvt::cmdSetPeriod), kvt::CommandSet::PeriodPayload(30));

    ui.LangComboBox->setCurrentIndex(2);
    ui.SetLangButton->click();
    QVERIFY(answered(QStringLiteral("Set language: OK.")));
    QCOMPARE(lastPayload(shell.d, kvt::cmdSetLang), kvt::CommandSet::LangPayload(2));
    // After the confirmation the session record holds the new language index.
    QCOMPARE(form->Session().EE().LangMode, std::uint16_t(2));

    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The settings take an injected clock, so the time sent is fixed and can be compared; the edit
    // shows it as "05.03.24 14:07:09".
    form->Settings().setClock([now] { return now; });
    ui.SetTimeButton->click();
    QCOMPARE(ui.TimeEdit->text(), QStringLiteral("05.03.24 14:07:09"));
    QVERIFY(answered(QStringLiteral("Set time: OK.")));
    QCOMPARE(lastPayload(shell.d, kvt::cmdSetTime), *kvt::CommandSet::TimePayload(now));

    // The expected payload has only the pump flag set.
    ui.PumpCheckBox->click();
    ui.chkBattCapacity->click();
    ui.SetSysFlagsButton->click();
    QVERIFY(answered(QStringLiteral("Set system flags: OK.")));
    QCOMPARE(lastPayload(shell.d, kvt::cmdSetSysFlags), kvt::CommandSet::SysFlagsPayload(kvt::SysFlag::Pump, true));

    ui.DevelopCalendar->setSelectedDate(QDate(2023, 11, 20));
    ui.SetManufDateButton->click();
    QVERIFY(answered(QStringLiteral("Set manuf. date: OK.")));
    // The date is taken back from the page's view, and the payload is built from that same value,
    // so the time of day cannot differ.
    const QDateTime chosen = form->Settings().manufacturing().view().DevelopCalendar;
    QCOMPARE(chosen.date(), QDate(2023, 11, 20));
    QCOMPARE(lastPayload(shell.d, kvt::cmdSetManufDate), *kvt::CommandSet::TimePayload(chosen));
}

void TestSettingsPage::rebootClosesTheWindow()
{
    Bench shell(kvt::slRoot, QStringLiteral("sp-reboot"));
    // QPointer becomes null once the window is deleted, which is how the wait detects that the
    // window closed.
    QPointer<TDeviceForm> form = shell.open();
    QVERIFY(form);
    page(form).RebootButton->click();
    QTRY_VERIFY(form.isNull());
    QCOMPARE(shell.notifier.texts(), QStringList{"Reboot: OK."});
    QCOMPARE(countRequests(shell.d, kvt::cmdReboot), 1);
}

void TestSettingsPage::powerSettingsGrid()
{
    Bench shell(kvt::slRoot, QStringLiteral("sp-power"));
    // The record holds 60 for vibro power and the accelerometer-disable flag.
    shell.d.record.PS = {60, kvt::PowerFlag::SensorAccelDisable};
    TDeviceForm *form = shell.open();
    QVERIFY(form);
    Ui::TPowerSettingsPage &ui = form->PowerSettingsPage()->UI();
    QTableWidget *grid = ui.StringGridPS;
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Vibro power, 0 - 100%"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("60"));
    QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("1"));
    QCOMPARE(grid->item(5, 0)->text(), QStringLiteral("O2 Pressure Ignore"));
    QVERIFY(!grid->isRowHidden(5));
    // The accelerometer is off: "Motion detect" cannot be changed.
    QVERIFY(!page(form).MotionCheckBox->isEnabled());

    // 150 is outside 0-100, so Set is refused with a message, and nothing is sent.
    grid->item(0, 1)->setText(QStringLiteral("150"));
    ui.SetButton->click();
    QCOMPARE(shell.notifier.texts(), QStringList{"Incorrect Vibro power value"});
    QCOMPARE(countRequests(shell.d, kvt::cmdSetPowerSettings), 0);

    grid->item(0, 1)->setText(QStringLiteral("50"));
    // Clearing row 2 and setting row 3 give the flags {50, COAvgEnable}; with the
    // accelerometer-disable flag gone, Motion detect becomes changeable.
    grid->item(2, 1)->setText(QStringLiteral("0"));
    grid->item(3, 1)->setText(QStringLiteral("1"));
    ui.SetButton->click();
    // Two texts: the earlier error, then the confirmation.
    QTRY_COMPARE(shell.notifier.texts().size(), 2);
    QCOMPARE(shell.notifier.texts().last(), QStringLiteral("Set power settings: OK."));
    QCOMPARE(lastPayload(shell.d, kvt::cmdSetPowerSettings),
             kvt::CommandSet::PowerSettingsPayload({50, kvt::PowerFlag::COAvgEnable}));
    QVERIFY(page(form).MotionCheckBox->isEnabled());

    // Default fills the grid with 8 for vibro power and 0 for row 3.
    ui.DefaultButton->click();
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("8"));
    QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("0"));

    const QString shots = qEnvironmentVariable("KVT_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        form->UI().PageControl->setCurrentWidget(form->UI().TabDebug);
        form->UI().DebugPageControl->setCurrentWidget(form->UI().TabOtherSettings);
        QTest::qWait(50);
        QVERIFY(form->grab().save(shots + QStringLiteral("/power-settings.png")));
    }
}

void TestSettingsPage::simulatedDetectorKeepsAChangedThresholdAndUnit()
{
    QTemporaryDir simDir;
    QVERIFY(simDir.isValid());
    kvt::sim::SimulatorHost host(simDir.path());
    kvt::sim::CradleProfile profile = kvt::sim::DefaultCradleProfile(0);
    // Fast pace and a 16-record log keep the simulated detector quick to answer.
    profile.pace = kvt::sim::Pace::Fast;
    profile.detector.datalog.records = 16;
    QString error;
    QVERIFY2(host.start({profile}, &error), qPrintable(error));

    Shell shell(kvt::slRoot);
    TDeviceForm *form = shell.open(host.uid(0));
    QVERIFY(form);
    Ui::TSettingsPage &ui = page(form);
    QCOMPARE(shownText(ui.Alarm1COEdit), QStringLiteral("20"));
    QCOMPARE(shownText(ui.H2SDimension), QStringLiteral("ppm"));

    typeInto(ui.Alarm1COEdit, QStringLiteral("30"));
    ui.H2SDimension->setCurrentIndex(1);
    ui.ButtonSet->click();
    QTRY_COMPARE(shell.notifier.texts(), QStringList{"Set gas settings: OK."});

    // Read again: the detector has kept both.
    QSignalSpy ready(&form->Session(), &kvt::DeviceSession::recordReady);
    form->UI().ActionGetSettings->trigger();
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(shownText(ui.Alarm1COEdit), QStringLiteral("30"));
    QCOMPARE(shownText(ui.H2SDimension), QStringLiteral("mg/m3"));
    // The host's own record confirms that the detector stored the value, not just the page.
    QCOMPARE(host.allInfo(0).GasSettings.Alarm1.CO, std::uint16_t(30));
}

QTEST_MAIN(TestSettingsPage)
#include "tst_SettingsPage.moc"
