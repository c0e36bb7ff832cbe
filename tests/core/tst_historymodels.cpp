// The History window's tables without widgets: the filter built from the
// controls, the detector and event models, and their CSV export.
#include "history/HistoryCsvExport.h"
#include "history/HistoryDetectorsModel.h"
#include "history/HistoryEventsModel.h"

#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvt::history;

namespace {

// Tests the History window's models with no widgets: detectorFilterFrom turns control values into
// a DetectorFilter, HistoryDetectorsModel and HistoryEventsModel format cells and expose SortRole
// and AlertRole, and historyCsvLines and writeHistoryCsv export a model. The helpers summary and
// historyEvent build rows with fixed version, station and operator fields so only the tested
// values vary, and column reads one column through any model, including a sort proxy. kNow is a
// fixed clock passed to setDetectors so the due-date checks do not depend on the real time.
DetectorSummary summary(int number, const QString &cpuId, const QDateTime &lastCalibration = {},
                        const QDateTime &due = {}, const QDateTime &lastDownload = {})
{
    DetectorSummary s;
    s.detector.cpuId = cpuId;
    s.detector.deviceNum = number;
    s.detector.hardwareVersion = QStringLiteral("2.1");
    s.detector.firmwareVersion = QStringLiteral("5.12");
    s.lastCalibration = lastCalibration;
    s.dueDate = due;
    s.lastDownload = lastDownload;
    return s;
}

HistoryEvent historyEvent(qint64 id, const QDateTime &time, EventKind kind, const QString &summaryText,
                   const QString &status = QStringLiteral("Ok"))
{
    HistoryEvent e;
    e.id = id;
    e.time = time;
    e.kind = kind;
    e.summary = summaryText;
    e.status = status;
    e.station = QStringLiteral("bench-1");
    e.operatorName = QStringLiteral("anna");
    return e;
}

QStringList column(const QAbstractItemModel &model, int c)
{
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        cells << model.index(r, c).data().toString();
    return cells;
}

const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));

} // namespace

class TestHistoryModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filterFromControls_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("datesOn");
        QTest::addColumn<QDate>("since");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<int>("deviceNum");
        QTest::addColumn<QDateTime>("filterSince");
        QTest::addColumn<QDateTime>("filterUntil");

        const QDate d1(2026, 3, 1), d2(2026, 3, 31);
        const QDateTime start1(d1, QTime(0, 0)), end2(d2, QTime(23, 59, 59, 999));
        // Without a number the device filter is -1; the date bounds stay invalid whenever datesOn
        // is false, whatever dates the controls hold.
        QTest::newRow("nothing") << QString() << false << d1 << d2 << -1 << QDateTime() << QDateTime();
        QTest::newRow("number") << QStringLiteral("1234") << false << d1 << d2 << 1234 << QDateTime() << QDateTime();
        // The number is trimmed before parsing; 0 is a valid number, while 12a is rejected as a
        // whole and gives -1.
        QTest::newRow("number with blanks") << QStringLiteral(" 7 ") << false << d1 << d2 << 7 << QDateTime()
                                            << QDateTime();
        QTest::newRow("number zero") << QStringLiteral("0") << false << d1 << d2 << 0 << QDateTime() << QDateTime();
        QTest::newRow("not a number") << QStringLiteral("12a") << false << d1 << d2 << -1 << QDateTime()
                                      << QDateTime();
        // Dates widen to whole days: since starts at 00:00 and until ends at 23:59:59.999.
        QTest::newRow("whole days") << QString() << true << d1 << d2 << -1 << start1 << end2;
        // Reversed dates are swapped, giving the same range as d1 to d2.
        QTest::newRow("reversed days") << QStringLiteral("5") << true << d2 << d1 << 5 << start1 << end2;
        QTest::newRow("one day") << QString() << true << d1 << d1 << -1 << start1
                                 << QDateTime(d1, QTime(23, 59, 59, 999));
    }

    void filterFromControls()
    {
        QFETCH(QString, number);
        QFETCH(bool, datesOn);
        QFETCH(QDate, since);
        QFETCH(QDate, until);
        const DetectorFilter filter = detectorFilterFrom(number, datesOn, since, until);
        QTEST(filter.deviceNum, "deviceNum");
        QTEST(filter.since, "filterSince");
        QTEST(filter.until, "filterUntil");
        // The controls never set a CPU id.
        QVERIFY(filter.cpuId.isEmpty());
    }

    void detectorCells()
    {
        HistoryDetectorsModel model;
        const QDateTime calibrated(QDate(2026, 1, 10), QTime(9, 5));
        const QDateTime downloaded(QDate(2026, 6, 1), QTime(14, 30));
        model.setDetectors({summary(1234, QStringLiteral("0123456789ABCDEF01234567"), calibrated,
                                    calibrated.addDays(180), downloaded),
                            summary(-1, QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFF"))},
                           kNow);
        QCOMPARE(model.columnCount(), int(HistoryDetectorsModel::colCount));
        QStringList titles;
        for (int c = 0; c < model.columnCount(); ++c)
            titles << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Number", "CPU id", "Hardware", "Firmware", "Last calibration", "Due date",
                                      "Last download"}));
        QStringList first, second;
        for (int c = 0; c < model.columnCount(); ++c) {
            first << model.index(0, c).data().toString();
            second << model.index(1, c).data().toString();
        }
        // Timestamps show as dd.MM.yy HH:mm and the due date without a time; 10 Jan 2026 plus 180
        // days is 9 July, shown as 09.07.26.
        QCOMPARE(first, (QStringList{"1234", "0123456789ABCDEF01234567", "2.1", "5.12", "10.01.26 09:05", "09.07.26",
                                     "01.06.26 14:30"}));
        // An unknown number and a detector never calibrated or downloaded leave their cells empty.
        QCOMPARE(second, (QStringList{"", "FFFFFFFFFFFFFFFFFFFFFFFF", "2.1", "5.12", "", "", ""}));
        // rowOf finds a detector by CPU id and gives -1 when absent; detector() on row 2 of a
        // two-row model returns nothing.
        QCOMPARE(model.rowOf(QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFF")), 1);
        QCOMPARE(model.rowOf(QStringLiteral("000000000000000000000000")), -1);
        QVERIFY(!model.detector(2));
    }

    void overdueDueDate_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<bool>("alert");
        // A due date one minute before kNow is already overdue.
        QTest::newRow("past") << kNow.addSecs(-60) << true;
        QTest::newRow("future") << kNow.addDays(1) << false;
        QTest::newRow("never calibrated") << QDateTime() << false;
    }

    void overdueDueDate()
    {
        QFETCH(QDateTime, due);
        HistoryDetectorsModel model;
        // Calibration is set 180 days before the due date, or left invalid along with it.
        model.setDetectors({summary(1, QStringLiteral("A"), due.isValid() ? due.addDays(-180) : QDateTime(), due)},
                           kNow);
        QTEST(model.index(0, HistoryDetectorsModel::colDueDate).data(HistoryDetectorsModel::AlertRole).toBool(),
              "alert");
        // Only the due date is marked.
        QVERIFY(!model.index(0, HistoryDetectorsModel::colNumber).data(HistoryDetectorsModel::AlertRole).toBool());
    }

    void sortsByValueNotText()
    {
        HistoryDetectorsModel model;
        const QDateTime t(QDate(2025, 12, 31), QTime(10, 0));
        // As text "01.02.26" < "31.12.25" < "9": the sort must use the values.
        model.setDetectors({summary(10, QStringLiteral("A"), t.addDays(32)), summary(9, QStringLiteral("B"), t),
                            summary(100, QStringLiteral("C"), t.addDays(1))},
                           kNow);
        QSortFilterProxyModel view;
        view.setSourceModel(&model);
        // SortRole yields the underlying number or date, so sorting by number gives 9, 10, 100
        // instead of the text order 10, 100, 9.
        view.setSortRole(HistoryDetectorsModel::SortRole);
        view.sort(HistoryDetectorsModel::colNumber);
        QCOMPARE(column(view, HistoryDetectorsModel::colNumber), (QStringList{"9", "10", "100"}));
        view.sort(HistoryDetectorsModel::colLastCalibration);
        // By last calibration: 9 on 31.12.25, then 100 on 01.01.26, then 10 on 01.02.26.
        QCOMPARE(column(view, HistoryDetectorsModel::colNumber), (QStringList{"9", "100", "10"}));
    }

    void eventsNewestFirst()
    {
        HistoryEventsModel model;
        const QDateTime t(QDate(2026, 5, 4), QTime(8, 0, 0));
        model.setEvents({historyEvent(1, t, EventKind::DetectorSeen, QStringLiteral("seen")),
                         historyEvent(3, t.addSecs(3600), EventKind::Download, QStringLiteral("download")),
                         historyEvent(2, t.addSecs(60), EventKind::SettingsWrite, QStringLiteral("settings")),
                         historyEvent(4, t.addSecs(3600), EventKind::Calibration, QStringLiteral("span"))});
        // Rows come newest first; ids 3 and 4 share 09:00:00, and in this data id 4 comes before
        // id 3.
        QCOMPARE(column(model, HistoryEventsModel::colSummary),
                 (QStringList{"span", "download", "settings", "seen"}));
        // Event times carry seconds, unlike the detector table.
        QCOMPARE(column(model, HistoryEventsModel::colTime),
                 (QStringList{"04.05.26 09:00:00", "04.05.26 09:00:00", "04.05.26 08:01:00", "04.05.26 08:00:00"}));
        // Each EventKind shows a display name, for example Download as Datalog download.
        QCOMPARE(column(model, HistoryEventsModel::colKind),
                 (QStringList{"Calibration", "Datalog download", "Settings written", "Detector seen"}));
        QCOMPARE(model.eventAt(0)->id, 4);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void failedStatusIsMarked_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("alert");
        // Error, text starting with error and Failed are marked; Ok, Skip and an empty status are
        // not.
        QTest::newRow("Ok") << QStringLiteral("Ok") << false;
        QTest::newRow("Error") << QStringLiteral("Error") << true;
        QTest::newRow("error text") << QStringLiteral("error: no answer") << true;
        QTest::newRow("Failed") << QStringLiteral("Failed") << true;
        QTest::newRow("Skip") << QStringLiteral("Skip") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void failedStatusIsMarked()
    {
        QFETCH(QString, status);
        HistoryEventsModel model;
        model.setEvents({historyEvent(1, kNow, EventKind::Firmware, QStringLiteral("5.11 -> 5.12"), status)});
        QTEST(model.index(0, HistoryEventsModel::colStatus).data(HistoryEventsModel::AlertRole).toBool(), "alert");
    }

    void csvLines()
    {
        HistoryEventsModel model;
        const QDateTime t(QDate(2026, 5, 4), QTime(8, 0, 0));
        model.setEvents({historyEvent(2, t.addSecs(1), EventKind::SettingsWrite, QStringLiteral("cmdSetGasSettings; \"CO\""),
                               QStringLiteral("Error")),
                         historyEvent(1, t, EventKind::Download, QStringLiteral("Łódź №5\nsecond line"))});
        // Fields are joined by semicolons; a field holding a semicolon, quote or line break is
        // wrapped in quotes with inner quotes doubled, so "CO" becomes ""CO"". Lines follow the
        // model's newest-first order and carry no line ending.
        QCOMPARE(historyCsvLines(model),
                 (QStringList{"Time;Event;Summary;Status;Station;Operator",
                              "04.05.26 08:00:01;Settings written;\"cmdSetGasSettings; \"\"CO\"\"\";Error;bench-1;anna",
                              "04.05.26 08:00:00;Datalog download;\"Łódź №5\nsecond line\";Ok;bench-1;anna"}));
    }

    void csvFileIsUtf8WithCrLf()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        HistoryDetectorsModel model;
        model.setDetectors({summary(5, QStringLiteral("ÄB"))}, kNow);
        const QString path = dir.filePath(QStringLiteral("detectors.csv"));
        QString error;
        QVERIFY(writeHistoryCsv(model, path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every line, the last included, ends in CRLF, the id is written as UTF-8 without quotes,
        // and the empty date cells leave a trailing ;;;. The literal is split after the hex escape
        // so B is not read as another hex digit.
        QCOMPARE(file.readAll(), QByteArray("Number;CPU id;Hardware;Firmware;Last calibration;Due date;Last download\r\n"
                                            "5;\xC3\x84" "B;2.1;5.12;;;\r\n"));
    }

    void csvWriteFailureIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        HistoryDetectorsModel model;
        model.setDetectors({summary(5, QStringLiteral("AB"))}, kNow);
        QString error;
        // The missing folder is not created; the write fails and the error text is filled.
        QVERIFY(!writeHistoryCsv(model, dir.filePath(QStringLiteral("missing/folder/x.csv")), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHistoryModels)
#include "tst_historymodels.moc"
