// The simulated detector through the real transport: the tool's link opened
// on "sim:<socket>", commands answered as the command set says.
#include "SimFixture.h"
#include "SimLinkClient.h"
#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "model/kvt_cradle_const.h"

#include <QDateTime>
#include <QTest>

#include <cmath>

using namespace kvt;
using namespace kvt::sim;
using kvt::test::Bytes;
using kvt::test::FromBytes;
using kvt::test::QuietProfile;
using kvt::test::SimFixture;
using kvt::test::SimLinkClient;

namespace {

// Returns a value-initialised TAllInfo when the request gets no reply or the decode fails, so byte
// comparisons against the result fail visibly instead of stopping inside the helper. The whole
// reply, leading byte included, goes to DecodeAllInfo, with its length narrowed to 16 bits.
TAllInfo ReadAll(SimLinkClient &client)
{
    const auto reply = client.request(cmdGetAll);
    if (!reply)
        return TAllInfo{};
    const auto info = CommandSet::DecodeAllInfo(reinterpret_cast<const std::uint8_t *>(reply->constData()),
                                                std::uint16_t(reply->size()));
    return info.value_or(TAllInfo{});
}

// Only a reply of exactly kSensorsDataSize bytes is decoded, starting at offset 1 past the leading
// byte. Any other size gives a zeroed TDbgShort4, so the value checks that follow fail instead of
// reading a short buffer.
TDbgShort4 Sample(SimLinkClient &client)
{
    const auto reply = client.request(cmdGetSensors);
    return reply && reply->size() == kSensorsDataSize ? FromBytes<TDbgShort4>(*reply, 1) : TDbgShort4{};
}

// Copies the in-memory bytes of value, sizeof(T) of them, to build both command payloads and the
// bytes expected in the record; e.g. Le<std::uint16_t>(45) is two bytes.
template <typename T>
QByteArray Le(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

class TestSimDetector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is the reply size, in bytes, that ApplyLayoutDefaults gives the simulated detector;
    // the three sizes cover three record layouts.
    void getAllReplySize_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("current") << 685;
        QTest::newRow("no float alarms") << 645;
        QTest::newRow("older layout") << 201;
    }

    // DeviceNum is set before ApplyLayoutDefaults, so reading back 4321 shows the layout defaults
    // keep the identity fields. The 201-byte layout is decoded with DecodeOldAllInfo on an empty
    // TAllInfo base, and the two larger ones with DecodeAllInfo.
    void getAllReplySize()
    {
        QFETCH(int, layout);
        CradleProfile profile = QuietProfile(0);
        profile.detector.info.DeviceNum = 4321;
        ApplyLayoutDefaults(profile.detector, std::uint16_t(layout));
        SimFixture sim;
        QVERIFY(sim.start({profile}));
        SimLinkClient client(sim.host->uid(0));
        QVERIFY(client.opened);
        const auto reply = client.request(cmdGetAll);
        QVERIFY(reply);
        QCOMPARE(reply->size(), layout);
        const auto *packet = reinterpret_cast<const std::uint8_t *>(reply->constData());
        const auto info = layout == 201 ? CommandSet::DecodeOldAllInfo(packet, std::uint16_t(layout), TAllInfo{})
                                        : CommandSet::DecodeAllInfo(packet, std::uint16_t(layout));
        QVERIFY(info);
        QCOMPARE(info->DeviceNum, std::uint16_t(4321));
        QCOMPARE(info->HWversionH, profile.detector.info.HWversionH);
        // All 12 CPUid bytes are compared raw, since the field is an array and QCOMPARE cannot
        // take it whole.
        QCOMPARE(std::memcmp(info->CPUid, profile.detector.info.CPUid, 12), 0);
    }

    // Each row gives a set command, its payload, a byte offset into the raw TAllInfo, and the
    // bytes that must appear there afterwards. Offsets written as 40 + n point into the block that
    // starts at 40, where the gas-settings row also writes; e.g. the CH4 multiplier lands at 144.
    void setCommandChangesRecord_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("offset"); // where the change shows in TAllInfo
        QTest::addColumn<QByteArray>("expected");

        TAICoefCHEM coef{};
        coef.InitAmp = 1.5f;
        coef.TarAmp = 0.8f;
        coef.CoefD[1] = 2.0f;
        TAICoefO2 coefO2{};
        coefO2.InitAmp = 1.25f;
        coefO2.TarAmp = 1.0f;
        // The second argument of SysFlagsPayload chooses what the command writes: with false the
        // flags show as a 16-bit word at 164, and with true (the battery-word row) a 32-bit value
        // appears at 160.
        const QByteArray sysFlags = CommandSet::SysFlagsPayload(SysFlag::Pump | SysFlag::HideClock, false);
        QTest::newRow("number") << int(cmdSetNum) << Le<std::uint16_t>(4242) << 26 << Le<std::uint16_t>(4242);
        // The language payload is a single byte, yet the record holds it as a 16-bit word, so the
        // expected bytes are Le<std::uint16_t>(2).
        QTest::newRow("language") << int(cmdSetLang) << QByteArray(1, 2) << 32 << Le<std::uint16_t>(2);
        QTest::newRow("period") << int(cmdSetPeriod) << Le<std::uint16_t>(45) << 36 << Le<std::uint16_t>(45);
        QTest::newRow("manufacturing date") << int(cmdSetManufDate) << Le<std::uint32_t>(1700000000) << 28
                                            << Le<std::uint32_t>(1700000000);
        QTest::newRow("system flags") << int(cmdSetSysFlags) << sysFlags << 164
                                      << Le<std::uint16_t>(SysFlag::Pump | SysFlag::HideClock);
        QTest::newRow("battery word") << int(cmdSetSysFlags) << CommandSet::SysFlagsPayload(0, true) << 160
                                      << Le<std::uint32_t>(1850);
        // The two power bytes are expected verbatim at 166, so the simulator stores them without
        // conversion.
        QTest::newRow("power") << int(cmdSetPowerSettings) << QByteArray::fromHex("3205") << 166
                               << QByteArray::fromHex("3205");
        QTest::newRow("CH4 multiplier") << int(cmdSetMultCH4) << Le<std::uint16_t>(1234) << 40 + 104
                                        << Le<std::uint16_t>(1234);
        QTest::newRow("CO2 multiplier") << int(cmdSetMultCO2) << Le<std::uint16_t>(987) << 40 + 106
                                        << Le<std::uint16_t>(987);
        QTest::newRow("CO coefficients") << int(cmdSetCoefCO) << Bytes(coef) << 240 << Bytes(coef);
        QTest::newRow("O2 coefficients") << int(cmdSetCoefO2) << Bytes(coefO2) << 168 << Bytes(coefO2);
        QTest::newRow("H2S coefficients") << int(cmdSetCoefH2S) << Bytes(coef) << 316 << Bytes(coef);
        QTest::newRow("CHEM3 coefficients") << int(cmdSetCoefCHEM3) << Bytes(coef) << 392 << Bytes(coef);
        QTest::newRow("CHEM4 coefficients") << int(cmdSetCoefCHEM4) << Bytes(coef) << 468 << Bytes(coef);
        QTest::newRow("CHEM2 coefficients") << int(cmdSetCoefCHEM2) << Bytes(coef) << 544 << Bytes(coef);
        // Twenty bytes of five floats are appended after the coefficient block, and they must
        // appear at 40 + 84 = 124. A longer CHEM4 payload therefore also writes this second
        // polynomial into the gas block.
        const float gasCoef[5] = {1, 0, 0, 0, 2.5f};
        QTest::newRow("CHEM4 with second polynomial")
            << int(cmdSetCoefCHEM4) << Bytes(coef) + QByteArray(reinterpret_cast<const char *>(gasCoef), 20) << 40 + 84
            << QByteArray(reinterpret_cast<const char *>(gasCoef), 20);

        // The payload starts from the quiet profile's own gas settings, so only the fields changed
        // here differ from what the detector already holds. Without that, the precondition in
        // setCommandChangesRecord would not isolate these fields.
        TGasSettings1 gas{};
        gas.GasSettings = QuietProfile(0).detector.info.GasSettings;
        gas.GasSettings.Alarm1.CO = 35;
        gas.GasSettings.Gases.CO2 = 7; // NO2 cell on channel #3
        gas.GasSettings.Flags |= GasFlag::Chem3Cell;
        gas.Alarm1.CO = 35.0f;
        gas.Alarm2.H2S = 170.0f;
        QTest::newRow("gas settings") << int(cmdSetGasSettings) << Bytes(gas) << 40
                                      << Bytes(gas).left(68); // up to the log window, which stays the detector's
        // Bytes 120 to 159 of the payload hold the float alarms and must land at 640; that is 40
        // bytes ending at 680, inside the 685-byte current layout.
        QTest::newRow("float alarms") << int(cmdSetGasSettings) << Bytes(gas) << 640 << Bytes(gas).mid(120, 40);
    }

    // Each row starts on a fresh simulator, so no row sees another row's writes.
    void setCommandChangesRecord()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        const QByteArray before = Bytes(ReadAll(client));
        // The target bytes must differ before the command; otherwise a command that did nothing
        // would still pass the final comparison.
        QVERIFY(before.mid(offset, expected.size()) != expected);
        // Status 0 is the accepted answer, and refusals elsewhere are non-zero.
        QCOMPARE(client.status(std::uint8_t(code), payload), std::optional<std::uint8_t>(0));
        const QByteArray after = Bytes(ReadAll(client));
        // The comparison is on hex strings so that a mismatch prints readable bytes.
        QCOMPARE(after.mid(offset, expected.size()).toHex(), expected.toHex());
    }

    void setTimeMovesTheClock()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        // The accepted window starts at 1709647629, which is this moment read as UTC seconds since
        // 1970. The extra two seconds allow the simulated clock to tick between the set and the
        // read.
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        const auto payload = CommandSet::TimePayload(when);
        QVERIFY(payload);
        QCOMPARE(client.status(cmdSetTime, *payload), std::optional<std::uint8_t>(0));
        const std::uint32_t time = ReadAll(client).Time;
        QVERIFY2(time >= 1709647629u && time <= 1709647631u, qPrintable(QString::number(time)));
    }

    // One element of each of four arrays is changed and sent through both cmdSetCoefScale and
    // cmdSetCoefCH4. The reread must show all four changes, so between them the two payloads cover
    // Calb, Scale, Poly22 and TABG23.
    void crossSettingsRoundTrip()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        auto reply = client.request(cmdGetCross);
        QVERIFY(reply);
        // The size check comes before FromBytes, which decodes from offset 1 and needs the full
        // structure to be present.
        QCOMPARE(reply->size(), int(kCrossDataSize));
        TCrossSettings cross = FromBytes<TCrossSettings>(*reply, 1);
        cross.Calb[5] = 12345;
        cross.Scale[1] = 0.75f;
        cross.Poly22[2] = -3.5;
        cross.TABG23[104] = 777;
        QCOMPARE(client.status(cmdSetCoefScale, CommandSet::CoefScalePayload(cross)), std::optional<std::uint8_t>(0));
        QCOMPARE(client.status(cmdSetCoefCH4, CommandSet::CoefCH4Payload(cross)), std::optional<std::uint8_t>(0));
        reply = client.request(cmdGetCross);
        QVERIFY(reply);
        const TCrossSettings after = FromBytes<TCrossSettings>(*reply, 1);
        QCOMPARE(after.Calb[5], std::uint16_t(12345));
        QCOMPARE(after.Scale[1], 0.75f);
        QCOMPARE(after.Poly22[2], -3.5);
        QCOMPARE(after.TABG23[104], std::uint16_t(777));
    }

    // A non-zero configured value goes into the profile's refuse map for that code. Rows with 0
    // rely on the simulator's own checks: number 65001, period 0, language 3, a 75-byte
    // coefficient payload, and a 100-byte gas-settings payload of no accepted size.
    void refusals_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("configured"); // status the profile imposes, 0 for none
        QTest::newRow("profile refuses the number") << int(cmdSetNum) << Le<std::uint16_t>(77) << 3;
        QTest::newRow("profile refuses the record") << int(cmdGetAll) << QByteArray() << 5;
        QTest::newRow("number above 65000") << int(cmdSetNum) << Le<std::uint16_t>(65001) << 0;
        QTest::newRow("period 0") << int(cmdSetPeriod) << Le<std::uint16_t>(0) << 0;
        QTest::newRow("language 3") << int(cmdSetLang) << QByteArray(1, 3) << 0;
        QTest::newRow("coefficients too short") << int(cmdSetCoefCO) << QByteArray(75, 0) << 0;
        QTest::newRow("gas settings of no known size") << int(cmdSetGasSettings) << QByteArray(100, 0) << 0;
    }

    // A refusal must come back as a 2-byte reply with a non-zero status in byte 1, and it must
    // leave the record unchanged.
    void refusals()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(int, configured);
        CradleProfile profile = QuietProfile(0);
        if (configured)
            profile.faults.refuse[std::uint8_t(code)] = std::uint8_t(configured);
        SimFixture sim;
        QVERIFY(sim.start({profile}));
        SimLinkClient client(sim.host->uid(0));
        // The snapshot is read through the host, not the link, so the row that refuses cmdGetAll
        // still has something to compare.
        const TAllInfo before = sim.host->allInfo(0);
        const auto reply = client.request(std::uint8_t(code), payload);
        QVERIFY(reply);
        QCOMPARE(reply->size(), 2);
        QVERIFY(std::uint8_t((*reply)[1]) != 0);
        if (configured)
            QCOMPARE(int(std::uint8_t((*reply)[1])), configured);
        TAllInfo after = sim.host->allInfo(0);
        // Time and CheckSum are taken from the earlier snapshot because the clock runs during the
        // test and the checksum changes with it. Every other byte must match.
        after.Time = before.Time;
        after.CheckSum = before.CheckSum;
        QCOMPARE(Bytes(after).toHex(), Bytes(before).toHex());
    }

    // Each row is a combination of cradle state bits that the profile reports.
    void cradleState_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("charging") << int(CradleStateBit::Valid | CradleStateBit::Charge);
        QTest::newRow("charge fail") << int(CradleStateBit::Valid | CradleStateBit::Charge | CradleStateBit::ChargeFail);
        QTest::newRow("idle") << int(CradleStateBit::Valid);
    }

    void cradleState()
    {
        QFETCH(int, bits);
        SimFixture sim;
        QVERIFY(sim.startWith([&](CradleProfile &p) {
            p.stateBits = std::uint8_t(bits);
        }));
        SimLinkClient client(sim.host->uid(0));
        // A cradle command goes through SendCradleCommand. Its answer arrives in cradleMessages,
        // and QTRY_COMPARE polls until it does. The state is decoded from a fixed 63 bytes of that
        // message.
        QVERIFY(client.link.SendCradleCommand(cradleGetState));
        QTRY_COMPARE(client.cradleMessages.size(), std::size_t(1));
        const auto state = CommandSet::DecodeCradleState(
            reinterpret_cast<const std::uint8_t *>(client.cradleMessages[0].constData()), 63);
        QCOMPARE(state, std::optional<std::uint8_t>(std::uint8_t(bits)));
        QVERIFY(client.replies.empty()); // the cradle's answer is no frame
    }

    void liveValuesFollowTheCoefficients()
    {
        // A CO cell that lost a fifth of its sensitivity and reads 2 ppm in clean air.
        CradleProfile profile = QuietProfile(0);
        // The existing comment's loss of a fifth and 2 ppm reading are what the test then asserts:
        // the reading is 2 in clean air and 40 at 50 ppm.
        profile.detector.sensors[slotCO] = {0.8, 2.0, 0.0};
        SimFixture sim;
        QVERIFY(sim.start({profile}));
        SimLinkClient client(sim.host->uid(0));
        TDbgShort4 s = Sample(client);
        QCOMPARE(int(s.ValueCO), 2);
        // The clean-air expectation is 209 tenths of a percent scaled by the O2 cell's gain and
        // rounded.
        QCOMPARE(int(s.ValueO2), int(std::lround(209 * profile.detector.sensors[slotO2].gain)));
        QCOMPARE(int(s.ValueCH4), 3); // 0.03 Vol% zero error of the infrared sensor
        QVERIFY(s.Press > 100000 && s.Press < 103000);
        QVERIFY(s.Temp > 15.0f && s.Temp < 30.0f);
        QVERIFY(s.VoltCO > 0.3f && s.VoltCO < 1.0f);
        QVERIFY(s.VoltO2 > 1.0f && s.VoltO2 < 2.0f);

        // Zero as the calibration does it at user level: the trim offset takes the reading away.
        TAICoefCHEM coef = sim.host->allInfo(0).CoefCO;
        // The reading is divided by TarAmp before it is subtracted from TarOfs. If the output is
        // TarAmp times an offset-corrected value, the reading drops by exactly the 2 ppm.
        coef.TarOfs -= float(s.ValueCO) / coef.TarAmp;
        QCOMPARE(client.status(cmdSetCoefCO, Bytes(coef)), std::optional<std::uint8_t>(0));
        QCOMPARE(int(Sample(client).ValueCO), 0);

        // Span with 50 ppm: TarAmp x target / raw.
        sim.host->setConcentration(0, 1, 50.0);
        s = Sample(client);
        QCOMPARE(int(s.ValueCO), 40);
        // The span correction is TarAmp × 50 / 40, i.e. TarAmp × 1.25, which brings 40 to 50.
        // Reading 100 ppm at 100 afterwards shows the correction is linear rather than fitted to
        // one point.
        coef.TarAmp = coef.TarAmp * 50.0f / float(s.ValueCO);
        QCOMPARE(client.status(cmdSetCoefCO, Bytes(coef)), std::optional<std::uint8_t>(0));
        QCOMPARE(int(Sample(client).ValueCO), 50);
        sim.host->setConcentration(0, 1, 100.0);
        QCOMPARE(int(Sample(client).ValueCO), 100);

        // The same at root level through the initial pair.
        TAICoefCHEM root = sim.host->allInfo(0).CoefCO;
        root.InitAmp *= 2.0f;
        QCOMPARE(client.status(cmdSetCoefCO, Bytes(root)), std::optional<std::uint8_t>(0));
        QVERIFY(std::abs(int(Sample(client).ValueCO) - 200) <= 3);
    }

    void disabledChannelsAndSimulation()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        TGasSettings1 gas{};
        gas.GasSettings = sim.host->allInfo(0).GasSettings;
        // Alarm1 and Alarm2 are copied from the record so the payload changes only the EnableH2S
        // flag.
        gas.Alarm1 = sim.host->allInfo(0).Alarm1;
        gas.Alarm2 = sim.host->allInfo(0).Alarm2;
        gas.GasSettings.Flags &= ~GasFlag::EnableH2S;
        QCOMPARE(client.status(cmdSetGasSettings, Bytes(gas)), std::optional<std::uint8_t>(0));
        // A disabled channel reads 0xFFFF rather than zero.
        QCOMPARE(Sample(client).ValueH2S, std::uint16_t(0xFFFF));

        // The five simulated values map in the order CH4, CO2, O2, CO, H2S, as the last test also
        // shows. So 11 reaches ValueCH4 and 44 reaches ValueCO.
        const QByteArray simulation = CommandSet::SimConcPayload({11, 22, 33, 44, 55}, true);
        QCOMPARE(client.status(cmdSetSimConc, simulation), std::optional<std::uint8_t>(0));
        const TDbgShort4 s = Sample(client);
        QCOMPARE(s.ValueCH4, std::uint16_t(11));
        QCOMPARE(s.ValueCO, std::uint16_t(44));
        QCOMPARE(s.ValueH2S, std::uint16_t(0xFFFF)); // still disabled
        QCOMPARE(client.status(cmdSetSimConc, CommandSet::SimConcPayload({11, 22, 33, 44, 55}, false)),
                 std::optional<std::uint8_t>(0));
        // With simulation off, the check is only that CO has left the simulated 44, since the real
        // reading depends on the profile.
        QVERIFY(Sample(client).ValueCO != 44);
    }

    void infraredModule()
    {
        SimFixture sim;
        QVERIFY(sim.start(1));
        SimLinkClient client(sim.host->uid(0));
        // The lambda sends a text command to the sensor module chosen by selector. It gives
        // nullopt both when there is no reply and when the answer does not decode.
        const auto command = [&](std::uint8_t selector, const QByteArray &text) {
            const auto reply = client.request(cmdSnsCmd, CommandSet::SensorCommandPayload(selector, text));
            const auto *packet = reply ? reinterpret_cast<const std::uint8_t *>(reply->constData()) : nullptr;
            return reply ? CommandSet::DecodeSensorAnswer(packet, std::uint16_t(reply->size())) : std::nullopt;
        };
        // Channel #3 (CO2, selector 2) reads its 0.02 Vol% zero error in clean air.
        QCOMPARE(int(Sample(client).ValueCO2), int(std::lround(100 * QuietProfile(0).detector.sensors[slotCO2].offset)));
        // ZERO2 on the CO2 module removes its zero error, so the clean-air reading becomes 0.
        auto answer = command(kSensorSelectorCO2, "ZERO2");
        QVERIFY(answer);
        QCOMPARE(answer->status, std::uint8_t(0));
        QCOMPARE(answer->selector, kSensorSelectorCO2);
        QCOMPARE(answer->text, QByteArray("OK"));
        QCOMPARE(int(Sample(client).ValueCO2), 0);

        // Readings are in hundredths of Vol%: channel index 3 at 2.0 Vol% reads 200. CALB 0250
        // then makes the same gas read 250.
        sim.host->setConcentration(0, 3, 2.0); // Vol%
        QCOMPARE(int(Sample(client).ValueCO2), 200);
        answer = command(kSensorSelectorCO2, "CALB 0250");
        QVERIFY(answer);
        QCOMPARE(answer->text, QByteArray("OK"));
        QCOMPARE(int(Sample(client).ValueCO2), 250);
        QCOMPARE(int(Sample(client).ValueCH4), 3); // the other module is untouched

        answer = command(kSensorSelectorCH4, "DATA");
        QVERIFY(answer);
        QCOMPARE(answer->text, QByteArray("3"));
        // An unknown text still gets status 0, with the error carried in the text as ERR. A
        // selector with no module behind it gets a non-zero status instead.
        answer = command(kSensorSelectorCH4, "HELLO");
        QVERIFY(answer);
        QCOMPARE(answer->status, std::uint8_t(0));
        QCOMPARE(answer->text, QByteArray("ERR"));
        answer = command(7, "ZERO2");
        QVERIFY(answer);
        QVERIFY(answer->status != 0); // no module there
    }

    // Two cradles start at half charge, one charging and one idle. Each is queried, its own clock
    // is advanced by 120 s, and it is queried again. The battery reply is 21 bytes, and fields are
    // read at 1 + n to skip the leading byte.
    void batteryEvolves()
    {
        CradleProfile charging = QuietProfile(0);
        charging.stateBits = CradleStateBit::Valid | CradleStateBit::Charge;
        charging.detector.battery.level = 0.5;
        CradleProfile idle = QuietProfile(1);
        idle.stateBits = CradleStateBit::Valid;
        idle.detector.battery.level = 0.5;
        SimFixture sim;
        QVERIFY(sim.start({charging, idle}));
        for (int i = 0; i < 2; ++i) {
            SimLinkClient client(sim.host->uid(i));
            const auto first = client.request(cmdGetBattery);
            QVERIFY(first);
            QCOMPARE(first->size(), 21);
            const std::int16_t capacity = FromBytes<std::int16_t>(*first, 1 + 13);
            sim.host->advanceClock(i, 120 * 1000);
            const auto second = client.request(cmdGetBattery);
            QVERIFY(second);
            const std::int16_t later = FromBytes<std::int16_t>(*second, 1 + 13);
            if (i == 0) {
                // The signed 16-bit value at 1+13 must rise on the charging cradle and fall on the
                // idle one. The byte at 1+19 must read 3 or 2 to match.
                QVERIFY(later > capacity);
                QCOMPARE(int((*second)[1 + 19]), 3); // "Charge"
            } else {
                QVERIFY(later < capacity);
                QCOMPARE(int((*second)[1 + 19]), 2); // "Discharge"
            }
            // The 16-bit value at 1+17 must advance by at least 2 over the 120 s on both cradles,
            // and the float at 1+1 must stay above 3.0.
            QVERIFY(FromBytes<std::uint16_t>(*second, 1 + 17) >= FromBytes<std::uint16_t>(*first, 1 + 17) + 2);
            QVERIFY(FromBytes<float>(*second, 1 + 1) > 3.0f);
        }
    }

    void unsolicitedLiveValues()
    {
        CradleProfile profile = QuietProfile(0);
        // A 50 ms period makes the detector push cmdLiveValues unprompted; waitFor collects the
        // first one without sending a request.
        profile.detector.liveValuesPeriodMs = 50;
        SimFixture sim;
        QVERIFY(sim.start({profile}));
        SimLinkClient client(sim.host->uid(0));
        const auto live = client.waitFor(cmdLiveValues);
        QVERIFY(live);
        const auto values =
            CommandSet::DecodeLiveValues(reinterpret_cast<const std::uint8_t *>(live->constData()), std::uint16_t(live->size()));
        QVERIFY(values);
        QCOMPARE(int(values->O2), int(std::lround(209 * profile.detector.sensors[slotO2].gain)));
    }

    void simulatedConcentrationsReachLiveValues()
    {
        CradleProfile profile = QuietProfile(0);
        profile.detector.liveValuesPeriodMs = 50;
        SimFixture sim;
        QVERIFY(sim.start({profile}));
        SimLinkClient client(sim.host->uid(0));
        // Values are given in the order CH4, CO2, O2, CO, H2S, and the pushed frame must carry
        // each of them unchanged.
        QCOMPARE(client.status(cmdSetSimConc, CommandSet::SimConcPayload({220, 150, 209, 25, 100}, true)),
                 std::optional<std::uint8_t>(0));
        const auto live = client.waitFor(cmdLiveValues);
        QVERIFY(live);
        const auto values =
            CommandSet::DecodeLiveValues(reinterpret_cast<const std::uint8_t *>(live->constData()), std::uint16_t(live->size()));
        QVERIFY(values);
        QCOMPARE(int(values->CH4), 220);
        QCOMPARE(int(values->CO2), 150);
        QCOMPARE(int(values->O2), 209);
        QCOMPARE(int(values->CO), 25);
        QCOMPARE(int(values->H2S), 100);
    }
};

// The test runs without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestSimDetector)
#include "tst_sim_detector.moc"
