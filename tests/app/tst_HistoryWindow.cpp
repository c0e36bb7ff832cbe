// The History window on a small SQLite history: the detector table and its
// filters, the selected detector's events, CSV export, certificates, opening
// a downloaded datalog, the settings dialog, a database that cannot be
// opened; the main window's File > History and its status bar; the
// certificates the calibration window writes after a procedure.
#include "DatalogFixture.h"
#include "DiscoveryShell.h"
#include "RecordingNotifier.h"
#include "ScriptedFilePicker.h"
#include "SimFixture.h"
#include "TempUserEnvironment.h"
#include "calibration/CalbUnit.h"
#include "datalog/LogUserUnit.h"
#include "history/CertificateBatch.h"
#include "history/HistorySettingsDialog.h"
#include "history/HistoryWindow.h"
#include "history/HistoryWindowOpener.h"
#include "shell/MainUnit.h"
#include "ui_HistorySettingsDialog.h"
#include "ui_CalbUnit.h"
#include "ui_HistoryWindow.h"

#include "history/CertificateContent.h"
#include "history/CertificateSettings.h"
#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "session/CradleTable.h"
#include "shell/TSoftStatus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include <algorithm>

using namespace kvt::history;

namespace {

// Three distinct CPU ids, one per test detector; the tests tell detectors apart by these, since
// the selected detector and event rows are compared by cpuId.
const QString kCpuA = QStringLiteral("0A0A0A0A0A0A0A0A0A0A0A0A");
const QString kCpuB = QStringLiteral("0B0B0B0B0B0B0B0B0B0B0B0B");
const QString kCpuC = QStringLiteral("0C0C0C0C0C0C0C0C0C0C0C0C");

// Every test detector gets the same hardware 2.1 and firmware 5.12 versions, so only the CPU id
// and the number differ; these two strings reappear in the detector table and its CSV.
DetectorIdentity identity(const QString &cpuId, int number)
{
    return {cpuId, number, QStringLiteral("2.1"), QStringLiteral("5.12")};
}

// Station and operator are fixed, so the events table and the CSV export can be checked for the
// same two values; status defaults to Ok.
HistoryEvent makeEvent(const DetectorIdentity &detector, EventKind kind, const QDateTime &time,
                       const QString &summary, const QString &status = QStringLiteral("Ok"))
{
    HistoryEvent e;
    e.time = time;
    e.station = QStringLiteral("bench-1");
    e.operatorName = QStringLiteral("anna");
    e.detector = detector;
    e.kind = kind;
    e.summary = summary;
    e.status = status;
    return e;
}

// Builds a span record with two channels, CO first and CH4 second. co begins as a copy of ch4, so
// it keeps ch4's coefficients and only the fields set afterwards differ; CO fails with Error while
// CH4 passes.
CalibrationRecord calibrationOf(const DetectorIdentity &detector, const QDateTime &time)
{
    CalibrationRecord record;
    record.time = time;
    record.station = QStringLiteral("bench-1");
    record.operatorName = QStringLiteral("anna");
    record.detector = detector;
    record.procedure = QStringLiteral("span");
    CalibrationChannelRecord ch4;
    ch4.channel = 3;
    ch4.gas = QStringLiteral("CH4");
    ch4.reference = 50;
    ch4.unit = QStringLiteral("% LEL");
    ch4.before = 46;
    ch4.after = 50.1;
    ch4.coefficients = {1.0, 0.98};
    ch4.result = QStringLiteral("Ok");
    CalibrationChannelRecord co = ch4;
    co.channel = 0;
    co.gas = QStringLiteral("CO");
    co.reference = 100;
    co.unit = QStringLiteral("ppm");
    co.before = 70;
    co.after = 80;
    co.result = QStringLiteral("Error");
    record.channels = {co, ch4};
    return record;
}

// The event's status is Error because the CO channel failed; the full record rides along in the
// event so a certificate can be built from it.
HistoryEvent calibrationEvent(const CalibrationRecord &record)
{
    HistoryEvent e = makeEvent(record.detector, EventKind::Calibration, record.time, QStringLiteral("span: CO, CH4"),
                               QStringLiteral("Error"));
    e.calibration = record;
    return e;
}

// Reads the display text of one column in the model's current row order; it serves both the
// detector and the events model.
QStringList column(const QAbstractItemModel &model, int c)
{
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        cells << model.index(r, c).data().toString();
    return cells;
}

// Used where only the set of numbers matters, not the order the table shows them in.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Splits on CRLF, so each exported line must end with it; the empty piece after the final CRLF is
// dropped, and a file that cannot be opened gives an empty list so the comparison fails instead of
// the test crashing.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Sends a FocusIn event straight to the widget, so the window notices the focus change without any
// top-level window having to be active.
void giveFocus(QWidget *widget)
{
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(widget, &focus);
}

// Same lookup as in the first-run tests: exact text including the ampersand, nullptr when no entry
// matches.
QMenu *menuTitled(QMenuBar *bar, const QString &title)
{
    for (QAction *action : bar->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

} // namespace

// Each case builds its own Fixture, so every test works on a fresh temporary database, settings
// and reports folder.
class TestHistoryWindow : public QObject {
    Q_OBJECT

    // A history of three detectors: A (101) downloaded and calibrated long
    // ago (overdue), B (202) calibrated lately, C (303) only seen once.
    struct Fixture {
        TempUserEnvironment env;
        RecordingNotifier notifier;
        ScriptedFilePicker picker;
        std::unique_ptr<QSettings> settings = env.openSettings();
        // The store and the window both take a sqlite: URL naming a file inside the temporary
        // environment.
        QString url = QStringLiteral("sqlite:") + env.path(QStringLiteral("history.sqlite"));
        // Taken once, so the event times written by fill and the strings the tests expect come
        // from the same instant; the last download, for example, is now.addDays(-5) in both.
        QDateTime now = QDateTime::currentDateTime();
        QString logPath = env.path(QStringLiteral("1234.kvt"));
        CalibrationRecord calibrationA;
        // Stays 0 until fill records A's calibration and keeps the id the store returned for it.
        qint64 calibrationIdA = 0;

        Fixture()
        {
            // The reports folder exists before any certificate is written, and RepDir keeps its
            // trailing slash because certificate paths are built by plain concatenation with the
            // file name.
            QDir().mkpath(env.path(QStringLiteral("reports")));
            kvt::SoftStatus().RepDir = env.path(QStringLiteral("reports/"));
        }

        // A store that will not open logs its error text and returns false, which each test's
        // QVERIFY(f.fill()) turns into a failure.
        bool fill()
        {
            HistoryStore store;
            if (!store.open(url)) {
                qWarning("%s", qPrintable(store.errorText()));
                return false;
            }
            const DetectorIdentity a = identity(kCpuA, 101), b = identity(kCpuB, 202), c = identity(kCpuC, 303);
            calibrationA = calibrationOf(a, now.addDays(-200));
            HistoryEvent download = makeEvent(a, EventKind::Download, now.addDays(-5), QStringLiteral("1 record"));
            download.details = QJsonObject{{"path", logPath}, {"size", 4096}, {"records", 1}};
            // Each record call runs only if all before it succeeded, so the first failure stops
            // the chain. The resulting dates: A seen 400 days ago, calibrated 200, downloaded 5
            // and written to 3 days ago; B seen 30 and calibrated 10 days ago; C seen 100 days
            // ago.
            bool ok = store.record(makeEvent(a, EventKind::DetectorSeen, now.addDays(-400), QStringLiteral("seen")))
                      && (calibrationIdA = store.record(calibrationEvent(calibrationA))) > 0
                      && store.record(download)
                      && store.record(makeEvent(a, EventKind::SettingsWrite, now.addDays(-3),
                                                QStringLiteral("cmdSetGasSettings; CO \"ppm\"")))
                      && store.record(makeEvent(b, EventKind::DetectorSeen, now.addDays(-30), QStringLiteral("seen")))
                      && store.record(calibrationEvent(calibrationOf(b, now.addDays(-10))))
                      && store.record(makeEvent(c, EventKind::DetectorSeen, now.addDays(-100), QStringLiteral("seen")));
            // The download event points at logPath, so a one-record datalog is written there for
            // OpenEvent to find.
            return ok && kvt::test::WriteLog(logPath, {kvt::test::Measure(kvt::test::kLogTime)});
        }
    };

    static int rowOfNumber(const HistoryWindow &window, int number)
    {
        // Looks the number up in the table's current order, since sorting or filtering moves rows;
        // an absent number gives -1.
        return int(column(window.DetectorsView(), HistoryDetectorsModel::colNumber).indexOf(QString::number(number)));
    }

    static int rowOfKind(const HistoryWindow &window, EventKind kind)
    {
        // Events are listed newest first, so the first match is the newest event of that kind; -1
        // when the detector has none.
        const auto &events = window.EventsModel().events();
        for (int row = 0; row < events.size(); ++row) {
            if (events[row].kind == kind)
                return row;
        }
        return -1;
    }

private Q_SLOTS:
    // The main window takes its database URL from KVT_DB at construction, as
    // mainWindowOpensOneHistoryWindow shows, so the variable is cleared before any case starts.
    void initTestCase() { qunsetenv("KVT_DB"); }

    void detectorTable()
    {
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);
        QVERIFY(window.isDatabaseOpen());
        // With the database open the window shows its tables page rather than the unavailable
        // page.
        QCOMPARE(window.UI().Pages->currentWidget(), window.UI().PageTables);
        const QAbstractItemModel &view = window.DetectorsView();
        QCOMPARE(view.columnCount(), int(HistoryDetectorsModel::colCount));
        QCOMPARE(sorted(column(view, HistoryDetectorsModel::colNumber)), (QStringList{"101", "202", "303"}));

        const int a = rowOfNumber(window, 101);
        QStringList cells;
        for (int c = 0; c < view.columnCount(); ++c)
            cells << view.index(a, c).data().toString();
        const QDateTime calibrated = f.calibrationA.time;
        // Columns in order: number, CPU id, hardware, firmware, last calibration to the minute,
        // due date as a date only, last download. The due date is the calibration plus the default
        // 180-day interval: calibrated 200 days ago, so due 20 days ago.
        QCOMPARE(cells, (QStringList{"101", kCpuA, "2.1", "5.12", calibrated.toString("dd.MM.yy HH:mm"),
                                     calibrated.addDays(180).toString("dd.MM.yy"),
                                     f.now.addDays(-5).toString("dd.MM.yy HH:mm")}));
        // A's calibration is overdue, B's is not, C was never calibrated.
        const auto overdue = [&](int number) {
            return view.index(rowOfNumber(window, number), HistoryDetectorsModel::colDueDate)
                .data(HistoryDetectorsModel::AlertRole)
                .toBool();
        };
        QVERIFY(overdue(101));
        QVERIFY(!overdue(202));
        QVERIFY(!overdue(303));
        // With no calibration, C's due-date cell stays empty.
        QVERIFY(view.index(rowOfNumber(window, 303), HistoryDetectorsModel::colDueDate).data().toString().isEmpty());
        // The first row is selected and its events are shown.
        QVERIFY(window.SelectedDetector());
        // The window picks row 0 on its own after loading; the selection is compared by CPU id.
        QCOMPARE(window.SelectedDetector()->detector.cpuId,
                 view.index(0, HistoryDetectorsModel::colCpuId).data().toString());
        QVERIFY(window.EventsModel().rowCount() > 0);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("datesOn");
        QTest::addColumn<int>("sinceDaysAgo");
        QTest::addColumn<int>("untilDaysAgo");
        QTest::addColumn<QStringList>("numbers");

        const QStringList all{"101", "202", "303"};
        // Rows trace the fixture's dates. A's events span 400 to 3 days ago, so it passes 150..60
        // though none of its events falls inside; C's one event 100 days ago passes 150..60 but
        // not 50..0; B's span of 30 to 10 days ago passes only 50..0. With the date check off, the
        // day fields have no effect.
        QTest::newRow("none") << QString() << false << 0 << 0 << all;
        QTest::newRow("number") << QStringLiteral("202") << false << 0 << 0 << QStringList{"202"};
        QTest::newRow("unknown number") << QStringLiteral("999") << false << 0 << 0 << QStringList{};
        QTest::newRow("dates off ignore the days") << QString() << false << 50 << 40 << all;
        QTest::newRow("seen lately") << QString() << true << 50 << 0 << QStringList{"101", "202"};
        QTest::newRow("first seen long ago") << QString() << true << 500 << 200 << QStringList{"101"};
        QTest::newRow("months ago") << QString() << true << 150 << 60 << QStringList{"101", "303"};
        // Number and dates must both hold: 303 was last seen 100 days ago, outside 50..0, so
        // nothing is left.
        QTest::newRow("number and dates") << QStringLiteral("303") << true << 50 << 0 << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, number);
        QFETCH(bool, datesOn);
        QFETCH(int, sinceDaysAgo);
        QFETCH(int, untilDaysAgo);
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);
        const QDate today = QDate::currentDate();
        // Only widgets are set and no action is run, so the table is expected to refilter from
        // these edits alone.
        window.UI().DateSince->setDate(today.addDays(-sinceDaysAgo));
        window.UI().DateUntil->setDate(today.addDays(-untilDaysAgo));
        window.UI().CheckDates->setChecked(datesOn);
        window.UI().EditNumber->setText(number);
        // QTEST compares with the numbers column of the current data row.
        QTEST(sorted(column(window.DetectorsView(), HistoryDetectorsModel::colNumber)), "numbers");
        // The events always belong to the detector selected, or there are none.
        if (window.DetectorsView().rowCount() == 0)
            QCOMPARE(window.EventsModel().rowCount(), 0);
        else
            QCOMPARE(window.EventsModel().events().first().detector.cpuId, window.SelectedDetector()->detector.cpuId);
    }

    void eventsOfSelectedDetectorNewestFirst()
    {
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);
        window.SelectDetectorRow(rowOfNumber(window, 101));
        QCOMPARE(window.SelectedDetector()->detector.cpuId, kCpuA);
        const HistoryEventsModel &events = window.EventsModel();
        // Newest first: settings written 3 days ago, download 5, calibration 200, detector seen
        // 400.
        QCOMPARE(column(events, HistoryEventsModel::colKind),
                 (QStringList{"Settings written", "Datalog download", "Calibration", "Detector seen"}));
        // Event times carry seconds, unlike the minute format of the detector table.
        QCOMPARE(column(events, HistoryEventsModel::colTime).first(), f.now.addDays(-3).toString("dd.MM.yy HH:mm:ss"));
        QCOMPARE(column(events, HistoryEventsModel::colSummary).first(), QStringLiteral("cmdSetGasSettings; CO \"ppm\""));
        QCOMPARE(column(events, HistoryEventsModel::colStation).first(), QStringLiteral("bench-1"));
        QCOMPARE(column(events, HistoryEventsModel::colOperator).first(), QStringLiteral("anna"));
        QVERIFY(window.UI().GroupEvents->title().contains(QStringLiteral("101")));

        window.SelectDetectorRow(rowOfNumber(window, 303));
        QCOMPARE(column(events, HistoryEventsModel::colKind), (QStringList{"Detector seen"}));

        // Refresh keeps the detector shown and picks up what was recorded since.
        {
            // Recorded through a second store on the same file and stamped now, so it becomes C's
            // newest event.
            HistoryStore store;
            QVERIFY(store.open(f.url));
            QVERIFY(store.record(makeEvent(identity(kCpuC, 303), EventKind::Firmware, f.now,
                                           QStringLiteral("5.11 -> 5.12"))));
        }
        window.ActionRefreshExecute();
        // Refresh keeps C selected instead of falling back to the first row.
        QCOMPARE(window.SelectedDetector()->detector.cpuId, kCpuC);
        QCOMPARE(column(events, HistoryEventsModel::colKind), (QStringList{"Firmware update", "Detector seen"}));
    }

    void csvExportOfTheTableUsedLast()
    {
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);

        // The detector table, narrowed to one number; ".csv" is added to a bare name.
        window.UI().EditNumber->setText(QStringLiteral("101"));
        // The picker returns the scripted path on its next request; the name has no extension.
        f.picker.scriptAnswer(f.env.path(QStringLiteral("detectors")));
        // No table has had the focus yet, so the detector table is exported, with the number
        // filter still applied.
        window.ActionExportCsvExecute();
        QCOMPARE(f.picker.requests.size(), 1);
        QVERIFY(f.picker.requests[0].save);
        QVERIFY(f.picker.requests[0].filter.contains(QStringLiteral("*.csv")));
        const QDateTime calibrated = f.calibrationA.time;
        // The table holds only A after the filter, so the file is the header and one row, in the
        // same column order and formats as the view.
        QCOMPARE(fileLines(f.env.path(QStringLiteral("detectors.csv"))),
                 (QStringList{"Number;CPU id;Hardware;Firmware;Last calibration;Due date;Last download",
                              "101;" + kCpuA + ";2.1;5.12;" + calibrated.toString("dd.MM.yy HH:mm") + ";"
                                  + calibrated.addDays(180).toString("dd.MM.yy") + ";"
                                  + f.now.addDays(-5).toString("dd.MM.yy HH:mm")}));
        QVERIFY(window.UI().StatusBar->currentMessage().contains(QStringLiteral("detectors.csv")));

        // Once the event table had the focus, its rows are exported.
        giveFocus(window.UI().EventsTable);
        // The focus event alone switches which table the export takes.
        QCOMPARE(window.ExportTable(), window.UI().EventsTable);
        f.picker.scriptAnswer(f.env.path(QStringLiteral("events.csv")));
        window.ActionExportCsvExecute();
        const QStringList lines = fileLines(f.env.path(QStringLiteral("events.csv")));
        // The header plus A's four events.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("Time;Event;Summary;Status;Station;Operator"));
        // The summary contains a semicolon and quotes, so it is enclosed in quotes with each inner
        // quote doubled.
        QCOMPARE(lines[1], f.now.addDays(-3).toString("dd.MM.yy HH:mm:ss")
                               + ";Settings written;\"cmdSetGasSettings; CO \"\"ppm\"\"\";Ok;bench-1;anna");
        // The last line is the oldest event.
        QVERIFY(lines[4].contains(QStringLiteral(";Detector seen;")));

        // A cancelled dialog writes nothing; a folder that is not there is reported.
        window.ActionExportCsvExecute();
        // The call just before had no scripted answer, so the picker acted as a cancelled dialog
        // and nothing was written or reported; the single message counted below comes from this
        // missing folder.
        f.picker.scriptAnswer(f.env.path(QStringLiteral("missing/out.csv")));
        window.ActionExportCsvExecute();
        QCOMPARE(f.notifier.messages.size(), 1);
        QCOMPARE(f.notifier.messages[0].kind, kvt::Notifier::Kind::Error);
        QVERIFY(f.notifier.messages[0].text.startsWith(QStringLiteral("Error writing file!")));
    }

    void certificateOfACalibration()
    {
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);
        window.SelectDetectorRow(rowOfNumber(window, 101));

        // Only a calibration has a certificate.
        window.SelectEventRow(rowOfKind(window, EventKind::SettingsWrite));
        // For any event but a calibration the action is disabled, and running it anyway returns an
        // empty path.
        QVERIFY(!window.UI().ActionCertificate->isEnabled());
        QVERIFY(window.ActionCertificateExecute().isEmpty());

        window.SelectEventRow(rowOfKind(window, EventKind::Calibration));
        QVERIFY(window.UI().ActionCertificate->isEnabled());
        const QString path = window.ActionCertificateExecute();
        // The file lands in RepDir under a name built from the detector number and the calibration
        // time.
        QCOMPARE(path, kvt::SoftStatus().RepDir + certificateFileName(101, f.calibrationA.time));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The first five bytes are the PDF signature.
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(window.UI().StatusBar->currentMessage().contains(QDir::toNativeSeparators(path)));
        // The user is offered to open it (and declines here).
        QCOMPARE(f.notifier.messages.size(), 1);
        QCOMPARE(f.notifier.messages[0].kind, kvt::Notifier::Kind::Confirmation);
        // The confirmation names the file with native separators, as the status bar does.
        QVERIFY(f.notifier.messages[0].text.contains(QDir::toNativeSeparators(path)));

        // A double-click writes it too.
        QFile::remove(path);
        // The file was removed just before, so its existence afterwards shows OpenEvent wrote it
        // again.
        window.OpenEvent(rowOfKind(window, EventKind::Calibration));
        QVERIFY(QFile::exists(path));
    }

    void certificateFailureIsReported()
    {
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);
        window.SelectDetectorRow(rowOfNumber(window, 101));
        window.SelectEventRow(rowOfKind(window, EventKind::Calibration));
        // The reports folder lies below a file: it cannot be created.
        QFile blocker(f.env.path(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        kvt::SoftStatus().RepDir = blocker.fileName() + QStringLiteral("/reports/");
        // On failure the call returns an empty path and reports exactly one error through the
        // notifier.
        QVERIFY(window.ActionCertificateExecute().isEmpty());
        QCOMPARE(f.notifier.messages.size(), 1);
        QCOMPARE(f.notifier.messages[0].kind, kvt::Notifier::Kind::Error);
        QVERIFY(f.notifier.messages[0].text.startsWith(QStringLiteral("The certificate could not be written.")));
    }

    void downloadOpensItsDatalog()
    {
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);
        window.SelectDetectorRow(rowOfNumber(window, 101));
        const int row = rowOfKind(window, EventKind::Download);

        // Opening a download event raises a datalog viewer as a top-level window; the loop takes
        // the last TLogUserForm found among the top-level widgets.
        window.OpenEvent(row);
        QVERIFY(f.notifier.messages.isEmpty());
        TLogUserForm *viewer = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *form = qobject_cast<TLogUserForm *>(widget))
                viewer = form;
        }
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Datalog. Device №: 1234"));
        // Deleted here so the viewer does not stay among the top-level widgets.
        delete viewer;

        // The file is gone: the user is told which one.
        QVERIFY(QFile::remove(f.logPath));
        window.OpenEvent(row);
        QCOMPARE(f.notifier.messages.size(), 1);
        QCOMPARE(f.notifier.messages[0].kind, kvt::Notifier::Kind::Error);
        // Shown with native separators, so the check converts the path the same way.
        QVERIFY(f.notifier.messages[0].text.contains(QDir::toNativeSeparators(f.logPath)));
    }

    void settingsDialogSavesAndRefreshes()
    {
        Fixture f;
        QVERIFY(f.fill());
        HistoryWindow window(f.url);
        const auto overdueA = [&] {
            return window.DetectorsView()
                .index(rowOfNumber(window, 101), HistoryDetectorsModel::colDueDate)
                .data(HistoryDetectorsModel::AlertRole)
                .toBool();
        };
        // Calibrated 200 days ago against the default 180-day interval, A starts out overdue.
        QVERIFY(overdueA());

        HistorySettingsDialog *dialog = window.ActionSettingsExecute();
        QVERIFY(dialog);
        Ui::HistorySettingsDialog &ui = dialog->UI();
        // Defaults when nothing has been saved: 180 days, 10 for span tolerance and 1 for zero
        // tolerance.
        QCOMPARE(ui.SpinDueInterval->value(), 180);
        QCOMPARE(ui.SpinSpanTolerance->value(), 10.0);
        QCOMPARE(ui.SpinZeroTolerance->value(), 1.0);
        ui.EditCompany->setText(QStringLiteral("Gas Service Ltd"));
        ui.EditStation->setText(QStringLiteral("Bench 7"));
        ui.EditOperator->setText(QStringLiteral("Jan Kowalski"));
        ui.SpinSpanTolerance->setValue(5);
        ui.SpinZeroTolerance->setValue(2);
        ui.SpinDueInterval->setValue(365);
        // Accepting both saves the values and refreshes the window, which the overdue check below
        // depends on.
        dialog->accept();

        // load reads the values back from the stored settings, independently of the dialog.
        const CertificateSettings saved = CertificateSettings::load();
        QCOMPARE(saved.company, QStringLiteral("Gas Service Ltd"));
        QCOMPARE(saved.station, QStringLiteral("Bench 7"));
        QCOMPARE(saved.spanTolerancePercent, 5.0);
        QCOMPARE(saved.zeroToleranceSteps, 2.0);
        QCOMPARE(saved.dueIntervalDays, 365);
        // The operator is stored under its own key in the user settings, read here through a fresh
        // settings object.
        QCOMPARE(f.env.openSettings()->value(QLatin1String(HistorySettingsDialog::kOperatorKey)).toString(),
                 QStringLiteral("Jan Kowalski"));
        // It is the operator recorded from now on.
        QCOMPARE(operatorName(), QStringLiteral("Jan Kowalski"));
        // Calibrated 200 days ago with a year's interval: no longer overdue.
        QVERIFY(!overdueA());

        // Opened again, it shows what was saved; an emptied operator is forgotten.
        dialog = window.ActionSettingsExecute();
        QCOMPARE(dialog->UI().EditCompany->text(), QStringLiteral("Gas Service Ltd"));
        QCOMPARE(dialog->UI().EditOperator->text(), QStringLiteral("Jan Kowalski"));
        QCOMPARE(dialog->UI().SpinDueInterval->value(), 365);
        dialog->UI().EditOperator->clear();
        dialog->accept();
        // Checked on a fresh settings object, so the removal has reached the stored settings.
        QVERIFY(!f.env.openSettings()->contains(QLatin1String(HistorySettingsDialog::kOperatorKey)));
        QVERIFY(operatorName() != QStringLiteral("Jan Kowalski"));
    }

    void unavailableDatabaseShowsWhy()
    {
        Fixture f;
        QFile blocker(f.env.path(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        HistoryWindow window(QStringLiteral("sqlite:") + blocker.fileName() + QStringLiteral("/sub/history.sqlite"));
        // A database path below a regular file cannot be created, so opening fails.
        QVERIFY(!window.isDatabaseOpen());
        QCOMPARE(window.UI().Pages->currentWidget(), window.UI().PageUnavailable);
        const QString text = window.UI().UnavailableText->text();
        QVERIFY2(text.startsWith(QStringLiteral("The history database cannot be opened.\n\n")), qPrintable(text));
        // The heading is followed by a reason, so the text is longer than the heading alone.
        QVERIFY(text.size() > QStringLiteral("The history database cannot be opened.\n\n").size());
        QVERIFY(!window.UI().ActionExportCsv->isEnabled());
        QVERIFY(!window.UI().ActionCertificate->isEnabled());
        // Refresh and export do nothing while the database is closed: no file request and no
        // message.
        window.ActionRefreshExecute();
        window.ActionExportCsvExecute();
        QVERIFY(f.picker.requests.isEmpty());
        QVERIFY(f.notifier.messages.isEmpty());
    }

    void mainWindowOpensOneHistoryWindow()
    {
        Fixture f;
        QVERIFY(f.fill());
        // KVT_DB is set only while the main window is built; the URL it reports afterwards shows
        // it was read then.
        qputenv("KVT_DB", f.url.toUtf8());
        TMainForm main(f.env.shellEnvironment(f.settings.get()));
        qunsetenv("KVT_DB");
        QCOMPARE(main.historyDatabaseUrl(), f.url);
        // The process-wide recorder instance is the one the main window owns.
        QCOMPARE(HistoryRecorder::instance(), main.historyRecorder());

        QMenu *file = menuTitled(main.menuBar(), QStringLiteral("&File"));
        QVERIFY(file);
        QAction *history = nullptr;
        for (QAction *action : file->actions()) {
            if (action->text() == QStringLiteral("&History"))
                history = action;
        }
        QVERIFY(history);
        QVERIFY(!history->isEnabled()); // until the program installs its opener
        InstallHistoryOpener(main);
        QVERIFY(history->isEnabled());

        // The first trigger opens the History window as an MDI child, showing the three fixture
        // detectors.
        history->trigger();
        QCOMPARE(main.childWindows().size(), 1);
        auto *window = qobject_cast<HistoryWindow *>(main.childWindows().first()->widget());
        QVERIFY(window);
        QCOMPARE(window->DetectorsView().rowCount(), 3);
        // A second trigger reuses that window and activates it instead of adding another.
        history->trigger();
        QCOMPARE(main.childWindows().size(), 1);
        QCOMPARE(main.mdiArea()->activeSubWindow(), main.childWindows().first());

        // The recorder's database is healthy: nothing in the status bar.
        main.historyRecorder()->flush();
        // Flushed and then events processed, so any queued status update has arrived before the
        // label is looked for.
        QCoreApplication::processEvents();
        QVERIFY(!main.findChild<QLabel *>(QStringLiteral("HistoryStatus")));

        main.close();
        // Closing the main window clears the process-wide recorder instance.
        QCOMPARE(HistoryRecorder::instance(), nullptr);
    }

    void badDatabaseIsReportedOnceInTheStatusBar()
    {
        Fixture f;
        QFile blocker(f.env.path(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The database path lies below a regular file, so the recorder cannot open it.
        qputenv("KVT_DB", (QStringLiteral("sqlite:") + blocker.fileName() + QStringLiteral("/sub/h.sqlite")).toUtf8());
        TMainForm main(f.env.shellEnvironment(f.settings.get()));
        qunsetenv("KVT_DB");
        // Counts every unavailable signal from the recorder, to show the failure is reported once.
        QSignalSpy reports(main.historyRecorder(), &HistoryRecorder::unavailable);
        // Events recorded anyway are dropped without another report.
        for (int i = 0; i < 3; ++i)
            recordEvent(makeEvent(identity(kCpuA, 101), EventKind::DetectorSeen, f.now, QStringLiteral("seen")));
        main.historyRecorder()->flush();
        // Waits for the status label, then 50 ms more so a duplicate label or signal would have
        // time to appear before the counts.
        QTRY_VERIFY(main.findChild<QLabel *>(QStringLiteral("HistoryStatus")));
        QTest::qWait(50);
        const QList<QLabel *> labels = main.statusBar()->findChildren<QLabel *>(QStringLiteral("HistoryStatus"));
        QCOMPARE(labels.size(), 1);
        QCOMPARE(reports.size(), 1);
        // The label shows the signal's first argument, which names the path that failed.
        QCOMPARE(labels[0]->text(), reports[0][0].toString());
        QVERIFY(labels[0]->text().contains(QStringLiteral("blocker")));
        // The failure reaches only the status bar, never a message box.
        QVERIFY(f.notifier.messages.isEmpty());

        // The History window says why instead of showing tables.
        HistoryWindow *window = OpenHistoryWindow(main);
        QCOMPARE(window->UI().Pages->currentWidget(), window->UI().PageUnavailable);
        main.close();
    }

    void calibrationWindowWritesCertificates()
    {
        Fixture f;
        kvt::CradleTable table;
        // The calibration window is built on an empty cradle table; certificates follow the
        // session's procedureRecorded signal, emitted directly below with two records.
        TCalbForm form(table);
        const QDateTime time(QDate(2026, 4, 2), QTime(10, 15));
        const QVector<CalibrationRecord> records{calibrationOf(identity(kCpuA, 101), time),
                                                 calibrationOf(identity(kCpuB, 202), time)};
        Q_EMIT form.Session().procedureRecorded(records);
        // Polled because the certificates are written in the background, as busy() below shows.
        QTRY_COMPARE(form.CertificateStatus()->text(), QStringLiteral("Certificates written: 2"));
        for (int number : {101, 202})
            QVERIFY2(QFile::exists(kvt::SoftStatus().RepDir + certificateFileName(number, time)),
                     qPrintable(certificateFileName(number, time)));

        // A reports folder that cannot be made: the status bar says so.
        QFile blocker(f.env.path(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // From here RepDir lies below a regular file, so no certificate can be written.
        kvt::SoftStatus().RepDir = blocker.fileName() + QStringLiteral("/reports/");
        Q_EMIT form.Session().procedureRecorded({records[0]});
        // Waits for the batch to finish before reading its result line.
        QTRY_VERIFY(!form.Certificates()->busy());
        // The failed detectors are listed by number after the count of written ones.
        QTRY_VERIFY2(form.CertificateStatus()->text().startsWith(QStringLiteral("Certificates written: 0; not written: № 101")),
                     qPrintable(form.CertificateStatus()->text()));
        QVERIFY(f.notifier.messages.isEmpty());
    }

    // The whole way in the program: a zero run on two simulated detectors
    // leaves a certificate per detector and a calibration in each one's history.
    void zeroRunLeavesCertificatesAndHistory()
    {
        // Cleared so the shell's main window uses its default history database rather than one
        // named in the environment.
        qunsetenv("KVT_DB");
        kvt::test::SimFixture sims;
        QVERIFY(sims.start(2));
        DiscoveryShell shell;
        // The calibration time is set through the process-wide status before the procedure starts;
        // the 20 s wait below bounds the whole run.
        kvt::SoftStatus().CalbTimeSec = 1;
        shell.find->DeviceArrival({sims.host->uid(0), sims.host->uid(1)});
        // Both simulated detectors must have an established connection within 5 s before
        // calibration is opened.
        QVERIFY(QTest::qWaitFor([&] {
            const auto &table = shell.find->CI();
            return table.count() == 2 && table.entry(0)->Established && table.entry(1)->Established;
        }, 5000));
        shell.find->ActionCalibration()->trigger();
        TCalbForm *form = shell.find->CalbForm();
        QVERIFY(form);
        kvt::CalibrationSession &session = form->Session();
        // The session must be initialized and the second slot must hold a record before the zero
        // button is clicked.
        QVERIFY(QTest::qWaitFor([&] { return session.xInitialized() && session.slots()[1].hasRecord; }, 5000));
        QTest::mouseClick(form->UI().BtZero, Qt::LeftButton);
        // The wait ends when the session no longer reports calibrating, or fails after 20 s.
        QVERIFY(QTest::qWaitFor([&] { return !session.xCalbibration(); }, 20000));
        QTRY_COMPARE(form->CertificateStatus()->text(), QStringLiteral("Certificates written: 2"));
        // Exactly one certificate PDF per detector in the reports folder.
        const QStringList pdfs = QDir(kvt::SoftStatus().RepDir).entryList({QStringLiteral("Certificate_*.pdf")});
        QCOMPARE(pdfs.size(), 2);

        // Flushed so the recorded calibrations are in the database before the History window reads
        // it.
        shell.main->historyRecorder()->flush();
        HistoryWindow *window = OpenHistoryWindow(*shell.main);
        QVERIFY(window->isDatabaseOpen());
        QCOMPARE(window->DetectorsView().rowCount(), 2);
        // Each of the two detectors must have at least one calibration event in its history.
        for (int row = 0; row < 2; ++row) {
            window->SelectDetectorRow(row);
            QVERIFY2(rowOfKind(*window, EventKind::Calibration) >= 0, qPrintable(QString::number(row)));
        }
    }
};

// QTEST_MAIN runs every private slot in declaration order; the .moc include is needed for the
// Q_OBJECT class in this file.
QTEST_MAIN(TestHistoryWindow)
#include "tst_HistoryWindow.moc"
