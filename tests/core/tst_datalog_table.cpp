// The log table without widgets: event filter, time order, cells, CSV export.
#include "datalog/DatalogImageBuilder.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogCsvExport.h"
#include "datalog/LogFilter.h"
#include "datalog/LogRecordBuilder.h"
#include "datalog/LogTable.h"

#include <QBuffer>
#include <QTest>

#include <numeric>

using namespace kvt;
using namespace kvt::datalog;

namespace {

constexpr std::uint32_t kTime = 1709647629; // 05.03.24 14:07:09

// The gas set and ring position slot 3 are fixed. Only the log pointer is returned and the load
// status is not checked, so an empty list gives an empty log.
std::shared_ptr<const TLogUserAll> LoadRecords(const std::vector<LogRecordBytes> &records)
{
    DatalogImageBuilder b;
    b.SetGases({0, 3, 4, 5, 9});
    b.SetRingPosition(42 * 3);
    b.Append(records);
    return LoadDatalogImage(b.FileImage()).Log;
}

// One record of each type 0..43 (43 is unknown), one second apart.
std::shared_ptr<const TLogUserAll> EveryType()
{
    std::vector<LogRecordBytes> records;
    for (int t = 0; t <= 43; ++t) {
        // Type 0 is a measurement with default fields at kTime. The other types are events at
        // kTime + t, one second apart.
        LogRecordBytes r = t == 0 ? logrec::Measurement(kTime, {}) : logrec::Event(TLogRecordType(t), kTime + std::uint32_t(t));
        r[0] = std::uint8_t(t);
        // Byte 0 was overwritten, so Seal must recompute the CRC or the loader would drop the
        // record as damaged.
        logrec::Seal(r);
        records.push_back(r);
    }
    return LoadRecords(records);
}

std::vector<int> TypesOfRows(const LogTable &table)
{
    std::vector<int> types;
    for (int row = 0; row < table.RowCount(); ++row)
        types.push_back(table.RowType(row));
    return types;
}

QByteArray Csv(const LogTable &table, const std::vector<int> *rows = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // On failure a marker text is returned, so comparisons show the failure instead of partial
    // output.
    if (!WriteLogCsv(table, buffer, rows))
        return "write failed";
    return buffer.data();
}

} // namespace

class TestDatalogTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterAllKeepsTypesWithoutGroup();
    void filterByGroups_data();
    void filterByGroups();
    void emptyLog();
    void rowsFollowTime();
    void cellsAndNumbers();
    void csvField_data();
    void csvField();
    void csvExport();
    void csvExportColumnsAndRows();
    void csvWriteFailure();
    void csvFileName_data();
    void csvFileName();
};

void TestDatalogTable::filterAllKeepsTypesWithoutGroup()
{
    // With no filter mask, every type appears, including 43, which is unknown.
    LogTable table(EveryType(), kLogColumnsFull);
    QCOMPARE(table.RowCount(), 44);
    QVERIFY(!table.FilterMask());
    std::vector<int> expected(44);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(TypesOfRows(table), expected);
}

void TestDatalogTable::filterByGroups_data()
{
    QTest::addColumn<quint32>("groups");
    QTest::addColumn<std::vector<int>>("types");
    // Groups are bit numbers. LogTypeMaskOfGroups turns the set of group bits into a mask of
    // record types.
    QTest::newRow("measurement only") << quint32(1u << egMeasurement) << std::vector<int>{0};
    QTest::newRow("charge") << quint32(1u << egCharge) << std::vector<int>{6, 7, 8};
    QTest::newRow("calibration") << quint32(1u << egCalibration)
                                 << std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 36, 37};
    QTest::newRow("pump and log erased") << quint32((1u << egPump) | (1u << egLogErased))
                                         << std::vector<int>{39, 40, 41};
    std::vector<int> grouped;
    for (int t = 0; t <= 41; ++t) {
        if (t != 38)
            grouped.push_back(t);
    }
    // Types 38, 42 and 43 belong to no group, so only ApplyFilterAll shows them.
    QTest::newRow("every group leaves 38, 42, 43 out") << quint32((1u << kLogEventGroupCount) - 1) << grouped;
    QTest::newRow("no group") << quint32(0) << std::vector<int>{};
}

void TestDatalogTable::filterByGroups()
{
    QFETCH(quint32, groups);
    QFETCH(std::vector<int>, types);
    LogTable table(EveryType(), kLogColumnsFull);
    table.ApplyFilter(LogTypeMaskOfGroups(groups));
    QCOMPARE(TypesOfRows(table), types);
    // Rows are numbered from 1 without gaps.
    for (int row = 0; row < table.RowCount(); ++row)
        QCOMPARE(table.Cell(row, lcNumber), QString::number(row + 1));
    // Back to all.
    table.ApplyFilterAll();
    QCOMPARE(table.RowCount(), 44);
}

void TestDatalogTable::emptyLog()
{
    LogTable table(LoadRecords({}), kLogColumnsUser);
    QCOMPARE(table.RowCount(), 0);
    // A mask with every bit set still yields no rows for an empty log.
    table.ApplyFilter(~LogTypeMask(0));
    QCOMPARE(table.RowCount(), 0);
    // Titles follow the same quoting as cells.
    QCOMPARE(LogTable(nullptr, kLogColumnsUser).RowCount(), 0);
    // The user columns give 15 titles ending at V. Titles containing a blank are quoted, and the
    // line ends with CR LF.
    QCOMPARE(Csv(table), QByteArray("№,Date,Time,Events,\"Temp C\",\"Press kPa\",\"CH4 Vol%\",\"CO2 Vol%\","
                                    "\"CO ppm\",\"O2 Vol%\",\"H2S ppm\",\"State CH4\",\"State CO2\",\"Work time\",V\r\n"));
}

void TestDatalogTable::rowsFollowTime()
{
    // The clock was set back between the second and third record; equal
    // times keep their ring order.
    const std::vector<LogRecordBytes> records = {
        logrec::Event(lrSwitchOn, 5000), logrec::Event(lrPumpOn, 6000),
        logrec::SetTime(3000, 3000),     logrec::Event(lrPumpOff, 3000),
        logrec::Event(lrSwitchOff, 5500),
    };
    LogTable table(LoadRecords(records), kLogColumnsFull);
    // Rows sort by time with a stable order. SetTime (index 2) precedes PumpOff (index 3) at 3000,
    // followed by 5000 (0), 5500 (4) and 6000 (1).
    QCOMPARE(table.Rows(), (std::vector<int>{2, 3, 0, 4, 1}));
    QCOMPARE(table.RowTime(0), std::uint32_t(3000));
    QCOMPARE(table.Cell(0, lcEvent), QStringLiteral("Setting the time"));
    QCOMPARE(table.Cell(1, lcEvent), QStringLiteral("Pump OFF"));
    // The number column shows the display position, not the ring index.
    QCOMPARE(table.Cell(4, lcNumber), QStringLiteral("5"));

    std::vector<int> all = AllLogRecords(table.Log());
    SortLogRecordsByTime(table.Log(), all);
    // The free functions must give the same time order as LogTable.
    QCOMPARE(all, table.Rows());
    // FilterLogRecords returns ring indexes in ring order: SwitchOn (0) and SwitchOff (4).
    QCOMPARE(FilterLogRecords(table.Log(), LogEventGroupTypes(egPowerOnOff)), (std::vector<int>{0, 4}));
}

void TestDatalogTable::cellsAndNumbers()
{
    LogTable table(EveryType(), kLogColumnsUser);
    QCOMPARE(table.ColumnCount(), 15);
    QCOMPARE(table.ColumnTitles().size(), 15);
    QCOMPARE(table.Cell(0, lcNumber), QStringLiteral("1"));
    // A measurement with default fields still formats CH4 with two decimals.
    QCOMPARE(table.Cell(0, lcCH4), QStringLiteral("0.00"));
    QVERIFY(!table.HasInfoSpan(0));
    // Record type 6 spans the info column. The remaining assertions check the text an all-default
    // payload produces.
    QVERIFY(table.HasInfoSpan(6));
    QCOMPARE(table.Cell(6, lcInfo), QStringLiteral(" Cap: 0   Volt: 2.00   Time: 0"));
    QVERIFY(!table.HasInfoSpan(43));
    // The unknown type has no info span and its event name is "---".
    QCOMPARE(table.Cell(43, lcEvent), QStringLiteral("---"));
    // A column count above the maximum is clamped to kLogColumnsFull.
    table.SetColumnCount(99);
    QCOMPARE(table.ColumnCount(), kLogColumnsFull);
}

void TestDatalogTable::csvField_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("field");
    // A field is quoted when it contains a blank, comma, double quote, tab or line break, and
    // inner quotes are doubled. Semicolons and non-ASCII text stay bare.
    QTest::newRow("plain") << "12.5" << "12.5";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("blank") << "Charge start" << "\"Charge start\"";
    QTest::newRow("comma") << "1,5" << "\"1,5\"";
    QTest::newRow("double quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("only a quote") << "\"" << "\"\"\"\"";
    QTest::newRow("tab") << "a\tb" << "\"a\tb\"";
    QTest::newRow("line break") << "a\r\nb" << "\"a\r\nb\"";
    QTest::newRow("semicolon needs nothing") << "a;b" << "a;b";
    QTest::newRow("non-ASCII") << "№" << "№";
}

void TestDatalogTable::csvField()
{
    QFETCH(QString, cell);
    QFETCH(QString, field);
    // The ">" prefix proves that AppendCsvField only appends, adding no separator and leaving the
    // existing text untouched.
    QString line = QStringLiteral(">");
    AppendCsvField(line, cell);
    QCOMPARE(line, ">" + field);
}

void TestDatalogTable::csvExport()
{
    LogMeasurement m;
    // The values trace the scaling: CH4 125 becomes "1.25", Temperature -5 becomes "-0.5",
    // Pressure 101325 becomes "101.33", WorkMinutes 90 becomes "1:30", and BatteryCode 170 becomes
    // "3.7".
    m.CH4 = 125;
    m.Temperature = -5;
    m.BatteryCode = 170;
    // 0x81 produces the text "Self-test Failure " with a trailing blank, so the field is quoted.
    m.StateCH4 = 0x81;
    m.Pressure = 101325;
    m.WorkMinutes = 90;
    const std::vector<LogRecordBytes> records = {
        logrec::Measurement(kTime, m),
        logrec::Battery(lrChargeStart, kTime + 1, 85, 170, 120),
        logrec::Event(lrPumpOn, kTime + 2),
    };
    LogTable table(LoadRecords(records), kLogColumnsFull);
    const QByteArray csv = Csv(table);
    const QList<QByteArray> lines = csv.split('\n');
    QCOMPARE(lines.size(), 5); // four lines and the empty rest after the last CR LF
    QVERIFY(lines.last().isEmpty());
    for (int i = 0; i < 4; ++i)
        QVERIFY2(lines[i].endsWith('\r'), lines[i].constData());
    // The full column set adds Cap and five voltage columns after V, 21 columns in all.
    QVERIFY(lines[0].endsWith(",\"Work time\",V,Cap,VoltCH4,VoltCO2,VoltCO,VoltO2,VoltH2S\r"));
    QCOMPARE(lines[1], QByteArray("1,05.03.24,14:07:09,Measurement,-0.5,101.33,1.25,0.00,0,0.0,0.0,"
                                  "\"Self-test Failure \",,1:30,3.7,0,0.00,0.00,0.00,0.00,0.00\r"));
    // A battery record fills only the info field, and every measurement column after it stays
    // empty.
    QCOMPARE(lines[2], QByteArray("2,05.03.24,14:07:10,\"Charge start\",\" Cap: 85   Volt: 3.70   Time: 120\""
                                  ",,,,,,,,,,,,,,,,\r"));
    QCOMPARE(lines[3], QByteArray("3,05.03.24,14:07:11,\"Pump ON\",,,,,,,,,,,,,,,,,\r"));
}

void TestDatalogTable::csvExportColumnsAndRows()
{
    std::vector<LogRecordBytes> records;
    for (std::uint32_t t = 0; t < 6; ++t)
        records.push_back(logrec::Event(lrFlashlightOff, kTime + t));
    LogTable table(LoadRecords(records), kLogColumnsUser);
    // Rows hidden by the date filter are left out; shown rows keep their numbers.
    const std::vector<int> shown = {1, 4, 99, -1};
    const QList<QByteArray> lines = Csv(table, &shown).split('\n');
    // The title line, two rows and the empty rest after the final CR LF.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].startsWith("2,05.03.24,14:07:10,"));
    QVERIFY(lines[2].startsWith("5,05.03.24,14:07:13,"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines[i].count(','), 14);
}

void TestDatalogTable::csvWriteFailure()
{
    LogTable table(EveryType(), kLogColumnsFull);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // Writing to a read-only buffer makes Qt print this warning, and WriteLogCsv must report
    // failure.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QVERIFY(!WriteLogCsv(table, readOnly));
}

void TestDatalogTable::csvFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    // ".csv" is added only when the file name itself has no extension. A dot in a folder name does
    // not count, and another extension is kept.
    QTest::newRow("no extension") << "/tmp/log" << "/tmp/log.csv";
    QTest::newRow("csv") << "/tmp/log.csv" << "/tmp/log.csv";
    QTest::newRow("other extension") << "/tmp/log.txt" << "/tmp/log.txt";
    QTest::newRow("dot in folder only") << "/tmp/a.b/log" << "/tmp/a.b/log.csv";
}

void TestDatalogTable::csvFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QCOMPARE(LogCsvFileName(chosen), name);
}

QTEST_GUILESS_MAIN(TestDatalogTable)
#include "tst_datalog_table.moc"
