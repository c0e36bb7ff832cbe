// The detector's parts on their own: sensor arithmetic, infrared module,
// battery monitor, log ring.
#include "BatteryModel.h"
#include "IrModule.h"
#include "SensorModel.h"
#include "SimDatalog.h"
#include "SimProfile.h"
#include "link/CRC16.h"

#include <QTest>

using namespace kvt;
using namespace kvt::sim;

class TestSimModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sensorVoltageRoundTrip_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<double>("concentration");
        QTest::addColumn<double>("temperature");
        // Three temperatures times four readings give twelve rows; record 0 takes the CO path, 1
        // the H2S path and any other value the oxygen path.
        for (double temperature : {-10.0, 22.5, 45.0}) {
            QTest::addRow("CO 0 at %g", temperature) << 0 << 0.0 << temperature;
            QTest::addRow("CO 250 at %g", temperature) << 0 << 250.0 << temperature;
            QTest::addRow("H2S 25 at %g", temperature) << 1 << 25.0 << temperature;
            QTest::addRow("O2 20.9 at %g", temperature) << 2 << 20.9 << temperature;
        }
    }

    void sensorVoltageRoundTrip()
    {
        QFETCH(int, record);
        QFETCH(double, concentration);
        QFETCH(double, temperature);
        const TAllInfo info = DefaultCradleProfile(0).detector.info;
        const float t = float(temperature);
        // Turns a voltage in millivolts into a concentration: ChemTerm or O2Term gives the raw
        // term, and Trim then applies the same coefficient block.
        const auto reading = [&](double mv) -> double {
            switch (record) {
            case 0: return SensorModel::Trim(info.CoefCO, SensorModel::ChemTerm(info.CoefCO, float(mv), t));
            case 1: return SensorModel::Trim(info.CoefH2S, SensorModel::ChemTerm(info.CoefH2S, float(mv), t));
            default: return SensorModel::Trim(info.CoefO2, SensorModel::O2Term(info.CoefO2, float(mv), t));
            }
        };
        // InvertReading searches for the voltage this lambda maps to the wanted concentration;
        // that voltage must lie within -3000..5000 mV and reproduce the concentration within 0.01.
        const double mv = SensorModel::InvertReading(reading, concentration);
        QVERIFY(mv > -3000 && mv < 5000);
        QVERIFY2(std::abs(reading(mv) - concentration) < 0.01, qPrintable(QString::number(reading(mv))));
    }

    void polynomialIsSinglePrecision()
    {
        const float a[3] = {1.0f, 0.1f, 0.01f};
        // Exact comparison with 1 + 0.1 * 3 + 0.01 * 9 evaluated in float, so a result computed in
        // double and rounded differently would fail.
        QCOMPARE(SensorModel::Poly(a, 3, 3.0f), 1.0f + 0.1f * 3.0f + 0.01f * 9.0f);
        QCOMPARE(SensorModel::Poly(a, 0, 3.0f), 0.0f);
    }

    void infraredModule()
    {
        IrModule module;
        QCOMPARE(module.command("CALB 0250", 0.0), QByteArray("ERR")); // no gas to span with
        // The second argument is the raw input the module sees; zeroing at 12 makes that input
        // read 0.
        QCOMPARE(module.command("ZERO2", 12.0), QByteArray("OK"));
        QCOMPARE(module.reading(12.0), 0.0);
        QCOMPARE(module.command("calb 0400", 212.0), QByteArray("OK"));
        QCOMPARE(module.reading(212.0), 400.0);
        // With zero at 12 and span 400 at 212 the scale is linear: (112 - 12) / (212 - 12) * 400 =
        // 200.
        QCOMPARE(module.reading(112.0), 200.0);
        // Lower-case commands are accepted, but a span argument with a non-digit, or with no
        // argument at all, is refused, and the DATA answer below shows the calibration unchanged.
        QCOMPARE(module.command("CALB 04x0", 212.0), QByteArray("ERR"));
        QCOMPARE(module.command("CALB", 212.0), QByteArray("ERR"));
        // Surrounding spaces are ignored; DATA answers the current reading as decimal text.
        QCOMPARE(module.command(" DATA ", 112.0), QByteArray("200"));
    }

    void batteryChargeCycle()
    {
        BatteryProfile profile;
        profile.level = 0.97;
        profile.rate = 5.0;
        BatteryModel battery(profile);
        // The first advance in the cradle raises PORF and LEARNF; completing the charge sets CHGTF
        // and clears both.
        battery.advance(0, true);
        QVERIFY(battery.flags() & BatteryModel::PORF);
        QVERIFY(battery.flags() & BatteryModel::LEARNF);
        battery.advance(5000, true);
        QCOMPARE(battery.chargeState(), BatteryModel::Charge);
        battery.advance(200000, true);
        QCOMPARE(battery.chargeState(), BatteryModel::ChargeDone);
        QVERIFY(battery.flags() & BatteryModel::CHGTF);
        QVERIFY(!(battery.flags() & (BatteryModel::PORF | BatteryModel::LEARNF)));
        QCOMPARE(battery.record()[0], battery.flags());
        QCOMPARE(battery.record()[19], std::uint8_t(BatteryModel::ChargeDone));
        // Out of the cradle it runs down.
        // 1850 mAh at 5 mAh a second.
        battery.advance(300000, false);
        // Discharge then passes BattLow, which sets SEF, and BattEmpty, which sets AEF and UVF,
        // until capacity reaches exactly 0.
        QCOMPARE(battery.chargeState(), BatteryModel::Discharge);
        QVERIFY(!(battery.flags() & BatteryModel::SEF));
        battery.advance(540000, false);
        QCOMPARE(battery.chargeState(), BatteryModel::BattLow);
        QVERIFY(battery.flags() & BatteryModel::SEF);
        battery.advance(568000, false);
        QCOMPARE(battery.chargeState(), BatteryModel::BattEmpty);
        QVERIFY(battery.flags() & BatteryModel::AEF);
        QVERIFY(battery.flags() & BatteryModel::UVF);
        battery.advance(600000, false);
        QCOMPARE(battery.capacity(), 0.0);
    }

    void wrappedRing()
    {
        // Profile 4 is expected to give a wrapped ring: the oldest record lies past slot 0 and
        // TimeLast equals the generation time.
        const CradleProfile profile = DefaultCradleProfile(4);
        SimDatalog log;
        log.generate(profile.detector.datalog, profile.detector.info, 1700000000u);
        const TLogInfo window = log.logInfo();
        QVERIFY(window.AddrFirst != 0);
        QCOMPARE(window.AddrFirst % 42, 0u);
        QCOMPARE(window.TimeLast, 1700000000u);
        QVERIFY(window.TimeFirst < window.TimeLast);
        QCOMPARE(log.lastWrittenBlock(), 8192);
        // The slots just before the oldest are the erased gap; the newest is just before the gap.
        const QByteArrayView ring = log.image().RingImage();
        // Addresses are byte offsets into the ring with records on a 42-byte stride, so AddrFirst
        // / 42 is the oldest slot index.
        const int oldest = int(window.AddrFirst / 42);
        QCOMPARE(std::uint8_t(ring[(oldest - 1) * 42]), std::uint8_t(0xFF));
        QVERIFY(std::uint8_t(ring[qsizetype(window.AddrLast)]) != 0xFF);
        // A whole intact 42-byte slot, checksum included, is expected to check to zero; every slot
        // named by corruptSlots must not.
        QCOMPARE(CRC16Long(reinterpret_cast<const std::uint8_t *>(ring.data()) + window.AddrLast, 42), std::uint16_t(0));
        const int gap = SimDatalog::kSlotCount - log.writtenRecords();
        QVERIFY(gap > 90 && gap < 200); // one and a bit flash sectors
        for (int slot : log.corruptSlots())
            QVERIFY(CRC16Long(reinterpret_cast<const std::uint8_t *>(ring.data()) + slot * 42, 42) != 0);
    }

    void partialLogAndAppend()
    {
        CradleProfile profile = DefaultCradleProfile(0);
        profile.detector.datalog.records = 100;
        profile.detector.datalog.writeSlot = 100;
        profile.detector.datalog.corruptSlots = 0;
        SimDatalog log;
        log.generate(profile.detector.datalog, profile.detector.info, 1700000000u);
        QCOMPARE(log.logInfo().AddrFirst, 0u);
        QCOMPARE(log.logInfo().AddrLast, 99u * 42);
        // Used bytes are rounded up to 1024-byte blocks: 100 * 42 = 4200, and (4200 + 1023) / 1024
        // = 5.
        QCOMPARE(log.lastWrittenBlock(), (100 * 42 + 1023) / 1024);
        const std::uint8_t payload[35] = {1, 2, 3};
        log.append(13, 1700000100u, payload);
        QCOMPARE(log.writtenRecords(), 101);
        QCOMPARE(log.logInfo().TimeLast, 1700000100u);
        // The argument is a bit mask of record types, with bit 13 selecting type 13; matching
        // records come first in the extracted ring, each starting with its type byte.
        const SimDatalog::Extract only = log.extract(1ull << 13);
        QCOMPARE(only.blocks(), 1);
        int count = 0;
        while (std::uint8_t(only.ring[count * 42]) == 13)
            ++count;
        QVERIFY(count >= 2); // the generated one and ours, oldest first
        // The last matching record is the appended one, and its payload begins at byte 5 of the
        // slot.
        QCOMPARE(only.ring.mid((count - 1) * 42 + 5, 3), QByteArray("\x01\x02\x03"));
        // Bit 63 matches no record here, yet the extract still has one block, which starts with
        // the erased value 0xFF.
        const SimDatalog::Extract none = log.extract(1ull << 63);
        QCOMPARE(none.blocks(), 1);
        QCOMPARE(std::uint8_t(none.ring[0]), std::uint8_t(0xFF));
        log.erase();
        QCOMPARE(log.writtenRecords(), 0);
        QCOMPARE(log.lastWrittenBlock(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSimModels)
#include "tst_sim_models.moc"
