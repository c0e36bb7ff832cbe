// Calibration against the simulated detector: the arithmetic of the write
// phase sent over the real transport, and readings that settle on the new
// calibration over the detector's own clock (moved on, never waited for).
#include "SimFixture.h"
#include "SimLinkClient.h"
#include "calibration/CalibrationMath.h"
#include "model/CommandSet.h"
#include "SimProfileSet.h"
#include "calibration/CalibrationChannel.h"

#include <QTest>

#include <cmath>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::FromBytes;
using kvt::test::QuietProfile;
using kvt::test::SimFixture;
using kvt::test::SimLinkClient;

namespace {

// Long enough that the transport's own delays never matter.
constexpr int kSlowSettleMs = 60000;

TDbgShort4 Sample(SimLinkClient &client)
{
    const auto reply = client.request(cmdGetSensors);
    return reply && reply->size() == kSensorsDataSize ? FromBytes<TDbgShort4>(*reply, 1) : TDbgShort4{};
}

TAllInfo ReadAll(SimLinkClient &client)
{
    const auto reply = client.request(cmdGetAll);
    if (!reply)
        return TAllInfo{};
    const auto info = CommandSet::DecodeAllInfo(reinterpret_cast<const std::uint8_t *>(reply->constData()),
                                                std::uint16_t(reply->size()));
    return info.value_or(TAllInfo{});
}

// Sends what the write phase decided; the status byte of the answer (or, for
// a module's text, of the sensor answer).
std::optional<std::uint8_t> Send(SimLinkClient &client, const CalibrationWrite &write)
{
    if (!write.SensorText)
        return client.status(write.Command, write.Payload);
    const auto reply = client.request(write.Command, write.Payload);
    if (!reply)
        return std::nullopt;
    const auto answer = CommandSet::DecodeSensorAnswer(reinterpret_cast<const std::uint8_t *>(reply->constData()),
                                                       std::uint16_t(reply->size()));
    if (!answer)
        return std::nullopt;
    return answer->text == "OK" ? answer->status : std::uint8_t(0xFF);
}

int Reading(const TDbgShort4 &s, int index)
{
    const std::uint16_t values[5] = {s.ValueCO, s.ValueO2, s.ValueCO2, s.ValueCH4, s.ValueH2S};
    return values[index];
}

} // namespace

class TestSimCalibration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Span and zero of a cell and of an infrared module: right after the
    // write the reading is still near its old value, half-way after one time
    // constant, and at the target once the detector's clock has moved on.
    void readingsSettleOnTheTarget_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("gas");       // concentration in the first unit
        QTest::addColumn<float>("conc");       // entered span target; < 0: a zero
        QTest::addColumn<int>("target");       // counts the reading ends at
        QTest::addColumn<bool>("sensorText");
        // CO cell at 85 % sensitivity: 50 ppm reads 43 until spanned.
        QTest::newRow("CO span (TarAmp)") << 0 << 50.0 << 50.0f << 50 << false;
        // CO2 module with its 0.02 Vol% zero error: 0.4 Vol% reads 42; "CALB 0050".
        QTest::newRow("CO2 span (CALB 0050)") << 2 << 0.4 << 0.5f << 50 << true;
        // Clean air on the CO cell with a 2 ppm zero error: the zero takes it away.
        QTest::newRow("CO zero (TarOfs)") << 0 << 0.0 << -1.0f << 0 << false;
        // The CH4 module's 0.03 Vol% zero error, taken away by "ZERO2".
        QTest::newRow("CH4 zero (ZERO2)") << 3 << 0.0 << -1.0f << 0 << true;
    }

    void readingsSettleOnTheTarget()
    {
        QFETCH(int, index);
        QFETCH(double, gas);
        QFETCH(float, conc);
        QFETCH(int, target);
        QFETCH(bool, sensorText);
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.detector.settleMs = kSlowSettleMs;
            p.detector.sensors[slotCO] = {0.85, conc < 0 ? 2.0 : 0.0, 0.0};
        }));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(sim.host->setConcentration(0, index + 1, gas));
        TAllInfo record = ReadAll(client);
        const TDbgShort4 before = Sample(client);
        const int old = Reading(before, index);
        QVERIFY2(std::abs(old - target) >= 2, "the detector must be off target before the write");

        CalibrationTargets targets;
        const std::uint8_t code = CalibrationChannel::GasCode(record, index);
        const CalibrationWrite write = conc < 0
            ? CalibrationMath::Zero(record, before, index, slUser, targets)
            : CalibrationMath::Span(record, before, index, slUser, SpanRequest{conc, 0, guPpm, code}, targets);
        QVERIFY(write.sent());
        QCOMPARE(write.SensorText, sensorText);
        QCOMPARE(Send(client, write), std::optional<std::uint8_t>(0));

        // Right after the write: still near the old reading.
        const int now = Reading(Sample(client), index);
        QVERIFY2(std::abs(now - old) <= std::max(1, std::abs(old - target) / 10), qPrintable(QString::number(now)));
        // One time constant later: about 63 % of the way.
        sim.host->advanceClock(0, kSlowSettleMs);
        const int midway = Reading(Sample(client), index);
        const double share = double(midway - old) / double(target - old);
        QVERIFY2(share > 0.4 && share < 0.85, qPrintable(QString::number(midway)));
        // Ten time constants on: at the target.
        sim.host->advanceClock(0, 10 * kSlowSettleMs);
        QVERIFY(std::abs(Reading(Sample(client), index) - target) <= 1);
        // The record the detector now reports is the one the slot sent.
        if (!sensorText) {
            const TAllInfo after = ReadAll(client);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&after.CoefCO), sizeof after.CoefCO), write.Payload);
        }
    }

    // With the default profile a procedure's final check (six seconds after
    // the writes) finds the reading at the target.
    void defaultSettlesWithinSeconds()
    {
        CradleProfile profile = DefaultCradleProfile(0);
        profile.pace = Pace::Fast;
        profile.faults.leadingFFRate = 0.0;
        for (auto &sensor : profile.detector.sensors)
            sensor.noise = 0.0;
        profile.detector.sensors[slotCO] = {0.8, 0.0, 0.0};
        SimFixture sim;
        QVERIFY(sim.start(std::vector<CradleProfile>{profile}));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(sim.host->setConcentration(0, 1, 50.0));
        TAllInfo record = ReadAll(client);
        const TDbgShort4 before = Sample(client);
        QCOMPARE(int(before.ValueCO), 40);
        CalibrationTargets targets;
        const CalibrationWrite write =
            CalibrationMath::Span(record, before, 0, slUser, SpanRequest{50.0f, 0, guPpm, kGasCodeCO}, targets);
        QCOMPARE(Send(client, write), std::optional<std::uint8_t>(0));
        sim.host->advanceClock(0, 6000);
        QCOMPARE(int(Sample(client).ValueCO), 50);
    }

    // A refused coefficient write keeps the detector's record and readings.
    void refusedWriteChangesNothing()
    {
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.faults.refuse[cmdSetCoefCO] = 1;
            p.detector.sensors[slotCO] = {0.8, 0.0, 0.0};
        }));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(sim.host->setConcentration(0, 1, 50.0));
        TAllInfo record = ReadAll(client);
        const TAllInfo original = record;
        const TDbgShort4 before = Sample(client);
        CalibrationTargets targets;
        const CalibrationWrite write =
            CalibrationMath::Span(record, before, 0, slUser, SpanRequest{50.0f, 0, guPpm, kGasCodeCO}, targets);
        QCOMPARE(Send(client, write), std::optional<std::uint8_t>(1));
        sim.host->advanceClock(0, 60000);
        QCOMPARE(int(Sample(client).ValueCO), 40);
        const TAllInfo after = ReadAll(client);
        QCOMPARE(after.CoefCO.TarAmp, original.CoefCO.TarAmp);
    }

    void settleKeyInProfiles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("settleMs");
        QTest::newRow("default") << QByteArray(R"({"defaults": {}})") << 500;
        QTest::newRow("at once") << QByteArray(R"({"defaults": {"settleMs": 0}})") << 0;
        QTest::newRow("slow") << QByteArray(R"({"cradles": [{"settleMs": 2000}]})") << 2000;
    }

    void settleKeyInProfiles()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, settleMs);
        QString error;
        const auto set = SimProfileSet::fromJson(json, &error);
        QVERIFY2(set, qPrintable(error));
        QCOMPARE(set->cradle(0).detector.settleMs, settleMs);
    }

    void settleKeyRange()
    {
        QString error;
        QVERIFY(!SimProfileSet::fromJson(R"({"defaults": {"settleMs": -5}})", &error));
        QVERIFY2(error.contains(QStringLiteral("settleMs")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestSimCalibration)
#include "tst_sim_calibration.moc"
