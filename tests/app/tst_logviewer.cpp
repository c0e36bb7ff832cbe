// The log viewer window: opening files (and the load errors), time order,
// columns per access level, the event filter with "Assign", marks and the
// grid's context menu, the "Show" boxes, the Date filter, CSV export,
// printing to PDF, and the openers of the main window.
#include "DatalogFixture.h"
#include "RecordingNotifier.h"
#include "ScriptedFilePicker.h"
#include "TempUserEnvironment.h"

#include "datalog/ChartUnit.h"
#include "datalog/LogDateFilterPopup.h"
#include "datalog/LogGridHeader.h"
#include "datalog/LogTablePrinter.h"
#include "datalog/LogUserUnit.h"
#include "datalog/LogViewerOpener.h"

#include "datalog/LogCsvExport.h"
#include "datalog/LogCsvExportJob.h"
#include "datalog/LogTableModel.h"
#include "shell/MainUnit.h"
#include "shell/TSoftStatus.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using namespace kvt;
using namespace kvt::test;

// Registering the enum lets it be a QTest data column in columnsByAccessLevel_data.
Q_DECLARE_METATYPE(kvt::TSoftLevel)

namespace {

// Twelve rows over three days; the clock was set back once, so ring order
// and time order differ. Events: rows 2 (Pump ON), 6 (Charge start), 9 (Pump OFF).
std::vector<LogRecordBytes> SampleRecords()
{
    // The list is the order written to the file; sorted by time, the four day-0 records come
    // first, then the five day-1 records, then the three day-2 records, which gives the row order
    // of kCH4ByRow.
    return {
        Measure(kLogTime, 100),
        logrec::Event(lrPumpOn, kLogTime + 60),
        Measure(kLogTime + 120, 120),
        Measure(kLogTime + 180, 130),
        // Ring order continues on day 2, time order puts these last.
        Measure(kLogTime + 2 * kDay, 500),
        Measure(kLogTime + 2 * kDay + 60, 510),
        Measure(kLogTime + 2 * kDay + 120, 520),
        // Day 1.
        Measure(kLogTime + kDay, 200),
        logrec::Battery(lrChargeStart, kLogTime + kDay + 60, 55, 170, 12),
        Measure(kLogTime + kDay + 120, 220),
        logrec::Event(lrPumpOff, kLogTime + kDay + 180),
        Measure(kLogTime + kDay + 240, 240),
    };
}

// CH4 values by table row, in time order.
const QStringList kCH4ByRow{"1.00", "",     "1.20", "1.30", "2.00", "",
                            "2.20", "",     "2.40", "5.00", "5.10", "5.20"};

// Reads the display text of one column for every row the grid's model currently shows, so
// filtered-out rows are not included.
QStringList Column(const TLogUserForm &viewer, int column)
{
    QStringList cells;
    const QAbstractItemModel *model = viewer.Grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, column).data().toString();
    return cells;
}

QStringList ActionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *a : actions)
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

QAction *ActionNamed(const QWidget &w, const char *name)
{
    // findChild searches all descendants by object name and returns null if none matches.
    return w.findChild<QAction *>(QLatin1String(name));
}

void SelectRows(QTableView *grid, int top, int bottom)
{
    const QAbstractItemModel *model = grid->model();
    // Selects whole rows from top to bottom inclusive and drops any earlier selection; the current
    // index is left unchanged.
    grid->selectionModel()->select(QItemSelection(model->index(top, 0), model->index(bottom, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int PdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the pattern can run over the raw PDF bytes.
    const QString pdf = QString::fromLatin1(file.readAll());
    int pages = 0;
    // Every "/Type /Page" object is one page; the negative lookahead skips "/Type /Pages", the
    // node that groups them.
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(pdf);
    while (it.hasNext()) {
        it.next();
        ++pages;
    }
    // Returns -1 when the file cannot be opened, a value no real page count equals.
    return pages;
}

} // namespace

class TestLogViewer : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempUserEnvironment env;
        RecordingNotifier notifier;
        ScriptedFilePicker picker;
        QTemporaryDir dir;
        // dir is declared before path, and members are initialised in declaration order, so the
        // temporary folder exists when the path is built from it.
        QString path = dir.filePath(QStringLiteral("KVT1234.kvt"));

        // The access level and log folder live in the global SoftStatus, so they are set here and
        // the level is put back to slUser in the destructor.
        explicit Fixture(TSoftLevel level = slRoot, const std::vector<LogRecordBytes> &records = SampleRecords())
        {
            SoftStatus().Level = level;
            SoftStatus().LogDir = dir.path() + QLatin1Char('/');
            WriteLog(path, records);
        }
        ~Fixture() { SoftStatus().Level = slUser; }

        // Shows the viewer on screen at size with the fixture file loaded.
        bool showLoaded(TLogUserForm &viewer, QSize size) const
        {
            viewer.resize(size);
            viewer.show();
            // Fails if the window is never exposed or the load fails; tests that grab pixels or
            // click the header need a window that is really shown.
            return QTest::qWaitForWindowExposed(&viewer) && viewer.OpenLogFile(path);
        }
    };

private Q_SLOTS:
    void openShowsRowsInTimeOrder();
    void columnsByAccessLevel_data();
    void columnsByAccessLevel();
    void loadErrors_data();
    void loadErrors();
    void failedLoadKeepsTheTable();
    void logWithoutRecords();
    void eventRowsShowOneInformationCell();
    void filterWithAssign();
    void hiddenFilterActionShowsAll();
    void marksAndContextMenu();
    void marksFollowTheDateFilter();
    void showBoxes();
    void dateFilterDropDown();
    void csvExport();
    void csvExportOfDateFilteredRows();
    void csvExportFailure();
    void printToPdf();
    void printSelectedRows();
    void chartOfMarkedRows();
    void openedFromTheMainWindow();
};

void TestLogViewer::openShowsRowsInTimeOrder()
{
    Fixture f;
    TLogUserForm viewer;
    QCOMPARE(viewer.StatusText(1), QString()); // "Clear" ran at creation
    QVERIFY(!ActionNamed(viewer, "ActionChart")->isEnabled());
    QVERIFY(viewer.OpenLogFile(f.path));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Datalog. Device №: 1234"));
    QCOMPARE(viewer.DeviceNumber(), std::uint16_t(1234));
    // All twelve records are counted, including the three event rows.
    QCOMPARE(viewer.TotalRecords(), 12);
    QCOMPARE(viewer.StatusText(0), QString());
    QCOMPARE(Column(viewer, lcCH4), kCH4ByRow);
    QCOMPARE(Column(viewer, lcDate),
             (QStringList{"05.03.24", "05.03.24", "05.03.24", "05.03.24", "06.03.24", "06.03.24", "06.03.24",
                          "06.03.24", "06.03.24", "07.03.24", "07.03.24", "07.03.24"}));
    // "№" follows time order, so the last row is number 12.
    QCOMPARE(Column(viewer, lcNumber).last(), QStringLiteral("12"));
    QCOMPARE(Column(viewer, lcEvent)[1], QStringLiteral("Pump ON"));
    // After a successful load the CH4 header reads "CH4 Vol%"; with nothing loaded it reads "CH4
    // %vol", as loadErrors checks.
    QCOMPARE(viewer.Grid()->model()->headerData(lcCH4, Qt::Horizontal).toString(), QStringLiteral("CH4 Vol%"));
    QVERIFY(viewer.Grid()->verticalHeader()->isHidden());
    // The header height and the Date and H2S widths are fixed numbers, 22, 80 and 70 pixels.
    QCOMPARE(viewer.Grid()->horizontalHeader()->height(), 22);
    QCOMPARE(viewer.Grid()->columnWidth(lcDate), 80);
    QCOMPARE(viewer.Grid()->columnWidth(lcH2S), 70);
}

void TestLogViewer::columnsByAccessLevel_data()
{
    QTest::addColumn<TSoftLevel>("level");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("showBoxes");
    // The user level gets 15 columns and no Show boxes; root and calibration both get 21 columns,
    // but only root shows the boxes.
    QTest::newRow("user") << slUser << 15 << false;
    QTest::newRow("root") << slRoot << 21 << true;
    QTest::newRow("calibration") << slCalb << 21 << false;
}

void TestLogViewer::columnsByAccessLevel()
{
    QFETCH(TSoftLevel, level);
    QFETCH(int, columns);
    QFETCH(bool, showBoxes);
    Fixture f(level);
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    QCOMPARE(viewer.Grid()->model()->columnCount(), columns);
    QCOMPARE(viewer.ShowCheckBox(GasChannel::CH4)->isVisibleTo(&viewer), showBoxes);
    QCOMPARE(viewer.ShowCheckBox(GasChannel::H2S)->isVisibleTo(&viewer), showBoxes);
    // A measurement row shows the capacity and the sensor voltages only with 21 columns.
    QCOMPARE(viewer.Grid()->model()->index(0, columns - 1).data().toString().isEmpty(), false);
    // With 15 columns the capacity cell gives no value at all, not just an empty string.
    QCOMPARE(viewer.Grid()->model()->index(0, lcCapacity).data().isValid(), columns > 15);
}

void TestLogViewer::loadErrors_data()
{
    // The "missing" content is a marker: for that row no file is written.
    QTest::addColumn<QByteArray>("content"); // "missing": no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    QTest::newRow("missing") << QByteArray("missing") << "Error opening file!" << "Error";
    QTest::newRow("too large") << QByteArray(8388866, '\x02') << "The file is too large!" << "Error";
    // Version 0 and 1 files fail without any message and leave "Opening..." in the status bar.
    QTest::newRow("version 1") << QByteArray(300, '\x01') << "" << "Opening...";
    QTest::newRow("version 0") << QByteArray(1, '\x00') << "" << "Opening...";
}

void TestLogViewer::loadErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Fixture f;
    const QString bad = f.dir.filePath(QStringLiteral("bad.kvt"));
    if (content != "missing") {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TLogUserForm viewer;
    QVERIFY(!viewer.OpenLogFile(bad));
    QCOMPARE(f.notifier.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(f.notifier.messages[0].kind, Notifier::Kind::Error);
    // QTEST compares with the row's "status" column without a separate QFETCH.
    QTEST(viewer.StatusText(0), "status");
    QVERIFY(!viewer.HasLog());
    QCOMPARE(viewer.Grid()->model()->rowCount(), 0);
    // A failed first load leaves the empty table with its "%vol" header wording.
    QCOMPARE(viewer.Grid()->model()->headerData(lcCH4, Qt::Horizontal).toString(), QStringLiteral("CH4 %vol"));
}

void TestLogViewer::failedLoadKeepsTheTable()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    // A failed second load keeps the previous table and title instead of clearing them.
    QVERIFY(!viewer.OpenLogFile(f.dir.filePath(QStringLiteral("nowhere.kvt"))));
    QCOMPARE(f.notifier.texts(), QStringList{"Error opening file!"});
    QCOMPARE(viewer.Grid()->model()->rowCount(), 12);
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Datalog. Device №: 1234"));
}

void TestLogViewer::logWithoutRecords()
{
    // An empty record list writes a log that loads but has no rows.
    Fixture f(slRoot, {});
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    QVERIFY(viewer.HasLog());
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Datalog. Device №: 1234"));
    QCOMPARE(viewer.Grid()->model()->rowCount(), 0);
    QCOMPARE(viewer.Grid()->model()->headerData(lcCH4, Qt::Horizontal).toString(), QStringLiteral("CH4 Vol%"));
    viewer.FilterCheckBox(egMeasurement)->setChecked(true);
    // Calling the timer's slot directly applies the filter at once instead of waiting for the
    // timer.
    viewer.ButtonAssignClick();
    viewer.OpenTimerTimer();
    QCOMPARE(viewer.Grid()->model()->rowCount(), 0);
    QCOMPARE(viewer.StatusText(0), QString());
    viewer.ActionMarkFirstExecute(); // no current row: nothing to mark
    QCOMPARE(viewer.StatusText(1), QString());
}

void TestLogViewer::eventRowsShowOneInformationCell()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(f.showLoaded(viewer, QSize(1400, 500)));
    QTableView *grid = viewer.Grid();
    const QModelIndex charge = grid->model()->index(5, lcInfo);
    QCOMPARE(charge.data().toString(), QStringLiteral(" Cap: 55   Volt: 3.70   Time: 12"));
    // InfoSpanRole marks a cell whose text is drawn across the neighbouring columns.
    QVERIFY(charge.data(LogTableModel::InfoSpanRole).toBool());
    // The text is wider than one column but drawn whole across Temp..O2:
    // the pixels of the columns right of Temp are not blank.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect pressure = grid->visualRect(grid->model()->index(5, lcPressure));
    auto hasInk = [&image](const QRect &r) {
        // The background colour is taken just inside the cell's corner; any other colour further
        // inside, away from the grid lines, counts as drawn text.
        const QRgb background = image.pixel(r.left() + 1, r.top() + 1);
        for (int x = r.left() + 1; x < r.right(); ++x) {
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
                if (image.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(hasInk(pressure));
    // The pump rows' information is empty, so their cells stay blank.
    QVERIFY(!hasInk(grid->visualRect(grid->model()->index(1, lcPressure))));
}

void TestLogViewer::filterWithAssign()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    auto *assign = viewer.findChild<QPushButton *>(QStringLiteral("ButtonAssign"));
    QVERIFY(assign);
    QCOMPARE(assign->text(), QStringLiteral("Assign"));
    QCOMPARE(viewer.FilterCheckBox(egChangeFromPC)->toolTip(), QStringLiteral("Change gas settings from PC"));
    // Every event group box starts unchecked.
    for (int g = 0; g < kLogEventGroupCount; ++g)
        QVERIFY(!viewer.FilterCheckBox(TLogEventGroup(g))->isChecked());

    viewer.FilterCheckBox(egMeasurement)->setChecked(true);
    assign->click();
    QVERIFY(!assign->isEnabled()); // until the timer has run
    // Right after the click the table still has all 12 rows; the filter is applied when the timer
    // runs.
    QCOMPARE(viewer.Grid()->model()->rowCount(), 12);
    QTRY_VERIFY(assign->isEnabled());
    // Nine of the twelve rows are measurements, and "№" is renumbered 1 to 9 within the filtered
    // rows.
    QCOMPARE(Column(viewer, lcEvent), QStringList(9, QStringLiteral("Measurement")));
    QCOMPARE(Column(viewer, lcNumber), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(viewer.StatusText(0), QString());

    viewer.FilterCheckBox(egMeasurement)->setChecked(false);
    viewer.FilterCheckBox(egPump)->setChecked(true);
    viewer.FilterCheckBox(egCharge)->setChecked(true);
    viewer.ButtonAssignClick();
    viewer.OpenTimerTimer();
    // The remaining events are shown in time order.
    QCOMPARE(Column(viewer, lcEvent), (QStringList{"Pump ON", "Charge start", "Pump OFF"}));

    // Nothing checked: everything again.
    viewer.FilterCheckBox(egPump)->setChecked(false);
    viewer.FilterCheckBox(egCharge)->setChecked(false);
    viewer.ButtonAssignClick();
    viewer.OpenTimerTimer();
    QCOMPARE(viewer.Grid()->model()->rowCount(), 12);
    // Calling OpenTimerTimer directly also enables Assign again.
    QVERIFY(assign->isEnabled());
}

void TestLogViewer::hiddenFilterActionShowsAll()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    viewer.FilterCheckBox(egPump)->setChecked(true);
    // Running the timer applies the checked box even without Assign, leaving the two pump rows.
    viewer.OpenTimerTimer();
    QCOMPARE(viewer.Grid()->model()->rowCount(), 2);
    QAction *filter = ActionNamed(viewer, "ActionApplyFilter");
    QVERIFY(!filter->isVisible());
    // The hidden action refills with every row even though the Pump box stays checked.
    filter->trigger();
    QCOMPARE(viewer.Grid()->model()->rowCount(), 12);
    // "P&rint" is there but neither visible nor enabled.
    QAction *print = ActionNamed(viewer, "ActionPrint");
    QVERIFY(!print->isVisible() && !print->isEnabled());
}

void TestLogViewer::marksAndContextMenu()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    QTableView *grid = viewer.Grid();
    QAction *chart = ActionNamed(viewer, "ActionChart");

    // The popup entries are reached below by position in this list.
    QCOMPARE(ActionTexts(viewer.GridPopupMenu()->actions()), (QStringList{"Selected", "First", "Last", "-", "Clear"}));
    const QList<QAction *> popup = viewer.GridPopupMenu()->actions();

    // Row index 8 is "№" 9.
    grid->setCurrentIndex(grid->model()->index(8, 0)); // row 9
    ActionNamed(viewer, "ActionMarkFirst")->trigger();
    // Only the first mark is set, so the chart needs both marks and stays disabled.
    QCOMPARE(viewer.StatusText(1), QStringLiteral("Mark: 9 -"));
    QVERIFY(!chart->isEnabled());

    grid->setCurrentIndex(grid->model()->index(4, 0)); // row 5
    // Index 2 of the popup is "Last"; setting it to 5 while First is 9 stores them as 5 and 9.
    popup[2]->trigger(); // "Last"
    QCOMPARE(viewer.StatusText(1), QStringLiteral("Mark: 5 - 9"));
    QCOMPARE(viewer.Marks().First(), 5);
    QCOMPARE(viewer.Marks().Last(), 9);
    QVERIFY(chart->isEnabled());

    SelectRows(grid, 1, 3);
    popup[0]->trigger(); // "Selected"
    QCOMPARE(viewer.StatusText(1), QStringLiteral("Mark: 2 - 4"));

    grid->setCurrentIndex(grid->model()->index(10, 0));
    popup[1]->trigger(); // "First": row 11 after row 4, so they swap
    QCOMPARE(viewer.StatusText(1), QStringLiteral("Mark: 4 - 11"));

    SelectRows(grid, 0, 2);
    // Clear also drops the grid selection and resets First to -1.
    popup[4]->trigger(); // "Clear"
    QCOMPARE(viewer.StatusText(1), QString());
    QVERIFY(!grid->selectionModel()->hasSelection());
    QVERIFY(!chart->isEnabled());
    QCOMPARE(viewer.Marks().First(), -1);

    // The tool bar's "&Selected" does the same as the menu's.
    SelectRows(grid, 6, 7);
    ActionNamed(viewer, "ActionMarkSelected")->trigger();
    QCOMPARE(viewer.StatusText(1), QStringLiteral("Mark: 7 - 8"));
    ActionNamed(viewer, "ActionClearSelection")->trigger();
    QCOMPARE(viewer.StatusText(1), QString());
}

void TestLogViewer::marksFollowTheDateFilter()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    LogDateFilter filter;
    // Choosing only the second day leaves its five rows.
    filter.Choose(LogDateFilter::DayOf(kLogTime + kDay), true);
    viewer.SetDateFilter(filter);
    QTableView *grid = viewer.Grid();
    QCOMPARE(grid->model()->rowCount(), 5);
    // The marks name the rows by their "№", which the Date filter keeps.
    SelectRows(grid, 1, 3);
    // The filtered view's rows 1 to 3 carry "№" 6 to 8, because view row 0 is "№" 5.
    viewer.ActionMarkSelectedExecute();
    QCOMPARE(viewer.StatusText(1), QStringLiteral("Mark: 6 - 8"));
}

void TestLogViewer::showBoxes()
{
    Fixture f(slRoot);
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    QTableView *grid = viewer.Grid();
    QCheckBox *ch4 = viewer.ShowCheckBox(GasChannel::CH4);
    QCOMPARE(ch4->text(), QStringLiteral("Show CH4"));
    QVERIFY(ch4->isChecked());
    // A width set by hand is remembered across hiding and showing the channel.
    grid->horizontalHeader()->resizeSection(lcCH4, 111); // as the user drags it

    ch4->click();
    QVERIFY(!ch4->isChecked());
    // Hiding CH4 zeroes its value, state and voltage columns but leaves CO2 at 80.
    QCOMPARE(grid->columnWidth(lcCH4), 0);
    QCOMPARE(grid->columnWidth(lcStateCH4), 0);
    QCOMPARE(grid->columnWidth(lcVoltCH4), 0);
    QCOMPARE(grid->columnWidth(lcCO2), 80);

    ch4->click();
    // On showing again, the value and voltage columns get the remembered 111, while the state
    // column gets 80.
    QCOMPARE(grid->columnWidth(lcCH4), 111);
    QCOMPARE(grid->columnWidth(lcVoltCH4), 111);
    QCOMPARE(grid->columnWidth(lcStateCH4), 80);

    QCheckBox *h2s = viewer.ShowCheckBox(GasChannel::H2S);
    h2s->click();
    QCOMPARE(grid->columnWidth(lcH2S), 0);
    QCOMPARE(grid->columnWidth(lcVoltH2S), 0);
    // A refill keeps the hidden channel hidden.
    viewer.ActionApplyFilterExecute();
    QCOMPARE(grid->columnWidth(lcH2S), 0);
    h2s->click();
    QCOMPARE(grid->columnWidth(lcH2S), 70);
}

void TestLogViewer::dateFilterDropDown()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(f.showLoaded(viewer, QSize(1200, 500)));
    LogGridHeader *header = viewer.GridHeader();
    // Only the Date column offers a filter.
    QCOMPARE(header->filterSection(), int(lcDate));

    // Other columns offer no filter.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(lcTime) + 10, 8));
    QVERIFY(!viewer.DateFilterPopup());

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(lcDate) + 10, 8));
    LogDateFilterPopup *popup = viewer.DateFilterPopup();
    QVERIFY(popup);
    QListWidget *list = popup->list();
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    // "(All)" comes first, then one entry per distinct day in time order.
    QCOMPARE(items, (QStringList{"(All)", "05.03.24", "06.03.24", "07.03.24"}));

    // Checking a day filters at once without Assign, and the rows keep their "№" 10 to 12.
    popup->itemOf(LogDateFilter::DayOf(kLogTime + 2 * kDay))->setCheckState(Qt::Checked);
    QCOMPARE(Column(viewer, lcCH4), (QStringList{"5.00", "5.10", "5.20"}));
    QCOMPARE(Column(viewer, lcNumber), (QStringList{"10", "11", "12"}));
    QVERIFY(header->filterActive());
    popup->itemOf(LogDateFilter::DayOf(kLogTime))->setCheckState(Qt::Checked);
    // Two chosen days give 4 + 3 = 7 rows.
    QCOMPARE(viewer.Grid()->model()->rowCount(), 7);

    // The event filter applies within the chosen dates.
    viewer.FilterCheckBox(egPump)->setChecked(true);
    viewer.OpenTimerTimer();
    // Pump OFF falls on a day that is not chosen, so only Pump ON remains.
    QCOMPARE(Column(viewer, lcEvent), QStringList{"Pump ON"});
    viewer.FilterCheckBox(egPump)->setChecked(false);
    viewer.OpenTimerTimer();

    // Clicking "(All)" clears the filter and closes the popup; the popup may disappear only later,
    // hence QTRY_VERIFY.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(popup->allItem()).center());
    QCOMPARE(viewer.Grid()->model()->rowCount(), 12);
    QVERIFY(!header->filterActive());
    QTRY_VERIFY(!viewer.DateFilterPopup());
}

void TestLogViewer::csvExport()
{
    Fixture f(slUser);
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    // The answer has no extension, so the file is written as "table.csv".
    f.picker.scriptAnswer(f.dir.filePath(QStringLiteral("table")));
    ActionNamed(viewer, "ActionExport")->trigger();
    // The export runs as a job; the action stays disabled and the status reads "Export..." until
    // the job has finished.
    QVERIFY(!ActionNamed(viewer, "ActionExport")->isEnabled()); // while it writes
    QCOMPARE(viewer.StatusText(0), QStringLiteral("Export..."));
    viewer.ExportJob()->Wait();
    QVERIFY(ActionNamed(viewer, "ActionExport")->isEnabled());
    QCOMPARE(viewer.StatusText(0), QString());
    QCOMPARE(f.picker.requests.size(), 1);
    QVERIFY(f.picker.requests[0].save);
    QCOMPARE(f.picker.requests[0].filter, QStringLiteral("CSV-Table (*.csv)"));

    QFile written(f.dir.filePath(QStringLiteral("table.csv")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray csv = written.readAll();
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    // The written bytes must equal what WriteLogCsv produces from the model's table.
    QVERIFY(WriteLogCsv(viewer.Model()->Table(), expected));
    QCOMPARE(csv, expected.data());
    // A header line plus 12 rows, each ending in CRLF, gives 13.
    QCOMPARE(csv.count("\r\n"), 13);
    // The event row has 15 fields, matching the user level's 15 columns: four filled and eleven
    // empty.
    QVERIFY(csv.contains("\r\n2,05.03.24,14:08:09,\"Pump ON\",,,,,,,,,,,\r\n"));
    QVERIFY(f.notifier.messages.isEmpty());

    // A chosen extension is kept; a cancelled dialog writes nothing.
    f.picker.scriptAnswer(f.dir.filePath(QStringLiteral("other.txt")));
    // The chosen ".txt" extension is kept; the third request gets no scripted answer, acting as a
    // cancelled dialog, and writes nothing.
    viewer.ActionExportExecute();
    viewer.ExportJob()->Wait();
    QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("other.txt"))));
    viewer.ActionExportExecute();
    QCOMPARE(f.picker.requests.size(), 3);
}

void TestLogViewer::csvExportOfDateFilteredRows()
{
    Fixture f(slRoot);
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    LogDateFilter filter;
    filter.Choose(LogDateFilter::DayOf(kLogTime + kDay), true);
    viewer.SetDateFilter(filter);
    const QString path = f.dir.filePath(QStringLiteral("day.csv"));
    // ExportCsv starts the job; the refill before Wait must not change which rows are written.
    QVERIFY(viewer.ExportCsv(path));
    // Refilling meanwhile does not change what is written.
    viewer.ActionApplyFilterExecute();
    viewer.ExportJob()->Wait();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    // Indexes 4 to 8 of the time-ordered table are the five second-day rows.
    const std::vector<int> rows{4, 5, 6, 7, 8};
    QVERIFY(WriteLogCsv(viewer.Model()->Table(), expected, &rows));
    QCOMPARE(written.readAll(), expected.data());
}

void TestLogViewer::csvExportFailure()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    // The folder does not exist, so the job cannot open the file; the spy is set up before the job
    // starts.
    const QString path = f.dir.filePath(QStringLiteral("no/such/folder/x.csv"));
    QSignalSpy finished(viewer.ExportJob(), &LogCsvExportJob::Finished);
    QVERIFY(viewer.ExportCsv(path));
    QVERIFY(finished.wait());
    // The message adds the failing path after a newline.
    QCOMPARE(f.notifier.texts(), QStringList{"Error opening file!\n" + path});
    QVERIFY(!QFile::exists(path));
}

void TestLogViewer::printToPdf()
{
    // 150 rows: several pages at A4.
    std::vector<LogRecordBytes> records;
    for (std::uint32_t i = 0; i < 150; ++i)
        records.push_back(i % 10 == 3 ? logrec::Event(lrFlashlightOn, kLogTime + 60 * i) : Measure(kLogTime + 60 * i));
    Fixture f(slRoot, records);
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = f.dir.filePath(QStringLiteral("log.pdf"));
    printer.setOutputFileName(pdf);
    QVERIFY(viewer.PrintTable(printer));
    QCOMPARE(printer.docName(), QStringLiteral("Ardivon log"));

    // The same rows and column widths are laid out again to work out the expected page count.
    const LogTablePrinter layout(viewer.Model()->Table(), viewer.PrintRows(), viewer.ColumnLayout().Widths(),
                                 QString());
    const LogPrintPagination pages = layout.Pagination(printer);
    // 21 columns of 80 are wider than A4: the table is shrunk to fit.
    QVERIFY(pages.Scale < 1.0);
    // A ceiling division: with 40 rows per page, for example, (150 + 39) / 40 gives 4 pages.
    QCOMPARE(pages.PageCount, (150 + pages.RowsPerPage - 1) / pages.RowsPerPage);
    QVERIFY(pages.PageCount >= 2);
    QCOMPARE(PdfPageCount(pdf), pages.PageCount);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
}

void TestLogViewer::printSelectedRows()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    // With nothing selected, all twelve rows print.
    QCOMPARE(viewer.PrintRows().size(), std::size_t(12));
    // One selected row (the current one) still prints the whole table.
    viewer.Grid()->setCurrentIndex(viewer.Model()->index(3, 0));
    QCOMPARE(viewer.PrintRows().size(), std::size_t(12));
    SelectRows(viewer.Grid(), 2, 4);
    // Three selected rows print alone and fit on one page.
    QCOMPARE(viewer.PrintRows(), (std::vector<int>{2, 3, 4}));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = f.dir.filePath(QStringLiteral("part.pdf"));
    printer.setOutputFileName(pdf);
    QVERIFY(viewer.PrintTable(printer));
    QCOMPARE(PdfPageCount(pdf), 1);
}

void TestLogViewer::chartOfMarkedRows()
{
    Fixture f;
    TLogUserForm viewer;
    QVERIFY(viewer.OpenLogFile(f.path));
    // Without marks no chart is made and null is returned.
    QVERIFY(!viewer.ActionChartExecute()); // no marks, no chart
    QTableView *grid = viewer.Grid();
    SelectRows(grid, 1, 5); // rows 2..6: Pump ON, three measurements, Charge start
    viewer.ActionMarkSelectedExecute();
    std::unique_ptr<TChartForm> chart(viewer.ActionChartExecute());
    QVERIFY(chart);
    // Rows 2 to 6 contain three measurements, and MaxRepIdx is 3; the event rows add nothing.
    QCOMPARE(chart->MaxRepIdx(), 3);
    QCOMPARE(chart->DevNum(), 1234);

    // Marks over the last row include the last record.
    grid->setCurrentIndex(grid->model()->index(11, 0));
    // Last is set before First; rows 10 to 12 have CH4 values 5.0, 5.1 and 5.2.
    viewer.ActionMarkLastExecute();
    grid->setCurrentIndex(grid->model()->index(9, 0));
    viewer.ActionMarkFirstExecute();
    std::unique_ptr<TChartForm> last(viewer.ActionChartExecute());
    QCOMPARE(last->Data().Values[csCH4], (std::vector<double>{5.0, 5.1, 5.2}));

    // Event rows only: an empty chart.
    SelectRows(grid, 1, 1);
    viewer.ActionMarkSelectedExecute();
    std::unique_ptr<TChartForm> empty(viewer.ActionChartExecute());
    // An event-only range gives MaxRepIdx 0.
    QCOMPARE(empty->MaxRepIdx(), 0);
}

void TestLogViewer::openedFromTheMainWindow()
{
    Fixture f;
    std::unique_ptr<QSettings> settings = f.env.openSettings();
    TMainForm form(f.env.shellEnvironment(settings.get()));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Links the main window's open action to the log viewer, so a picked file opens as a
    // sub-window of its frame.
    InstallDatalogOpener(form);

    f.picker.scriptAnswer(f.path);
    form.ActionOpenExecute();
    QCOMPARE(f.picker.requests.size(), 1);
    QCOMPARE(f.picker.requests[0].filter, QStringLiteral("KVT datalog (*.kvt);;All files (*)"));
    QCOMPARE(form.childWindows().size(), 1);
    auto *viewer = qobject_cast<TLogUserForm *>(form.childWindows()[0]->widget());
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->Model()->rowCount(), 12);
    QCOMPARE(form.childWindows()[0]->windowTitle(), QStringLiteral("Datalog. Device №: 1234"));

    // The Datalog page's way in; a bad file leaves the viewer with its message.
    TLogUserForm *second = OpenLogViewer(viewer, f.dir.filePath(QStringLiteral("gone.kvt")));
    QCOMPARE(form.childWindows().size(), 2);
    QCOMPARE(form.childWindows()[1]->widget(), second);
    QCOMPARE(f.notifier.texts(), QStringList{"Error opening file!"});

    // A chart opens in the frame too, and closing windows frees them.
    viewer->Grid()->setCurrentIndex(viewer->Model()->index(0, 0));
    viewer->ActionMarkFirstExecute();
    viewer->Grid()->setCurrentIndex(viewer->Model()->index(3, 0));
    viewer->ActionMarkLastExecute();
    QPointer<TChartForm> chart = viewer->ActionChartExecute();
    QCOMPARE(form.childWindows().size(), 3);
    QCOMPARE(form.childWindows()[2]->widget(), chart.data());
    QPointer<TLogUserForm> closing = viewer;
    form.childWindows()[0]->close();
    // Closing the sub-window deletes the viewer later, so the guarded pointer is polled until it
    // becomes null.
    QTRY_VERIFY(!closing);
    QVERIFY(chart); // the chart keeps its own copy of the points
    QCOMPARE(chart->MaxRepIdx(), 3);
}

QTEST_MAIN(TestLogViewer)
#include "tst_logviewer.moc"
