// kvt cross get|set against the in-process simulator: the tables read into a
// cross file, changed, written back and read again; bad files send nothing.
#include "KvtRunner.h"
#include "SimFixture.h"

#include "CliExitCode.h"
#include "CrossSetCommand.h"

#include "presets/CrossFile.h"
#include "settings/CrossSettingsLogic.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using namespace kvt::cli;

namespace {

// One simulated cradle whose host records every frame it handles into a trace file in the same
// temporary folder. start() must run before dir(), device() or crossWrites(), because host is null
// until then. temp is declared before host, so host is destroyed first and never outlives its
// folder.
struct TracedSim {
    QTemporaryDir temp;
    std::unique_ptr<sim::SimulatorHost> host;
    QString trace;

    bool start()
    {
        host = std::make_unique<sim::SimulatorHost>(temp.path());
        trace = temp.filePath(QStringLiteral("frames.trace"));
        QString error;
        // The || short-circuits. If setTraceFile fails, start is never tried, and that failure's
        // message is the one printed.
        if (!host->setTraceFile(trace, &error) || !host->start({test::QuietProfile(0)}, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return true;
    }
    QString dir() const { return temp.path(); }
    // Cradle 0 is the only one started, so this uid is the only device the tests address.
    QString device() const { return host->uid(0); }

    // The cross writes the detector received so far, by name, in order.
    QStringList crossWrites() const
    {
        QFile file(trace);
        // An unreadable trace gives a one-item list rather than an empty one. Comparisons with the
        // expected lists, and the isEmpty() checks, then fail instead of passing by accident.
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("no trace")};
        // Capture group 1 is the command name that follows " in " and a number, so a line holding
        // " in 12 cmdSetCoefCH4 " yields "cmdSetCoefCH4". The expression is static, so it is
        // compiled once for all calls.
        static const QRegularExpression write(QStringLiteral(" in +\\d+ (cmdSetCoef(?:CH4|C3H8|Scale)) "));
        QStringList names;
        // A trailing newline leaves an empty last piece after the split. It never matches, so it
        // adds nothing.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QRegularExpressionMatch m = write.match(QString::fromUtf8(line));
            if (m.hasMatch())
                names << m.captured(1);
        }
        return names;
    }
};

// Yields an empty array when the file cannot be opened, so the contains() and replace() steps that
// follow fail or do nothing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opens and every byte is written. Truncate drops the old content, so a
// shorter document leaves no stale tail behind.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestCliCross : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Round trip: read the tables into a file, edit the text, send it with set, then read it back
    // from the simulator.
    void getEditSetGet()
    {
        TracedSim sim;
        QVERIFY(sim.start());
        const QString file = sim.temp.filePath(QStringLiteral("read.crs"));

        // With --out the document goes to the file, and standard output stays empty.
        const KvtResult got = RunKvt({"cross", "get", sim.device(), "--out", file}, sim.dir());
        QCOMPARE(got.status, CliExitCode::Success);
        QVERIFY(got.out.isEmpty());
        CrossSettingsLogic logic;
        QVERIFY(CrossFile::Load(file, logic.view()).ok);
        QCOMPARE(logic.view().StringGridCoef22.cell(1, 1), QStringLiteral("1"));
        QCOMPARE(logic.view().StringGridCoef23.cell(3, 3), QStringLiteral("9999"));
        QCOMPARE(logic.view().StringGridCoefScale.cell(2, 3), QStringLiteral("10000"));

        // One table cell and one user scale edited as text, the way a user would.
        QByteArray document = readAll(file);
        QVERIFY(document.contains("<S17>9999</S17>"));
        document.replace("<S17>9999</S17>", "<S17>12345.5</S17>");
        document.replace("<K10>10000</K10>", "<K10>4321</K10>");
        document.replace("<CH4>1</CH4>", "<CH4>0,75</CH4>");
        // QByteArray::replace(before, after) changes every match. Here only the first <A2>0</A2>
        // after the <C3H8Poly33> tag is replaced, by its position, so the other polynomials keep
        // their A2.
        const int poly33 = document.indexOf("<C3H8Poly33>");
        document.replace(document.indexOf("<A2>0</A2>", poly33), int(qstrlen("<A2>0</A2>")), "<A2>-2,5</A2>");
        QVERIFY(writeAll(file, document));

        // With no part options, set sends all three parts.
        const KvtResult set = RunKvt({"cross", "set", sim.device(), file}, sim.dir());
        QCOMPARE(set.status, CliExitCode::Success);
        QCOMPARE(set.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"Set coefficients CH4: OK.", "Set coefficients C3H8: OK.", "Set coefficients SCALE: OK."}));
        // The trace shows exactly the three coefficient writes, in the same order as the printed
        // lines.
        QCOMPARE(sim.crossWrites(), (QStringList{"cmdSetCoefCH4", "cmdSetCoefC3H8", "cmdSetCoefScale"}));

        // Without --out, the document is printed to standard output.
        const KvtResult again = RunKvt({"cross", "get", sim.device()}, sim.dir());
        QCOMPARE(again.status, CliExitCode::Success);
        QVERIFY2(again.out.contains(QStringLiteral("<S17>12346</S17>")), qPrintable(again.out));
        // The neighbouring cell still reads 9999, so only the edited cell changed.
        QVERIFY(again.out.contains(QStringLiteral("<S16>9999</S16>")));
        QVERIFY(again.out.contains(QStringLiteral("<K10>4321</K10>")));
        QVERIFY(again.out.contains(QStringLiteral("<CH4>0.75</CH4>")));
        const QString c3h8 = again.out.mid(again.out.indexOf(QStringLiteral("<C3H8Poly33>")));
        // Guards the slicing above: the C3H8 polynomial must be present in the output.
        QVERIFY(c3h8.startsWith(QStringLiteral("<C3H8Poly33>")));
        // The first A2 after the C3H8 tag must be the edited value, printed with a dot.
        QCOMPARE(c3h8.indexOf(QStringLiteral("<A2>-2.5</A2>")), c3h8.indexOf(QStringLiteral("<A2>")));
        // What goes to standard output is a whole cross file.
        CrossSettingsLogic shown;
        QVERIFY(CrossFile::Read(again.out.toUtf8(), shown.view()).ok);
        QCOMPARE(shown.view().StringGridCoef23.cell(3, 3), QStringLiteral("12346"));
    }

    void chosenPartsOnly()
    {
        TracedSim sim;
        QVERIFY(sim.start());
        const QString file = sim.temp.filePath(QStringLiteral("t.crs"));
        QCOMPARE(RunKvt({"cross", "get", sim.device(), "--out", file}, sim.dir()).status, CliExitCode::Success);
        // A bad cell in a part that is not sent does not matter.
        QByteArray document = readAll(file);
        document.replace(document.indexOf("<S0>9999</S0>"), int(qstrlen("<S0>9999</S0>")), "<S0>x</S0>"); // CH4 table
        QVERIFY(writeAll(file, document));

        // The part options appear in the opposite order to the one they are sent in, and before
        // the device.
        const KvtResult set = RunKvt({"cross", "set", "--scale", "--c3h8", sim.device(), file}, sim.dir());
        QCOMPARE(set.status, CliExitCode::Success);
        // Always CH4, C3H8, scale, whatever the order of the options; the CH4 part is not asked for here.
        QCOMPARE(sim.crossWrites(), (QStringList{"cmdSetCoefC3H8", "cmdSetCoefScale"}));
    }

    // Each row gives the text to replace, its replacement, and the section and element that the
    // error must name.
    void badCellSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("named");
        QTest::newRow("scale text") << QByteArray("<K10>10000</K10>") << QByteArray("<K10>abc</K10>") << "Scale, element K10";
        QTest::newRow("table too big") << QByteArray("<S104>9999</S104>") << QByteArray("<S104>65535.6</S104>")
                                       << "C3H8Tab32, element S104";
        QTest::newRow("table negative") << QByteArray("<S3>9999</S3>") << QByteArray("<S3>-0.6</S3>")
                                        << "CH4Tab23, element S3";
        QTest::newRow("user empty") << QByteArray("<C3H8>1</C3H8>") << QByteArray("<C3H8></C3H8>") << "User, element C3H8";
    }
    void badCellSendsNothing()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, named);
        TracedSim sim;
        QVERIFY(sim.start());
        const QString file = sim.temp.filePath(QStringLiteral("bad.crs"));
        QCOMPARE(RunKvt({"cross", "get", sim.device(), "--out", file}, sim.dir()).status, CliExitCode::Success);
        QByteArray document = readAll(file);
        if (from == "<S104>9999</S104>") // the C3H8 table's last cell, not the CH4 table's
            document.replace(document.lastIndexOf(from), from.size(), to);
        else
            document.replace(document.indexOf(from), from.size(), to);
        QVERIFY(writeAll(file, document));

        const KvtResult set = RunKvt({"cross", "set", sim.device(), file}, sim.dir());
        // The bad cell in the Scale row belongs to the last part sent. An empty trace therefore
        // shows the whole file is checked before the first write.
        QCOMPARE(set.status, CrossSetCommand::kConversionError);
        QVERIFY2(set.err.contains(named), qPrintable(set.err));
        QVERIFY(set.out.isEmpty());
        QVERIFY(sim.crossWrites().isEmpty());
    }

    void unreadableFileSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("named");
        // The empty content means no file is written, which gives the missing-file case.
        QTest::newRow("absent") << QByteArray() << "Error opening file!";
        QTest::newRow("not XML") << QByteArray("A0;1\n") << "not a readable cross file";
        // Well-formed XML whose sections lack their elements. The error names the first missing
        // one, A0.
        QTest::newRow("section missing") << QByteArray("<Cross><CH4Poly22/></Cross>") << "A0";
    }
    void unreadableFileSendsNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        TracedSim sim;
        QVERIFY(sim.start());
        const QString file = sim.temp.filePath(QStringLiteral("in.crs"));
        if (!content.isEmpty())
            QVERIFY(writeAll(file, content));
        const KvtResult set = RunKvt({"cross", "set", sim.device(), file}, sim.dir());
        // All three rows end with the file error, and nothing is sent.
        QCOMPARE(set.status, CliExitCode::FileError);
        QVERIFY2(set.err.contains(named), qPrintable(set.err));
        QVERIFY(sim.crossWrites().isEmpty());
    }

    void refusedOrUnansweredWriteStops_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("named");
        QTest::newRow("refused") << false << "Set coefficients C3H8: Error! (cmdSetCoefC3H8)";
        QTest::newRow("no answer") << true << "Set coefficients CH4: no answer";
    }
    void refusedOrUnansweredWriteStops()
    {
        QFETCH(bool, silent);
        QFETCH(QString, named);
        TracedSim sim;
        QVERIFY(sim.start());
        const QString file = sim.temp.filePath(QStringLiteral("t.crs"));
        QCOMPARE(RunKvt({"cross", "get", sim.device(), "--out", file}, sim.dir()).status, CliExitCode::Success);
        // The current faults are read, changed and set back, so settings not touched here stay as
        // faults(0) returned them.
        sim::SimFaults faults = sim.host->faults(0);
        // A silent cradle already leaves the first write, CH4, unanswered. The C3H8 refusal only
        // takes effect in the "refused" row.
        faults.silent = silent;
        faults.refuse[cmdSetCoefC3H8] = 1;
        sim.host->setFaults(0, faults);

        // --timeout bounds the wait in the no-answer row.
        const KvtResult set = RunKvt({"cross", "set", "--timeout", "300", sim.device(), file}, sim.dir());
        // A refusal and a missing answer both end with BadReply.
        QCOMPARE(set.status, CliExitCode::BadReply);
        QVERIFY2(set.err.contains(named), qPrintable(set.err));
        QVERIFY(set.err.contains(silent ? QStringLiteral("(cmdSetCoefCH4)") : QStringLiteral("(cmdSetCoefC3H8)")));
        // Nothing after the write that failed.
        QCOMPARE(sim.crossWrites(), silent ? QStringList{"cmdSetCoefCH4"}
                                           : (QStringList{"cmdSetCoefCH4", "cmdSetCoefC3H8"}));
    }

    void usageAndAbsentDevice()
    {
        TracedSim sim;
        QVERIFY(sim.start());
        // set needs a file after the device.
        QCOMPARE(RunKvt({"cross", "set", sim.device()}, sim.dir()).status, CliExitCode::Usage);
        QCOMPARE(RunKvt({"cross", "get"}, sim.dir()).status, CliExitCode::Usage);
        // --out with no value after it is a usage error.
        QCOMPARE(RunKvt({"cross", "get", sim.device(), "--out"}, sim.dir()).status, CliExitCode::Usage);
        const QString missing = sim.temp.filePath(QStringLiteral("nobody.sock"));
        // A sim: address pointing to a path in the temporary folder where no simulator was
        // started.
        const KvtResult absent = RunKvt({"cross", "get", QStringLiteral("sim:") + missing}, sim.dir());
        QCOMPARE(absent.status, CliExitCode::DeviceAbsent);
        // An --out that cannot be written: the file error, nothing left behind.
        const QString noFolder = sim.temp.filePath(QStringLiteral("no/such/t.crs"));
        // The parent folders do not exist, so the file cannot be created.
        QCOMPARE(RunKvt({"cross", "get", sim.device(), "--out", noFolder}, sim.dir()).status, CliExitCode::FileError);
        QVERIFY(!QFile::exists(noFolder));
        const KvtResult help = RunKvt({"cross", "set", "--help"}, sim.dir());
        // The help text for set lists the part options.
        QVERIFY(help.out.contains(QStringLiteral("--c3h8")));
    }
};

QTEST_GUILESS_MAIN(TestCliCross)
#include "tst_cli_cross.moc"
