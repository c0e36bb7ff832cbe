// kvt sns and the coefficients of kvt info --json against the simulator.
#include "KvtRunner.h"

#include "CliExitCode.h"
#include "SimulatorHost.h"

#include "model/GasChannel.h"
#include "model/SlotAccess.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using namespace kvt::cli;
using namespace kvt::sim;

namespace {

// temp is declared before host, so the folder exists when the simulator is built on its path. One
// fast cradle with 16 log records.
struct Sim {
    QTemporaryDir temp;
    SimulatorHost host{temp.path()};

    // adjust may change the detector profile before the cradle starts.
    template <typename Adjust>
    bool start(Adjust &&adjust)
    {
        CradleProfile p = DefaultCradleProfile(0);
        p.pace = Pace::Fast;
        p.detector.datalog.records = 16;
        adjust(p.detector);
        QString error;
        const bool started = host.start({p}, &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }
    bool start()
    {
        return start([](DetectorProfile &) {});
    }
    QString dir() const { return temp.path(); }
};

// Gives the value a float shows once printed with 15 significant digits. For example, 0.1f widened
// to double is 0.1000000014901161…, and shown returns 0.100000001490116, the figure the JSON is
// compared against.
double shown(float value)
{
    return QString::number(double(value), 'g', 15).toDouble();
}

} // namespace

class TestCliMetrology : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sensorModuleAnswers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Module names are accepted in any case, and the text may carry spaces around it, as in "
        // VER ".
        QTest::newRow("zero CO2 module") << QStringList{"sns", "0", "co2", "ZERO2", "--cr"} << 0 << "OK\n" << "";
        QTest::newRow("version of CH4 module") << QStringList{"sns", "0", "CH4", " VER ", "--cr", "--lf"} << 0
                                               << "IRM 4.02\n" << "";
        // An unknown text is still a success; the module's "ERR" answer is printed as it came.
        QTest::newRow("unknown command") << QStringList{"sns", "0", "ch4", "HELLO"} << 0 << "ERR\n" << "";
        QTest::newRow("bad module") << QStringList{"sns", "0", "o2", "ZERO2"} << int(CliExitCode::Usage) << ""
                                    << "o2";
        QTest::newRow("too long") << QStringList{"sns", "0", "co2", QString(19, QLatin1Char('A')), "--cr"}
                                  << int(CliExitCode::Usage) << "" << "19";
        // The empty message matches any error text, so this row checks only the usage status.
        QTest::newRow("missing text") << QStringList{"sns", "0", "co2"} << int(CliExitCode::Usage) << "" << "";
        QTest::newRow("absent device") << QStringList{"sns", "5", "co2", "ZERO2"} << int(CliExitCode::DeviceAbsent)
                                       << "" << "";
    }
    void sensorModuleAnswers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        Sim sim;
        QVERIFY(sim.start());
        const KvtResult r = RunKvt(arguments, sim.dir());
        QCOMPARE(r.status, status);
        // Successful rows compare the whole output. Failing rows check only that the error
        // mentions the given text.
        if (status == 0)
            QCOMPARE(r.out, out);
        else
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }

    void channelWithoutModuleHasNoAnswer()
    {
        Sim sim;
        // With the CH4 slot set to 12, a request to the ch4 module must fail as a usage error that
        // says there was no answer.
        QVERIFY(sim.start([](DetectorProfile &d) { SetSlotValue(d.info.GasSettings.Gases, GasChannel::CH4, 12); }));
        const KvtResult r = RunKvt({"sns", "0", "ch4", "ZERO2", "--cr"}, sim.dir());
        QCOMPARE(r.status, int(CliExitCode::Usage));
        QVERIFY2(r.err.contains("no answer"), qPrintable(r.err));
    }

    void infoJsonCoefficients()
    {
        Sim sim;
        QVERIFY(sim.start([](DetectorProfile &d) {
            d.info.CoefCO.TarOfs = 0.1f;
            d.info.CoefCO.InitOfs = -2.5f;
            d.info.CoefCO.CoefB[5] = 1e-07f;
            d.info.CoefO2.dPRS = 14.9f;
        }));
        // The coefficients as the simulator holds them after start, for comparison with the JSON.
        const TAllInfo expected = sim.host.allInfo(0);
        const KvtResult r = RunKvt({"info", "--json", "0"}, sim.dir());
        QCOMPARE(r.status, CliExitCode::Success);
        const QJsonObject coefficients = JsonObjectOf(r.out)["coefficients"].toObject();
        QCOMPARE(coefficients.keys(), (QStringList{"#1", "#2", "#3", "#4", "#5"}));

        const QJsonObject co = coefficients["#1"].toObject();
        QCOMPARE(co.size(), 19);
        QCOMPARE(co["TarOfs"].toDouble(), shown(expected.CoefCO.TarOfs));
        // -2.5 is exact in a float, so it needs no conversion through shown.
        QCOMPARE(co["InitOfs"].toDouble(), -2.5);
        QCOMPARE(co["B5"].toDouble(), shown(expected.CoefCO.CoefB[5]));

        // The O2 layout: 18 shown rows, pressure terms as shown integers.
        const QJsonObject o2 = coefficients["#2"].toObject();
        QCOMPARE(o2.size(), 18);
        QVERIFY(!o2.contains("P4"));
        // 14.9 is shown as 14, so the pressure term is cut to an integer, not rounded.
        QCOMPARE(o2["dPRS"].toDouble(), 14.0);

        // Rows keep the grid's order in the text.
        const int at = int(r.out.indexOf("\"#1\""));
        const int tarOfs = int(r.out.indexOf("\"TarOfs\"", at));
        const int tarAmp = int(r.out.indexOf("\"TarAmp\"", at));
        const int initOfs = int(r.out.indexOf("\"InitOfs\"", at));
        const int b5 = int(r.out.indexOf("\"B5\"", at));
        QVERIFY(at >= 0 && tarOfs > at && tarAmp > tarOfs && initOfs > tarAmp && b5 > initOfs);
    }
};

QTEST_GUILESS_MAIN(TestCliMetrology)
#include "tst_cli_metrology.moc"
