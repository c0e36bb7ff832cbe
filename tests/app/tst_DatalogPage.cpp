// The Datalog page of a device window inside the main window, against an
// in-memory detector that streams its log.
#include "FakeDetector.h"
#include "FakeLogStreamer.h"
#include "NamedControl.h"
#include "RecordingNotifier.h"
#include "TempUserEnvironment.h"
#include "datalog/DatalogImageBuilder.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogRecordBuilder.h"
#include "device/DatalogPage.h"
#include "device/DeviceUnit.h"
#include "shell/DiscoverySetup.h"
#include "shell/FindUnit.h"
#include "shell/MainUnit.h"
#include "shell/TSoftStatus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using kvt::test::FakeDetector;
using kvt::test::FakeLogStreamer;

namespace {

// The detector's number, which the downloaded file name must carry as KVT1234_.
constexpr std::uint16_t kDeviceNum = 1234;

// A fixed day, so the clock values in the progress test format the same on every run.
QDateTime at(int h, int m, int s)
{
    return QDateTime(QDate(2024, 3, 5), QTime(h, m, s));
}

QString text(const QObject *root, const char *name)
{
    return control<QLabel>(root, name)->text();
}
QAction *action(const QObject *root, const char *name)
{
    return control<QAction>(root, name);
}
// isVisible is true only when all ancestors are shown. The page checks therefore depend on the
// main window being shown and, where it matters, on the Datalog tab being current.
bool shown(const QObject *root, const char *name)
{
    return control<QWidget>(root, name)->isVisible();
}

// The main window with its discovery window, a detector with a log of
// `records` events behind an in-memory cradle, and its device window open.
// Members go in reverse order: the main window (and with it the link) goes
// before the streamer and the detector.
struct Rig {
    TempUserEnvironment env;
    RecordingNotifier notifier;
    // Settings come from the temporary user environment, so the main window reads and writes none
    // of the user's own.
    std::unique_ptr<QSettings> settings = env.openSettings();
    FakeDetector detector{QStringLiteral("dlpage"), kDeviceNum};
    kvt::DatalogImageBuilder image;
    FakeLogStreamer streamer{detector, image};
    std::unique_ptr<TMainForm> main;
    QStringList opened; // what the main window's opener was given
    QPointer<TDeviceForm> form;

    explicit Rig(int records = 100)
    {
        // The image is built from 100 pump-on events one second apart, starting at 1'700'000'000,
        // unless another count is given.
        image.SetDeviceNumber(kDeviceNum);
        for (int k = 0; k < records; ++k)
            image.Append(kvt::logrec::Event(kvt::lrPumpOn, std::uint32_t(1'700'000'000 + k)));
        // The detector's record reports the log window that the image actually holds, so the
        // page's totals match the streamed data.
        kvt::TLogInfo log{image.FirstAddress(), image.LastAddress(), image.FirstTime(), image.LastTime()};
        detector.record.GasSettings.Log = log;

        main = std::make_unique<TMainForm>(env.shellEnvironment(settings.get()));
        main->resize(1100, 800);
        main->show();
        // Paths are recorded instead of opened, so a test can check which file a finished download
        // would open, and whether any was opened.
        main->setDatalogOpener([this](const QString &path) { opened << path; });
    }

    bool open()
    {
        TFindForm *find = CreateDiscoveryWindow(*main);
        find->DeviceArrival({detector.path()});
        // Opening a row needs the device in the discovery list with its connection established.
        // The wait fails the rig rather than hanging.
        if (!QTest::qWaitFor([&] { return find->CI().count() == 1 && find->CI().entry(0)->Established; }))
            return false;
        find->OpenRow(0);
        // The device window is found among the MDI children. If none is a TDeviceForm, `form`
        // stays null and open() reports failure.
        for (QMdiSubWindow *w : main->childWindows()) {
            if (auto *f = qobject_cast<TDeviceForm *>(w->widget()))
                form = f;
        }
        // The device window must have read and shown the detector's record first, because the
        // Datalog page's totals come from it.
        return form && QTest::qWaitFor([&] { return form->Session().recordShown(); });
    }

    TDatalogPage &page() { return form->DatalogPage(); }
    void showPage()
    {
        control<QTabWidget>(form, "PageControl")->setCurrentWidget(control<QWidget>(form, "TabDatalog"));
    }
    QStringList logFiles() const
    {
        // Hidden and system files are listed too, so a leftover file of any kind in the logs
        // folder counts.
        return QDir(kvt::SoftStatus().LogDir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

} // namespace

class TestDatalogPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts at the user level. Data rows and single tests raise it where they need the
    // root level.
    void init() { kvt::SoftStatus().Level = kvt::slUser; }

    void downloadAllEndsEarlyAndOpensTheFile()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.streamer.setLastDataBlock(3); // the third data block carries the end word
        rig.showPage();

        action(&rig.page(), "ActionLogUserDownload")->trigger();
        QVERIFY(action(&rig.page(), "ActionLogUserCancel")->isEnabled());
        QVERIFY(shown(&rig.page(), "LogProgressBar"));
        QVERIFY(!shown(&rig.page(), "LogStatusBar"));
        // The progress bar and the total both use the block count the page derives from the log
        // window, 8193 here.
        QCOMPARE(control<QProgressBar>(&rig.page(), "LogProgressBar")->maximum(), 8193);
        QCOMPARE(text(&rig.page(), "ValueTotalBlocks"), QStringLiteral("8193"));
        QVERIFY(QTime::fromString(text(&rig.page(), "ValueStart"), QStringLiteral("HH:mm:ss")).isValid());

        QTRY_COMPARE(rig.opened.size(), 1);
        const QString path = rig.opened.first();
        // The file goes into the configured logs folder. LogDir carries a trailing slash, hence
        // the appended '/'.
        QCOMPARE(QFileInfo(path).absolutePath() + QLatin1Char('/'), kvt::SoftStatus().LogDir);
        QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("KVT1234_")), qPrintable(path));
        QCOMPARE(rig.logFiles(), QStringList{QFileInfo(path).fileName()});
        // The file size counts only what arrived before the end word. 3 * 1024 / 42 is 73 whole
        // records.
        QCOMPARE(QFileInfo(path).size(), qint64(1 + 256 + 3 * 1024));
        // The records that lie wholly in the three data blocks.
        QCOMPARE(kvt::LoadDatalogFile(path).Log->Count(), 3 * 1024 / 42);

        // The header counts as block 1, so header plus three data blocks stop the counter at 4,
        // far below the 8193 maximum.
        QCOMPARE(text(&rig.page(), "ValueBlock"), QStringLiteral("4"));
        QCOMPARE(control<QProgressBar>(&rig.page(), "LogProgressBar")->value(), 4);
        QVERIFY(!action(&rig.page(), "ActionLogUserCancel")->isEnabled());
        QVERIFY(rig.notifier.messages.isEmpty());
        // A download that ends on the end word sends no cancel afterwards.
        QCOMPARE(rig.streamer.logCommands(), QList<int>{kvt::cmdLogReadAll});
    }

    void progressFiguresFollowTheBlocks()
    {
        Rig rig;
        QVERIFY(rig.open());
        // After zero blocks the streamer stops, so each block below is pushed by hand at a chosen
        // clock time.
        rig.streamer.setPauseAfter(0); // the blocks come from the test
        kvt::DatalogDownload &download = rig.page().Download();
        download.setSilenceTimeout(0);
        QDateTime clock = at(10, 0, 0);
        // The page reads the time through this lambda, so moving `clock` moves elapsed, remaining
        // and end.
        download.setClock([&clock] { return clock; });

        action(&rig.page(), "ActionLogUserDownload")->trigger();
        QCOMPARE(text(&rig.page(), "ValueStart"), QStringLiteral("10:00:00"));
        QCOMPARE(text(&rig.page(), "ValueBlock"), QStringLiteral("0"));
        auto *bar = control<QProgressBar>(&rig.page(), "LogProgressBar");
        QVERIFY(bar->isTextVisible());
        QCOMPARE(bar->format(), QStringLiteral("%p%")); // no block yet: no estimate

        clock = at(10, 0, 1);
        rig.streamer.sendBlock(0, rig.image.HeaderImage());
        QTRY_COMPARE(text(&rig.page(), "ValueBlock"), QStringLiteral("1"));
        QCOMPARE(control<QProgressBar>(&rig.page(), "LogProgressBar")->value(), 1);
        QCOMPARE(text(&rig.page(), "ValueElapsed"), QStringLiteral("00:00:01"));
        // These figures match 8191 blocks left at one second each, 02:16:31, and 10:00:01 plus
        // that gives 12:16:32.
        QCOMPARE(text(&rig.page(), "ValueRemaining"), QStringLiteral("02:16:31"));
        QCOMPARE(text(&rig.page(), "ValueEnd"), QStringLiteral("12:16:32"));

        clock = at(10, 0, 4);
        rig.streamer.sendBlock(1, rig.image.DownloadBlock(1).toByteArray());
        QTRY_COMPARE(text(&rig.page(), "ValueBlock"), QStringLiteral("2"));
        QCOMPARE(text(&rig.page(), "ValueElapsed"), QStringLiteral("00:00:04"));
        // Two blocks in four seconds is two seconds a block. 8190 blocks left at that rate is
        // 16380 s, which is 04:33:00, and the end becomes 14:33:04.
        QCOMPARE(text(&rig.page(), "ValueRemaining"), QStringLiteral("04:33:00"));
        QCOMPARE(text(&rig.page(), "ValueEnd"), QStringLiteral("14:33:04"));
        QCOMPARE(bar->format(), QStringLiteral("%p% - 04:33:00 remaining"));

        // The end block: "End:" becomes the time the transfer ended.
        clock = at(10, 0, 9);
        // The end word as the block number closes the transfer, whatever block count was expected.
        rig.streamer.sendBlock(FakeLogStreamer::kEndWord, rig.image.DownloadBlock(2).toByteArray());
        QTRY_COMPARE(text(&rig.page(), "ValueEnd"), QStringLiteral("10:00:09"));
        QCOMPARE(text(&rig.page(), "ValueBlock"), QStringLiteral("3"));
        QVERIFY(!action(&rig.page(), "ActionLogUserCancel")->isEnabled());
        QTRY_COMPARE(rig.opened.size(), 1);
    }

    void cancelStopsTheDetectorAndOpensNothing()
    {
        Rig rig;
        QVERIFY(rig.open());
        // The streamer pauses after three blocks, so the cancel below arrives in the middle of a
        // transfer.
        rig.streamer.setPauseAfter(3);
        rig.showPage();
        action(&rig.page(), "ActionLogUserDownload")->trigger();
        QTRY_COMPARE(text(&rig.page(), "ValueBlock"), QStringLiteral("3"));

        action(&rig.page(), "ActionLogUserCancel")->trigger();
        QVERIFY(!action(&rig.page(), "ActionLogUserCancel")->isEnabled());
        QVERIFY(!shown(&rig.page(), "LogProgressBar"));
        QVERIFY(shown(&rig.page(), "LogStatusBar"));
        QCOMPARE(text(&rig.page(), "LogStatusPanel"), QStringLiteral("Cancelled"));
        // Cancelling sends the detector a cancel after the read-all that started the transfer.
        QCOMPARE(rig.streamer.logCommands(), (QList<int>{kvt::cmdLogReadAll, kvt::cmdLogCancel}));

        // The wait outlasts the session's update delay, so a delayed open or a late file would
        // show up here.
        QTest::qWait(kvt::DeviceSession::kUpdateDelayMs + 100);
        QVERIFY(rig.opened.isEmpty());
        QVERIFY(rig.logFiles().isEmpty());
        QVERIFY(rig.notifier.messages.isEmpty());
    }

    void closingTheWindowMidwayStopsTheDetector()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.streamer.setPauseAfter(2);
        action(&rig.page(), "ActionLogUserDownload")->trigger();
        QTRY_COMPARE(text(&rig.page(), "ValueBlock"), QStringLiteral("2"));
        // Closing the MDI sub-window deletes the device form. The QPointer turning null shows that
        // it happened.
        rig.form->parentWidget()->close();
        QTRY_VERIFY(rig.form.isNull());
        // Even without the cancel button, the detector gets the cancel, and no partial file is
        // left behind.
        QCOMPARE(rig.streamer.logCommands(), (QList<int>{kvt::cmdLogReadAll, kvt::cmdLogCancel}));
        QVERIFY(rig.logFiles().isEmpty());
    }

    void eraseAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<QStringList>("messages");
        const QString question = QStringLiteral("Clear FLASH with datalog?");
        QTest::newRow("yes") << int(kvt::Notifier::Yes) << QList<int>{kvt::cmdLogErase}
                             << QStringList{question, QStringLiteral("Datalog erase: OK.")};
        QTest::newRow("no") << int(kvt::Notifier::No) << QList<int>{} << QStringList{question};
    }
    void eraseAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QList<int>, sent);
        QFETCH(QStringList, messages);
        Rig rig;
        QVERIFY(rig.open());
        // The notifier answers the question with the row's button, and the first message must
        // offer both Yes and No.
        rig.notifier.scriptAnswer(kvt::Notifier::Button(answer));
        action(&rig.page(), "ActionLogUserErase")->trigger();
        QCOMPARE(rig.notifier.messages.first().buttons, kvt::Notifier::Buttons(kvt::Notifier::Yes | kvt::Notifier::No));
        QTRY_COMPARE(rig.notifier.texts(), messages);
        // The pause shows that nothing more comes after the answer: no late erase, and no extra
        // message.
        QTest::qWait(50);
        QCOMPARE(rig.notifier.texts(), messages);
        QCOMPARE(rig.streamer.logCommands(), sent);
    }

    void filteredDownload_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("progressShown");
        QTest::addColumn<bool>("statusShown");
        // The payloads are the exact bytes the filtered read must send for the ticked boxes.
        // Checkbox names are used as they are in the form.
        QTest::newRow("measurement") << QStringList{"FiletrMeasurement"} << QByteArray::fromHex("0100000000000000")
                                     << true << false;
        QTest::newRow("events") << QStringList{"FilterCharge", "FilterPump", "FilterLogErased"}
                                << QByteArray::fromHex("c000000080030000") << false << true;
        QTest::newRow("nothing ticked") << QStringList{} << QByteArray() << false << false;
    }
    void filteredDownload()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QByteArray, payload);
        QFETCH(bool, progressShown);
        QFETCH(bool, statusShown);
        Rig rig;
        QVERIFY(rig.open());
        rig.streamer.setPauseAfter(0);
        rig.showPage();
        // Part of the page, but nothing in the window shows it.
        QVERIFY(!action(&rig.page(), "ActionLogUserDownloadRec")->isVisible());
        QVERIFY(!shown(&rig.page(), "GroupFilter"));
        // Each named box must exist on the page, or findChild returns null.
        for (const QString &name : boxes)
            rig.page().findChild<QCheckBox *>(name)->setChecked(true);

        action(&rig.page(), "ActionLogUserDownloadRec")->trigger();
        QCOMPARE(shown(&rig.page(), "LogProgressBar"), progressShown);
        QCOMPARE(shown(&rig.page(), "LogStatusBar"), statusShown);
        QCOMPARE(action(&rig.page(), "ActionLogUserCancel")->isEnabled(), !payload.isEmpty());
        // With nothing ticked, the read is never started: no command is sent and cancel stays
        // disabled.
        if (payload.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(rig.streamer.logCommands().isEmpty());
            return;
        }
        // Event-only downloads use the status bar instead of the progress bar and show "Download"
        // in it.
        if (statusShown)
            QCOMPARE(text(&rig.page(), "LogStatusPanel"), QStringLiteral("Download"));
        QTRY_COMPARE(rig.streamer.logCommands(), QList<int>{kvt::cmdLogRead});
        QCOMPARE(rig.streamer.lastReadPayload(), payload);
    }

    void failuresAndWarningsAreShown()
    {
        Rig rig;
        QVERIFY(rig.open());
        // A file where the logs folder should be.
        const QString blocker = rig.env.path(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // blocker is a plain file, so blocker/logs cannot be created as a folder and the download
        // cannot open its file.
        rig.page().Download().setLogsFolder(blocker + QStringLiteral("/logs"));
        action(&rig.page(), "ActionLogUserDownload")->trigger();
        QCOMPARE(rig.notifier.messages.size(), 1);
        QCOMPARE(rig.notifier.messages.first().kind, kvt::Notifier::Kind::Error);
        QVERIFY(rig.notifier.messages.first().text.startsWith(QStringLiteral("Error opening file!")));
        QVERIFY(!action(&rig.page(), "ActionLogUserCancel")->isEnabled());
        // The failure comes before any command, so the detector is never asked to read.
        QVERIFY(rig.streamer.logCommands().isEmpty());

        // A short block completes the file with a warning.
        rig.notifier.messages.clear();
        rig.page().Download().setLogsFolder(kvt::SoftStatus().LogDir);
        rig.streamer.setPauseAfter(0);
        action(&rig.page(), "ActionLogUserDownload")->trigger();
        rig.streamer.sendBlock(0, rig.image.HeaderImage());
        // The end block holds only 100 bytes. The download still finishes and opens the file, with
        // a single warning.
        rig.streamer.sendBlock(FakeLogStreamer::kEndWord, QByteArray(100, '\xFF'));
        QTRY_COMPARE(rig.notifier.messages.size(), 1);
        QCOMPARE(rig.notifier.messages.first().kind, kvt::Notifier::Kind::Warning);
        QTRY_COMPARE(rig.opened.size(), 1);
    }

    void dataGroupShowsTheLogWindow()
    {
        // No records in the image, so the log window set below is the only thing the page can
        // show.
        Rig rig(0);
        kvt::TLogInfo log{};
        // The first address lies 42 below 0x800000 and the last at 2 * 42, so the window runs
        // across the top address. The page must report 4 records for it.
        log.AddrFirst = 0x800000 - 42;
        log.AddrLast = 2 * 42;
        log.TimeFirst = 1'700'000'000; // 14.11.23 22:13:20 as wall-clock seconds
        // One hour after the start, so the end shows 23:13:20.
        log.TimeLast = 1'700'003'600;
        rig.detector.record.GasSettings.Log = log;
        // The root level shows the end time, which the endTimeByLevel rows prove.
        kvt::SoftStatus().Level = kvt::slRoot;
        QVERIFY(rig.open());
        rig.showPage();
        QCOMPARE(text(&rig.page(), "ValueTotalRecords"), QStringLiteral("4"));
        QCOMPARE(text(&rig.page(), "ValueStartTime"), QStringLiteral("14.11.23 22:13:20"));
        QCOMPARE(text(&rig.page(), "ValueEndTime"), QStringLiteral("14.11.23 23:13:20"));
        QVERIFY(shown(&rig.page(), "ValueEndTime"));

        // Every fresh read of the record refills the group.
        log.AddrFirst = log.AddrLast = 420;
        // When the first and last addresses are equal, the window holds a single record.
        log.TimeFirst = log.TimeLast = 1'600'000'000;
        rig.detector.record.GasSettings.Log = log;
        // The window's own settings read fetches the record again, and the page must refill its
        // group from the new log window.
        rig.form->ActionGetSettingsExecute();
        QTRY_COMPARE(text(&rig.page(), "ValueTotalRecords"), QStringLiteral("1"));
        QCOMPARE(text(&rig.page(), "ValueStartTime"), QStringLiteral("13.09.20 12:26:40"));
    }

    void endTimeByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("endTimeShown");
        QTest::newRow("user") << int(kvt::slUser) << false;
        QTest::newRow("root") << int(kvt::slRoot) << true;
        QTest::newRow("calb") << int(kvt::slCalb) << true;
    }
    void endTimeByLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, endTimeShown);
        kvt::SoftStatus().Level = kvt::TSoftLevel(level);
        // A bare session with no detector behind it is enough to check the page's initial state
        // outside any window.
        kvt::DeviceSession session;
        TDatalogPage page(session);
        // The page is shown on its own, so isVisible reflects its own children.
        page.show();
        QCOMPARE(shown(&page, "LabelEndTime"), endTimeShown);
        QCOMPARE(shown(&page, "ValueEndTime"), endTimeShown);
        QVERIFY(shown(&page, "LabelStartTime"));
        // The rest of the page before any transfer.
        QCOMPARE(text(&page, "ValueBlock"), QStringLiteral("0"));
        QVERIFY(!action(&page, "ActionLogUserCancel")->isEnabled());
        QVERIFY(!action(&page, "ActionLogMotion")->isEnabled());
        QVERIFY(!shown(&page, "LogProgressBar"));
        QVERIFY(!shown(&page, "LogStatusBar"));
        QVERIFY(!shown(&page, "GroupMotion"));
    }
};

QTEST_MAIN(TestDatalogPage)
#include "tst_DatalogPage.moc"
