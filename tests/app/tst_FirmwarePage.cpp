// The Firmware page of a device window and the discovery window's update of
// all open detectors, against simulated cradles.
#include "DiscoveryShell.h"
#include "NamedControl.h"
#include "ScriptedFilePicker.h"
#include "SimFirmwareImage.h"
#include "SimFixture.h"
#include "device/DeviceUnit.h"
#include "device/FirmwarePage.h"
#include "shell/TSoftStatus.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using kvt::test::SimFixture;
namespace sim = kvt::sim;

namespace {

// Simulated cradles, the program's windows and a device window per cradle.
struct Rig {
    // Members are destroyed in reverse order, so the forms and windows go before the simulator.
    SimFixture sim;
    std::unique_ptr<DiscoveryShell> shell;
    ScriptedFilePicker picker;
    // QPointer entries turn null when a window closes.
    QList<QPointer<TDeviceForm>> forms;

    bool open(int cradles)
    {
        if (!sim.start(cradles))
            return false;
        shell = std::make_unique<DiscoveryShell>();
        QStringList uids;
        for (int i = 0; i < cradles; ++i)
            uids << sim.host->uid(i);
        TFindForm *find = shell->find;
        find->DeviceArrival(uids);
        // Waits until every row in the table is established and the count equals cradles.
        if (!QTest::qWaitFor([&] {
                for (int i = 0; i < find->CI().count(); ++i)
                    if (!find->CI().entry(i)->Established)
                        return false;
                return find->CI().count() == cradles;
            }, 5000))
            return false;
        for (int i = 0; i < cradles; ++i) {
            find->OpenRow(i);
            // Appends before checking, then waits until the session reaches smConnected.
            forms << TFindForm::DeviceWindowOf(*find->CI().entry(i));
            if (!forms.last() || !QTest::qWaitFor([&] { return forms.last()->Session().SMode == kvt::smConnected; }, 5000))
                return false;
        }
        return true;
    }

    // A two-page firmware file for the simulated hardware, with version 6.9.
    QString firmwareFile(int pages = 2)
    {
        const kvt::TAllInfo info = sim.host->allInfo(0);
        // Version 6.9, with the hardware byte made from the simulated record; for example,
        // hardware 4.1 gives 41.
        const sim::SimFirmwareImage::Version version{6, 9, std::uint8_t(info.HWversionH * 10 + info.HWversionL)};
        // (pages − 1) full boot pages plus 10 bytes, so the image spans exactly pages pages. With
        // the default of 2 that is one full page and a partial one, matching the progress maximum
        // of 2.
        const QByteArray image = sim::SimFirmwareImage::BuildImage(version, (pages - 1) * kvt::kBootPageSize + 10);
        const QString path = sim.dir.filePath(QStringLiteral("new.mbin"));
        QFile out(path);
        // Returns an empty path when the file cannot be written.
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write(sim::SimFirmwareImage::BuildFile(version, QStringLiteral("Release notes"), image));
        return path;
    }
};

// Returns the text of the named label on the Firmware page.
QString panel(TDeviceForm *form, const char *name)
{
    return control<QLabel>(&form->FirmwarePage(), name)->text();
}

} // namespace

class TestFirmwarePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { kvt::SoftStatus().Level = kvt::slUser; }

    void openAndUploadFromThePage()
    {
        Rig rig;
        QVERIFY(rig.open(1));
        TDeviceForm *form = rig.forms.first();
        TFirmwarePage &page = form->FirmwarePage();
        QAction *open = control<QAction>(&page, "ActionOpen");
        QAction *upload = control<QAction>(&page, "ActionUpload");
        // Open becomes enabled once the session is connected; Upload stays disabled until a file
        // is loaded.
        QTRY_VERIFY(open->isEnabled());
        QVERIFY(!upload->isEnabled());

        rig.picker.scriptAnswer(rig.firmwareFile());
        open->trigger();
        QCOMPARE(rig.picker.requests.size(), 1);
        QCOMPARE(rig.picker.requests.first().title, QStringLiteral("Open firmware"));
        QVERIFY(rig.picker.requests.first().filter.contains(QStringLiteral("*.mbin")));
        QCOMPARE(control<QLineEdit>(&page, "EditMajor")->text(), QStringLiteral("6"));
        QCOMPARE(control<QLineEdit>(&page, "EditMinor")->text(), QStringLiteral("9"));
        QCOMPARE(control<QPlainTextEdit>(&page, "MemoInfo")->toPlainText(), QStringLiteral("Release notes"));
        // The progress maximum equals the number of pages in the loaded image.
        QCOMPARE(control<QProgressBar>(&page, "FWProgressBar")->maximum(), 2);
        QVERIFY(upload->isEnabled());

        upload->trigger();
        // Both actions are locked for the duration of the upload, and Open returns when it is
        // done.
        QVERIFY(!open->isEnabled());
        QVERIFY(!upload->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(panel(form, "FWStatePanel"), QStringLiteral("Done"), 5000);
        QCOMPARE(control<QProgressBar>(&page, "FWProgressBar")->value(), 2);
        QVERIFY(open->isEnabled());
        // The discovery table reports the same update in its state column.
        const QModelIndex state = rig.shell->find->CI().index(0, kvt::CradleTable::ColumnState);
        QCOMPARE(state.data().toString(), QStringLiteral("Firmware update 100%"));
        QVERIFY(rig.shell->notifier.messages.isEmpty());
    }

    void refusedPageStopsTheUpdateOnThePage()
    {
        Rig rig;
        // Makes the cradle answer status 7 for page 1, and the upload then ends as failed.
        QVERIFY(rig.sim.startWith([](sim::CradleProfile &p) { p.faults.bootPageStatusAt[1] = 7; }));
        rig.shell = std::make_unique<DiscoveryShell>();
        rig.shell->find->DeviceArrival({rig.sim.host->uid(0)});
        QVERIFY(QTest::qWaitFor([&] { return rig.shell->find->CI().count() == 1 && rig.shell->find->CI().entry(0)->Established; }));
        rig.shell->find->OpenRow(0);
        QPointer<TDeviceForm> form = TFindForm::DeviceWindowOf(*rig.shell->find->CI().entry(0));
        QVERIFY(form);
        QTRY_COMPARE(form->Session().SMode, kvt::smConnected);
        TFirmwarePage &page = form->FirmwarePage();
        // Loads the file directly, without the picker.
        QVERIFY(page.Update().LoadFile(rig.firmwareFile()));
        page.ActionUploadExecute();
        QTRY_COMPARE_WITH_TIMEOUT(panel(form, "FWStatePanel"), QStringLiteral("Failed"), 5000);
        QCOMPARE(panel(form, "FWDetailPanel"), QStringLiteral("Error!"));
        const QModelIndex state = rig.shell->find->CI().index(0, kvt::CradleTable::ColumnState);
        QCOMPARE(state.data().toString(), QStringLiteral("Error!"));
        // Upload can start over; the detector is still in its bootloader.
        QVERIFY(control<QAction>(&page, "ActionUpload")->isEnabled());
        // The cradle is not marked as uploaded after the failure.
        QVERIFY(!rig.shell->find->CI().entry(0)->Uploaded);
    }

    // The bar tells the time left once pages go out at a known pace.
    void progressBarShowsTheRemainingTime()
    {
        Rig rig;
        QVERIFY(rig.open(1));
        TDeviceForm *form = rig.forms.first();
        TFirmwarePage &page = form->FirmwarePage();
        qint64 now = 0;
        // Each reading of the clock moves it on by 500 ms, so pages appear to go out at a steady
        // pace.
        page.setProgressClock([&now] { return now += 500; }); // every look half a second later
        auto *bar = control<QProgressBar>(&page, "FWProgressBar");
        QStringList formats;
        // Records each distinct bar format in the order it appears.
        connect(&page.Update(), &kvt::FirmwareUpdate::viewChanged, this, [&] {
            if (formats.isEmpty() || formats.last() != bar->format())
                formats << bar->format();
        });
        QTRY_VERIFY(control<QAction>(&page, "ActionOpen")->isEnabled());
        rig.picker.scriptAnswer(rig.firmwareFile(5));
        control<QAction>(&page, "ActionOpen")->trigger();
        QCOMPARE(bar->maximum(), 5);
        QCOMPARE(bar->format(), QStringLiteral("%p%"));
        control<QAction>(&page, "ActionUpload")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(panel(form, "FWStatePanel"), QStringLiteral("Done"), 5000);
        // Page 1 starts the clock; from page 2 on the time left is known,
        // and it shrinks as the pages go out at the same pace.
        const QStringList withTime = formats.filter(QStringLiteral(" remaining"));
        QVERIFY2(!withTime.isEmpty(), qPrintable(formats.join(QLatin1Char('|'))));
        for (const QString &format : withTime) {
            QVERIFY2(QRegularExpression(QStringLiteral("^%p% - \\d\\d:\\d\\d:\\d\\d remaining$")).match(format).hasMatch(),
                     qPrintable(format));
        }
        QCOMPARE(bar->format(), QStringLiteral("%p%")); // done: nothing left to wait for
    }

    void refusedEnterBootPromptsThroughTheNotifier()
    {
        Rig rig;
        QVERIFY(rig.sim.startWith([](sim::CradleProfile &p) {
            // EnterBoot is refused with status 2, and the simulator enters the bootloader by
            // itself 100 ms later. The notifier prompt appears, and the upload then completes.
            p.faults.refuse[kvt::cmdEnterBoot] = 2;
            p.faults.manualBootAfterMs = 100;
        }));
        rig.shell = std::make_unique<DiscoveryShell>();
        rig.shell->find->DeviceArrival({rig.sim.host->uid(0)});
        QVERIFY(QTest::qWaitFor([&] { return rig.shell->find->CI().count() == 1 && rig.shell->find->CI().entry(0)->Established; }));
        rig.shell->find->OpenRow(0);
        QPointer<TDeviceForm> form = TFindForm::DeviceWindowOf(*rig.shell->find->CI().entry(0));
        QVERIFY(form);
        QTRY_COMPARE(form->Session().SMode, kvt::smConnected);

        QVERIFY(form->FirmwarePage().Update().LoadFile(rig.firmwareFile()));
        form->FirmwarePage().ActionUploadExecute();
        QTRY_COMPARE(rig.shell->notifier.texts(),
                     QStringList{QStringLiteral("You need to start the bootloader manually. Press Ok after starting the bootloader.")});
        QTRY_COMPARE_WITH_TIMEOUT(panel(form, "FWStatePanel"), QStringLiteral("Done"), 5000);
    }

    void firmwareActionOnlyForRoot()
    {
        // Each discovery window reads the level when it is built, so the two windows differ.
        kvt::SoftStatus().Level = kvt::slUser;
        TFindForm user;
        QVERIFY(!user.ActionFirmware()->isVisible());
        kvt::SoftStatus().Level = kvt::slRoot;
        TFindForm root;
        QVERIFY(root.ActionFirmware()->isVisible());
    }

    void firmwareActionUpdatesEveryOpenDetector()
    {
        Rig rig;
        QVERIFY(rig.open(2));
        rig.picker.scriptAnswer(rig.firmwareFile());
        // The Rig's shell starts at user level, where the action asks for no file.
        rig.shell->find->ActionFirmwareExecute(); // nothing below the root level
        QCOMPARE(rig.picker.requests.size(), 0);
        kvt::SoftStatus().Level = kvt::slRoot;
        // At root the action switches every open window to its Firmware tab and freezes its
        // session.
        rig.shell->find->ActionFirmwareExecute();
        for (TDeviceForm *form : rig.forms) {
            QCOMPARE(control<QTabWidget>(form, "PageControl")->currentWidget(), control<QWidget>(form, "TabFirmware"));
            QVERIFY(form->Session().frozen());
        }
        // anyUploaded() reports true while the update runs.
        QTRY_VERIFY_WITH_TIMEOUT(rig.shell->find->CI().anyUploaded(), 2000);
        // A second update is refused while one runs.
        rig.picker.scriptAnswer(rig.firmwareFile());
        rig.shell->find->ActionFirmwareExecute();
        // The second call asked for no file, so only the first request is recorded.
        QCOMPARE(rig.picker.requests.size(), 1);
        for (TDeviceForm *form : rig.forms)
            QTRY_COMPARE_WITH_TIMEOUT(panel(form, "FWStatePanel"), QStringLiteral("Done"), 5000);
        // Once every window shows Done, no cradle is still reported as uploading.
        QVERIFY(!rig.shell->find->CI().anyUploaded());
    }
};

QTEST_MAIN(TestFirmwarePage)
#include "tst_FirmwarePage.moc"
