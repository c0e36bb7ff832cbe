// Every kvt command that asks a detector something, against a detector that
// has gone silent while its cradle still answers: each one ends on its own
// time-out with a message, leaves no file behind, and the detector is
// usable again as soon as it answers.
#include "KvtRunner.h"

#include "CliExitCode.h"
#include "SimFixture.h"

#include <QDir>
#include <QTest>

using namespace kvt;
using namespace kvt::cli;
using kvt::test::SimFixture;

class TestFaultsSilent : public QObject {
    Q_OBJECT

    SimFixture m_sim;
    QTemporaryDir m_files;
    QString m_crossFile;

    QStringList expand(QStringList arguments) const
    {
        for (QString &a : arguments) {
            a.replace(QStringLiteral("@DEV@"), m_sim.host->uid(0));
            a.replace(QStringLiteral("@OUT@"), m_files.filePath(QStringLiteral("out")));
            a.replace(QStringLiteral("@CROSS@"), m_crossFile);
        }
        return arguments;
    }
    void setSilent(bool silent)
    {
        sim::SimFaults faults = m_sim.host->faults(0);
        faults.silent = silent;
        m_sim.host->setFaults(0, faults);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_sim.start(1));
        QVERIFY(m_files.isValid());
        // A cross file of this detector, for the write below.
        m_crossFile = m_files.filePath(QStringLiteral("detector.crs"));
        const KvtResult r = RunKvt({"cross", "get", "--out", m_crossFile, m_sim.host->uid(0)}, m_sim.dir.path());
        QCOMPARE(r.status, CliExitCode::Success);
    }

    void silentDetector_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString t = QStringLiteral("300");
        QTest::newRow("record") << QStringList{"info", "--timeout", t, "@DEV@"} << CliExitCode::DeviceAbsent << "no answer";
        QTest::newRow("raw command") << QStringList{"raw", "--timeout", t, "@DEV@", "20"} << CliExitCode::DeviceAbsent
                                     << "no answer";
        QTest::newRow("sensor terminal") << QStringList{"sns", "--timeout", t, "@DEV@", "ch4", "VER"}
                                         << CliExitCode::DeviceAbsent << "no answer";
        QTest::newRow("battery") << QStringList{"battery", "--timeout", t, "@DEV@"} << CliExitCode::DeviceAbsent
                                 << "no answer";
        QTest::newRow("cross tables") << QStringList{"cross", "get", "--timeout", t, "--out", "@OUT@", "@DEV@"}
                                      << CliExitCode::DeviceAbsent << "no answer";
        // A write nobody answered counts as refused: the later parts are not sent.
        QTest::newRow("cross write") << QStringList{"cross", "set", "--timeout", t, "@DEV@", "@CROSS@"}
                                     << CliExitCode::BadReply << "no answer";
        QTest::newRow("log") << QStringList{"log", "download", "--timeout", t, "--out", "@OUT@", "@DEV@"}
                             << CliExitCode::DeviceAbsent << "no answer";
    }
    void silentDetector()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        setSilent(true);
        const KvtResult r = RunKvt(expand(arguments), m_sim.dir.path());
        setSilent(false);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY2(!QFileInfo::exists(m_files.filePath(QStringLiteral("out"))), "a file was left behind");
        // Nothing stuck: the next request is answered.
        const KvtResult next = RunKvt({"info", m_sim.host->uid(0)}, m_sim.dir.path());
        QCOMPARE(next.status, CliExitCode::Success);
    }
};

QTEST_GUILESS_MAIN(TestFaultsSilent)
#include "tst_faults_silent.moc"
