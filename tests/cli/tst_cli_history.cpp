// kvt history and kvt certificate against the in-process simulator: what
// "log download" and "calibrate" leave in the history (KVT_DB on a temporary
// SQLite file), the certificate files, and the commands' errors.
#include "CliExitCode.h"
#include "KvtRunner.h"
#include "SimFixture.h"
#include "TempUserEnvironment.h"

#include "model/Conversion.h"
#include "presets/PresetFormLogic.h"
#include "presets/PresetSubsetFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kvt;
using kvt::cli::CliExitCode::DeviceAbsent;
using kvt::cli::CliExitCode::Success;
using kvt::cli::CliExitCode::Usage;

namespace {

constexpr int kSlotCO = 3; // record slot order CH4, CO2, O2, CO, H2S

// A detector with a given number of log records, no corrupt slots, and the writeSlot and endEarly
// settings shown. With this profile the download finishes without a warning and counts every
// record.
sim::CradleProfile LogProfile(int index, int records)
{
    sim::CradleProfile p = test::QuietProfile(index);
    p.detector.datalog.records = records;
    p.detector.datalog.writeSlot = records;
    p.detector.datalog.endEarly = true;
    p.detector.datalog.corruptSlots = 0;
    return p;
}

// A CO sensor with the given offset and a gain of 1. A zero calibration then reads the offset as
// CO's "before" value, 6.0 for detector 0.
sim::CradleProfile CoOffsetProfile(int index, double coOffset)
{
    sim::CradleProfile p = test::QuietProfile(index);
    p.detector.sensors[kSlotCO].offset = coOffset;
    p.detector.sensors[kSlotCO].gain = 1.0;
    return p;
}

// Six digits with leading zeros: 999 gives "000999", the form used in file names and error
// messages.
QString NumberText(int number)
{
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

// Text of a PDF through the external pdftotext tool. It returns an empty string if the tool does
// not finish within 20 s or cannot be started, so the checks on the text then fail.
QString PdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A missing key gives an empty array.
QJsonArray ArrayOf(const QString &json, const char *key)
{
    return JsonObjectOf(json).value(QLatin1String(key)).toArray();
}

} // namespace

class TestCliHistory : public QObject {
    Q_OBJECT

    std::unique_ptr<TempUserEnvironment> m_user;
    QString m_database;

    // The folder where certificates are saved, under the temporary user's data folder.
    QString reportsDir() const { return m_user->dataDir() + QStringLiteral("/Ardivon Tool/reports"); }

private Q_SLOTS:
    // QTest runs init before each test function and cleanup after it.
    void init()
    {
        // Each case has its own history and its own data folder.
        m_user = std::make_unique<TempUserEnvironment>();
        QVERIFY(m_user->isValid());
        m_database = m_user->path(QStringLiteral("history.sqlite"));
        // Every kvt run started by this test reads its history from the database given here.
        qputenv("KVT_DB", (QStringLiteral("sqlite:") + m_database).toUtf8());
    }
    void cleanup()
    {
        qunsetenv("KVT_DB");
        m_user.reset();
    }

    // A log download must appear both in the detector list and as a download event.
    void downloadShowsInTheHistory()
    {
        test::SimFixture sim;
        QVERIFY(sim.start({LogProfile(0, 40)}));
        const TAllInfo info = sim.host->allInfo(0);
        const QString out = m_user->path(QStringLiteral("logs/device.kvt"));
        const KvtResult download = RunKvt({QStringLiteral("log"), QStringLiteral("download"), QStringLiteral("--out"),
                                           out, sim.host->uid(0)},
                                          sim.dir.path());
        QVERIFY2(download.status == Success, qPrintable(download.err));
        QVERIFY2(!download.err.contains(QStringLiteral("warning")), qPrintable(download.err));

        const KvtResult table = RunKvt({QStringLiteral("history"), QStringLiteral("--json")}, sim.dir.path());
        QVERIFY2(table.status == Success, qPrintable(table.err));
        const QJsonArray detectors = ArrayOf(table.out, "detectors");
        QCOMPARE(detectors.size(), 1);
        const QJsonObject detector = detectors.at(0).toObject();
        QCOMPARE(detector.value(QStringLiteral("cpuId")).toString(), Conversion::CPUidToStr(info.CPUid));
        QCOMPARE(detector.value(QStringLiteral("number")).toInt(), int(info.DeviceNum));
        // A download was recorded, but no calibration yet, so that field is null.
        QVERIFY(!detector.value(QStringLiteral("lastDownload")).isNull());
        QVERIFY(detector.value(QStringLiteral("lastCalibration")).isNull());

        // The detector asked for by its cradle: the download with its facts.
        const KvtResult events =
            RunKvt({QStringLiteral("history"), QStringLiteral("--json"), sim.host->uid(0)}, sim.dir.path());
        QVERIFY2(events.status == Success, qPrintable(events.err));
        const QJsonArray rows = ArrayOf(events.out, "events");
        QCOMPARE(rows.size(), 1);
        const QJsonObject event = rows.at(0).toObject();
        QCOMPARE(event.value(QStringLiteral("kind")).toString(), QStringLiteral("download"));
        QCOMPARE(event.value(QStringLiteral("status")).toString(), QStringLiteral("Ok"));
        const QJsonObject details = event.value(QStringLiteral("details")).toObject();
        // The stored path is absolute, whatever form was given to --out.
        QCOMPARE(details.value(QStringLiteral("path")).toString(), QFileInfo(out).absoluteFilePath());
        QCOMPARE(details.value(QStringLiteral("records")).toInt(), 40);
        // JSON numbers arrive as double, so the size is converted before it is compared with the
        // file size.
        QCOMPARE(qint64(details.value(QStringLiteral("size")).toDouble()), QFileInfo(out).size());

        // Nothing since tomorrow.
        const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        const KvtResult later = RunKvt({QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("--since"),
                                        tomorrow},
                                       sim.dir.path());
        QCOMPARE(later.status, Success);
        QCOMPARE(ArrayOf(later.out, "detectors").size(), 0);
    }

    void calibrationShowsInTheHistoryWithItsCertificate()
    {
        test::SimFixture sim;
        // Zero calibration on channel 1 (CO) of both cradles. With no device named, both detectors
        // are calibrated, which is why two certificates are expected.
        QVERIFY(sim.start({CoOffsetProfile(0, 6.0), CoOffsetProfile(1, 9.0)}));
        const int number = sim.host->allInfo(0).DeviceNum;
        const KvtResult run = RunKvt({QStringLiteral("calibrate"), QStringLiteral("zero"), QStringLiteral("--channels"),
                                      QStringLiteral("1"), QStringLiteral("--settle"), QStringLiteral("1"),
                                      QStringLiteral("--yes")},
                                     sim.dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // One certificate per detector, each path told.
        const QStringList told = run.err.split(QLatin1Char('\n')).filter(QStringLiteral("Certificate: "));
        QCOMPARE(told.size(), 2);
        const QStringList files = QDir(reportsDir()).entryList({QStringLiteral("Certificate_*.pdf")}, QDir::Files);
        QCOMPARE(files.size(), 2);
        // Exactly one file name carries detector 0's six-digit number.
        QVERIFY2(files.filter(QStringLiteral("Certificate_%1_").arg(NumberText(number))).size() == 1,
                 qPrintable(files.join(QLatin1Char(' '))));

        const KvtResult text = RunKvt({QStringLiteral("history"), QStringLiteral("--number"), QString::number(number)},
                                      sim.dir.path());
        QVERIFY2(text.status == Success, qPrintable(text.err));
        QVERIFY2(text.out.contains(QStringLiteral("calibration Ok")), qPrintable(text.out));
        // The text form lists the calibration and the word "seen".
        QVERIFY2(text.out.contains(QStringLiteral("seen")), qPrintable(text.out));

        const KvtResult json = RunKvt(
            {QStringLiteral("history"), QStringLiteral("--number"), QString::number(number), QStringLiteral("--json")},
            sim.dir.path());
        QJsonObject calibration;
        // If several calibration events were listed, the last one would be the one checked.
        for (const QJsonValue &row : ArrayOf(json.out, "events")) {
            if (row.toObject().value(QStringLiteral("kind")).toString() == QLatin1String("calibration"))
                calibration = row.toObject().value(QStringLiteral("calibration")).toObject();
        }
        QCOMPARE(calibration.value(QStringLiteral("procedure")).toString(), QStringLiteral("zero"));
        const QJsonArray channels = calibration.value(QStringLiteral("channels")).toArray();
        QCOMPARE(channels.size(), 1);
        const QJsonObject co = channels.at(0).toObject();
        QCOMPARE(co.value(QStringLiteral("gas")).toString(), QStringLiteral("CO"));
        QCOMPARE(co.value(QStringLiteral("before")).toDouble(), 6.0);
        QCOMPARE(co.value(QStringLiteral("result")).toString(), QStringLiteral("Ok"));
        // The CO channel stores four coefficients.
        QCOMPARE(co.value(QStringLiteral("coefficients")).toArray().size(), 4);

        // Printed again from the history, into a file of one's choice.
        const QString pdf = m_user->path(QStringLiteral("out/again.pdf"));
        const KvtResult certificate = RunKvt({QStringLiteral("certificate"), QStringLiteral("--number"),
                                              QString::number(number), QStringLiteral("--out"), pdf},
                                             sim.dir.path());
        QVERIFY2(certificate.status == Success, qPrintable(certificate.err));
        // The certificate command prints the path it wrote to standard output.
        QCOMPARE(certificate.out, pdf + QLatin1Char('\n'));
        const QString content = PdfText(pdf);
        QVERIFY2(content.contains(NumberText(number)), qPrintable(content));
        // The CPU id's cell may elide its end.
        QVERIFY2(content.contains(Conversion::CPUidToStr(sim.host->allInfo(0).CPUid).left(16)), qPrintable(content));
    }

    void productionShowsUnderTheNumberItWrote()
    {
        test::SimFixture sim;
        QVERIFY(sim.startWith([](sim::CradleProfile &p) {
            p.detector.info.GasSettings.OptionFlags[OptionByte::Units] = 0; // base units: thresholds as given
        }));
        // A preset with four gases and both alarm thresholds set for each, written as a subset
        // file for production.
        PresetFormView view = PresetFormLogic::InitialView(QDateTime::currentDateTime());
        view.EnableCH4 = view.EnableCO = view.EnableO2 = view.EnableH2S = true;
        view.CH4.Alarm1 = 1.0;
        view.CH4.Alarm2 = 2.0;
        view.CO.Alarm1 = 20;
        view.CO.Alarm2 = 100;
        view.O2.Alarm1 = 23.5;
        view.O2.Alarm2 = 19.5;
        view.H2S.Alarm1 = 10;
        view.H2S.Alarm2 = 20;
        const QString preset = m_user->path(QStringLiteral("line.prs"));
        QString error;
        QVERIFY2(PresetSubsetFile::Write(preset, view, true, &error), qPrintable(error));
        // Production on cradle 0 writes number 4321, and the history must list the event under
        // that number.
        const KvtResult run = RunKvt({QStringLiteral("production"), QStringLiteral("0"), preset,
                                      QStringLiteral("--number"), QStringLiteral("4321")},
                                     sim.dir.path());
        QVERIFY2(run.status == Success, qPrintable(run.err));

        const KvtResult json = RunKvt(
            {QStringLiteral("history"), QStringLiteral("--number"), QStringLiteral("4321"), QStringLiteral("--json")},
            sim.dir.path());
        QVERIFY2(json.status == Success, qPrintable(json.err));
        const QJsonArray rows = ArrayOf(json.out, "events");
        QCOMPARE(rows.size(), 1);
        const QJsonObject event = rows.at(0).toObject();
        QCOMPARE(event.value(QStringLiteral("kind")).toString(), QStringLiteral("production"));
        QCOMPARE(event.value(QStringLiteral("status")).toString(), QStringLiteral("Ok"));
        QCOMPARE(event.value(QStringLiteral("number")).toInt(), 4321);
        const QJsonObject details = event.value(QStringLiteral("details")).toObject();
        QCOMPARE(details.value(QStringLiteral("deviceNum")).toInt(), 4321);
        // Empty when no step failed.
        QCOMPARE(details.value(QStringLiteral("failedStep")).toString(), QString());
        QVERIFY(details.value(QStringLiteral("steps")).toInt() >= 10);
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad date") << QStringList{"history", "--since", "2026-13-45"} << int(Usage)
                                  << "bad date '2026-13-45'";
        QTest::newRow("date words") << QStringList{"history", "--since", "yesterday"} << int(Usage) << "bad date";
        QTest::newRow("bad number") << QStringList{"history", "--number", "12a"} << int(Usage)
                                    << "bad device number '12a'";
        QTest::newRow("device and number") << QStringList{"history", "--number", "5", "0"} << int(Usage)
                                           << "give DEVICE or --number, not both";
        QTest::newRow("unknown number") << QStringList{"history", "--number", "999"} << int(DeviceAbsent)
                                        << "no detector with number 000999 in the history";
        QTest::newRow("certificate without number") << QStringList{"certificate"} << int(Usage)
                                                    << "--number is missing";
        QTest::newRow("certificate of an unknown number") << QStringList{"certificate", "--number", "999"}
                                                          << int(DeviceAbsent)
                                                          << "no calibration of detector 000999 in the history";
        QTest::newRow("unknown calibration") << QStringList{"certificate", "--number", "1", "--calibration", "77"}
                                             << int(DeviceAbsent) << "no calibration 77 in the history";
        QTest::newRow("bad calibration id") << QStringList{"certificate", "--number", "1", "--calibration", "x"}
                                            << int(Usage) << "bad calibration id 'x'";
    }

    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        // An empty cradle folder is enough: every row fails on its arguments or in the fresh,
        // empty history that init sets up.
        QTemporaryDir noCradles;
        const KvtResult r = RunKvt(arguments, noCradles.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void unavailableHistoryOnlyWarns()
    {
        test::SimFixture sim;
        QVERIFY(sim.start({LogProfile(0, 10)}));
        // A folder where the database file should be.
        QVERIFY(QDir().mkpath(m_database));
        const QString out = m_user->path(QStringLiteral("device.kvt"));
        const KvtResult r = RunKvt({QStringLiteral("log"), QStringLiteral("download"), QStringLiteral("--out"), out,
                                    sim.host->uid(0)},
                                   sim.dir.path());
        QCOMPARE(r.status, Success);
        QCOMPARE(r.out, out + QLatin1Char('\n'));
        // The download still succeeds and warns exactly once.
        QCOMPARE(r.err.split(QLatin1Char('\n')).filter(QStringLiteral("history is unavailable")).size(), 1);

        const KvtResult history = RunKvt({QStringLiteral("history")}, sim.dir.path());
        // The history command itself cannot go on without the database, so it ends with a file
        // error.
        QCOMPARE(history.status, int(kvt::cli::CliExitCode::FileError));
        QVERIFY2(history.err.contains(QStringLiteral("cannot open the history")), qPrintable(history.err));
    }
};

int main(int argc, char *argv[])
{
    // Certificates are drawn with fonts: a QGuiApplication without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestCliHistory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cli_history.moc"
