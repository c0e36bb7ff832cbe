// Record images and the command set: payloads, reply decoding, status texts.
#include "model/CommandSet.h"
#include "model/kvt_cradle_const.h"

#include <QTest>

#include <cstring>

using namespace kvt;

namespace {

// Copies the record's bytes exactly as they lie in memory, including any padding, so each offset
// checked below is the record's in-memory layout; the fromHex expectations show multi-byte fields
// stored low byte first.
template <typename T>
QByteArray image(const T &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof(T));
}

// A reply packet: command code, then the payload.
QByteArray packet(std::uint8_t code, const QByteArray &payload)
{
    // Because of the leading code byte, every reply is one byte longer than its record: a 44-byte
    // TDbgShort4 becomes a 45-byte reply, and that is the length DecodeSensors accepts.
    return QByteArray(1, char(code)) + payload;
}

// The decoders take a raw pointer and a separate length, so the pointer is valid only while the
// QByteArray lives; at 149 the temporary packet lasts until the end of that full expression.
const std::uint8_t *bytes(const QByteArray &b)
{
    return reinterpret_cast<const std::uint8_t *>(b.constData());
}

} // namespace

// Each private slot is one Qt Test case, and each slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Field values land at the byte offsets the detector uses.
    void allInfoImage()
    {
        // The braces zero every field, so the only nonzero bytes are the ones set below.
        TAllInfo info{};
        info.DeviceNum = 0x1234;
        info.GasSettings.Flags = 0x0000002F;
        info.GasSettings.Version = 5;
        info.FlagsSys = 0x01C1;
        info.PS.VibroPower = 80;
        info.PS.Flags = 0x1B;
        info.Alarm1.CH4 = 1.5f;
        info.Alarm2.H2S = 20.0f;
        info.CheckSum = 0xBEEF;
        const QByteArray b = image(info);
        // The record is 682 bytes and CheckSum is its last two, at 680; every multi-byte value
        // reads low byte first, e.g. DeviceNum 0x1234 becomes 34 12.
        QCOMPARE(b.size(), 682);
        QCOMPARE(b.mid(26, 2), QByteArray::fromHex("3412"));
        QCOMPARE(b.mid(60, 4), QByteArray::fromHex("2F000000"));
        QCOMPARE(int(b[65]), 5);
        QCOMPARE(b.mid(164, 2), QByteArray::fromHex("C101"));
        QCOMPARE(int(quint8(b[166])), 80);
        QCOMPARE(int(quint8(b[167])), 0x1B);
        // 1.5f is the IEEE 754 single 0x3FC00000, stored low byte first as 00 00 C0 3F; at 676,
        // 20.0f is 0x41A00000.
        QCOMPARE(b.mid(640, 4), QByteArray::fromHex("0000C03F"));
        QCOMPARE(b.mid(676, 4), QByteArray::fromHex("0000A041"));
        QCOMPARE(b.mid(680, 2), QByteArray::fromHex("EFBE"));
    }

    void gasSettings1Image()
    {
        TGasSettings1 gs{};
        gs.Alarm1.CH4 = 1.0f;
        gs.Alarm2.CH4 = 2.0f;
        const QByteArray b = image(gs);
        // The first 120 bytes hold the integer settings and the float alarms follow: Alarm1.CH4 is
        // at 120 and Alarm2.CH4 at 140, so each float alarm block spans 20 bytes.
        QCOMPARE(b.size(), 160);
        QCOMPARE(b.mid(120, 4), QByteArray::fromHex("0000803F"));
        QCOMPARE(b.mid(140, 4), QByteArray::fromHex("00000040"));
    }

    // 160 bytes with the float alarms when Version is not 0, else 120.
    void gasSettingsPayloadFollowsVersion()
    {
        TGasSettings1 gs{};
        gs.GasSettings.Alarm1.CO = 20;
        // With Version 0 only the 120-byte integer part is sent, and the float alarms are left
        // off.
        QCOMPARE(CommandSet::GasSettingsPayload(gs).size(), 120);
        gs.GasSettings.Version = 1;
        const QByteArray p = CommandSet::GasSettingsPayload(gs);
        QCOMPARE(p.size(), 160);
        // Alarm1.CO sits at offset 6 of the payload: 20 is 0x0014, written as 14 00.
        QCOMPARE(p.mid(6, 2), QByteArray::fromHex("1400"));
    }

    // dataSize is the whole reply length, code byte included: 685 is 1 + 682 + 2 trailing bytes,
    // and the shorter 645 is also accepted; 684 and 201 sit between or below these and are
    // refused, so not every length of 645 or more passes.
    void decodeAllInfoSizes_data()
    {
        QTest::addColumn<int>("dataSize");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("floatAlarmsCarried");
        QTest::newRow("685") << 685 << true << true;
        QTest::newRow("645") << 645 << true << false;
        QTest::newRow("201 is the older layout") << 201 << false << false;
        QTest::newRow("684") << 684 << false << false;
        QTest::newRow("1") << 1 << false << false;
    }
    void decodeAllInfoSizes()
    {
        QFETCH(int, dataSize);
        QFETCH(bool, accepted);
        QFETCH(bool, floatAlarmsCarried);
        TAllInfo info{};
        info.DeviceNum = 42;
        info.Alarm1.CO = 35.0f;
        info.CheckSum = 0x5555;
        // Two 0x77 bytes are appended so the untruncated packet reaches 685; truncate then
        // shortens it to the row's length, cutting off the tail fields.
        QByteArray p = packet(cmdGetAll, image(info) + QByteArray(2, '\x77'));
        p.truncate(dataSize);
        // The decoder judges the reply only by the length passed here, not by the buffer's real
        // size.
        const auto decoded = CommandSet::DecodeAllInfo(bytes(p), std::uint16_t(dataSize));
        QCOMPARE(decoded.has_value(), accepted);
        if (!accepted)
            return;
        QCOMPARE(decoded->DeviceNum, std::uint16_t(42));
        // Fields beyond the reply read as zero.
        QCOMPARE(decoded->Alarm1.CO, floatAlarmsCarried ? 35.0f : 0.0f);
        QCOMPARE(decoded->CheckSum, std::uint16_t(floatAlarmsCarried ? 0x5555 : 0));
    }

    // DecodeOldAllInfo starts from the window's current record (base) and overwrites only the
    // fields the 201-byte older reply carries; for example, Alarm1[3] lands in
    // GasSettings.Alarm1.CO and Alarm2[0] in Alarm2.CH4.
    void olderLayoutSpreads()
    {
        TAllInfoOld old{};
        old.DeviceNum = 777;
        old.SWversionH = 2;
        old.Alarm1[3] = 35;  // CO
        old.Alarm2[0] = 40;  // CH4
        old.Flags = 0x1F;
        old.FlagsSys = 0x0005;
        old.CoefO2.TarAmp = 1.25f;
        old.CoefCO.InitOfs = 3.0f;
        old.CoefCO.CoefB[5] = 9.0f; // in the tail the short reply does not carry
        TAllInfo base{};
        base.GasSettings.Alarm1.H2S = 10;
        base.CoefH2S.TarAmp = 7.0f;
        // left(201) cuts the packet to the short reply, so CoefB[5] = 9.0 is not carried and,
        // checked at 144, comes out as 0.
        const QByteArray p = packet(cmdGetAll, image(old)).left(201);
        const auto info = CommandSet::DecodeOldAllInfo(bytes(p), 201, base);
        QVERIFY(info);
        QCOMPARE(info->DeviceNum, std::uint16_t(777));
        QCOMPARE(info->SWversionH, std::uint8_t(2));
        QCOMPARE(info->GasSettings.Alarm1.CO, std::uint16_t(35));
        QCOMPARE(info->GasSettings.Alarm2.CH4, std::uint16_t(40));
        QCOMPARE(info->GasSettings.Alarm1.H2S, std::uint16_t(10)); // untouched
        QCOMPARE(info->GasSettings.Flags, 0x1Fu);
        QCOMPARE(info->FlagsSys, std::uint16_t(5));
        QCOMPARE(info->CoefO2.TarAmp, 1.25f);
        QCOMPARE(info->CoefCO.InitOfs, 3.0f);
        QCOMPARE(info->CoefCO.CoefB[5], 0.0f);
        QCOMPARE(info->CoefH2S.TarAmp, 7.0f); // kept from the window's record

        TAllInfoOld wide = old;
        // 0x10000 needs more than the 16 bits the decoded FlagsSys has (it is compared as uint16
        // at 141), and with it the decode yields nothing.
        wide.FlagsSys = 0x10000;
        QVERIFY(!CommandSet::DecodeOldAllInfo(bytes(packet(cmdGetAll, image(wide)).left(201)), 201, base));
    }

    // Each of these decoders accepts exactly one length: one byte short or one byte long is
    // refused.
    void exactSizeReplies()
    {
        TDbgShort4 s{};
        s.ValueO2 = 209;
        s.Temp = 21.5f;
        const QByteArray sensors = packet(cmdGetSensors, image(s));
        QVERIFY(CommandSet::DecodeSensors(bytes(sensors), 45));
        QCOMPARE(CommandSet::DecodeSensors(bytes(sensors), 45)->ValueO2, std::uint16_t(209));
        QVERIFY(!CommandSet::DecodeSensors(bytes(sensors), 44));

        TCrossSettings c{};
        c.Scale[1] = 2.0f;
        const QByteArray cross = packet(cmdGetCross, image(c));
        QCOMPARE(CommandSet::DecodeCross(bytes(cross), 593)->Scale[1], 2.0f);
        QVERIFY(!CommandSet::DecodeCross(bytes(cross), 592));

        // The live reply is code, four leading bytes, then five little-endian uint16 values (CH4
        // 1, CO2 2, O2 3, CO 4, H2S 5); the hex ends with one extra 00 that the length 15 leaves
        // out.
        const QByteArray live = packet(cmdLiveValues, QByteArray::fromHex("AABBCCDD0100020003000400050000"));
        const auto values = CommandSet::DecodeLiveValues(bytes(live), 15);
        QVERIFY(values);
        QCOMPARE(values->CH4, std::uint16_t(1));
        QCOMPARE(values->H2S, std::uint16_t(5));
        QVERIFY(!CommandSet::DecodeLiveValues(bytes(live), 16));
    }

    // The reply is the code plus one status byte: 0 gives "OK.", while any other value tried (1,
    // 3) gives "Error!"; the label before the colon depends on the code, and cmdSetMultCO2 gets
    // the plain "Set multiplier".
    void statusReplies_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("num ok") << int(cmdSetNum) << 0 << "Set num: OK.";
        QTest::newRow("num refused") << int(cmdSetNum) << 3 << "Set num: Error!";
        QTest::newRow("gas") << int(cmdSetGasSettings) << 0 << "Set gas settings: OK.";
        QTest::newRow("erase") << int(cmdLogErase) << 1 << "Datalog erase: Error!";
        QTest::newRow("scale") << int(cmdSetCoefScale) << 0 << "Set coefficients SCALE: OK.";
        QTest::newRow("multiplier CO2") << int(cmdSetMultCO2) << 0 << "Set multiplier: OK.";
    }
    void statusReplies()
    {
        QFETCH(int, code);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QByteArray reply = packet(std::uint8_t(code), QByteArray(1, char(status)));
        // Length 2 covers code and status, but length 1 holds only the code and yields no status.
        const auto s = CommandSet::ReplyStatus(bytes(reply), 2);
        QVERIFY(s);
        QCOMPARE(CommandSet::StatusMessage(std::uint8_t(code), *s), message);
        QVERIFY(CommandSet::IsStatusCommand(std::uint8_t(code)));
        QVERIFY(!CommandSet::ReplyStatus(bytes(reply), 1));
    }

    void dataCommandsHaveNoLabel()
    {
        // These commands answer with data rather than a status byte, so they are neither status
        // commands nor have a label.
        for (std::uint8_t code : {cmdGetAll, cmdGetSensors, cmdLogReadAll, cmdSnsCmd, cmdEnterBoot}) {
            QVERIFY(!CommandSet::IsStatusCommand(code));
            QVERIFY(CommandSet::StatusLabel(code).isEmpty());
        }
    }

    void requestPayloads()
    {
        // The payload is 8 bytes: a 32-bit word that is 0 without the battery flag, then the flags
        // as a 32-bit little-endian value (0x01C1 becomes C1 01 00 00).
        QCOMPARE(CommandSet::SysFlagsPayload(0x01C1, false), QByteArray::fromHex("00000000C1010000"));
        const QByteArray battery = CommandSet::SysFlagsPayload(0x0001, true);
        QCOMPARE(battery.size(), 8);
        // With the battery flag, the first four bytes, read back little-endian, equal
        // kBatteryCapacity1850Word.
        QCOMPARE(quint32(quint8(battery[0]) | quint8(battery[1]) << 8 | quint8(battery[2]) << 16 | quint8(battery[3]) << 24),
                 kBatteryCapacity1850Word);
        QCOMPARE(CommandSet::DeviceNumPayload(65000), QByteArray::fromHex("E8FD"));
        QCOMPARE(CommandSet::PeriodPayload(60), QByteArray::fromHex("3C00"));
        QCOMPARE(CommandSet::LogReadPayload(0x0102030405060708ull), QByteArray::fromHex("0807060504030201"));
        // The multiplier is sent as the value times 1000, rounded to the nearest whole number, as
        // a uint16: 1.2346 gives 1234.6, which rounds to 1235 = 0x04D3, and 0.9994 gives 999.4,
        // which rounds to 999 = 0x03E7.
        QCOMPARE(CommandSet::MultiplierPayload(1.2346), QByteArray::fromHex("D304")); // 1235
        QCOMPARE(CommandSet::MultiplierPayload(0.9994), QByteArray::fromHex("E703")); // 999
        // The payload is selector byte, text, CR; the 25-character text is cut to 19, giving 1 +
        // 19 + 1 = 21 bytes.
        QCOMPARE(CommandSet::SensorCommandPayload(kSensorSelectorCO2, "ZERO2"), QByteArray("\x02ZERO2\r"));
        QCOMPARE(CommandSet::SensorCommandPayload(1, QByteArray(25, 'A')).size(), 1 + 19 + 1);
        // One day after 1970-01-01 gives 86400 seconds = 0x00015180, sent as a 32-bit
        // little-endian value; a date before 1970 yields no payload.
        QCOMPARE(*CommandSet::TimePayload(QDateTime(QDate(1970, 1, 2), QTime(0, 0))), QByteArray::fromHex("80510100"));
        QVERIFY(!CommandSet::TimePayload(QDateTime(QDate(1960, 1, 1), QTime(0, 0))));

        // The five alarm values land as uint16s at offset 8, and the flag becomes byte 18; those 6
        // nonzero bytes leave 38 of the 44 as zero.
        const QByteArray sim = CommandSet::SimConcPayload(TAIAlarm{1, 2, 3, 4, 5}, true);
        QCOMPARE(sim.size(), 44);
        QCOMPARE(sim.mid(8, 10), QByteArray::fromHex("01000200030004000500"));
        QCOMPARE(int(sim[18]), 1);
        QCOMPARE(sim.count('\0'), 44 - 6);

        TCrossSettings c{};
        // These sizes are fixed by the payload builders whatever the record holds, since c is all
        // zeros here.
        QCOMPARE(CommandSet::CoefCH4Payload(c).size(), 258);
        QCOMPARE(CommandSet::CoefC3H8Payload(c).size(), 258);
        QCOMPARE(CommandSet::CoefScalePayload(c).size(), 72);
    }

    void sensorAnswer()
    {
        // The explicit length 12 keeps the leading \x00 status byte; the text ends at the first
        // CR, so "junk" is dropped.
        const QByteArray reply = packet(cmdSnsCmd, QByteArray("\x00\x02OK 123\rjunk", 12));
        const auto a = CommandSet::DecodeSensorAnswer(bytes(reply), std::uint16_t(reply.size()));
        QVERIFY(a);
        QCOMPARE(int(a->status), 0);
        QCOMPARE(int(a->selector), 2);
        QCOMPARE(a->text, QByteArray("OK 123"));
        // Length 2 reaches only code and status, with no selector, so it is refused.
        QVERIFY(!CommandSet::DecodeSensorAnswer(bytes(reply), 2));
    }

    // Byte 17 of the 63-byte message carries the bits. Without bit 0 (0x06) or with only bit 0
    // (0x01) the text is empty. Bit 1 gives "Charge", and bit 2 gives "Charge fail", which wins
    // over bit 1 (0x07).
    void cradleState_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("text");
        QTest::newRow("not valid") << 0x06 << "";
        QTest::newRow("idle") << 0x01 << "";
        QTest::newRow("charge") << 0x03 << "Charge";
        QTest::newRow("fail wins") << 0x07 << "Charge fail";
        QTest::newRow("fail") << 0x05 << "Charge fail";
    }
    void cradleState()
    {
        QFETCH(int, bits);
        QFETCH(QString, text);
        QByteArray message(63, '\0');
        message[0] = char(cradleGetState);
        message[17] = char(bits);
        const auto state = CommandSet::DecodeCradleState(bytes(message), 63);
        QVERIFY(state);
        QCOMPARE(CommandSet::CradleStateText(*state), text);
        // A first byte other than cradleGetState is refused, and so is a length of 17, which stops
        // before byte 17.
        message[0] = 2;
        QVERIFY(!CommandSet::DecodeCradleState(bytes(message), 63));
        QVERIFY(!CommandSet::DecodeCradleState(bytes(message), 17));
    }
};

// QTEST_GUILESS_MAIN runs the cases without a GUI application; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
