// Every window a new user meets, shown with simulated cradles and
// photographed: the pictures of the user guide come from here. With
// KVT_SCREENSHOT_DIR set the pictures are saved there as PNG files
// (scripts/screenshots.sh); without it they are only checked. A window or
// page that cannot be shown fails the run.
#include "DiscoveryShell.h"
#include "SimFixture.h"
#include "datalog/ChartUnit.h"
#include "datalog/LogUserUnit.h"
#include "datalog/LogViewerOpener.h"
#include "calibration/CalbUnit.h"
#include "device/CrossPage.h"
#include "device/DatalogPage.h"
#include "device/DebugBattPage.h"
#include "presets/PresetForm.h"
#include "device/SensorsPage.h"
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "history/HistoryWindowOpener.h"
#include "shell/DemoCradles.h"
#include "shell/TSoftStatus.h"
#include "ui_DeviceUnit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Every picture is taken of the main window at this size, set once when the shell is built.
constexpr QSize kFrameSize{1060, 840};

} // namespace

class TestScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<DiscoveryShell> m_shell;
    // The simulators, shell and device window are shared by all slots. QtTest runs the slots in
    // the order they are declared, and later slots rely on what earlier ones opened; for example,
    // the log viewer is opened by the download.
    kvt::test::SimFixture m_sims;
    QString m_outDir;
    TDeviceForm *m_device = nullptr;

    // Renders the main window; a picture that is empty or of one colour
    // means the window was not drawn.
    bool shoot(const QString &name)
    {
        // Pending layout and paint events are handled before grabbing, so the picture shows the
        // latest state.
        QCoreApplication::processEvents();
        const QImage picture = m_shell->main->grab().toImage();
        if (picture.isNull() || picture.size() != m_shell->main->size()) {
            qWarning("%s: nothing drawn", qPrintable(name));
            return false;
        }
        QSet<QRgb> colours;
        // Samples every seventh pixel in both directions and stops at 16 distinct colours. For a
        // 1060×840 frame this is about 152×120 samples; fewer than 16 colours counts as blank.
        for (int y = 0; y < picture.height() && colours.size() < 16; y += 7) {
            for (int x = 0; x < picture.width() && colours.size() < 16; x += 7)
                colours.insert(picture.pixel(x, y));
        }
        if (colours.size() < 16) {
            qWarning("%s: the picture is nearly blank", qPrintable(name));
            return false;
        }
        // Without an output directory, the checks above decide the result and nothing is written.
        if (m_outDir.isEmpty())
            return true;
        // A palette keeps the files small; interface pictures lose nothing.
        const QImage small = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        // Quality 0 asks Qt's PNG writer for its strongest compression.
        return small.save(QDir(m_outDir).filePath(name + QStringLiteral(".png")), "PNG", 0);
    }

    // Returns null when the widget's parent is not an MDI subwindow.
    QMdiSubWindow *childOf(QWidget *widget) const { return qobject_cast<QMdiSubWindow *>(widget->parentWidget()); }

    void showPage(const char *tabName)
    {
        QTabWidget *pages = m_device->UI().PageControl;
        // The tab is looked up by its object name inside the page control.
        pages->setCurrentWidget(pages->findChild<QWidget *>(QLatin1String(tabName)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The compiled resources must be registered before the icon path under ":/" can resolve.
        Q_INIT_RESOURCE(kvttool);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kvttool.svg")));
        m_outDir = qEnvironmentVariable("KVT_SCREENSHOT_DIR");
        if (!m_outDir.isEmpty())
            QVERIFY2(QDir().mkpath(m_outDir), qPrintable(m_outDir));
        std::vector<kvt::sim::CradleProfile> profiles = DemoCradles::Profiles(2);
        for (auto &profile : profiles) {
            // Each of the two demo cradles runs fast and holds 3000 log records, so the download
            // has enough blocks to be shown in progress.
            profile.pace = kvt::sim::Pace::Fast;
            profile.detector.datalog.records = 3000;
            profile.detector.datalog.endEarly = true;
        }
        QVERIFY(m_sims.start(profiles));
        m_shell = std::make_unique<DiscoveryShell>(kFrameSize);
        InstallDatalogOpener(*m_shell->main);
        QVERIFY(QTest::qWaitForWindowExposed(m_shell->main.get()));
    }

    void cleanupTestCase()
    {
        if (m_shell)
            m_shell->main->close();
        m_shell.reset();
    }

    void discoveryWindow()
    {
        // Both simulated UIDs are announced at once, and the picture is taken only after both
        // links are established.
        m_shell->find->DeviceArrival({m_sims.host->uid(0), m_sims.host->uid(1)});
        QVERIFY(QTest::qWaitFor([&] {
            const auto &table = m_shell->find->CI();
            return table.count() == 2 && table.entry(0)->Established && table.entry(1)->Established;
        }));
        QVERIFY(shoot(QStringLiteral("discovery")));
    }

    void settingsPage()
    {
        m_shell->find->OpenRow(0);
        m_device = TFindForm::DeviceWindowOf(*m_shell->find->CI().entry(0));
        QVERIFY(m_device);
        QVERIFY(QTest::qWaitFor([&] { return m_device->Session().recordShown(); }));
        // The first picture shows the device window at its opening size; it is maximized only
        // afterwards.
        QVERIFY(shoot(QStringLiteral("device-window")));
        childOf(m_device)->showMaximized();
        showPage("TabSettings");
        QVERIFY(shoot(QStringLiteral("settings")));
    }

    void datalogDownload()
    {
        QVERIFY(m_device);
        showPage("TabDatalog");
        TDatalogPage &page = m_device->DatalogPage();
        // The page while blocks come in: progress bar with the time left.
        bool shotInTransfer = false;
        bool shotOk = false;
        // viewChanged fires on every update. The shot is taken once, when at least 40 blocks have
        // arrived, and shotInTransfer keeps it from being taken again.
        QObject::connect(&page.Download(), &kvt::DatalogDownload::viewChanged, this, [&] {
            if (!shotInTransfer && page.Download().BlockCounter() >= 40) {
                shotInTransfer = true;
                shotOk = shoot(QStringLiteral("datalog-download"));
            }
        });
        const int childrenBefore = int(m_shell->main->childWindows().size());
        page.ActionLogUserDownloadExecute();
        // The download is counted as finished when a new child window appears, within 30 s.
        QVERIFY(QTest::qWaitFor([&] { return int(m_shell->main->childWindows().size()) > childrenBefore; }, 30000));
        QVERIFY(shotInTransfer && shotOk);
    }

    void logViewerAndChart()
    {
        TLogUserForm *viewer = nullptr;
        // Takes the log viewer among the child windows; if there are several, the last one found
        // is used.
        for (QMdiSubWindow *child : m_shell->main->childWindows()) {
            if (auto *form = qobject_cast<TLogUserForm *>(child->widget()))
                viewer = form;
        }
        QVERIFY(viewer);
        childOf(viewer)->showMaximized();
        QVERIFY(shoot(QStringLiteral("log-viewer")));
        // The chart shows the records between the two marks: all of them.
        auto *grid = viewer->findChild<QAbstractItemView *>(QStringLiteral("Grid"));
        QVERIFY(grid);
        grid->selectAll();
        // Selecting all rows and marking them makes the chart span every record.
        viewer->ActionMarkSelectedExecute();
        TChartForm *chart = viewer->ActionChartExecute();
        QVERIFY(chart);
        if (QMdiSubWindow *child = childOf(chart))
            child->showMaximized();
        QVERIFY(shoot(QStringLiteral("log-chart")));
        if (QMdiSubWindow *child = childOf(chart))
            child->close();
        childOf(viewer)->close();
    }

    void sensorsPage()
    {
        QVERIFY(m_device);
        // The device window is made active again, since the viewer and the chart were the last
        // windows in front.
        m_shell->main->mdiArea()->setActiveSubWindow(childOf(m_device));
        childOf(m_device)->showMaximized();
        showPage("TabSensors");
        kvt::SensorPoll &poll = m_device->SensorsPage().Poll();
        // One request after the other, so the chart fills without waiting
        // for the poll timer.
        for (int k = 0; k < 40; ++k) {
            const int before = poll.chart().longestSeries();
            QVERIFY(poll.Get());
            QVERIFY(QTest::qWaitFor([&] { return poll.chart().longestSeries() > before; }));
        }
        QVERIFY(shoot(QStringLiteral("sensors")));
    }

    void firmwarePage()
    {
        QVERIFY(m_device);
        showPage("TabFirmware");
        QVERIFY(shoot(QStringLiteral("firmware")));
    }

    // The service engineer's pages: the second detector opened at slRoot.
    void rootPages()
    {
        // The first device window is closed before the second detector is opened at slRoot.
        if (m_device)
            m_device->CloseNow();
        m_device = nullptr;
        kvt::SoftStatus().Level = kvt::slRoot;
        m_shell->find->OpenRow(1);
        m_device = TFindForm::DeviceWindowOf(*m_shell->find->CI().entry(1));
        QVERIFY(m_device);
        QVERIFY(QTest::qWaitFor([&] { return m_device->Session().recordShown(); }));
        childOf(m_device)->showMaximized();

        showPage("TabMetrology");
        QVERIFY(shoot(QStringLiteral("metrology")));

        showPage("TabCross");
        m_device->CrossPage().ActionGetCrossExecute();
        // The cross request is given 300 ms to be answered before the picture is taken.
        QTest::qWait(300);
        QVERIFY(shoot(QStringLiteral("cross")));

        showPage("TabDebug");
        QTabWidget *debugPages = m_device->UI().DebugPageControl;
        debugPages->setCurrentWidget(m_device->UI().TabDebugBatt);
        TDebugBattPage &battery = m_device->DebugBattPage();
        // Five add-and-get pairs, 60 ms apart; the picture waits until the battery log holds at
        // least two rows.
        for (int k = 0; k < 5; ++k) {
            battery.ActionBattAddExecute();
            battery.ActionBattGetExecute();
            QTest::qWait(60);
        }
        QVERIFY(QTest::qWaitFor([&] { return battery.Poll().log().rows().size() >= 2; }));
        QVERIFY(shoot(QStringLiteral("debug-battery")));

        debugPages->setCurrentWidget(m_device->UI().TabOtherSettings);
        QVERIFY(shoot(QStringLiteral("other-settings")));
        m_device->CloseNow();
        m_device = nullptr;
    }

    void calibrationWindow()
    {
        m_shell->find->ActionCalibrationExecute();
        TCalbForm *calibration = m_shell->find->CalbForm();
        QVERIFY(calibration);
        childOf(calibration)->showMaximized();
        // The opening round reads both detectors and draws their bars.
        QTest::qWait(1500);
        QVERIFY(shoot(QStringLiteral("calibration")));
        childOf(calibration)->close();
    }

    void manufacturingWindow()
    {
        m_shell->find->CradleGrid()->setCurrentIndex(m_shell->find->CI().index(0, 0));
        // The action is run directly, with row 0 current, while the level is still slRoot from
        // rootPages; the level goes back to slUser at the end.
        m_shell->find->ActionManufacturingExecute();
        TPresetForm *preset = m_shell->find->PresetWindowOf(m_shell->find->CI().entry(0)->UID);
        QVERIFY(preset);
        if (QMdiSubWindow *child = childOf(preset))
            child->showMaximized();
        QTest::qWait(500);
        QVERIFY(shoot(QStringLiteral("manufacturing")));
        if (QMdiSubWindow *child = childOf(preset))
            child->close();
        kvt::SoftStatus().Level = kvt::slUser;
    }

    // A service station's history of half a year: detectors seen, downloaded,
    // set up and calibrated, one of them overdue.
    void historyWindow()
    {
        using namespace kvt::history;
        // The store opens the same database the main window uses; it is filled and closed before
        // the window opens it.
        HistoryStore store;
        QVERIFY2(store.open(m_shell->main->historyDatabaseUrl()), qPrintable(store.errorText()));
        const QDateTime now = QDateTime::currentDateTime();
        for (int d = 0; d < 6; ++d) {
            const DetectorIdentity detector{QStringLiteral("3200%1E0014B3A5350000%2").arg(d).arg(41 + d), 1201 + d,
                                            QStringLiteral("2.1"), d < 4 ? QStringLiteral("5.12") : QStringLiteral("5.11")};
            // Detectors start 240 days back, each one 9 days and 3671 s after the previous, so
            // their events do not coincide.
            const QDateTime first = now.addDays(-240 + d * 9).addSecs(d * 3671);
            const auto event = [&](EventKind kind, int day, const QString &summary, const QString &status) {
                HistoryEvent e;
                // Each event lies the given number of days after the detector's first sighting,
                // plus day × 613 s.
                e.time = first.addDays(day).addSecs(day * 613);
                e.station = QStringLiteral("service-2");
                e.operatorName = QStringLiteral("m.nowak");
                e.detector = detector;
                e.kind = kind;
                e.summary = summary;
                e.status = status;
                return e;
            };
            QVERIFY(store.record(event(EventKind::DetectorSeen, 0, QStringLiteral("first seen"), QString())));
            QVERIFY(store.record(event(EventKind::SettingsWrite, 1, QStringLiteral("cmdSetGasSettings: 84 bytes"),
                                       QStringLiteral("Ok"))));
            // Detector 2 is calibrated on day 2; the others on day 40 + 20d, so detector 3 on day
            // 100. Detector 4's calibration ends in Error, with CO reading 88 after.
            HistoryEvent calibration = event(EventKind::Calibration, d == 2 ? 2 : 40 + d * 20,
                                             QStringLiteral("span: CO 100 ppm, CH4 50 % LEL"),
                                             d == 4 ? QStringLiteral("Error") : QStringLiteral("Ok"));
            CalibrationRecord record;
            record.time = calibration.time;
            record.detector = detector;
            record.procedure = QStringLiteral("span");
            CalibrationChannelRecord co;
            co.gas = QStringLiteral("CO");
            co.reference = 100;
            co.unit = QStringLiteral("ppm");
            co.before = 91;
            co.after = d == 4 ? 88 : 100;
            co.result = d == 4 ? QStringLiteral("Error") : QStringLiteral("Ok");
            // The CH4 channel starts as a copy of the CO record, and only the fields listed here
            // are overwritten.
            CalibrationChannelRecord ch4 = co;
            ch4.channel = 3;
            ch4.gas = QStringLiteral("CH4");
            ch4.reference = 50;
            ch4.unit = QStringLiteral("% LEL");
            ch4.before = 47;
            ch4.after = 50;
            ch4.result = QStringLiteral("Ok");
            record.channels = {co, ch4};
            calibration.calibration = record;
            QVERIFY(store.record(calibration));
            // Downloads fall on day 150 + 8d and firmware updates on day 160 + 8d, so detector 5
            // downloads on day 190 and updates on day 200. The updates of detectors 4 and 5 end in
            // Error.
            HistoryEvent download = event(EventKind::Download, 150 + d * 8, QStringLiteral("12 480 records, 2.1 MB"),
                                          QStringLiteral("Ok"));
            download.details = QJsonObject{{"path", QStringLiteral("/home/service/logs/%1.kvt").arg(1201 + d)}};
            QVERIFY(store.record(download));
            QVERIFY(store.record(event(EventKind::Firmware, 160 + d * 8, QStringLiteral("5.11 -> 5.12"),
                                       d < 4 ? QStringLiteral("Ok") : QStringLiteral("Error"))));
        }
        store.close();

        HistoryWindow *window = OpenHistoryWindow(*m_shell->main);
        QVERIFY(window->isDatabaseOpen());
        childOf(window)->showMaximized();
        // The first detector row is selected so the picture shows its events.
        window->SelectDetectorRow(0);
        QVERIFY(shoot(QStringLiteral("history")));
        childOf(window)->close();
    }
};

QTEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
