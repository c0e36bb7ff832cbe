// The preset window's logic without a detector: showing a record, units,
// the threshold check, default coefficients and the payload details.
#include "presets/PresetFormLogic.h"
#include "presets/PresetUploadPlan.h"

#include <QTest>

#include <cstring>

using namespace kvt;
namespace L = kvt::PresetFormLogic;

Q_DECLARE_METATYPE(L::DefaultCoef)

class TestPresetForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // InitialView takes the limits from the gas table, sizes the coefficient grids and keeps the
    // date it is given; 19 and 14 are the row counts that the default sets fill later.
    void initialLimitsComeFromTheGasTable()
    {
        const PresetFormView v = L::InitialView(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        // The CH4 maximum is a float widened to double, so it is compared with double(4.4f); a
        // plain 4.4 differs in the low bits and the exact QCOMPARE would fail.
        QCOMPARE(v.CH4.Max, double(4.4f));
        QCOMPARE(v.CO2.Max, 5.0);
        QCOMPARE(v.O2.Min, 1.0);
        QCOMPARE(v.O2.Max, 30.0);
        QCOMPARE(v.H2S.Max, 1000.0);
        QCOMPARE(v.CO.Min, 1.0);
        QCOMPARE(v.CoefO2.size(), 19);
        QCOMPARE(v.CoefCO.size(), 14);
        QCOMPARE(v.ProductionDate.date(), QDate(2026, 1, 2));
    }

    // Each row changes one channel's pair of thresholds; Language is the only other input, and
    // only the O2 rows depend on it.
    void validation_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<double>("alarm1");
        QTest::addColumn<double>("alarm2");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("accepted");
        // For CH4, CO, CO2 and H2S, equal thresholds pass and any Alarm2 below Alarm1 fails, even
        // by 0.05.
        QTest::newRow("CH4 equal") << "CH4" << 1.0 << 1.0 << 1 << true;
        QTest::newRow("CH4 second below") << "CH4" << 1.0 << 0.95 << 1 << false;
        QTest::newRow("CO second below") << "CO" << 50.0 << 20.0 << 1 << false;
        QTest::newRow("custom second below") << "CO2" << 0.5 << 0.4 << 1 << false;
        QTest::newRow("H2S second below") << "H2S" << 10.0 << 9.9 << 1 << false;
        // O2 runs the other way: with Language 0 or 1 an Alarm2 above Alarm1 is rejected, with
        // Language 2 the same pair passes, and an Alarm2 below Alarm1 passes.
        QTest::newRow("O2 second above, English") << "O2" << 19.5 << 23.5 << 1 << false;
        QTest::newRow("O2 second above, Polish") << "O2" << 19.5 << 23.5 << 0 << false;
        QTest::newRow("O2 second above, Russian") << "O2" << 19.5 << 23.5 << 2 << true;
        QTest::newRow("O2 second below, English") << "O2" << 23.5 << 19.5 << 1 << true;
    }
    void validation()
    {
        QFETCH(QString, channel);
        QFETCH(double, alarm1);
        QFETCH(double, alarm2);
        QFETCH(int, language);
        QFETCH(bool, accepted);
        // O2 starts with a pair that passes, so rows for other channels are judged only by their
        // own thresholds; the O2 rows overwrite it.
        PresetFormView v;
        v.O2.Alarm1 = 23.5;
        v.O2.Alarm2 = 19.5;
        v.Language = language;
        // Any name not matched falls through to O2.
        PresetFormView::Alarms &a = channel == "CH4" ? v.CH4 : channel == "CO" ? v.CO : channel == "CO2" ? v.CO2
                                  : channel == "H2S" ? v.H2S : v.O2;
        a.Alarm1 = alarm1;
        a.Alarm2 = alarm2;
        // Validate gives an empty string when the view passes; every rejected row expects the same
        // text, whatever the channel or language.
        QCOMPARE(L::Validate(v).isEmpty(), accepted);
        if (!accepted)
            QCOMPARE(L::Validate(v), QStringLiteral("Alarm2 threshold cannot be below Alarm1"));
    }

    // Columns: a threshold in the base unit, its value in the second unit, the value expected back
    // after typing a threshold in the second unit, the typed value, and the maximum in the second
    // unit.
    void unitChanges_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("inOther");
        QTest::addColumn<double>("backAfterSetting");
        QTest::addColumn<double>("setInOther");
        QTest::addColumn<double>("otherMax");
        // CO is whole after each step: 23 mg/m3 back in ppm is 20.
        QTest::newRow("CO") << "CO" << 20.0 << 23.0 << 20.0 << 23.0 << double(qRound(2000.0 * 1.1644));
        // CH4 uses 22.73 and stays unrounded: 1.0 becomes 22.73, and 45.46 typed in the second
        // unit comes back as 2.0; H2S uses 1.4167, so 10 becomes 14.167.
        QTest::newRow("CH4") << "CH4" << 1.0 << 22.73 << 2.0 << 45.46 << 4.4f * 22.73;
        QTest::newRow("H2S") << "H2S" << 10.0 << 14.167 << 10.0 << 14.167 << 1000 * 1.4167;
    }
    void unitChanges()
    {
        QFETCH(QString, channel);
        QFETCH(double, before);
        QFETCH(double, inOther);
        QFETCH(double, backAfterSetting);
        QFETCH(double, setInOther);
        QFETCH(double, otherMax);
        PresetFormView v = L::InitialView(QDateTime::currentDateTime());
        // Returns a reference into v, so assignments through it change the view that the Change
        // calls read.
        auto alarms = [&]() -> PresetFormView::Alarms & { return channel == "CO" ? v.CO : channel == "CH4" ? v.CH4 : v.H2S; };
        // Sends the unit index to the channel's own handler: 0 is the base unit, 1 the second unit
        // and -1 an emptied selection.
        auto change = [&](int index) {
            if (channel == "CO")
                L::ChangeCODim(v, index);
            else if (channel == "CH4")
                L::ChangeCH4Dim(v, index);
            else
                L::ChangeH2SDim(v, index);
        };
        // Kept so that returning to the base unit can be checked against the starting limit.
        const double baseMax = alarms().Max;
        alarms().Alarm1 = before;
        alarms().Alarm2 = before;
        // Switching to the second unit converts both Alarm1 and Max by the channel's factor; for
        // CO, 20 ppm × 1.1644 = 23.288, shown whole as 23.
        change(1);
        QVERIFY(qFuzzyCompare(alarms().Alarm1, inOther));
        QVERIFY(qFuzzyCompare(alarms().Max, otherMax));
        change(-1); // an emptied list keeps the other unit
        QVERIFY(qFuzzyCompare(alarms().Alarm1, inOther));
        // The value typed in the second unit is what converts back, not the earlier base value:
        // for CO, 23 / 1.1644 ≈ 19.75, which rounds to 20.
        alarms().Alarm1 = setInOther;
        change(0);
        QVERIFY2(qFuzzyCompare(alarms().Alarm1, backAfterSetting), qPrintable(QString::number(alarms().Alarm1)));
        // Exact compare: after the round trip the base maximum must be the same double it started
        // as.
        QCOMPARE(alarms().Max, baseMax);
    }

    void showingARecord()
    {
        // The record holds raw stored values; Show turns them into what the form displays.
        TAllInfo info{};
        info.DeviceNum = 65535; // beyond the field's limit
        info.LogPeriod = 15;
        info.LangMode = 2;
        TGasSettings &gs = info.GasSettings;
        gs.Alarm1 = {100, 50, 195, 35, 100};
        gs.Alarm2 = {200, 100, 235, 100, 200};
        // Only CO and H2S are enabled here, so the view must show CH4 and O2 unchecked.
        gs.Flags = GasFlag::EnableCO | GasFlag::EnableH2S | GasFlag::RangeCOHigh | GasFlag::Chem3Cell;
        gs.OptionFlags[OptionByte::Units] = 0x02 | 0x80; // CO in mg/m3, combined sensor
        gs.OptionFlags[OptionByte::Options] = 0x01;
        gs.OptionFlags[OptionByte::AmpH2S] = 64;
        gs.OptionFlags[OptionByte::BiasH2S] = 0x08;
        gs.OptionFlags[OptionByte::BiasH2S + 1] = 0x40;
        gs.Gases.CH4 = 1;
        info.CoefO2.CoefP[0] = 4.1f;
        info.CoefO2.dPRS = 14;
        info.CoefCO.TarAmp = 1.1f;
        PresetFormView v = L::InitialView(QDateTime::currentDateTime());
        // The coefficient texts below expect a point as the separator, so the default locale is
        // set to C before Show runs.
        QLocale::setDefault(QLocale::c());
        L::Show(info, true, v);
        // The stored 65535 is above the field's limit and shows as 65000.
        QCOMPARE(v.DeviceNum, 65000);
        QCOMPARE(v.LogInterval, 15);
        QCOMPARE(v.Language, 2);
        QVERIFY(v.EnableCO && v.EnableH2S && !v.EnableCH4 && !v.EnableO2);
        QCOMPARE(v.COrange, 1);
        QCOMPARE(v.CO2Sensor, 1);
        QCOMPARE(v.CODim, 1);
        QCOMPARE(v.CO.Alarm1, 41.0); // 35 ppm shown in mg/m3, whole
        QCOMPARE(v.H2S.Alarm2, 20.0);
        // The stored 195 shows as 19.5 for O2.
        QCOMPARE(v.O2.Alarm1, 19.5);
        QCOMPARE(v.CH4.Alarm2, 2.0);
        // AmpH2S 64 is the code of amplifier position 6 (see amplifierCodes), so H2SAmp shows 6.
        QCOMPARE(v.H2SAmp, 6);
        // The bias bytes 0x08 and 0x40 form 0x4008: bit 3 gives position 3, and 0x4000 marks it
        // negative, as BiasMask(3, true) builds it.
        QCOMPARE(v.H2SBias, 3);
        QVERIFY(v.H2SBiasNeg);
        QVERIFY(v.ComboSensor && v.SensorAutoZero);
        QCOMPARE(v.CH4Type, 1);
        QCOMPARE(v.CoefO2.at(14), QStringLiteral("4")); // P0 shown whole
        QCOMPARE(v.CoefO2.at(13), QStringLiteral("14"));
        // TarAmp 1.1f shows as the float widened to double, with 15 significant digits.
        QCOMPARE(v.CoefCO.at(1), QStringLiteral("1.10000002384186"));
    }

    // Positions 0 to 7 map to 0 and then single bits 1, 2, 4, 16, 32, 64, 128; 8 does not occur.
    void amplifierCodes_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("code");
        const int codes[] = {0, 1, 2, 4, 16, 32, 64, 128};
        for (int i = 0; i < 8; ++i)
            QTest::addRow("%d", i) << i << codes[i];
    }
    // Each pair is checked both ways, so AmplifierPosition inverts AmplifierCode on these eight
    // codes.
    void amplifierCodes()
    {
        QFETCH(int, position);
        QFETCH(int, code);
        QCOMPARE(int(L::AmplifierCode(position)), code);
        QCOMPARE(L::AmplifierPosition(std::uint8_t(code)), position);
    }

    // The mask is bit "position", plus 0x4000 when negative: position 1 negative gives 0x0002 |
    // 0x4000 = 0x4002. Positions outside 0..13, including -1 for no selection, fall back to bit 0.
    void biasMasks_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<int>("mask");
        QTest::newRow("0") << 0 << false << 0x0001;
        QTest::newRow("1 negative") << 1 << true << 0x4002;
        QTest::newRow("13") << 13 << false << 0x2000;
        QTest::newRow("beyond 13") << 14 << false << 0x0001;
        QTest::newRow("none, negative") << -1 << true << 0x4001;
    }
    void biasMasks()
    {
        QFETCH(int, position);
        QFETCH(bool, negative);
        QFETCH(int, mask);
        QCOMPARE(int(L::BiasMask(position, negative)), mask);
    }

    // Byte 0 gets the amplifier code only when the channel is enabled with sensor 1 (the "NO"
    // row), and position 4 gives code 16; with sensor 0 the byte is cleared, and when disabled the
    // current record's 0x77 stays.
    void customAmplifierOnlyForNO_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("byte0");
        QTest::newRow("NO") << true << 1 << 16;
        QTest::newRow("CO2") << true << 0 << 0;
        QTest::newRow("disabled keeps the record's") << false << 1 << 0x77;
    }
    void customAmplifierOnlyForNO()
    {
        QFETCH(bool, enabled);
        QFETCH(int, sensor);
        QFETCH(int, byte0);
        PresetFormView v;
        v.EnableCO2 = enabled;
        v.CO2Sensor = sensor;
        v.CO2Amp = 4;
        TGasSettings current{};
        current.OptionFlags[0] = 0x77;
        // The settings are built from the view on top of the current record; no error pointer is
        // given, and the result is checked before use.
        const auto gs = PresetUploadPlan::GasSettings(v, current, nullptr);
        QVERIFY(gs);
        QCOMPARE(int(gs->OptionFlags[0]), byte0);
    }

    // CH4Dim 0 (% VOL) adds 0x40 to the record's ChemType, 0x05 | 0x40 = 0x45; with 1 (% LEL) 0x05
    // stays.
    void ch4TypeBitFlipsInVolume_data()
    {
        QTest::addColumn<int>("dim");
        QTest::addColumn<int>("chemType");
        QTest::newRow("% VOL") << 0 << 0x45;
        QTest::newRow("% LEL") << 1 << 0x05;
    }
    void ch4TypeBitFlipsInVolume()
    {
        QFETCH(int, dim);
        QFETCH(int, chemType);
        PresetFormView v;
        v.CH4Dim = dim;
        TGasSettings current{};
        current.ChemType = 0x05;
        current.Gases.CH4 = 2;
        const auto gs = PresetUploadPlan::GasSettings(v, current, nullptr);
        QVERIFY(gs);
        QCOMPARE(int(gs->ChemType), chemType);
        QCOMPARE(int(gs->Gases.CH4), 0); // no type chosen
    }

    // A cell may use a decimal comma: "0,5" reads as 0.5. The other cells keep the S+4OX defaults,
    // so P0 and P3 check that those convert to the expected singles.
    void decimalCommaInACell()
    {
        QStringList cells = L::DefaultCoefValues(L::dcO2_S4OX);
        cells[2] = QStringLiteral("0,5"); // InitOfs
        const auto coef = PresetUploadPlan::O2Coefficients(cells, nullptr);
        QVERIFY(coef);
        const float initOfs = coef->InitOfs;
        QCOMPARE(initOfs, 0.5f);
        const float p0 = coef->CoefP[0];
        // float(20 + 0.1) rounds the double 20.1 to a single, the value the converted cell must
        // hold.
        QCOMPARE(p0, float(20 + 0.1));
        const float p3 = coef->CoefP[3];
        QCOMPARE(p3, 1.6f);
    }

    // Each default set has its exact button text; the CO and H2S sets fill 14 rows, the O2 sets
    // 19, and the fifth cell is checked as text.
    void defaultCoefficients_data()
    {
        QTest::addColumn<L::DefaultCoef>("which");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("fifth");
        QTest::newRow("COAF") << L::dcCO_COAF << "Set default CO coef. (COAF)" << 14 << "4.40000009536743";
        QTest::newRow("MV+4CO") << L::dcCO_MV4CO << "Set default CO coef. (MV+4CO)" << 14 << "6.5";
        QTest::newRow("MV+4DT") << L::dcCO_MV4DT << "Set default CO coef. (MV+4DT)" << 14 << "6.5";
        QTest::newRow("H2S") << L::dcH2S_MV4DT << "Set default H2S coef.  (MV+4DT)" << 14 << "5.4";
        QTest::newRow("4OXV") << L::dcO2_4OXV << "Set default O2 coef. (4OXV)" << 19 << "0.77703732252121";
        QTest::newRow("O2-A3") << L::dcO2_O2A3 << "Set default O2 coef. (O2-A3)" << 19 << "0.77703732252121";
        QTest::newRow("S+4OX") << L::dcO2_S4OX << "Set default O2 coef. (S+4OX)" << 19 << "0.77703732252121";
    }
    void defaultCoefficients()
    {
        QFETCH(L::DefaultCoef, which);
        QFETCH(QString, button);
        QFETCH(int, rows);
        QFETCH(QString, fifth);
        QCOMPARE(L::DefaultCoefButtonText(which), button);
        PresetFormView v = L::InitialView(QDateTime::currentDateTime());
        L::ApplyDefaultCoef(v, which);
        // The grid is picked from the row count and the set: 19 rows means O2, the H2S set goes to
        // CoefH2S, and the others go to CoefCO.
        const QStringList &cells = rows == 19 ? v.CoefO2 : which == L::dcH2S_MV4DT ? v.CoefH2S : v.CoefCO;
        QCOMPARE(cells.size(), rows);
        QCOMPARE(cells.at(4), fifth);
        // Every default converts.
        QVERIFY(rows == 19 ? bool(PresetUploadPlan::O2Coefficients(cells, nullptr))
                           : bool(PresetUploadPlan::ChemCoefficients(cells, nullptr)));
    }

    // CoefText writes the single widened to double, with at most 15 significant digits and the
    // given separator; "20" drops the fraction, and small values take an E exponent.
    void coefficientTexts_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.1") << 1.1f << "1,10000002384186";
        QTest::newRow("20") << 20.0f << "20";
        QTest::newRow("small") << 4.09585009037983E-5f << "4,09585009037983E-5";
    }
    void coefficientTexts()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(L::CoefText(value, QLatin1Char(',')), text);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPresetForm)
#include "tst_presetform.moc"
