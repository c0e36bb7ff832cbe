// kvt log info, csv and download: datalog files read as the viewer reads
// them, the viewer's CSV byte for byte, and the log of a simulated detector
// downloaded into a file, with the failures turned into exit statuses.
#include "KvtRunner.h"

#include "CliExitCode.h"
#include "LogDownloadCommand.h"
#include "SimDetector.h"
#include "SimulatorHost.h"

#include "datalog/DatalogImageBuilder.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogCsvExport.h"
#include "datalog/LogRecordBuilder.h"
#include "datalog/LogTable.h"
#include "session/DatalogDownloadView.h"
#include "model/Conversion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace kvt;
using namespace kvt::cli;
using namespace kvt::sim;

namespace {

// Turns an hour, minute and second on the one fixed UTC day the tests use into device seconds, so
// record stamps can be written as plain clock times.
std::uint32_t devSeconds(int h, int mi, int s)
{
    return *Conversion::DateTimeToDevSeconds(QDateTime(QDate(2024, 3, 5), QTime(h, mi, s), Qt::UTC));
}

// Info prints this number padded to six digits, 1234 as "001234".
constexpr std::uint16_t kDeviceNumber = 1234;
constexpr std::uint32_t kRingPosition = 42 * 100;

// Records out of time order (the clock was set back), one of every kind of
// cell the CSV quotes, and one damaged slot carrying the latest time stamp.
DatalogImageBuilder mixedLog()
{
    DatalogImageBuilder image;
    image.SetDeviceNumber(kDeviceNumber);
    image.SetGases(TGas_Type{0, 3, 4, 5, 9});
    image.SetRingPosition(kRingPosition);
    LogMeasurement m;
    m.CH4 = 125;
    m.CO2 = 40;
    m.CO = 17;
    m.O2 = 209;
    m.H2S = 35;
    m.Temperature = 215;
    m.Pressure = 101325;
    m.BatteryCode = 190;
    m.BatteryCapacity = 1700;
    // Time order of the appends: 10:00:00, 10:01:00, 10:02:00, then the pump event at 23:59:59,
    // which is damaged below and so must not become the last time.
    image.Append(logrec::Event(lrSwitchOn, devSeconds(10, 0, 0)));
    image.Append(logrec::Measurement(devSeconds(10, 1, 0), m));
    image.Append(logrec::Measurement(devSeconds(10, 2, 0), m));
    image.Append(logrec::Event(lrPumpOn, devSeconds(23, 59, 59))); // damaged below
    // Stamped 10:03:00 and setting the clock back to 08:00:00, so the three records after it carry
    // earlier stamps than the ones before it. Info's expected first time, 08:00:10, is the
    // measurement after this record; its last time, 10:03:00, is this record.
    image.Append(logrec::SetTime(devSeconds(10, 3, 0), devSeconds(8, 0, 0)));
    image.Append(logrec::Measurement(devSeconds(8, 0, 10), m));
    image.Append(logrec::Calibration(lrCalibrationCO, devSeconds(8, 0, 20), 49.5f, 50.0f, false));
    image.Append(logrec::Code(lrInvalidPassword, devSeconds(8, 0, 30), 4321));
    // Slot 100 plus 3 is the fourth record appended, the pump event.
    const std::uint32_t damagedSlot = kRingPosition / 42 + 3;
    // Changing one byte inside the slot makes it an invalid record, so info and CSV drop it from
    // the count and from the first and last times.
    image.Slot(damagedSlot)[10] ^= 0x5A;
    return image;
}
// Eight records appended minus the one damaged slot gives 7, the expected "Records:" value and the
// number of CSV data rows.
constexpr int kMixedLogRecords = 7;

// Builds the reference CSV the way the viewer does: load the file, lay it out as a table of
// `columns` columns, and write it into an in-memory buffer. The tests compare kvt's output against
// these bytes.
QByteArray viewerCsv(const QString &path, int columns)
{
    const LogLoadResult loaded = LoadDatalogFile(path);
    const LogTable table(loaded.Log, columns);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteLogCsv(table, buffer);
    return buffer.data();
}

// kvt in-process with its output on a device, the way the program has it.
struct ByteResult {
    int status = -1;
    QByteArray out;
    QString err;
};
// Runs the command line in-process with "kvt" prepended as the program name. Output goes through a
// text stream onto a QBuffer over result.out, and error text goes into result.err.
ByteResult runKvtToDevice(const QStringList &arguments)
{
    ByteResult result;
    QBuffer outDevice(&result.out);
    outDevice.open(QIODevice::WriteOnly);
    QTextStream out(&outDevice);
    QTextStream err(&result.err);
    CliContext context{out, err, QString(), false};
    result.status = KvtCli().Run(QStringList{QStringLiteral("kvt")} + arguments, context);
    // QTextStream buffers its text; without these flushes the tail of the output could still be
    // sitting in the streams when the result is returned.
    out.flush();
    err.flush();
    return result;
}

// The kvt executable must sit in the same folder as this test binary.
QString kvtProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kvt");
}

// One cradle whose detector holds `records` records from slot 0; with
// endEarly the stream stops after the last written block.
CradleProfile logCradle(int records, bool endEarly, Pace pace = Pace::Fast)
{
    // endEarly is the argument that decides whether the download can stop early or must stream the
    // whole ring.
    CradleProfile p = DefaultCradleProfile(0);
    p.pace = pace;
    p.detector.datalog.records = records;
    // The write position sits right after the last record.
    p.detector.datalog.writeSlot = records;
    p.detector.datalog.endEarly = endEarly;
    // No damaged slots, so every record reads back and the downloaded file's count equals
    // `records`.
    p.detector.datalog.corruptSlots = 0;
    return p;
}

// temp is declared before host, so the folder exists before the simulator is built on its path.
// The simulator is also destroyed before the folder is removed.
struct Sim {
    QTemporaryDir temp;
    SimulatorHost host{temp.path()};

    // Sets the optional trace file before starting. Any failure is printed as a warning and
    // returns false, so the caller's QVERIFY fails with the reason in the log.
    bool start(const CradleProfile &profile, const QString &traceFile = {})
    {
        QString error;
        if (!traceFile.isEmpty() && !host.setTraceFile(traceFile, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        const bool started = host.start(std::vector<CradleProfile>{profile}, &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }
    QString dir() const { return temp.path(); }
    // Asks cradle 0's detector whether it is sending log data right now. The lambda ignores the
    // time argument.
    bool streaming() { return host.cradle(0).withDetector([](SimDetector &d, std::int64_t) { return d.streaming(); }); }
};

QStringList filesIn(const QString &dir)
{
    // Hidden and system files are listed too, so a leftover partial or temporary file fails the
    // exact-list comparisons. Subfolders are not listed.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// m_files holds every fixture file. m_mixed is written once in initTestCase and shared by the
// info, CSV and program tests.
class TestCliLog : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QString m_mixed;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_mixed = m_files.filePath("mixed.kvt");
        QVERIFY(mixedLog().WriteFile(m_mixed));
    }

    void infoReportsWhatTheViewerLoads()
    {
        // The expected lines put the earliest and latest times in order: 08:00:10 first, 10:03:00
        // last.
        const KvtResult r = RunKvt({"log", "info", m_mixed}, QString());
        QCOMPARE(r.status, CliExitCode::Success);
        QVERIFY(r.err.isEmpty());
        // Empty parts are skipped, so a trailing line break does not add an empty element to
        // compare.
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        const QStringList expected{
            "File:            " + m_mixed,
            "Device number:   001234",
            "Log version:     2",
            "Gas types:       #1 CO, #2 O2, #3 CO2, #4 CH4, #5 H2S",
            QStringLiteral("Records:         %1").arg(kMixedLogRecords),
            // The earliest and latest valid records, not the ring's ends; the
            // damaged record's later stamp does not count.
            "First time:      05.03.24 08:00:10",
            "Last time:       05.03.24 10:03:00",
        };
        QCOMPARE(lines, expected);
    }

    void infoOfAnEmptyLogWithForeignGases()
    {
        // A log with no records, version 1, and one gas code the program does not know.
        DatalogImageBuilder image;
        image.SetDeviceNumber(7);
        image.SetLogVersion(1);
        image.SetGases(TGas_Type{0, 3, 4, 200, 9});
        const QString path = m_files.filePath("empty-log.kvt");
        QVERIFY(image.WriteFile(path, 1));
        const KvtResult r = RunKvt({"log", "info", path}, QString());
        QCOMPARE(r.status, CliExitCode::Success);
        // Info must still succeed: the unknown code is printed with its number, and both times
        // read "none".
        QVERIFY2(r.out.contains("Device number:   000007\n"), qPrintable(r.out));
        QVERIFY2(r.out.contains("Log version:     1\n"), qPrintable(r.out));
        QVERIFY2(r.out.contains("#1 unknown (code 200), #2 O2"), qPrintable(r.out));
        QVERIFY2(r.out.contains("Records:         0\n"), qPrintable(r.out));
        QVERIFY2(r.out.contains("First time:      none\nLast time:       none\n"), qPrintable(r.out));
    }

    // "default" passes no option and expects 21 columns. The "FILE" placeholder puts the path
    // before --columns, to show that options may follow the file.
    void csvIsTheViewersExport_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("columns");
        QTest::newRow("default") << QStringList{} << 21;
        QTest::newRow("21") << QStringList{"--columns", "21"} << 21;
        QTest::newRow("15") << QStringList{"--columns", "15"} << 15;
        QTest::newRow("15 after FILE") << QStringList{"FILE", "--columns", "15"} << 15;
    }
    void csvIsTheViewersExport()
    {
        QFETCH(QStringList, options);
        QFETCH(int, columns);
        QStringList arguments{"log", "csv"};
        // Without the placeholder the options go before the path. Otherwise the placeholder in the
        // fetched copy is replaced by the path where it stands.
        if (!options.contains("FILE"))
            arguments << options << m_mixed;
        else
            arguments << options.replaceInStrings("FILE", m_mixed);
        const QByteArray expected = viewerCsv(m_mixed, columns);

        const ByteResult bytes = runKvtToDevice(arguments);
        QCOMPARE(bytes.status, CliExitCode::Success);
        QVERIFY2(bytes.err.isEmpty(), qPrintable(bytes.err));
        QCOMPARE(bytes.out, expected);

        const QList<QByteArray> lines = bytes.out.split('\n');
        // The output ends with CR LF, so splitting on LF gives the title, 7 records and one empty
        // trailing part: 1 + 7 + 1 = 9.
        QCOMPARE(lines.size(), 1 + kMixedLogRecords + 1); // title row, records, nothing after the last CR LF
        QVERIFY(lines.first().endsWith('\r'));
        // The gas columns are titled from the header; the 15-column form stops at "V".
        QVERIFY2(lines.first().startsWith("№,Date,Time,Events,\"Temp C\",\"Press kPa\",\"CH4 Vol%\",\"CO2 Vol%\","),
                 lines.first().constData());
        QCOMPARE(lines.first().endsWith(columns == 15 ? ",V\r" : ",VoltH2S\r"), true);
        // Rows in time order: the records after the clock was set back come first.
        QVERIFY2(lines.at(1).startsWith("1,05.03.24,08:00:10,"), lines.at(1).constData());

        // A stream on a string gets the same text.
        const KvtResult text = RunKvt(arguments, QString());
        QCOMPARE(text.status, CliExitCode::Success);
        // The title contains "№", so the string output must equal the bytes decoded as UTF-8, not
        // as Latin-1.
        QCOMPARE(text.out, QString::fromUtf8(expected));
    }

    // The program's standard output, from a file and from standard input.
    void csvOfTheProgram()
    {
        const QByteArray expected = viewerCsv(m_mixed, 21);
        QProcess fromFile;
        fromFile.start(kvtProgram(), {"log", "csv", m_mixed});
        QVERIFY(fromFile.waitForFinished(10000));
        QCOMPARE(fromFile.exitCode(), CliExitCode::Success);
        QCOMPARE(fromFile.readAllStandardOutput(), expected);

        QProcess fromInput;
        fromInput.setStandardInputFile(m_mixed);
        fromInput.start(kvtProgram(), {"log", "csv", "--columns", "15", "-"});
        QVERIFY(fromInput.waitForFinished(10000));
        QCOMPARE(fromInput.exitCode(), CliExitCode::Success);
        QCOMPARE(fromInput.readAllStandardOutput(), viewerCsv(m_mixed, 15));
    }

    void fileErrors_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // Each case makes its file (or folder, or nothing) once and yields one row for info and
        // one for csv.
        const struct {
            const char *name;
            QByteArray content; // null: no file; "DIR": a folder
            QString message;
        } cases[] = {
            {"missing", QByteArray(), "no such file"},
            {"folder", "DIR", "is a folder"},
            {"empty", QByteArray(""), "Error opening file! (empty)"},
            {"too large", QByteArray(int(datalog::kMaxFileSize) + 1, '\x02'), "The file is too large!"},
            {"version 1", mixedLog().FileImage().replace(0, 1, "\x01"), "version byte is below 2"},
            {"version 0", QByteArray(300, '\0'), "version byte is below 2"},
        };
        for (const auto &c : cases) {
            // Spaces in case names become hyphens in file names, for example "too large" becomes
            // "bad-too-large.kvt".
            const QString path = m_files.filePath(QStringLiteral("bad-%1.kvt").arg(QString::fromLatin1(c.name).replace(' ', '-')));
            if (c.content == "DIR") {
                QVERIFY(QDir().mkpath(path));
            } else if (!c.content.isNull()) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(c.content);
            }
            for (const char *command : {"info", "csv"})
                QTest::addRow("%s %s", command, c.name) << command << path << c.message;
        }
    }
    void fileErrors()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, message);
        const KvtResult r = RunKvt({"log", command, file}, QString());
        // Each case must end with the file-error status, print nothing on standard output, and put
        // the command and path first on the error line.
        QCOMPARE(r.status, CliExitCode::FileError);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("kvt log " + command + ": " + file + ": "), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // The file names "f", "a" and "b" do not exist, so these rows also check that argument errors
    // are reported before any file is opened.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{"log"} << "kvt log: a command is missing (info, csv, download)";
        QTest::newRow("unknown command") << QStringList{"log", "show", "x"} << "kvt log: unknown command 'show'";
        // An option given where the command name belongs is rejected as an unknown option.
        QTest::newRow("option first") << QStringList{"log", "--columns", "15"} << "unknown option '--columns'";
        QTest::newRow("info without FILE") << QStringList{"log", "info"} << "kvt log info: FILE is missing";
        QTest::newRow("info with two files") << QStringList{"log", "info", "a", "b"} << "too many arguments";
        QTest::newRow("columns 20") << QStringList{"log", "csv", "--columns", "20", "f"} << "bad column count '20'";
        QTest::newRow("columns text") << QStringList{"log", "csv", "--columns", "all", "f"} << "bad column count 'all'";
        QTest::newRow("columns empty") << QStringList{"log", "csv", "--columns", "", "f"} << "bad column count ''";
        QTest::newRow("csv unknown option") << QStringList{"log", "csv", "--json", "f"} << "Unknown option 'json'";
        QTest::newRow("download without DEVICE") << QStringList{"log", "download"} << "DEVICE is missing";
        QTest::newRow("download empty out") << QStringList{"log", "download", "--out", "", "0"} << "--out needs a file name";
        QTest::newRow("download bad time-out") << QStringList{"log", "download", "--timeout", "0", "0"} << "bad time-out '0'";
        QTest::newRow("download bad device") << QStringList{"log", "download", "cradle"} << "bad device 'cradle'";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const KvtResult r = RunKvt(arguments, m_files.path());
        QCOMPARE(r.status, CliExitCode::Usage);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every usage error must point the user to --help.
        QVERIFY2(r.err.contains("--help'."), qPrintable(r.err));
    }

    // Help is reached as "--help", "help log csv", "log csv --help" and "-h". The csv help must be
    // the same whichever form is used, and an unknown help topic is a usage error.
    void helpTexts()
    {
        const KvtResult all = RunKvt({"--help"}, QString());
        QVERIFY2(all.out.contains(QRegularExpression("\n  log +Datalog files")), qPrintable(all.out));
        QVERIFY2(all.out.contains("4 a file cannot be read"), qPrintable(all.out));

        const KvtResult group = RunKvt({"log", "--help"}, QString());
        QCOMPARE(group.status, CliExitCode::Success);
        QVERIFY2(group.out.startsWith("Usage: kvt log COMMAND [options] [ARGS]\n"), qPrintable(group.out));
        for (const char *name : {"\n  info ", "\n  csv ", "\n  download "})
            QVERIFY2(group.out.contains(name), qPrintable(group.out));

        const KvtResult csv = RunKvt({"help", "log", "csv"}, QString());
        QCOMPARE(csv.status, CliExitCode::Success);
        QVERIFY2(csv.out.startsWith("Usage: kvt log csv [options] FILE\n"), qPrintable(csv.out));
        QVERIFY2(csv.out.contains("--columns <15|21>"), qPrintable(csv.out));
        QCOMPARE(RunKvt({"log", "csv", "--help"}, QString()).out, csv.out);

        const KvtResult download = RunKvt({"log", "download", "-h"}, QString());
        QVERIFY2(download.out.startsWith("Usage: kvt log download [options] DEVICE\n"), qPrintable(download.out));
        QVERIFY2(download.out.contains("--out <FILE>"), qPrintable(download.out));
        // 130 is the interrupt status checked as InterruptedBase plus SIGINT in
        // interruptCancelsTheTransfer.
        QVERIFY2(download.out.contains("130 interrupted"), qPrintable(download.out));

        QCOMPARE(RunKvt({"help", "log", "print"}, QString()).status, CliExitCode::Usage);
    }

    void downloadFromASimulatedCradle()
    {
        Sim sim;
        QVERIFY(sim.start(logCradle(500, true)));
        // The sub/dir folders do not exist yet, so the command has to create them.
        const QString out = QDir(m_files.path()).filePath("sub/dir/device1.kvt");
        const KvtResult r = RunKvt({"log", "download", "--out", out, sim.host.uid(0)}, sim.dir());
        QCOMPARE(r.status, CliExitCode::Success);
        // Standard output carries only the saved path. Messages and progress go to standard error.
        QCOMPARE(r.out, out + '\n');
        QVERIFY2(r.err.contains("Downloading the log of device 1 from " + sim.host.uid(0) + " into " + out), qPrintable(r.err));
        // The last progress line has the final figures.
        const QStringList progress = r.err.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^Block: \\d+/8193  Elapsed: "));
        QVERIFY2(!progress.isEmpty(), qPrintable(r.err));
        // 500 records of 42 bytes are 21000 bytes, which round up to (21000 + 1023) / 1024 = 21
        // blocks. The final progress line counts one more block, 22/8193.
        const int blocks = (500 * 42 + 1023) / 1024;
        QVERIFY2(progress.last().startsWith(QStringLiteral("Block: %1/8193  ").arg(blocks + 1)), qPrintable(r.err));

        // 1 + 256 + 21 × 1024 = 21761 bytes.
        QCOMPARE(QFileInfo(out).size(), qint64(1 + 256 + blocks * 1024));
        const LogLoadResult loaded = LoadDatalogFile(out);
        QCOMPARE(loaded.Status, lsOk);
        QCOMPARE(loaded.Log->Count(), 500);
        QCOMPARE(loaded.Log->DeviceNumber(), std::uint16_t(1));
        // Only the finished file is left in the folder; no temporary file remains.
        QCOMPARE(filesIn(QFileInfo(out).path()), QStringList{"device1.kvt"});

        // The file also reads back through the other two commands.
        const KvtResult info = RunKvt({"log", "info", out}, QString());
        QVERIFY2(info.out.contains("Records:         500\n"), qPrintable(info.out));
    }

    // On a terminal the progress is one line drawn over and over in place.
    void downloadProgressOnATerminal()
    {
        Sim sim;
        QVERIFY(sim.start(logCradle(500, true)));
        const QString out = QDir(m_files.path()).filePath("terminal.kvt");
        // The third argument runs kvt as if its error stream were a terminal.
        const KvtResult r = RunKvt({"log", "download", "--out", out, sim.host.uid(0)}, sim.dir(), true);
        QCOMPARE(r.status, CliExitCode::Success);
        QCOMPARE(r.out, out + '\n');
        // No progress line starts a line: each redraw follows a carriage return.
        QVERIFY2(!r.err.contains(QRegularExpression("^Block: ", QRegularExpression::MultilineOption)), qPrintable(r.err));
        // The first block and the end are drawn at least.
        QVERIFY2(r.err.count('\r') >= 2, qPrintable(r.err));
        const int blocks = (500 * 42 + 1023) / 1024 + 1;
        // The text after the last carriage return is the final redraw: 100% and block 22/8193.
        const QString last = r.err.section('\r', -1);
        QVERIFY2(last.startsWith(QStringLiteral("100%  Block: %1/8193  Remaining: ").arg(blocks)), qPrintable(last));
        QVERIFY2(last.contains(" Elapsed: "), qPrintable(last));
        // One line in the end: the redraws end with a single line break.
        QVERIFY2(last.endsWith('\n') && last.count('\n') == 1, qPrintable(last));
        QVERIFY(QFileInfo::exists(out));
    }

    void terminalProgressLine()
    {
        kvt::DatalogDownloadView view;
        view.Block = QStringLiteral("3031");
        view.TotalBlocks = QStringLiteral("8193");
        view.Remaining = QStringLiteral("00:07:02");
        // 3031 / 8193 is about 36.99, printed as " 36%", so the percentage is rounded down and
        // right-aligned in three places.
        QCOMPARE(LogDownloadCommand::TerminalProgressLine(view, 3031, 8193),
                 QStringLiteral(" 36%  Block: 3031/8193  Remaining: 00:07:02"));
        QCOMPARE(LogDownloadCommand::TerminalProgressLine(view, 0, 8193).left(4), QStringLiteral("  0%"));
        // A block number above the total is capped at 100%.
        QCOMPARE(LogDownloadCommand::TerminalProgressLine(view, 9000, 8193).left(4), QStringLiteral("100%"));
    }

    // The whole ring, under the default name in the current folder, from the program.
    void downloadTheWholeRingToTheDefaultName()
    {
        Sim sim;
        QVERIFY(sim.start(logCradle(2000, false)));
        QTemporaryDir work;
        QProcess kvt;
        kvt.setWorkingDirectory(work.path());
        kvt.start(kvtProgram(), {"log", "download", sim.host.uid(0)});
        QVERIFY(kvt.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(kvt.readAllStandardError());
        QCOMPARE(kvt.exitCode(), CliExitCode::Success);
        const QString out = QString::fromLocal8Bit(kvt.readAllStandardOutput());
        const QStringList files = filesIn(work.path());
        QCOMPARE(files.size(), 1);
        // With no --out the file is written in the working folder under a default name: "KVT1_",
        // ten digits, ".kvt".
        QVERIFY2(QRegularExpression("^KVT1_\\d{10}\\.kvt$").match(files.first()).hasMatch(), qPrintable(files.first()));
        QCOMPARE(out, QDir(work.path()).filePath(files.first()) + '\n');
        QVERIFY2(err.contains("Block: 8193/8193  "), qPrintable(err));
        const QString path = QDir(work.path()).filePath(files.first());
        QCOMPARE(QFileInfo(path).size(), qint64(datalog::kMaxFileSize));
        const LogLoadResult loaded = LoadDatalogFile(path);
        QCOMPARE(loaded.Status, lsOk);
        QCOMPARE(loaded.Log->Count(), 2000);
    }

    // --out names an existing folder, so the default name is used inside it. The device is given
    // as index "0" instead of the cradle's uid.
    void downloadIntoAFolder()
    {
        Sim sim;
        QVERIFY(sim.start(logCradle(30, true)));
        QTemporaryDir folder;
        const KvtResult r = RunKvt({"log", "download", "--out", folder.path(), "0"}, sim.dir());
        QCOMPARE(r.status, CliExitCode::Success);
        const QStringList files = filesIn(folder.path());
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith("KVT1_"));
        QCOMPARE(r.out, QDir(folder.path()).filePath(files.first()) + '\n');
    }

    void downloadFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Index 3 with only one cradle running.
        QTest::newRow("absent") << "absent" << CliExitCode::DeviceAbsent << "no cradle with index 3";
        QTest::newRow("silent") << "silent" << CliExitCode::DeviceAbsent << "no answer from";
        QTest::newRow("old firmware") << "old firmware" << CliExitCode::BadReply << "firmware version from 3.02";
        QTest::newRow("file cannot be created") << "unwritable" << CliExitCode::FileError << "Error opening file!";
        QTest::newRow("unplugged while reading") << "unplugged" << CliExitCode::DeviceAbsent << "went away";
    }
    void downloadFailures()
    {
        QFETCH(QString, failure);
        QFETCH(int, status);
        QFETCH(QString, message);
        CradleProfile profile = logCradle(500, false);
        if (failure == "silent")
            profile.faults.silent = true;
        if (failure == "old firmware")
            ApplyLayoutDefaults(profile.detector, kAllInfoDataSizeOld);
        if (failure == "unplugged")
            profile.faults.unplugAfterBlocks = 20;
        Sim sim;
        QVERIFY(sim.start(profile));

        QTemporaryDir folder;
        QFile blocker(folder.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A regular file sits where a folder would have to be, so "not-a-folder/x.kvt" cannot be
        // created.
        const QString out = failure == "unwritable" ? folder.filePath("not-a-folder/x.kvt") : folder.filePath("x.kvt");
        const QString device = failure == "absent" ? "3" : sim.host.uid(0);
        // A short wait only where silence is the point; a loaded machine may
        // take longer than that to answer.
        const QString timeout = failure == "silent" ? "300" : "5000";
        const KvtResult r = RunKvt({"log", "download", "--timeout", timeout, "--out", out, device}, sim.dir());
        QCOMPARE(r.status, status);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Nothing half-written stays behind.
        QCOMPARE(filesIn(folder.path()), QStringList{"not-a-folder"});
        // A file that cannot be created stops everything before the transfer.
        if (failure == "unwritable")
            QCOMPARE(sim.host.cradle(0).stats().blocksSent, 0L);
    }

    // Ctrl-C in the middle: the detector is told to stop, no file is left, status 130.
    void interruptCancelsTheTransfer()
    {
        QTemporaryDir folder;
        const QString trace = folder.filePath("trace.txt");
        Sim sim;
        QVERIFY(sim.start(logCradle(500, false, Pace::Usb), trace));
        QProcess kvt;
        kvt.start(kvtProgram(), {"log", "download", "--out", folder.filePath("x.kvt"), sim.host.uid(0)});
        QVERIFY(kvt.waitForStarted(5000));
        QString err;
        // readAllStandardError drains what it reads, so the text is accumulated here and added to
        // later. Polling stops once the first progress line appears, or fails after 10 s.
        QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromLocal8Bit(kvt.readAllStandardError())).contains("Block: "), 10000);
        QVERIFY(sim.streaming());
        QCOMPARE(::kill(pid_t(kvt.processId()), SIGINT), 0);
        QVERIFY(kvt.waitForFinished(5000));
        QCOMPARE(kvt.exitStatus(), QProcess::NormalExit);
        // InterruptedBase plus the signal number, which the download help lists as 130.
        QCOMPARE(kvt.exitCode(), CliExitCode::InterruptedBase + SIGINT);
        QVERIFY(kvt.readAllStandardOutput().isEmpty());
        err += QString::fromLocal8Bit(kvt.readAllStandardError());
        QVERIFY2(err.contains("interrupted"), qPrintable(err));
        QCOMPARE(filesIn(folder.path()), QStringList{"trace.txt"});
        // The cradle's thread may trace the last frame a moment after kvt exits.
        const auto cancelTraced = [&trace] {
            QFile traced(trace);
            return traced.open(QIODevice::ReadOnly)
                && QString::fromUtf8(traced.readAll()).contains(QRegularExpression(" in +4 "));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(cancelTraced(), "cmdLogCancel was not sent", 5000);
    }
};

// A QCoreApplication without a GUI; kvtProgram needs it for applicationDirPath.
QTEST_GUILESS_MAIN(TestCliLog)
#include "tst_cli_log.moc"
