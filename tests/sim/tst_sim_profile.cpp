// Profiles: the example file, merging of defaults and cradles, clear errors;
// and the runtime commands of kvt-sim.
#include "SimCommandInterpreter.h"
#include "SimFixture.h"
#include "SimProfileSet.h"
#include "model/kvt_cradle_const.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::SimFixture;

namespace {
// Fields of packed records are compared through a copy: QCOMPARE binds references.
template <typename T>
T value(T field)
{
    return field;
}
} // namespace

class TestSimProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Defaults depend on the cradle index: cradles 0 and 1 get DeviceNum 1 and 2 and distinct CPU
    // ids, manufacture dates and names, and oxygen defaults to 20.9 in the environment.
    void defaultsDifferPerCradle()
    {
        const CradleProfile a = DefaultCradleProfile(0);
        const CradleProfile b = DefaultCradleProfile(1);
        QCOMPARE(a.detector.info.DeviceNum, std::uint16_t(1));
        QCOMPARE(b.detector.info.DeviceNum, std::uint16_t(2));
        QVERIFY(std::memcmp(a.detector.info.CPUid, b.detector.info.CPUid, 12) != 0);
        QVERIFY(a.detector.info.DeviceManufDate != b.detector.info.DeviceManufDate);
        QVERIFY(a.name != b.name);
        QCOMPARE(a.detector.getAllDataSize, kAllInfoDataSizeFull);
        QCOMPARE(a.detector.environment.at(kGasCodeO2), 20.9);
    }

    void exampleFile()
    {
        const QString path = QFINDTESTDATA("../../docs/sim-profile-example.json");
        // QFINDTESTDATA returns an empty string when the file is not found, which this check turns
        // into a failure.
        QVERIFY(!path.isEmpty());
        QString error;
        const auto set = SimProfileSet::load(path, &error);
        QVERIFY2(set, qPrintable(error));
        // The example describes three cradles, yet cradle(3) still returns a profile, named
        // cradle3.
        QCOMPARE(set->describedCradles(), 3);
        const CradleProfile a = set->cradle(0);
        const CradleProfile b = set->cradle(1);
        const CradleProfile old = set->cradle(2);
        const CradleProfile extra = set->cradle(3);
        QCOMPARE(a.name, QStringLiteral("bench-a"));
        QCOMPARE(a.detector.info.DeviceNum, std::uint16_t(101));
        QCOMPARE(b.detector.info.DeviceNum, std::uint16_t(4711));
        QCOMPARE(old.detector.info.DeviceNum, std::uint16_t(103));
        QCOMPARE(extra.detector.info.DeviceNum, std::uint16_t(104));
        QCOMPARE(extra.name, QStringLiteral("cradle3"));
        QCOMPARE(a.detector.info.FlagsSys, SysFlag::Pump);
        QCOMPARE(a.detector.info.PS.Flags, PowerFlag::SensorAccelDisable);
        QCOMPARE(a.detector.sensors[slotCO].gain, 0.85);
        QCOMPARE(b.stateBits, std::uint8_t(CradleStateBit::Valid | CradleStateBit::Charge | CradleStateBit::ChargeFail));
        QCOMPARE(b.detector.environment.at(kGasCodeCO), 50.0);
        QCOMPARE(b.detector.environment.at(kGasCodeO2), 20.9); // merged from the defaults
        // faults.refuse maps a command code to a count, here 3 for cmdSetNum.
        QCOMPARE(b.faults.refuse.at(cmdSetNum), std::uint8_t(3));
        QCOMPARE(b.detector.datalog.records, 20000);
        QVERIFY(b.detector.datalog.endEarly);
        // This cradle selects kAllInfoDataSizeOld rather than kAllInfoDataSizeFull and sets a
        // manual boot delay of 2000 ms.
        QCOMPARE(old.detector.getAllDataSize, kAllInfoDataSizeOld);
        QCOMPARE(old.detector.info.SWversionL, std::uint8_t(14));
        QCOMPARE(old.faults.manualBootAfterMs, 2000);
        QCOMPARE(a.detector.info.GasSettings.OptionFlags[OptionByte::BiasH2S], std::uint8_t(1));
        QCOMPARE(a.detector.info.Alarm2.CO, 100.0f); // float alarms follow the raw ones
    }

    void errors_data()
    {
        // Each row pairs a JSON text with a fragment the error must contain; the fragments show
        // that errors name the path to the faulty key, with dots between keys and array indices in
        // brackets.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{") << "not valid JSON";
        QTest::newRow("not an object") << QByteArray("[1]") << "must be a JSON object";
        QTest::newRow("unknown top key") << QByteArray(R"({"cradle": []})") << "cradle: unknown key";
        QTest::newRow("unknown key") << QByteArray(R"({"defaults": {"DeviceNumber": 3}})") << "defaults.DeviceNumber: unknown key";
        QTest::newRow("nested unknown key") << QByteArray(R"({"cradles": [{}, {"GasSettings": {"Alarm1": {"NO2": 1}}}]})")
                                            << "cradles[1].GasSettings.Alarm1.NO2: unknown key";
        // Range errors state the allowed range in the message, as LogPeriod accepts 1 to 60.
        QTest::newRow("out of range") << QByteArray(R"({"defaults": {"LogPeriod": 61}})") << "defaults.LogPeriod: an integer from 1 to 60";
        QTest::newRow("wrong type") << QByteArray(R"({"defaults": {"LangMode": "en"}})") << "defaults.LangMode: an integer";
        QTest::newRow("fraction") << QByteArray(R"({"defaults": {"DeviceNum": 1.5}})") << "an integer";
        // The get-all size must be one of the three layouts named in the message; 682 is not one
        // of them.
        QTest::newRow("bad layout") << QByteArray(R"({"defaults": {"getAllSize": 682}})") << "685, 645 or 201";
        // The CPU id is 12 bytes written as 24 hex digits; four digits are refused.
        QTest::newRow("short CPU id") << QByteArray(R"({"defaults": {"CPUid": "0011"}})") << "24 hex digits";
        // A cradle name containing path elements such as .. and / is rejected, with the error
        // pointing at the name.
        QTest::newRow("path in a name") << QByteArray(R"({"cradles": [{"name": "../etc/x"}]})") << "cradles[0].name";
        QTest::newRow("unknown flag") << QByteArray(R"({"defaults": {"FlagsSys": ["Turbo"]}})") << "unknown flag \"Turbo\"";
        QTest::newRow("unknown command") << QByteArray(R"({"defaults": {"faults": {"refuse": {"cmdFly": 2}}}})") << "a command code or name";
        QTest::newRow("rate above 1") << QByteArray(R"({"defaults": {"faults": {"crcErrorRate": 2}}})") << "from 0 to 1";
        QTest::newRow("coefficient count") << QByteArray(R"({"defaults": {"CoefCO": {"CoefT": [1, 2]}}})") << "an array of 6 numbers";
        QTest::newRow("bad date") << QByteArray(R"({"defaults": {"DeviceManufDate": "yesterday"}})") << "a date";
        QTest::newRow("cradle not an object") << QByteArray(R"({"cradles": [3]})") << "cradles[0]: an object";
    }

    void errors()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QString error;
        // fromJson returns an empty result on failure and writes the reason into error; contains
        // keeps the check independent of surrounding wording.
        QVERIFY(!SimProfileSet::fromJson(json, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void recordKeys()
    {
        QString error;
        // The raw string sets record keys in several notations: SWversion as major.minor, flags as
        // a number or as a list of names, byte arrays as hex strings, and coefficient blocks only
        // in part.
        const auto set = SimProfileSet::fromJson(R"({"defaults": {
            "CPUid": "00112233445566778899AABB", "SWversion": "4.85", "HWversionH": 4, "HWversionL": 0,
            "DeviceManufDate": "2022-11-30", "FlagsSys": 6, "PS": {"VibroPower": 55},
            "GasSettings": {"Flags": ["CO", "O2"], "Gases": {"CH4": 12}, "Coef": [1, 2, 3, 4, 5],
                            "OptionFlags": "0102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E"},
            "CoefO2": {"InitOfs": 0.5, "CoefP": [1, 2, 3, 4]},
            "Cross": {"TABG23": 1234, "Scale": [2, 3]},
            "environment": {"CH4": 15.5, "7": 2.5}
        }})", &error);
        QVERIFY2(set, qPrintable(error));
        const CradleProfile p = set->cradle(0);
        const TAllInfo &info = p.detector.info;
        // 24 hex digits fill the 12 CPU id bytes in order; toHex gives lower case, so the expected
        // text is lower case.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(info.CPUid), 12).toHex(), QByteArray("00112233445566778899aabb"));
        QCOMPARE(value(info.SWversionH), std::uint8_t(4));
        // "4.85" splits at the dot into SWversionH 4 and SWversionL 85.
        QCOMPARE(value(info.SWversionL), std::uint8_t(85));
        QCOMPARE(value(info.HWversionL), std::uint8_t(0));
        QCOMPARE(value(info.FlagsSys), std::uint16_t(6));
        QCOMPARE(value(info.PS.VibroPower), std::uint8_t(55));
        QCOMPARE(value(info.GasSettings.Flags), GasFlag::EnableCO | GasFlag::EnableO2);
        QCOMPARE(value(info.GasSettings.Gases.CH4), std::uint8_t(12));
        QCOMPARE(value(info.GasSettings.Coef[4]), 5.0f);
        // The 60-digit OptionFlags string fills 30 bytes, the last being 0x1E.
        QCOMPARE(value(info.GasSettings.OptionFlags[29]), std::uint8_t(0x1E));
        QCOMPARE(value(info.CoefO2.InitOfs), 0.5f);
        QCOMPARE(value(info.CoefO2.CoefP[3]), 4.0f);
        QCOMPARE(value(info.CoefO2.InitAmp), 1.0f); // the rest stays
        QCOMPARE(value(p.detector.cross.TABG23[104]), std::uint16_t(1234));
        // Scale [2, 3] fills the first two entries, so Scale[1] is 3.
        QCOMPARE(value(p.detector.cross.Scale[1]), 3.0f);
        // An environment key naming a gas resolves through the detector's gas slots: CH4 holds
        // code 12 here, so 15.5 lands on code 12, while a numeric key such as "7" is taken as the
        // gas code itself.
        QCOMPARE(p.detector.environment.at(12), 15.5); // the gas in the CH4 slot
        QCOMPARE(p.detector.environment.at(7), 2.5);
    }

    void interpreter()
    {
        SimFixture sim;
        // start(2) brings up two cradles, 0 and 1, whose detectors the commands below change.
        QVERIFY(sim.start(2));
        SimCommandInterpreter run(*sim.host);
        // Without a cradle index a gas command applies to every cradle; "gas 2 19.5 1" limits the
        // change to cradle 1, so cradle 0 keeps the default 20.9 for O2.
        QVERIFY(run.execute(QStringLiteral("gas CO 42")).ok);
        QVERIFY(run.execute(QStringLiteral("gas 2 19.5 1")).ok);
        const auto concentration = [&](int cradle, std::uint8_t code) {
            return sim.host->cradle(cradle).withDetector([&](SimDetector &d, std::int64_t) { return d.concentration(code); });
        };
        QCOMPARE(concentration(0, kGasCodeCO), 42.0);
        QCOMPARE(concentration(1, kGasCodeCO), 42.0);
        QCOMPARE(concentration(0, kGasCodeO2), 20.9);
        QCOMPARE(concentration(1, kGasCodeO2), 19.5);

        // Fault commands follow the same rule: "fault crc 0.25" sets both cradles, while "1 silent
        // on" and "0 refuse 19 3" touch one.
        QVERIFY(run.execute(QStringLiteral("fault 1 silent on")).ok);
        QVERIFY(run.execute(QStringLiteral("fault crc 0.25")).ok);
        QVERIFY(run.execute(QStringLiteral("fault 0 refuse 19 3")).ok);
        QVERIFY(sim.host->faults(1).silent);
        QVERIFY(!sim.host->faults(0).silent);
        QCOMPARE(sim.host->faults(0).crcErrorRate, 0.25);
        QCOMPARE(sim.host->faults(1).crcErrorRate, 0.25);
        QCOMPARE(sim.host->faults(0).refuse.at(19), std::uint8_t(3));
        // A refusal count of 0 removes the command from the refuse map rather than storing 0.
        QVERIFY(run.execute(QStringLiteral("fault 0 refuse 19 0")).ok);
        QVERIFY(sim.host->faults(0).refuse.empty());
        // fault clear resets the faults of every cradle, as cradle 1 losing silent shows.
        QVERIFY(run.execute(QStringLiteral("fault clear")).ok);
        QVERIFY(!sim.host->faults(1).silent);

        // unplug removes the cradle's socket file; plug without an index brings it back.
        QVERIFY(run.execute(QStringLiteral("unplug 1")).ok);
        QVERIFY(!QFileInfo::exists(sim.host->socketPath(1)));
        QVERIFY(run.execute(QStringLiteral("plug")).ok);
        QVERIFY(QFileInfo::exists(sim.host->socketPath(1)));
        // state takes a comma-separated list of bit names and sets the cradle state to their OR.
        QVERIFY(run.execute(QStringLiteral("state 0 valid,chargefail")).ok);
        QCOMPARE(sim.host->cradle(0).withDetector([](SimDetector &d, std::int64_t) { return d.cradleState(); }),
                 std::uint8_t(CradleStateBit::Valid | CradleStateBit::ChargeFail));
        QVERIFY(run.execute(QStringLiteral("pace 1 usb")).ok);
        QCOMPARE(sim.host->cradle(1).pace(), Pace::Usb);
        QVERIFY(run.execute(QStringLiteral("status")).text.contains(QStringLiteral("cradle1 plugged device 000002")));
        QVERIFY(run.execute(QStringLiteral("quit")).quit);
        QVERIFY(run.execute(QString()).ok);

        // Each of these must fail with a non-empty message; they include unplug without an index
        // or with an out-of-range one, a negative concentration, a crc rate above 1 and an unknown
        // verb.
        for (const char *bad : {"unplug", "unplug 7", "gas 6 1", "gas CO -1", "fault crc 2", "fault 0 fly",
                                "pace 0 slow", "state 0 hot", "jump"}) {
            const auto result = run.execute(QLatin1String(bad));
            QVERIFY2(!result.ok && !result.text.isEmpty(), bad);
        }
    }
};

QTEST_GUILESS_MAIN(TestSimProfile)
#include "tst_sim_profile.moc"
