// A device window whose detector goes silent while its cradle still answers.
// Requests without a time-out of their own leave the window usable and the
// next request is answered once the detector speaks again; the log download
// gives up with a message.
#include "DiscoveryShell.h"
#include "NamedControl.h"
#include "SimFixture.h"
#include "device/CrossPage.h"
#include "device/DatalogPage.h"
#include "device/DebugBattPage.h"
#include "device/DeviceUnit.h"
#include "device/MipexTerminalPage.h"
#include "device/SensorsPage.h"
#include "session/DatalogDownload.h"
#include "shell/TSoftStatus.h"
#include "ui_DeviceUnit.h"
#include "ui_MipexTerminalPage.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

using kvt::test::SimFixture;

// Each test function runs with the root access level, set in init and put back to the user level
// in cleanup.
class TestFaultsSilentWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { kvt::SoftStatus().Level = kvt::slRoot; }
    void cleanup() { kvt::SoftStatus().Level = kvt::slUser; }

    // Every row names one kind of request; the test body maps the name to the action or call that
    // sends it.
    void silentDetector_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("settings") << "settings";
        QTest::newRow("set-command") << "reboot";
        QTest::newRow("sensors") << "sensors";
        QTest::newRow("battery") << "battery";
        QTest::newRow("cross tables") << "cross";
        QTest::newRow("sensor terminal") << "terminal";
    }
    void silentDetector()
    {
        QFETCH(QString, request);
        SimFixture sim;
        QVERIFY(sim.start(1));
        DiscoveryShell shell;
        QPointer<TDeviceForm> form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        kvt::DeviceSession &session = form->Session();
        // The faults as they stood are kept, so the detector can be made to speak again by
        // restoring them unchanged.
        const kvt::sim::SimFaults quiet = sim.host->faults(0);
        kvt::sim::SimFaults silent = quiet;
        silent.silent = true;
        sim.host->setFaults(0, silent);

        // framesIn counts the frames the simulated cradle received; a rise proves the request
        // reached it even though nothing answers.
        const long framesBefore = sim.host->cradle(0).stats().framesIn;
        QSignalSpy answers(&session, &kvt::DeviceSession::answerReceived);
        if (request == "settings")
            control<QAction>(form, "ActionGetSettings")->trigger();
        else if (request == "reboot")
            session.Reboot();
        else if (request == "sensors")
            control<QAction>(&form->SensorsPage(), "ActionSnsGet")->trigger();
        else if (request == "battery")
            form->DebugBattPage().Poll().Get();
        else if (request == "cross")
            form->CrossPage().ActionGetCrossExecute();
        else if (request == "terminal") {
            // Both tab widgets are switched to the sensor terminal page before typing, so the
            // command is typed into the page the user would see.
            form->UI().PageControl->setCurrentWidget(form->UI().TabDebug);
            form->UI().DebugPageControl->setCurrentWidget(form->UI().TabMipexTerminal);
            Ui::TMipexTerminalPage &ui = form->MipexTerminalPage().UI();
            QTest::keyClicks(ui.EditTermCmd, QStringLiteral("VER"));
            ui.BtTermCmd->click();
        }
        // The request went out and nothing came back.
        QTRY_VERIFY(sim.host->cradle(0).stats().framesIn > framesBefore);
        // After the frame arrives, 300 ms give any late answer time to show up before the count is
        // checked.
        QTest::qWait(300);
        QCOMPARE(answers.count(), 0);
        QVERIFY(form);
        // The settings action still being enabled shows the window is not locked waiting for the
        // unanswered request.
        QVERIFY(control<QAction>(form, "ActionGetSettings")->isEnabled());
        QVERIFY(shell.notifier.messages.isEmpty());

        // Speaking again, the detector answers the next request of the window.
        sim.host->setFaults(0, quiet);
        // The spy is created before the trigger, so a record arriving quickly is not missed.
        QSignalSpy records(&session, &kvt::DeviceSession::recordReady);
        control<QAction>(form, "ActionGetSettings")->trigger();
        QVERIFY(records.wait(5000));
        QVERIFY(form);
        QVERIFY(session.recordShown());
    }

    void silentDuringTheLogDownload()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        DiscoveryShell shell;
        QPointer<TDeviceForm> form = shell.openDeviceWindow(sim.host->uid(0));
        QVERIFY(form);
        QTemporaryDir logs;
        kvt::DatalogDownload &download = form->DatalogPage().Download();
        download.setLogsFolder(logs.path());
        // A 300 ms silence limit lets the download give up quickly; the wait below allows up to 10
        // s.
        download.setSilenceTimeout(300);
        kvt::sim::SimFaults silent = sim.host->faults(0);
        silent.silent = true;
        sim.host->setFaults(0, silent);
        control<QAction>(&form->DatalogPage(), "ActionLogUserDownload")->trigger();
        QVERIFY(download.transferring());
        QTRY_VERIFY_WITH_TIMEOUT(!download.transferring(), 10000);
        QCOMPARE(shell.notifier.texts(), QStringList{"Download stopped: no answer from the detector."});
        QVERIFY(!control<QAction>(&form->DatalogPage(), "ActionLogUserCancel")->isEnabled());
        // Hidden files are listed too, so a partly written log would be caught.
        QVERIFY(QDir(logs.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_MAIN(TestFaultsSilentWindow)
#include "tst_faults_silentwindow.moc"
