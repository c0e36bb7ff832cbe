// The "Simulation" group: raw values of the simulated concentrations, the
// cmdSetSimConc record, and what the rows take from the Settings page.
#include "SettingsRecords.h"
#include "model/GasTables.h"
#include "model/GasUnits.h"
#include "settings/GasSettingsLogic.h"
#include "settings/SimulationLogic.h"

#include <QTest>

using namespace kvt;

// Registers GasChannel with Qt's meta-type system so that outOfRangeSendsNothing_data can add a
// GasChannel column and the test can read it back with QFETCH.
Q_DECLARE_METATYPE(kvt::GasChannel)

namespace {

// The current detector with the given channels shown in their second unit.
TAllInfo recordWithUnit2(std::initializer_list<GasChannel> unit2Channels)
{
    // Each listed channel's show-second-unit bit is set in the record's OptionFlags, which the
    // Settings page then reads when it fills its unit combos.
    TAllInfo r = test::CurrentDetectorRecord();
    for (GasChannel channel : unit2Channels)
        SetShowsUnit2(std::span<std::uint8_t, kOptionFlagsSize>(r.GasSettings.OptionFlags), channel, true);
    return r;
}

// Members are built in the order they are declared. ee must come first because gas binds to it,
// and simulation binds to both ee and gas.
struct Page {
    explicit Page(const TAllInfo &record) : ee(record), gas(ee, true), simulation(ee, gas)
    {
        // Fill runs before PageShown because the simulation rows copy their gas type, unit and
        // input limits from the filled Settings page.
        gas.Fill();
        simulation.PageShown();
    }
    TAllInfo ee;
    GasSettingsLogic gas;
    SimulationLogic simulation;
};

} // namespace

class TestSimulation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rawConcentration_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("unit2");
        QTest::addColumn<double>("concentration");
        QTest::addColumn<int>("raw"); // -1: refused
        // The expected raw values show the rounding rule. Ties go to the even neighbour, so 2.5
        // gives 2 and 3.5 gives 4.
        QTest::newRow("CO ppm") << 5 << false << 25.0 << 25;
        QTest::newRow("CO tie to even down") << 5 << false << 2.5 << 2;
        QTest::newRow("CO tie to even up") << 5 << false << 3.5 << 4;
        QTest::newRow("CO mg/m3") << 5 << true << 58.22 << 50;
        // The unit2 rows convert the value shown back to the device unit before rounding. 50 LEL
        // on CH4 gives 220, and 14.2 mg/m3 on H2S gives 100.
        QTest::newRow("CH4 LEL uses 22.7273") << 0 << true << 50.0 << 220;
        QTest::newRow("CH4 Vol% tie") << 0 << false << 1.005 << 100;
        // O2 is kept in tenths, so 20.9 becomes 209.
        QTest::newRow("O2 tenths") << 4 << false << 20.9 << 209;
        QTest::newRow("H2S mg/m3") << 9 << true << 14.2 << 100;
        // The rounded result must fit in 16 bits. 65535.4 rounds to 65535 and is accepted, while
        // 65535.6 rounds to 65536 and is refused.
        QTest::newRow("largest") << 5 << false << 65535.4 << 65535;
        QTest::newRow("too large") << 5 << false << 65535.6 << -1;
        // The limit is checked after scaling. 6553.6 of O2 in tenths is 65536, so it is refused.
        QTest::newRow("too large after scaling") << 4 << false << 6553.6 << -1;
        // Negative input is refused only if it is still negative after rounding. -1.0 is refused,
        // but -0.4 rounds to 0 and is accepted.
        QTest::newRow("negative") << 5 << false << -1.0 << -1;
        QTest::newRow("rounds to zero") << 5 << false << -0.4 << 0;
    }
    void rawConcentration()
    {
        QFETCH(int, code);
        QFETCH(bool, unit2);
        QFETCH(double, concentration);
        QFETCH(int, raw);
        const auto value = SimulationLogic::RawConcentration(concentration, GasTableV1[std::size_t(code)], unit2);
        // A raw of -1 in the table means RawConcentration must return an empty optional.
        if (raw < 0) {
            QVERIFY(!value);
        } else {
            QVERIFY(value);
            QCOMPARE(int(*value), raw);
        }
    }

    void setSendsTheRecordByteByByte_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void setSendsTheRecordByteByByte()
    {
        QFETCH(bool, enabled);
        // CH4 in LEL on channel #4 with English display: the Settings page
        // scales it with 20, the simulation with the table's 22.7273.
        Page page(recordWithUnit2({GasChannel::CH4, GasChannel::H2S}));
        QCOMPARE(page.simulation.view().SimCH4Dim.currentText(), QStringLiteral("LEL"));
        SimulationView &v = page.simulation.view();
        v.SimCOConc.setText("25");
        v.SimO2Conc.setText("20.9");
        v.SimCO2Conc.setText("1.5");
        v.SimCH4Conc.setText("50");
        v.SimH2SConc.setText("14.2");
        // Whether the box is checked decides a single byte of the record.
        v.SimEnabled.checked = enabled;
        const SettingsRequest request = page.simulation.Set();
        QVERIFY(request.ok());
        QCOMPARE(request.Code, cmdSetSimConc);
        // The payload is 8 zero bytes, then five little-endian 16-bit raw values, then the enabled
        // byte, then 25 zero bytes: 8 + 10 + 1 + 25 = 44. For example, dc00 is 220, the CH4 LEL
        // row above, and 1900 is 25 for CO.
        const QByteArray expected = QByteArray(8, '\0') + QByteArray::fromHex("dc00" "9600" "d100" "1900" "6400")
                                    + QByteArray(1, enabled ? '\1' : '\0') + QByteArray(25, '\0');
        QCOMPARE(expected.size(), 44);
        QCOMPARE(request.Payload.toHex(), expected.toHex());
    }

    void outOfRangeSendsNothing_data()
    {
        QTest::addColumn<GasChannel>("channel");
        QTest::addColumn<QString>("text");
        QTest::newRow("#1 too large") << GasChannel::CO << "65536";
        QTest::newRow("#2 negative") << GasChannel::O2 << "-3";
        QTest::newRow("#5 too large") << GasChannel::H2S << "7000";
    }
    void outOfRangeSendsNothing()
    {
        QFETCH(GasChannel, channel);
        QFETCH(QString, text);
        Page page(test::CurrentDetectorRecord());
        page.simulation.view().row(channel).concentration->setText(text);
        const SettingsRequest request = page.simulation.Set();
        // A single out-of-range channel makes the whole request fail with an empty payload, so no
        // partial record is sent.
        QVERIFY(!request.ok());
        QVERIFY(request.Payload.isEmpty());
        QCOMPARE(request.Error->text, SimulationLogic::OutOfRangeMessage(channel));
        // The message names the failing row by its channel number, for example "#5" for H2S.
        QVERIFY(request.Error->text.contains(QStringLiteral("#%1").arg(GasChannelNumber(channel))));
    }

    void firmwareGate_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("usable");
        // Simulation needs firmware 3.21 or later. The minor part is compared as a number, so 3.02
        // (minor 2) counts as older than 3.21.
        QTest::newRow("3.20") << 3 << 20 << false;
        QTest::newRow("3.21") << 3 << 21 << true;
        QTest::newRow("3.02") << 3 << 2 << false;
        QTest::newRow("4.00") << 4 << 0 << true;
    }
    void firmwareGate()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, usable);
        TAllInfo record = test::CurrentDetectorRecord();
        record.SWversionH = std::uint8_t(major);
        record.SWversionL = std::uint8_t(minor);
        Page page(record);
        const SimulationView &v = page.simulation.view();
        QCOMPARE(v.BtSimSet.enabled, usable);
        for (GasChannel channel : kGasChannels)
            QCOMPARE(v.concentration(channel).enabled, usable);
        // The gas-type and unit combos stay disabled even on firmware that allows simulation,
        // because they only mirror the Settings page.
        QVERIFY(!v.SimCOGasType.enabled);
        QVERIFY(!v.SimH2SDim.enabled);
    }

    void rowsFollowTheSettingsPage()
    {
        TAllInfo record = recordWithUnit2({GasChannel::CO});
        // Clearing EnableO2 turns that channel off on the Settings page, so its simulation row
        // must be hidden.
        record.GasSettings.Flags &= ~GasFlag::EnableO2;
        Page page(record);
        SimulationView &v = page.simulation.view();
        const GasSettingsView &settings = page.gas.view();

        QCOMPARE(v.SimCOGasType.currentText(), settings.COGasType.currentText());
        QCOMPARE(v.SimCOGasType.currentText(), QStringLiteral("CO"));
        QCOMPARE(v.SimCODim.currentText(), QStringLiteral("mg/m3"));
        QCOMPARE(v.SimCH4Dim.currentText(), settings.CH4Dimension.currentText());
        QCOMPARE(v.SimH2SGasType.items, QStringList{"H2S"});
        QCOMPARE(v.SimH2SDim.currentText(), settings.H2SDimension.currentText());

        for (GasChannel channel : kGasChannels) {
            const FSpinEditState &alarm2 = page.gas.view().alarm(channel, 2);
            const FSpinEditState &conc = v.concentration(channel);
            // Each concentration input takes its decimals, step and maximum from the channel's
            // alarm-2 input on the Settings page.
            QCOMPARE(conc.decimals(), alarm2.decimals());
            QCOMPARE(conc.step(), alarm2.step());
            QCOMPARE(conc.maximum(), alarm2.maximum());
            QCOMPARE(conc.value(), 0.0);
        }
        // The hidden O2 row still shows 0 formatted with one decimal, which matches the tenths it
        // is kept in.
        QCOMPARE(v.SimO2Conc.text(), QStringLiteral("0.0"));
        QVERIFY(!v.SimO2Conc.visible);
        QVERIFY(!v.SimO2GasType.visible);
        QVERIFY(!v.SimO2Dim.visible);
        QVERIFY(v.SimCOConc.visible);

        // Shown again: back to 0, and the channel the user enabled meanwhile appears.
        v.SimCOConc.setValue(12);
        page.gas.view().CheckBoxO2.checked = true;
        page.gas.EnableChanged(GasChannel::O2);
        page.simulation.PageShown();
        QCOMPARE(v.SimCOConc.value(), 0.0);
        QVERIFY(v.SimO2Conc.visible);
    }

    void initialInputsTakeWholeSteps()
    {
        TAllInfo ee = test::CurrentDetectorRecord();
        GasSettingsLogic gas(ee, true);
        SimulationLogic simulation(ee, gas);
        const SimulationView &v = simulation.view();
        // Before Fill or PageShown the inputs hold whole numbers with a step of 1.
        QCOMPARE(v.SimCOConc.decimals(), 0);
        QCOMPARE(v.SimCOConc.step(), 1.0);
        QCOMPARE(v.GBoxSim.text, QStringLiteral("Simulation"));
        QCOMPARE(v.SimEnabled.caption, QStringLiteral("Enabled"));
        QCOMPARE(v.SimEnabledHint, QStringLiteral("On / Off simulation"));
        QVERIFY(!v.SimEnabled.checked);
    }
};

// Runs without a GUI application, since the views are plain state structs set through their
// fields.
QTEST_GUILESS_MAIN(TestSimulation)
#include "tst_simulation.moc"
