// The battery monitor's record, the change table with its export, the
// chart export, and DbgBattTimer with Frost and Defrost.
#include "FakeDetector.h"
#include "sensors/BatteryPoll.h"
#include "session/CradleTable.h"
#include "session/DeviceSession.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using kvt::test::FakeDetector;

namespace {

// Every measurement is fixed, and only the flags, charge state and work time vary, so a test can
// change these alone and know every other cell.
BatteryRecord makeRecord(std::uint8_t flags, std::uint8_t state, std::uint16_t workTime = 100)
{
    BatteryRecord r;
    r.flags = flags;
    r.volt = 3.875f;
    r.curr = -0.0625f;
    r.averCurr = 0.125f;
    r.cap = 1234;
    r.realCap = 1850;
    r.workTime = workTime;
    r.chargeState = state;
    return r;
}

// A reply packet is the command byte followed by the encoded record; the decode test below shows
// this is 21 bytes.
QByteArray replyPacket(const BatteryRecord &r)
{
    const auto bytes = r.Encode();
    return QByteArray(1, char(cmdGetBattery)) + QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

// Hands the packet's bytes and length to OnBattery, as a device reply would arrive.
void feed(BatteryPoll &poll, const QByteArray &packet)
{
    poll.OnBattery(reinterpret_cast<const std::uint8_t *>(packet.constData()), std::uint16_t(packet.size()));
}

// A fixed timestamp, so the Time column reads 12:34:56.
const QDateTime kNoon(QDate(2026, 3, 4), QTime(12, 34, 56));

// An empty row as the CSV writes it: one quoted empty cell for each column.
QString emptyCsvRow()
{
    QStringList cells;
    for (int i = 0; i < BatteryLog::kColumns; ++i)
        cells.append(QStringLiteral("\"\""));
    return cells.join(QLatin1Char(','));
}

// Counts the recorded requests whose first byte is the battery command. An empty request is
// skipped before its first byte is read.
int batteryRequests(const FakeDetector &detector)
{
    int n = 0;
    for (const QByteArray &r : detector.requests)
        n += !r.isEmpty() && std::uint8_t(r[0]) == cmdGetBattery;
    return n;
}

// A file that cannot be opened gives "<missing>", so a comparison fails instead of matching empty
// content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestBattery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesTheRecordByteByByte()
    {
        // The reply is built by hand: the command byte, the flags, three 4-byte floats copied from
        // memory, three 16-bit fields written low byte first, and the charge state. That is 1 + 1
        // + 12 + 6 + 1 = 21 bytes.
        QByteArray packet(1, char(cmdGetBattery));
        packet += char(0xA4);
        const float volt = 4.125f, curr = 0.5f, aver = -0.25f;
        packet += QByteArray(reinterpret_cast<const char *>(&volt), 4);
        packet += QByteArray(reinterpret_cast<const char *>(&curr), 4);
        packet += QByteArray(reinterpret_cast<const char *>(&aver), 4);
        packet += QByteArray::fromHex("2efb"); // cap -1234
        packet += QByteArray::fromHex("3a07"); // real cap 1850
        packet += QByteArray::fromHex("3412"); // work time 0x1234
        packet += char(3);
        QCOMPARE(packet.size(), 21);
        // Decode is given all 21 bytes, command byte included.
        const auto r = BatteryRecord::Decode(reinterpret_cast<const std::uint8_t *>(packet.constData()), 21);
        QVERIFY(r);
        QCOMPARE(r->flags, std::uint8_t(0xA4));
        QCOMPARE(r->volt, 4.125f);
        QCOMPARE(r->curr, 0.5f);
        QCOMPARE(r->averCurr, -0.25f);
        QCOMPARE(r->cap, std::int16_t(-1234));
        QCOMPARE(r->realCap, std::int16_t(1850));
        QCOMPARE(r->workTime, std::uint16_t(0x1234));
        QCOMPARE(r->chargeState, std::uint8_t(3));
        const auto bytes = r->Encode();
        // Encode gives back the 20 bytes after the command byte, so decoding and then encoding
        // returns the same data.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), 20), packet.mid(1));
    }

    void otherSizesAreIgnored_data()
    {
        QTest::addColumn<int>("dataSize");
        // These sizes sit around the 21 that are accepted. Each must leave no record signal, no
        // chart point and a state text of "---".
        QTest::newRow("status byte only") << 2;
        QTest::newRow("one short") << 20;
        QTest::newRow("one long") << 22;
    }
    void otherSizesAreIgnored()
    {
        QFETCH(int, dataSize);
        DeviceSession session;
        BatteryPoll poll(session);
        QSignalSpy added(&poll, &BatteryPoll::recordAdded);
        QByteArray packet = replyPacket(makeRecord(0x80, 3));
        packet.resize(dataSize);
        feed(poll, packet);
        QCOMPARE(added.count(), 0);
        QCOMPARE(poll.log().chart().longestSeries(), 0);
        QCOMPARE(poll.StateText(), QStringLiteral("---"));
    }

    void flagLetters_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        // Six letters stand for bits 7, 6, 5, 4, 2 and 1, upper case when the bit is set. 0xA4
        // sets bits 7, 5 and 2, giving C, S and U.
        QTest::newRow("0xA4") << 0xA4 << "CaSlUp";
        QTest::newRow("none") << 0x00 << "caslup";
        QTest::newRow("all") << 0xFF << "CASLUP";
        QTest::newRow("bits 0 and 3 are not shown") << 0x09 << "caslup";
        // 0x52 sets bits 6, 4 and 1, giving A, L and P.
        QTest::newRow("0x52") << 0x52 << "cAsLuP";
    }
    void flagLetters()
    {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QCOMPARE(BatteryFlagsText(std::uint8_t(flags)), text);
    }

    void flagLabelsFollowTheirBits()
    {
        // Labels are listed in letter order next to their bits. Each bit alone sets its flag, and
        // every other bit together leaves it clear.
        const QStringList labels{"CHGTF", "AEF", "SEF", "LEARNF", "UVF", "PORF"};
        const int bits[] = {7, 6, 5, 4, 2, 1};
        for (int i = 0; i < kBatteryFlagCount; ++i) {
            QCOMPARE(BatteryFlagLabel(i), labels[i]);
            QVERIFY(BatteryFlagSet(std::uint8_t(1u << bits[i]), i));
            QVERIFY(!BatteryFlagSet(std::uint8_t(~(1u << bits[i])), i));
        }
        // Hints use the same order as the labels, so index 4 is UVF and index 1 is AEF.
        QCOMPARE(BatteryFlagHint(4), QStringLiteral("Under-Voltage Flag"));
        QCOMPARE(BatteryFlagHint(1), QStringLiteral("Active Empty Flag. Set to 1 when VOLT < VAE. Cleared to 0 when RARC > 5%"));
    }

    void chargeStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        // Only states 0 to 4 have names; anything higher is Undefined.
        QTest::newRow("0") << 0 << "Batt Empty";
        QTest::newRow("1") << 1 << "Batt Low";
        QTest::newRow("2") << 2 << "Discharge";
        QTest::newRow("3") << 3 << "Charge";
        QTest::newRow("4") << 4 << "Charge done";
        QTest::newRow("5") << 5 << "Undefined";
        QTest::newRow("7") << 7 << "Undefined";
        QTest::newRow("255") << 255 << "Undefined";
    }
    void chargeStates()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QCOMPARE(ChargeStateText(state), text);
    }

    void workTime_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        // Minutes are followed by hours:minutes without zero padding; 65535 = 1092 * 60 + 15.
        QTest::newRow("0") << 0 << "0 (0:0)";
        QTest::newRow("59") << 59 << "59 (0:59)";
        QTest::newRow("60") << 60 << "60 (1:0)";
        QTest::newRow("125") << 125 << "125 (2:5)";
        QTest::newRow("65535") << 65535 << "65535 (1092:15)";
    }
    void workTime()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(WorkTimeText(std::uint16_t(minutes)), text);
    }

    void rowCells()
    {
        // Sec is the given 42 and state 7 is Undefined. Average current 0.125 and current -0.0625
        // are written times 1000 with three decimals, the voltage 3.875 with two decimals, and the
        // work time 125 as 125 (2:5).
        const BatteryLog::Row row = BatteryLog::MakeRow(makeRecord(0xA4, 7, 125), 42, kNoon);
        const BatteryLog::Row expected{"12:34:56", "42",       "Undefined", "CaSlUp",  "1850",
                                       "1234",     "125.000",  "-62.500",   "3.88",    "125 (2:5)"};
        QCOMPARE(row, expected);
        QCOMPARE(BatteryLog::HeaderRow(),
                 (BatteryLog::Row{"Time", "Sec", "Ch state", "Flags", "Real cap", "Cap", "Aver curr", "Curr", "Volt",
                                  "WTime"}));
    }

    void quietStartAddsNoRowUntilTheFirstClear()
    {
        BatteryLog log;
        // On a fresh log, flags 0 with state 0 counts as no change, so AddRecord returns false and
        // only the single empty row is there. The second counter and the chart still advance.
        QVERIFY(!log.AddRecord(makeRecord(0, 0), kNoon));
        QCOMPARE(log.rows().size(), std::size_t(1));
        QCOMPARE(log.rows().front(), BatteryLog::Row{});
        QCOMPARE(log.secTime(), 1);
        QCOMPARE(log.chart().longestSeries(), 1);

        // Clear sets the old status and state to -1, so the same record now counts as a change. It
        // fills the empty row instead of adding one, with Sec 0 because Clear reset the counter.
        log.Clear();
        QCOMPARE(log.oldStatus(), -1);
        QCOMPARE(log.oldState(), -1);
        QVERIFY(log.AddRecord(makeRecord(0, 0), kNoon));
        QCOMPARE(log.rows().size(), std::size_t(1)); // the empty first row is taken
        QCOMPARE(log.rows().front()[1], QStringLiteral("0"));
        QCOMPARE(log.rows().front()[2], QStringLiteral("Batt Empty"));
    }

    void equalRepliesAddOneRowAndAddForcesAnother()
    {
        BatteryLog log;
        // Flags 0x10 with state 2 differs from a fresh log's starting point, so the first record
        // writes a row.
        QVERIFY(log.AddRecord(makeRecord(0x10, 2), kNoon));
        // An identical second reply adds nothing.
        QVERIFY(!log.AddRecord(makeRecord(0x10, 2), kNoon));
        QCOMPARE(log.rows().size(), std::size_t(1));

        // RequestAdd forces the next record into a row even though nothing changed, and that
        // record clears the request. Its Sec is 2, the count before this third reply.
        log.RequestAdd();
        QVERIFY(log.addRequested());
        QVERIFY(log.AddRecord(makeRecord(0x10, 2), kNoon));
        QVERIFY(!log.addRequested());
        QCOMPARE(log.rows().size(), std::size_t(2));
        QCOMPARE(log.rows().back()[1], QStringLiteral("2")); // the counter before this reply

        // A change of flags alone, then of the state alone, writes a row each.
        QVERIFY(log.AddRecord(makeRecord(0x12, 2), kNoon));
        QVERIFY(log.AddRecord(makeRecord(0x12, 3), kNoon));
        QCOMPARE(log.rows().size(), std::size_t(4));
        QCOMPARE(log.rows().back()[1], QStringLiteral("4"));
        // Five records advanced the counter and the chart to 5, but only four of them wrote rows.
        QCOMPARE(log.secTime(), 5);
        QCOMPARE(log.chart().longestSeries(), 5);
    }

    void clearLeavesHeaderAndOneEmptyRow()
    {
        BatteryLog log;
        log.AddRecord(makeRecord(0x80, 4), kNoon);
        log.AddRecord(makeRecord(0x00, 2), kNoon);
        log.RequestAdd();
        // Clear also drops a pending RequestAdd and empties the chart. The CSV still holds the
        // header and one empty row.
        log.Clear();
        QCOMPARE(log.rows().size(), std::size_t(1));
        QCOMPARE(log.secTime(), 0);
        QVERIFY(!log.addRequested());
        QCOMPARE(log.chart().longestSeries(), 0);
        QCOMPARE(log.TableCsvLines(),
                 (QStringList{"Time,Sec,Ch state,Flags,Real cap,Cap,Aver curr,Curr,Volt,WTime", emptyCsvRow()}));
    }

    void tableExportWritesEveryRow()
    {
        BatteryLog log;
        log.AddRecord(makeRecord(0xA4, 3, 59), kNoon);
        log.AddRecord(makeRecord(0x24, 3, 60), kNoon.addSecs(1));
        // The first row takes the Sec of 0 and the second 1. The second row's flags 0x24 lack bit
        // 7, giving caSlUp.
        QCOMPARE(log.TableCsvLines(),
                 (QStringList{"Time,Sec,Ch state,Flags,Real cap,Cap,Aver curr,Curr,Volt,WTime",
                              "12:34:56,0,Charge,CaSlUp,1850,1234,125.000,-62.500,3.88,59 (0:59)",
                              "12:34:57,1,Charge,caSlUp,1850,1234,125.000,-62.500,3.88,60 (1:0)"}));
    }

    void csvCellQuoting_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        // Cells are quoted only when empty or when they hold a comma or a quote, and quotes inside
        // are doubled; a blank cell is left as it is.
        QTest::newRow("plain") << "3.88" << "3.88";
        QTest::newRow("empty") << "" << "\"\"";
        QTest::newRow("comma") << "1,5" << "\"1,5\"";
        QTest::newRow("quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
        QTest::newRow("blank") << " " << " ";
    }
    void csvCellQuoting()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        QCOMPARE(BatteryLog::CsvCell(cell), written);
    }

    void chartSeriesAndExport_data()
    {
        QTest::addColumn<QChar>("point");
        QTest::addColumn<QStringList>("lines");
        // Chart lines use semicolons with one after the last cell, values are not rounded, and the
        // point argument picks the decimal separator. The second record is charted even though,
        // with flags and state unchanged, it writes no table row.
        QTest::newRow("point") << QChar('.')
                               << QStringList{"Real cap;Cap;Aver curr;Curr;Volt;WorkTime;",
                                              "1850;1234;125;-62.5;3.875;59;", "1850;1000;125;-62.5;3.875;60;"};
        QTest::newRow("comma") << QChar(',')
                               << QStringList{"Real cap;Cap;Aver curr;Curr;Volt;WorkTime;",
                                              "1850;1234;125;-62,5;3,875;59;", "1850;1000;125;-62,5;3,875;60;"};
    }
    void chartSeriesAndExport()
    {
        QFETCH(QChar, point);
        QFETCH(QStringList, lines);
        BatteryLog log;
        log.AddRecord(makeRecord(0, 0, 59), kNoon);
        BatteryRecord second = makeRecord(0, 0, 60);
        second.cap = 1000;
        log.AddRecord(second, kNoon);
        QCOMPARE(log.ChartCsvLines(point), lines);
    }

    void chartExportOfUnevenSeriesUsesDashes()
    {
        // The shared chart writer, as the battery export ends its title line.
        SensorChartData chart(BatteryLog::ChartTitles());
        // RealCap gets two points and Volt one. The chart writes "-" where a series has no value,
        // and columns follow the title order with Volt fifth.
        chart.append(bsRealCap, 1.5);
        chart.append(bsRealCap, 2.5);
        chart.append(bsVolt, 4.0);
        QStringList lines = chart.CsvLines(QLatin1Char('.'));
        // mid(1) skips the title line.
        QCOMPARE(lines.mid(1), (QStringList{"1.5;-;-;-;4;-;", "2.5;-;-;-;-;-;"}));
    }

    void singleFloatsKeepFifteenDigits()
    {
        BatteryLog log;
        BatteryRecord r = makeRecord(0, 0);
        r.volt = 4.2f;
        r.curr = -0.06f;
        log.AddRecord(r, kNoon);
        const QString line = log.ChartCsvLines(QLatin1Char('.')).at(1);
        // The voltage 4.2f is printed with fifteen significant digits and shows the float's error.
        // The current, times 1000, gives -60 in the chart and -60.000 in the table.
        QCOMPARE(line.section(';', 4, 4), QStringLiteral("4.19999980926514"));
        QCOMPARE(line.section(';', 3, 3), QStringLiteral("-60"));
        QCOMPARE(BatteryLog::MakeRow(r, 0, kNoon)[7], QStringLiteral("-60.000"));
    }

    void exportsAreWrittenWithCrLf()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        DeviceSession session;
        BatteryPoll poll(session);
        QSignalSpy added(&poll, &BatteryPoll::recordAdded);
        // One 21-byte reply gives one recordAdded signal, and its second argument is true here.
        feed(poll, replyPacket(makeRecord(0x80, 4, 1)));
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(1).toBool(), true);
        QCOMPARE(poll.StateText(), QStringLiteral("Charge done"));

        const QString table = dir.filePath("table.csv");
        // The table export ends each line with CR LF, so the header and one row give exactly two.
        QVERIFY(poll.ExportTable(table));
        const QByteArray written = readAll(table);
        QVERIFY(written.startsWith("Time,Sec,Ch state,Flags,Real cap,Cap,Aver curr,Curr,Volt,WTime\r\n"));
        QVERIFY(written.endsWith(",0,Charge done,Caslup,1850,1234,125.000,-62.500,3.88,1 (0:1)\r\n"));
        QCOMPARE(written.count("\r\n"), 2);

        const QString chart = dir.filePath("chart.csv");
        QVERIFY(poll.ExportChart(chart, QLatin1Char(',')));
        // With a comma as decimal separator, the chart's fractions use commas while cells stay
        // separated by semicolons.
        QCOMPARE(readAll(chart), QByteArray("Real cap;Cap;Aver curr;Curr;Volt;WorkTime;\r\n1850;1234;125;-62,5;3,875;1;\r\n"));

        // A folder that does not exist: nothing written, and said so.
        QVERIFY(!poll.ExportTable(dir.filePath("missing/table.csv")));

        // After Clear, the export holds the header and the quoted empty row.
        poll.Clear();
        QVERIFY(poll.ExportTable(table));
        QCOMPARE(readAll(table), "Time,Sec,Ch state,Flags,Real cap,Cap,Aver curr,Curr,Volt,WTime\r\n"
                                     + emptyCsvRow().toLatin1() + "\r\n");
    }

    void pollRequestsUntilStopAndSurvivesFrost()
    {
        // The fake detector is made with device number 7.
        FakeDetector detector(QStringLiteral("battpoll"), 7);
        const BatteryRecord answer = makeRecord(0x80, 4);
        // Frames shorter than 9 bytes, or whose byte 6 is not the battery command, are refused.
        // For a battery frame the handler records the bytes from 6 onward minus the last two, then
        // replies with the encoded record.
        detector.onFrame = [&detector, answer](const QByteArray &frame) {
            if (frame.size() < 9 || std::uint8_t(frame[6]) != cmdGetBattery)
                return false;
            detector.requests.append(frame.mid(6, frame.size() - 8));
            const auto bytes = answer.Encode();
            detector.reply(cmdGetBattery, QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())));
            return true;
        };
        CradleTable table;
        // The table connects asynchronously, so QTRY_VERIFY waits for Established.
        table.DeviceArrival({detector.path()});
        QTRY_VERIFY(table.entry(0)->Established);
        QObject window;
        DeviceSession session;
        BatteryPoll poll(session);
        // The poll interval starts at 1000 ms.
        QCOMPARE(poll.interval(), 1000);
        // QTRY waits until session.EE().DeviceNum is 7, the number the fake detector was made
        // with.
        session.OpenDevice(table.entry(0), &window);
        QTRY_VERIFY(session.EE().DeviceNum == 7);

        // Get sends one request without starting the poll, and its reply moves the counter to 1.
        QVERIFY(poll.Get());
        QTRY_COMPARE(poll.log().secTime(), 1);
        QVERIFY(!poll.running());
        QCOMPARE(batteryRequests(detector), 1);
        QCOMPARE(poll.log().rows().front()[2], QStringLiteral("Charge done"));

        // At 20 ms the poll repeats. Each reply equals the last, so the counter grows while the
        // table keeps its single row.
        poll.setInterval(20);
        poll.Poll();
        QVERIFY(poll.running());
        QTRY_VERIFY(poll.log().secTime() >= 3);
        QCOMPARE(poll.log().rows().size(), std::size_t(1)); // nothing changed

        // Frost stops a running poll and Defrost starts it again. After Stop, Frost and Defrost
        // leave it stopped.
        session.Frost();
        QVERIFY(!poll.running());
        session.Defrost();
        QVERIFY(poll.running());
        poll.Stop();
        QVERIFY(!poll.running());
        session.Frost();
        session.Defrost();
        QVERIFY(!poll.running());

        // A request that cannot be sent ends the polling.
        poll.Poll();
        QVERIFY(poll.running());
        // After Close a request cannot be sent: Get returns false, and the poll that Poll started
        // is stopped too.
        session.Close();
        QVERIFY(!poll.Get());
        QVERIFY(!poll.running());
    }
};

QTEST_GUILESS_MAIN(TestBattery)
#include "tst_battery.moc"
