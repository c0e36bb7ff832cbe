// The calibration window against simulated cradles: opened from the
// discovery window, a zero run to "Done", and the start-up at slCalb.
#include "DiscoveryShell.h"
#include "SimFixture.h"
#include "calibration/CalbBarChart.h"
#include "calibration/CalbUnit.h"
#include "session/DeviceSession.h"
#include "session/RemainingTime.h"
#include "shell/TSoftStatus.h"
#include "ui_CalbUnit.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCheckBox>
#include <QDir>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QTest>

using namespace kvt;

namespace {

bool WaitEstablished(TFindForm &find, int count)
{
    // Polls for up to five seconds until the discovery table has exactly count entries and every
    // one of them is established. It returns false on timeout, so the caller's QVERIFY fails.
    return QTest::qWaitFor(
        [&] {
            if (find.CI().count() != count)
                return false;
            for (int i = 0; i < count; ++i) {
                if (!find.CI().entry(i)->Established)
                    return false;
            }
            return true;
        },
        5000);
}

QMdiSubWindow *FrameOf(QWidget *w)
{
    // An MDI child's parent widget is its QMdiSubWindow. For a widget not shown in the MDI area
    // this gives null.
    return qobject_cast<QMdiSubWindow *>(w->parentWidget());
}

} // namespace

class TestCalbForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The permission level and calibration settings are global. Resetting them before and
        // after each test keeps one test's changes from leaking into the next.
        SoftStatus().Level = slUser;
        SoftStatus().ResetCalibrationDefaults();
    }
    void cleanup() { init(); }

    void calibrationActionNeedsAnAnsweringDetector();
    void zeroRunsToDoneAndWritesRecordFile();
    void calibrateRunsEveryCheckedChannel();
    void deviceWindowsFrozenWhileActive();
    void rootLevelShowsToolbar();
    void calbLevelStartsMaximised();
    void barsWithTheSameLabelKeepTheirPlaces();
};

void TestCalbForm::calibrationActionNeedsAnAnsweringDetector()
{
    DiscoveryShell shell;
    QVERIFY(shell.find->ActionCalibration());
    QCOMPARE(shell.find->ActionCalibration()->text(), QStringLiteral("&Calibration"));
    // With no detector in the table the action opens nothing.
    shell.find->ActionCalibration()->trigger();
    QVERIFY(!shell.find->CalbForm());

    test::SimFixture sim;
    QVERIFY(sim.start(1));
    shell.find->DeviceArrival({sim.host->uid(0)});
    QVERIFY(WaitEstablished(*shell.find, 1));
    // An entry marked Uploaded also keeps the action from opening the form. The flag is cleared
    // again so the next trigger can open it.
    shell.find->CI().entry(0)->Uploaded = true;
    shell.find->ActionCalibration()->trigger();
    QVERIFY(!shell.find->CalbForm());
    shell.find->CI().entry(0)->Uploaded = false;

    shell.find->ActionCalibration()->trigger();
    TCalbForm *form = shell.find->CalbForm();
    QVERIFY(form);
    QCOMPARE(TMainForm::childKind(FrameOf(form)), TChildKind::Calibration);
    QCOMPARE(form->windowTitle(), QStringLiteral("Calibration"));
    // At most one.
    shell.find->ActionCalibration()->trigger();
    QCOMPARE(shell.find->CalbForm(), form);
    // The two children are the discovery window and the single calibration window.
    QCOMPARE(shell.main->childWindows().size(), 2);
    // At the user level the calibration toolbar stays hidden.
    QVERIFY(!form->UI().ToolBar->isVisible());
}

void TestCalbForm::zeroRunsToDoneAndWritesRecordFile()
{
    test::SimFixture sim;
    QVERIFY(sim.start(2));
    DiscoveryShell shell;
    // A calibration time of one second keeps the run short.
    SoftStatus().CalbTimeSec = 1;
    shell.find->DeviceArrival({sim.host->uid(0), sim.host->uid(1)});
    QVERIFY(WaitEstablished(*shell.find, 2));
    shell.find->ActionCalibration()->trigger();
    TCalbForm *form = shell.find->CalbForm();
    QVERIFY(form);
    CalibrationSession &session = form->Session();
    // The form is ready once the session is initialized and the second detector's record has
    // arrived.
    QVERIFY(QTest::qWaitFor([&] { return session.xInitialized() && session.slots()[1].hasRecord; }, 5000));
    QVERIFY(form->UI().CheckBoxCO->isChecked());
    QCOMPARE(form->UI().CheckBoxCO->text(), QStringLiteral("Enabled"));
    QCOMPARE(form->UI().CBoxUnitCO->itemText(0), QStringLiteral("ppm"));
    QCOMPARE(form->Chart()->AxisX()->categories().size(), 2);

    QSignalSpy answers(&session, &CalibrationSession::writeAnswered);
    QTest::mouseClick(form->UI().BtZero, Qt::LeftButton);
    // The zero procedure first asks for gas on the channel through the notifier. The recording
    // notifier answers the prompt and the run goes on.
    QCOMPARE(shell.notifier.texts().last(), QStringLiteral("Turn on the gas supply of channel №0 and press Ok."));
    // While the procedure runs, the start button and the channel choice are locked.
    QVERIFY(!form->UI().BtZero->isEnabled());
    QVERIFY(!form->UI().GroupChannels->isEnabled());
    QCOMPARE(form->StatusText()->text(), QStringLiteral("Set Zero"));
    QVERIFY(form->windowTitle().startsWith(QStringLiteral("Calibration to ")));

    // While it runs the bar tells the time left: it counts seconds.
    QCOMPARE(form->Progress()->format(), QStringLiteral("%p%"));
    QVERIFY(QTest::qWaitFor([&] { return form->Progress()->value() > 0; }, 5000));
    QVERIFY(session.xCalbibration());
    QCOMPARE(form->Progress()->maximum(), 1 + 2 * 6);
    // The remaining time is (maximum - value) seconds turned into milliseconds. With maximum 13
    // and value 4, RemainingTime::Text receives 9000.
    QCOMPARE(form->Progress()->format(),
             QStringLiteral("%p% - %1 remaining")
                 .arg(RemainingTime::Text(1000 * (form->Progress()->maximum() - form->Progress()->value()))));
    QVERIFY(form->Progress()->isTextVisible());

    QVERIFY(QTest::qWaitFor([&] { return !session.xCalbibration(); }, 20000));
    QCOMPARE(form->StatusText()->text(), QStringLiteral("Done"));
    QCOMPARE(form->Progress()->value(), form->Progress()->maximum());
    QCOMPARE(form->Progress()->format(), QStringLiteral("%p%"));
    // Once the procedure ends, every detector's bar title reports Ready.
    for (int i = 0; i < 2; ++i)
        QVERIFY2(session.bars().bar(i).Title.endsWith(QStringLiteral(": Ready")), qPrintable(session.bars().bar(i).Title));
    QVERIFY(form->UI().BtZero->isEnabled());
    QCOMPARE(form->windowTitle(), QStringLiteral("Calibration"));
    // Every write of both detectors was accepted.
    QVERIFY(answers.count() >= 2);
    QSet<int> slotsAnswered;
    // Each writeAnswered carries the slot, the channel and whether the write succeeded. Collecting
    // the slots shows that both detectors answered.
    for (const QList<QVariant> &a : answers) {
        QVERIFY(a.at(2).toBool());
        slotsAnswered << a.at(0).toInt();
    }
    QCOMPARE(slotsAnswered, (QSet<int>{0, 1}));
    // Only checked channels need an Ok outcome. Unchecked channels are not examined.
    for (const auto &slot : session.slots()) {
        for (int c = 0; c < session.ChannelNums(); ++c) {
            if (form->Session().view().channels[std::size_t(c)].checked)
                QCOMPARE(slot.results[std::size_t(c)].outcome, CalibrationSession::Outcome::Ok);
        }
    }
    // Each procedure has its own record in the calibration folder.
    const QStringList files = QDir(SoftStatus().CalbDir).entryList({QStringLiteral("*_zero.clb")}, QDir::Files);
    // Exactly one zero record is expected in the calibration folder. Lines in the file end in
    // CRLF.
    QCOMPARE(files.size(), 1);
    QFile file(SoftStatus().CalbDir + files.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains(" Start\r\n"));
    QVERIFY(content.contains(" Set Zero\r\n"));
    // The bars are drawn: a zero layout stacks one segment per channel.
    form->Chart()->Rebuild();
    // After the zero run the stacked chart holds two series per channel.
    QCOMPARE(form->Chart()->Series()->count(), 2 * session.ChannelNums());
}

// "Calibrate" with #1 and #5 checked spans both channels of both detectors,
// one channel after the other, in one record file.
void TestCalbForm::calibrateRunsEveryCheckedChannel()
{
    std::vector<sim::CradleProfile> profiles;
    for (int i = 0; i < 2; ++i) {
        sim::CradleProfile p = test::QuietProfile(i);
        // Offset 0 and gain 1 on these slots, with environment values 40 and 20, give the
        // detectors known starting readings. CO's "before" is then 40, and H2S's raw 200 shows in
        // the 250/200 ratio below.
        for (int slot : {3, 4}) { // CO and H2S in record slot order
            p.detector.sensors[std::size_t(slot)].offset = 0.0;
            p.detector.sensors[std::size_t(slot)].gain = 1.0;
        }
        p.detector.environment[kGasCodeCO] = 40.0;
        p.detector.environment[kGasCodeH2S] = 20.0;
        profiles.push_back(p);
    }
    test::SimFixture sim;
    QVERIFY(sim.start(profiles));
    DiscoveryShell shell;
    SoftStatus().CalbTimeSec = 1;
    shell.find->DeviceArrival({sim.host->uid(0), sim.host->uid(1)});
    QVERIFY(WaitEstablished(*shell.find, 2));
    // The coefficients are read before the run so the new TarAmp values can be checked as ratios
    // of the old ones.
    const TAllInfo before[2] = {sim.host->allInfo(0), sim.host->allInfo(1)};
    shell.find->ActionCalibration()->trigger();
    TCalbForm *form = shell.find->CalbForm();
    QVERIFY(form);
    CalibrationSession &session = form->Session();
    QVERIFY(QTest::qWaitFor([&] { return session.xInitialized() && session.slots()[1].hasRecord; }, 5000));
    for (QCheckBox *box : {form->UI().CheckBoxO2, form->UI().CheckBoxCO2, form->UI().CheckBoxCH4})
        box->setChecked(false);
    form->UI().CheckBoxCO->setChecked(true);
    form->UI().CheckBoxH2S->setChecked(true);
    // Index 0 sets channel #1 (CO) to 50 and index 4 sets channel #5 (H2S) to 25. These become the
    // L values in the records.
    session.setConcentration(0, 50);
    session.setConcentration(4, 25);

    QSignalSpy answers(&session, &CalibrationSession::writeAnswered);
    QSignalSpy finished(&session, &CalibrationSession::procedureFinished);
    QTest::mouseClick(form->UI().BtCalb, Qt::LeftButton);
    // procedureFinished marks the end of the whole multi-channel run. Sixty seconds leaves room
    // for both channels on both detectors.
    QVERIFY(finished.wait(60000));
    // Once finished, the session is back to accumulation mode 0 and the start button is enabled
    // again.
    QCOMPARE(session.AccumMode(), 0);
    QVERIFY(form->UI().BtCalb->isEnabled());
    const QStringList prompts = shell.notifier.texts().filter(QStringLiteral("Turn on the gas supply"));
    QCOMPARE(prompts, (QStringList{QStringLiteral("Turn on the gas supply of channel №1 and press Ok."),
                                   QStringLiteral("Turn on the gas supply of channel №5 and press Ok.")}));
    QSet<QPair<int, int>> written;
    for (const QList<QVariant> &a : answers) {
        QVERIFY(a.at(2).toBool());
        written << qMakePair(a.at(0).toInt(), a.at(1).toInt());
    }
    // Every written pair is (slot, channel): two detectors times channels 0 and 4, and nothing
    // else.
    QCOMPARE(written, (QSet<QPair<int, int>>{{0, 0}, {1, 0}, {0, 4}, {1, 4}}));
    // TarAmp x L / raw; the final check reads the targets.
    for (int i = 0; i < 2; ++i) {
        const TAllInfo info = sim.host->allInfo(i);
        // CO scales by 50/40 = 1.25. H2S reads 200 for 20 and after 250 for 25, so it scales by
        // 250/200 = 1.25 as well.
        QCOMPARE(info.CoefCO.TarAmp, before[i].CoefCO.TarAmp * 50.0f / 40.0f);
        QCOMPARE(info.CoefH2S.TarAmp, before[i].CoefH2S.TarAmp * 250.0f / 200.0f);
        QCOMPARE(session.slots()[std::size_t(i)].results[0].before, std::uint16_t(40));
        QCOMPARE(session.slots()[std::size_t(i)].results[0].after, std::uint16_t(50));
        QCOMPARE(session.slots()[std::size_t(i)].results[4].after, std::uint16_t(250));
    }
    const QStringList files = QDir(SoftStatus().CalbDir).entryList({QStringLiteral("*_calb.clb")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    QFile file(SoftStatus().CalbDir + files.last());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains(" Calibration Channel1: CO=50\r\n"));
    QVERIFY(content.contains(" Calibration Channel5: H2S=25\r\n"));
    // The record holds one Calibrate line for each calibrated channel.
    QCOMPARE(content.count(" Calibrate\r\n"), 2);
}

void TestCalbForm::deviceWindowsFrozenWhileActive()
{
    test::SimFixture sim;
    QVERIFY(sim.start(1));
    DiscoveryShell shell;
    // Opening a device window leaves the detector established in the table, so the calibration
    // action can open the form.
    TDeviceForm *device = shell.openDeviceWindow(sim.host->uid(0));
    QVERIFY(device);
    TMVlinkUSB *link = shell.find->CI().entry(0)->Link.get();
    shell.find->ActionCalibration()->trigger();
    TCalbForm *form = shell.find->CalbForm();
    QVERIFY(form);
    // The device window's session freezes as soon as the calibration form exists. After
    // initialization the link delivers its data elsewhere.
    QVERIFY(device->Session().frozen());
    QVERIFY(QTest::qWaitFor([&] { return form->Session().xInitialized(); }, 5000));
    QVERIFY(link->DataReceiveOwner() != &device->Session());

    // Closing the form's frame unfreezes the device session and gives it back ownership of
    // incoming data.
    FrameOf(form)->close();
    QVERIFY(QTest::qWaitFor([&] { return !shell.find->CalbForm(); }, 2000));
    QVERIFY(!device->Session().frozen());
    QCOMPARE(link->DataReceiveOwner(), &device->Session());
}

void TestCalbForm::rootLevelShowsToolbar()
{
    test::SimFixture sim;
    QVERIFY(sim.start(1));
    DiscoveryShell shell;
    // The level is raised after the shell is built and before the form opens, and the form shows
    // its toolbar at that level.
    SoftStatus().Level = slRoot;
    shell.find->DeviceArrival({sim.host->uid(0)});
    QVERIFY(WaitEstablished(*shell.find, 1));
    shell.find->ActionCalibration()->trigger();
    TCalbForm *form = shell.find->CalbForm();
    QVERIFY(form);
    QVERIFY(form->UI().ToolBar->isVisible());
    QStringList texts;
    for (QAction *action : form->UI().ToolBar->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(texts, (QStringList{QStringLiteral("&Get"), QStringLiteral("&Write"), QStringLiteral("C&lose"),
                                 QStringLiteral("|"), QStringLiteral("S&et Zero"), QStringLiteral("Cal&ibrate")}));
    QCOMPARE(form->UI().ActionPoll->toolTip(), QStringLiteral("Start logging"));
    QVERIFY(form->UI().ActionWriteFile->isEnabled());
    QVERIFY(!form->UI().ActionCloseFile->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return form->Session().xInitialized(); }, 5000));
    // "&Get" polls and draws the bar without writing anything.
    QSignalSpy rounds(&form->Session(), &CalibrationSession::roundFinished);
    // Checking the poll action starts polling. One roundFinished means a bar has been read, and
    // unchecking stops polling.
    form->UI().ActionPoll->trigger();
    QVERIFY(form->UI().ActionPoll->isChecked());
    QVERIFY(rounds.wait(5000));
    form->Chart()->Rebuild();
    QVERIFY(!form->Chart()->MarkTexts().isEmpty());
    QVERIFY(form->Chart()->MarkTexts().first().startsWith(QStringLiteral("CO: ")));
    form->UI().ActionPoll->trigger();
    QVERIFY(!form->Session().polling());
}

void TestCalbForm::calbLevelStartsMaximised()
{
    TempUserEnvironment env;
    RecordingNotifier notifier;
    // The startup setting in the temporary config has to give level slCalb, as the QCOMPARE below
    // confirms.
    QVERIFY(env.writeConfig("Startup=yorq\n"));
    const std::unique_ptr<QSettings> settings = env.openSettings();
    TMainForm main(env.shellEnvironment(settings.get()));
    main.resize(1000, 700);
    main.show();
    QCOMPARE(SoftStatus().Level, slCalb);
    // At this level, creating the discovery window opens the calibration form as well, without the
    // action being triggered.
    TFindForm *find = CreateDiscoveryWindow(main);
    TCalbForm *form = find->CalbForm();
    QVERIFY(form);
    QMdiSubWindow *frame = FrameOf(form);
    // The frame is maximised and has no system menu or min/max buttons. The session has four
    // channels with the H2S group hidden.
    QVERIFY(frame->isMaximized());
    QVERIFY(!(frame->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(frame->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!form->UI().GroupH2S->isVisible());
    QCOMPARE(form->Session().ChannelNums(), 4);

    // A cradle arriving later is attached; its record comes from the table's own request.
    test::SimFixture sim;
    QVERIFY(sim.start(1));
    // The form existed before any detector was present, and a cradle that arrives afterwards still
    // joins its session. The form stays maximised.
    find->DeviceArrival({sim.host->uid(0)});
    QVERIFY(QTest::qWaitFor([&] { return form->Session().xInitialized(); }, 5000));
    QCOMPARE(form->Session().DevNum(), 1);
    QVERIFY(!form->UI().CheckBoxH2S->isChecked());
    QVERIFY(frame->isMaximized());
}

// Two cradles whose numbers are not known yet (or two detectors with the same
// number) still get a place each on the axis.
void TestCalbForm::barsWithTheSameLabelKeepTheirPlaces()
{
    kvt::CalibrationBarChartModel model;
    // The bars get an empty label twice and "000007" twice.
    model.createBar(QString());
    model.createBar(QStringLiteral("000007"));
    model.createBar(QString());
    model.createBar(QStringLiteral("000007"));
    CalbBarChart chart(model);
    chart.Rebuild();
    const QStringList categories = chart.AxisX()->categories();
    // The axis still has four categories. Once every U+200B is removed they equal the model's
    // labels, so duplicates are told apart only by those invisible characters.
    QCOMPARE(categories.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QString shown = categories.at(i);
        shown.remove(QChar(0x200B));
        QCOMPARE(shown, model.axisLabels().at(i));
    }
    // Each of the four bars keeps its own value in the first bar set.
    QCOMPARE(chart.Series()->barSets().first()->count(), 4);
}

QTEST_MAIN(TestCalbForm)
#include "tst_CalbForm.moc"
