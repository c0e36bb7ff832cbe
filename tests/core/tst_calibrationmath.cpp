// Zero and span arithmetic of the calibration's write phase, with expected
// values worked out by hand in single precision.
#include "calibration/CalibrationChannel.h"
#include "calibration/CalibrationMath.h"
#include "CalibrationDetector.h"
#include "model/SlotAccess.h"

#include <QtTest>

#include <cstring>

using namespace kvt;

namespace {

// Index 0..4 as the user's channel #1..#5.
GasChannel ChannelOfIndex(int index) { return kGasChannels[std::size_t(index)]; }

// The four calibration fields shared by both coefficient record kinds. The defaults are neutral:
// offsets 0 and amplitudes 1. The zero and span rows show that user and calb levels change only
// TarOfs and TarAmp, while root folds the correction into InitOfs and InitAmp and resets the Tar
// pair to 0 and 1.
struct Trim {
    float InitOfs = 0.0f;
    float InitAmp = 1.0f;
    float TarOfs = 0.0f;
    float TarAmp = 1.0f;
};

// A current detector (gas table edition 1) with the usual gases, all channels
// enabled, every coefficient record neutral (InitAmp = TarAmp = 1) and CoefD[0] = 0.
TAllInfo Detector()
{
    // Each record starts zeroed except its two amplitudes, so CoefD[0] is 0 and Estimate returns 0
    // unless a test sets it.
    TAllInfo r = test::CalibrationDetector();
    TAICoefCHEM chem{};
    chem.InitAmp = 1.0f;
    chem.TarAmp = 1.0f;
    r.CoefCO = r.CoefH2S = r.CoefCHEM2 = r.CoefCHEM3 = r.CoefCHEM4 = chem;
    TAICoefO2 o2{};
    o2.InitAmp = 1.0f;
    o2.TarAmp = 1.0f;
    r.CoefO2 = o2;
    return r;
}

// Edits a copy of Gases through SetSlotValue and assigns it back whole.
void SetGas(TAllInfo &r, int index, std::uint8_t code)
{
    TGas_Type gases = r.GasSettings.Gases;
    SetSlotValue(gases, ChannelOfIndex(index), code);
    r.GasSettings.Gases = gases;
}

// The record a channel index writes, picked by name.
template <typename Fn>
void WithRecord(TAllInfo &r, int index, Fn &&fn)
{
    // Index 0 is CoefCO, 2 is CHEM3, 3 is CHEM4, and 4 or any larger index is H2S. fn works on a
    // copy of the right record type, which is written back afterwards. The generic auto& lambdas
    // therefore serve TAICoefCHEM and TAICoefO2 alike.
    switch (index) {
    case 0: { TAICoefCHEM c = r.CoefCO; fn(c); r.CoefCO = c; break; }
    case 1:
        // Channel #2 holds an O2 record only while its gas code is O2. Otherwise it holds CHEM2,
        // so a test must call SetGas before touching that record.
        if (CalibrationChannel::GasCode(r, 1) == kGasCodeO2) {
            TAICoefO2 c = r.CoefO2; fn(c); r.CoefO2 = c;
        } else {
            TAICoefCHEM c = r.CoefCHEM2; fn(c); r.CoefCHEM2 = c;
        }
        break;
    case 2: { TAICoefCHEM c = r.CoefCHEM3; fn(c); r.CoefCHEM3 = c; break; }
    case 3: { TAICoefCHEM c = r.CoefCHEM4; fn(c); r.CoefCHEM4 = c; break; }
    default: { TAICoefCHEM c = r.CoefH2S; fn(c); r.CoefH2S = c; break; }
    }
}

// Writes the four fields into the record the channel index picks, as WithRecord chooses it.
void SetTrim(TAllInfo &r, int index, const Trim &t)
{
    WithRecord(r, index, [&](auto &c) {
        c.InitOfs = t.InitOfs;
        c.InitAmp = t.InitAmp;
        c.TarOfs = t.TarOfs;
        c.TarAmp = t.TarAmp;
    });
}

// Takes the record by value, so reading the trim never writes anything back into the caller's
// record.
Trim GetTrim(TAllInfo r, int index)
{
    Trim t;
    WithRecord(r, index, [&](auto &c) { t = {c.InitOfs, c.InitAmp, c.TarOfs, c.TarAmp}; });
    return t;
}

// Puts raw only into the given channel's field. Every other reading and voltage stays 0.
TDbgShort4 Sample(int index, std::uint16_t raw, float temperature = 20.0f)
{
    TDbgShort4 s{};
    s.Temp = temperature;
    switch (index) {
    case 0: s.ValueCO = raw; break;
    case 1: s.ValueO2 = raw; break;
    case 2: s.ValueCO2 = raw; break;
    case 3: s.ValueCH4 = raw; break;
    default: s.ValueH2S = raw; break;
    }
    return s;
}

// Raw object bytes. They are used to prove a record or a whole TAllInfo is byte-for-byte
// unchanged, and to build expected payloads.
template <typename T>
QByteArray Bytes(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// Reinterprets a 32-bit pattern as a float, so an expected value can be the exact single-precision
// result instead of a decimal that would round differently.
float Bits(std::uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

// Lets the custom types travel in QTest data columns.
Q_DECLARE_METATYPE(Trim)
Q_DECLARE_METATYPE(CalibrationWriteState)
Q_DECLARE_METATYPE(TSoftLevel)

class TestCalibrationMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Poly(a, n, v) adds a[i]·v^i, summed in single precision. For example, {1, 2, 3, 4} at v = 2
    // gives 1 + 4 + 12 + 32 = 49. With no terms the sum is 0.
    void poly_data()
    {
        QTest::addColumn<QList<float>>("a");
        QTest::addColumn<float>("v");
        QTest::addColumn<float>("expected");
        QTest::newRow("constant") << QList<float>{7.5f} << 3.0f << 7.5f;
        QTest::newRow("cubic") << QList<float>{1.0f, 2.0f, 3.0f, 4.0f} << 2.0f << 49.0f;
        // 2^24 + 1 + 1: each partial sum rounds back to 2^24 in single precision
        // (a double sum would end at 2^24 + 2).
        QTest::newRow("partial sums rounded") << QList<float>{16777216.0f, 1.0f, 1.0f} << 1.0f << 16777216.0f;
        QTest::newRow("no terms") << QList<float>{} << 5.0f << 0.0f;
    }

    void poly()
    {
        QFETCH(QList<float>, a);
        QFETCH(float, v);
        QFETCH(float, expected);
        QCOMPARE(CalibrationMath::Poly(a.constData(), int(a.size()), v), expected);
    }

    // Estimate of each record kind, and both sides of the PID threshold Coef[4].
    void estimate_data()
    {
        // index is the channel index 0..4, and gasCode is written into that channel's slot before
        // estimating.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("gasCode");
        QTest::addColumn<float>("millivolts");
        QTest::addColumn<float>("expected");
        // Chem: (P(D,2,x) - P(B,6,t)) x P(T,6,t) with D = {10, 2}, B = {5}, T = {1, 0.5},
        // t = 22 - 20 = 2: (10 + 2x - 5) x 2; then x InitAmp 0.5.
        QTest::newRow("CO at 250 mV") << 0 << 5 << 250.0f << 505.0f;
        // H2S, CHEM2 (code 7 on channel #2, so not O2) and CHEM3 use the same Chem formula and
        // coefficients. They all give (10 + 500 - 5) × 2 × 0.5 = 505.
        QTest::newRow("H2S at 250 mV") << 4 << 9 << 250.0f << 505.0f;
        QTest::newRow("CHEM2 at 250 mV") << 1 << 7 << 250.0f << 505.0f;
        QTest::newRow("CHEM3 at 250 mV") << 2 << 6 << 250.0f << 505.0f;
        // O2: P(D,4,x) x P(T,4,t) with D = {10, 2}, T = {1, 0.5}: (10 + 2x) x 2 x 0.5.
        QTest::newRow("O2 at 250 mV") << 1 << 4 << 250.0f << 510.0f;
        // CHEM4 with a Chem gas (CO) runs as the CO record.
        QTest::newRow("CHEM4 chem gas") << 3 << 5 << 250.0f << 505.0f;
        // CHEM4 with a PID gas: A = Coef[0..3] = {1, 2, 0, 0} above Coef[4] = 100 mV,
        // else {CoefD[0], CoefD[1], CoefT[0], CoefT[1]} = {10, 2, 1, 0.5};
        // B over 5 terms = 5, T over 5 terms at t = 2: 2.
        // 150 mV: (1 + 300 - 5) x 2 x 0.5 = 296.
        QTest::newRow("PID above threshold") << 3 << 12 << 150.0f << 296.0f;
        // 50 mV: (10 + 100 + 2500 + 0.5 x 125000 - 5) x 2 x 0.5 = 65105.
        QTest::newRow("PID below threshold") << 3 << 12 << 50.0f << 65105.0f;
        // Exactly at the threshold counts as below: 10 + 200 + 10000 + 500000 - 5 = 510205.
        QTest::newRow("PID at threshold") << 3 << 12 << 100.0f << 510205.0f;
        // A code only the newer table has: Chem there, so the Chem formula.
        QTest::newRow("CHEM4 code 84 chem") << 3 << 84 << 250.0f << 505.0f;
        QTest::newRow("CHEM4 code 85 PID") << 3 << 85 << 150.0f << 296.0f;
    }

    // Each row gets the same coefficients. dT 20 and a cell temperature of 22 give t = 2, so the
    // temperature polynomial {1, 0.5} is 2. InitAmp 0.5 then halves the result.
    void estimate()
    {
        QFETCH(int, index);
        QFETCH(int, gasCode);
        QFETCH(float, millivolts);
        QFETCH(float, expected);
        TAllInfo r = Detector();
        SetGas(r, index, std::uint8_t(gasCode));
        // The five PID coefficients: four polynomial terms, then the threshold of 100 mV. They are
        // written straight into GasSettings.Coef by byte offset.
        const float coefGas[5] = {1.0f, 2.0f, 0.0f, 0.0f, 100.0f};
        std::memcpy(reinterpret_cast<char *>(&r) + offsetof(TAllInfo, GasSettings) + offsetof(TGasSettings, Coef),
                    coefGas, sizeof coefGas);
        WithRecord(r, index, [](auto &c) {
            c.InitAmp = 0.5f;
            c.dT = 20.0f;
            c.CoefD[0] = 10.0f;
            c.CoefD[1] = 2.0f;
            c.CoefT[0] = 1.0f;
            c.CoefT[1] = 0.5f;
            // Only Chem records have CoefB. The O2 formula has no baseline term, which is why O2
            // gives 510 and not 505.
            if constexpr (std::is_same_v<std::decay_t<decltype(c)>, TAICoefCHEM>)
                c.CoefB[0] = 5.0f;
        });
        QCOMPARE(CalibrationMath::Estimate(r, index, millivolts, 22.0f), expected);
    }

    // CoefD[0] is left at 0 from Detector. Even with CoefD[1] = 2 and an InitOfs, the estimate is
    // 0.
    void estimateIsZeroWithoutCoefD0()
    {
        TAllInfo r = Detector();
        TAICoefCHEM c = r.CoefCO;
        c.CoefD[1] = 2.0f;
        c.InitOfs = 7.0f;
        r.CoefCO = c;
        QCOMPARE(CalibrationMath::Estimate(r, 0, 250.0f, 22.0f), 0.0f);
    }

    void zero_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("raw");
        QTest::addColumn<Trim>("before");
        QTest::addColumn<CalibrationWriteState>("state");
        QTest::addColumn<Trim>("after");
        // Sent means a payload was built and the record changed. NotSent means the reading was
        // skipped. Failed means the write was refused, with a reason given.
        const auto sent = CalibrationWriteState::Sent;
        const auto none = CalibrationWriteState::NotSent;
        const auto failed = CalibrationWriteState::Failed;
        // H2S divides by 10: 15 -> 1.5.
        QTest::newRow("user H2S 15") << int(slUser) << 4 << 15 << Trim{0, 1, 0, 1} << sent << Trim{0, 1, -1.5f, 1};
        // W = 1.5 / 2 = 0.75; 0.5 - 0.75.
        QTest::newRow("user H2S trim") << int(slUser) << 4 << 15 << Trim{0, 1, 0.5f, 2} << sent
                                       << Trim{0, 1, -0.25f, 2};
        // slCalb follows the user path: InitOfs 3 and InitAmp 2 stay, and TarOfs becomes 0 - 1.5 /
        // 1.
        QTest::newRow("calb level as user") << int(slCalb) << 4 << 15 << Trim{3, 2, 0, 1} << sent
                                            << Trim{3, 2, -1.5f, 1};
        // O2 has one decimal: 5 -> 0.5.
        QTest::newRow("user O2") << int(slUser) << 1 << 5 << Trim{0, 1, 0, 1} << sent << Trim{0, 1, -0.5f, 1};
        // 3 / 0.5 = 6; (6 - 1) / 2 = 2.5; 10 - 2.5.
        QTest::newRow("root CO") << int(slRoot) << 0 << 3 << Trim{10, 2, 1, 0.5f} << sent << Trim{7.5f, 2, 0, 1};
        // Reading 0 and CoefD[0] 0: the estimate is 0.
        QTest::newRow("user raw 0 keeps offset") << int(slUser) << 0 << 0 << Trim{0, 1, 0.75f, 1} << sent
                                                 << Trim{0, 1, 0.75f, 1};
        // At root the old trim offset still folds in: 4 + 1 / 2.
        QTest::newRow("root raw 0 folds trim") << int(slRoot) << 0 << 0 << Trim{4, 2, 1, 1} << sent
                                               << Trim{4.5f, 2, 0, 1};
        // 65531 and 65535 are skipped as no value and no answer, at both levels, with the trim
        // untouched.
        QTest::newRow("no value 65531") << int(slUser) << 0 << 65531 << Trim{0, 1, 0.75f, 1} << none
                                        << Trim{0, 1, 0.75f, 1};
        QTest::newRow("no answer 65535") << int(slRoot) << 0 << 65535 << Trim{4, 2, 1, 1} << none
                                         << Trim{4, 2, 1, 1};
        // 65530 is still a reading: CO has no decimals, so TarOfs becomes -65530.
        QTest::newRow("last valid 65530") << int(slUser) << 0 << 65530 << Trim{0, 1, 0, 1} << sent
                                          << Trim{0, 1, -65530.0f, 1};
        // A zero amplitude on the side the level writes, TarAmp for user or InitAmp for root,
        // fails instead of dividing by it.
        QTest::newRow("TarAmp 0") << int(slUser) << 0 << 5 << Trim{0, 1, 0, 0} << failed << Trim{0, 1, 0, 0};
        QTest::newRow("empty record") << int(slUser) << 4 << 15 << Trim{0, 0, 0, 0} << failed << Trim{0, 0, 0, 0};
        QTest::newRow("root InitAmp 0") << int(slRoot) << 0 << 5 << Trim{0, 0, 0, 1} << failed << Trim{0, 0, 0, 1};
    }

    // The targets start at 11 and 22 so that any write to the infrared targets by a Chem or O2
    // channel would show.
    void zero()
    {
        QFETCH(int, level);
        QFETCH(int, index);
        QFETCH(int, raw);
        QFETCH(Trim, before);
        QFETCH(CalibrationWriteState, state);
        QFETCH(Trim, after);
        TAllInfo r = Detector();
        SetTrim(r, index, before);
        const TAllInfo original = r;
        CalibrationTargets targets{11, 22};
        const CalibrationWrite w =
            CalibrationMath::Zero(r, Sample(index, std::uint16_t(raw)), index, TSoftLevel(level), targets);
        QCOMPARE(w.State, state);
        const Trim t = GetTrim(r, index);
        QCOMPARE(t.InitOfs, after.InitOfs);
        QCOMPARE(t.InitAmp, after.InitAmp);
        QCOMPARE(t.TarOfs, after.TarOfs);
        QCOMPARE(t.TarAmp, after.TarAmp);
        if (state == CalibrationWriteState::Failed)
            QVERIFY(!w.Reason.isEmpty());
        // Anything but Sent leaves an empty payload and every byte of the record as it was.
        if (state != CalibrationWriteState::Sent) {
            QVERIFY(w.Payload.isEmpty());
            QCOMPARE(Bytes(r), Bytes(original));
        }
        QCOMPARE(targets.CalbConcCO2, std::uint16_t(11)); // not an infrared channel
    }

    // With a reading of exactly 0 the zero estimates the concentration from
    // the cell voltage and takes that away.
    void zeroFromEstimate()
    {
        TAllInfo r = Detector();
        TAICoefCHEM c = r.CoefCO;
        c.InitAmp = 0.5f;
        c.dT = 20.0f;
        c.CoefD[0] = 10.0f;
        c.CoefD[1] = 2.0f;
        c.CoefT[0] = 1.0f;
        c.CoefT[1] = 0.5f;
        c.CoefB[0] = 5.0f;
        r.CoefCO = c;
        TDbgShort4 s = Sample(0, 0, 22.0f);
        // VoltCO is given in volts: 0.25 V is 250 mV. With temperature 22 and dT 20 the estimate
        // is 505, as in estimate_data, so the neutral TarOfs becomes -505.
        s.VoltCO = 0.25f; // 250 mV -> estimate 505
        CalibrationTargets targets;
        QVERIFY(CalibrationMath::Zero(r, s, 0, slUser, targets).sent());
        QCOMPARE(r.CoefCO.TarOfs, -505.0f);
    }

    // The estimate is rounded to the gas's decimals (ties to even) before use.
    void zeroEstimateRounded()
    {
        TAllInfo r = Detector();
        TAICoefO2 c = r.CoefO2;
        c.CoefD[0] = 0.25f; // estimate = 0.25 + 0 x v: rounds to 0.2 at one decimal
        c.CoefT[0] = 1.0f;
        r.CoefO2 = c;
        CalibrationTargets targets;
        QVERIFY(CalibrationMath::Zero(r, Sample(1, 0), 1, slUser, targets).sent());
        // The estimate of 0.25 is rounded to 0.2 (ties to even) before it is subtracted.
        QCOMPARE(r.CoefO2.TarOfs, -0.2f);
    }

    void span_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("raw");
        QTest::addColumn<float>("temperature");
        QTest::addColumn<float>("conc");
        QTest::addColumn<int>("unitIndex");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("calbGas");
        QTest::addColumn<Trim>("before");
        QTest::addColumn<CalibrationWriteState>("state");
        QTest::addColumn<Trim>("after");
        // unitIndex is the position in the unit list the user picked, and unit the unit there.
        // calbGas must match the channel's gas, or the span is skipped.
        const auto sent = CalibrationWriteState::Sent;
        const auto none = CalibrationWriteState::NotSent;
        const auto failed = CalibrationWriteState::Failed;
        const Trim neutral{0, 1, 0, 1};
        // 1.0 x 50 / 40.
        QTest::newRow("user CO 50 on 40") << int(slUser) << 0 << 40 << 20.0f << 50.0f << 0 << int(guPpm) << 5
                                          << neutral << sent << Trim{0, 1, 0, 1.25f};
        // 50 / (40 / 1 - 0) x 2.
        QTest::newRow("root CO 50 on 40") << int(slRoot) << 0 << 40 << 20.0f << 50.0f << 0 << int(guPpm) << 5
                                          << Trim{0, 2, 0, 1} << sent << Trim{0, 2.5f, 0, 1};
        // 40 / 2 = 20; 20 - 5 = 15; 50 / 15 = 3.3333333; x 3 rounds to exactly 10.
        QTest::newRow("root resets trim") << int(slRoot) << 0 << 40 << 20.0f << 50.0f << 0 << int(guPpm) << 5
                                          << Trim{1, 3, 5, 2} << sent << Trim{1, 10, 0, 1};
        // H2S with one decimal: 25 ppm -> 250 counts; 250 / 200.
        QTest::newRow("user H2S") << int(slUser) << 4 << 200 << 20.0f << 25.0f << 0 << int(guPpm) << 9 << neutral
                                  << sent << Trim{0, 1, 0, 1.25f};
        // mg/m3 at 20 °C: R = UnitFactor 1.1644; 58.22 / 1.1644 = 50 -> 1.25.
        QTest::newRow("mg/m3 at 20 C") << int(slUser) << 0 << 40 << 20.0f << 58.22f << 1 << int(guMgM3) << 5
                                       << neutral << sent << Trim{0, 1, 0, 1.25f};
        // At 0 °C: R = 1.1644 x (293.15 / 273.15) = 0x3F9FF4C5; L = 46.588776; / 40.
        QTest::newRow("mg/m3 at 0 C") << int(slUser) << 0 << 40 << 0.0f << 58.22f << 1 << int(guMgM3) << 5
                                      << neutral << sent << Trim{0, 1, 0, Bits(0x3F951586)};
        // The unit list's choice counts, not the detector's own unit flag (set in this record).
        QTest::newRow("first unit item") << int(slUser) << 0 << 40 << 0.0f << 50.0f << 0 << int(guPpm) << 5
                                         << neutral << sent << Trim{0, 1, 0, 1.25f};
        // A reading of 0, a no-value reading and another gas are each skipped without a write.
        QTest::newRow("raw 0 skipped") << int(slUser) << 0 << 0 << 20.0f << 50.0f << 0 << int(guPpm) << 5
                                       << neutral << none << neutral;
        QTest::newRow("65531 skipped") << int(slUser) << 0 << 65531 << 20.0f << 50.0f << 0 << int(guPpm) << 5
                                       << neutral << none << neutral;
        QTest::newRow("other gas skipped") << int(slUser) << 0 << 40 << 20.0f << 50.0f << 0 << int(guPpm) << 6
                                           << neutral << none << neutral;
        // A zero amplitude on the level's side fails, as in Zero.
        QTest::newRow("user TarAmp 0") << int(slUser) << 0 << 40 << 20.0f << 50.0f << 0 << int(guPpm) << 5
                                       << Trim{0, 1, 0, 0} << failed << Trim{0, 1, 0, 0};
        QTest::newRow("root InitAmp 0") << int(slRoot) << 0 << 40 << 20.0f << 50.0f << 0 << int(guPpm) << 5
                                        << Trim{0, 0, 0, 1} << failed << Trim{0, 0, 0, 1};
        // 40 / 2 - 20 = 0.
        QTest::newRow("root reading minus offset 0") << int(slRoot) << 0 << 40 << 20.0f << 50.0f << 0 << int(guPpm)
                                                     << 5 << Trim{0, 1, 20, 2} << failed << Trim{0, 1, 20, 2};
        // At -273.15 °C there is no temperature correction for mg/m3, and the span fails.
        QTest::newRow("mg/m3 at absolute zero") << int(slUser) << 0 << 40 << -273.15f << 50.0f << 1 << int(guMgM3)
                                                << 5 << neutral << failed << neutral;
        // A Chem cell on channel #3: the target still has to fit 16 bits.
        QTest::newRow("CHEM3 target 65536") << int(slUser) << 2 << 40 << 20.0f << 65536.0f << 0 << int(guPpm) << 6
                                            << neutral << failed << neutral;
        // 65535 still fits 16 bits: TarAmp becomes 65535 / 65530.
        QTest::newRow("CHEM3 target 65535") << int(slUser) << 2 << 65530 << 20.0f << 65535.0f << 0 << int(guPpm)
                                            << 6 << neutral << sent << Trim{0, 1, 0, 65535.0f / 65530.0f};
    }

    void span()
    {
        QFETCH(int, level);
        QFETCH(int, index);
        QFETCH(int, raw);
        QFETCH(float, temperature);
        QFETCH(float, conc);
        QFETCH(int, unitIndex);
        QFETCH(int, unit);
        QFETCH(int, calbGas);
        QFETCH(Trim, before);
        QFETCH(CalibrationWriteState, state);
        QFETCH(Trim, after);
        TAllInfo r = Detector();
        // An NO cell makes channel #3 a Chem record written by coefficients instead of by sensor
        // text.
        if (index == 2)
            SetGas(r, 2, 6); // NO cell on channel #3
        // Set for every row, so "first unit item" proves that unitIndex 0 gives divisor 1 even
        // when the detector would show mg/m3.
        r.GasSettings.OptionFlags[OptionByte::Units] = 0x02; // #1 shows mg/m3 on the detector
        SetTrim(r, index, before);
        const TAllInfo original = r;
        const SpanRequest request{conc, unitIndex, GasUnit(unit), std::uint8_t(calbGas)};
        CalibrationTargets targets;
        // Span takes the sample at the row's temperature. That temperature only matters for mg/m3.
        const CalibrationWrite w = CalibrationMath::Span(r, Sample(index, std::uint16_t(raw), temperature), index,
                                                         TSoftLevel(level), request, targets);
        QCOMPARE(w.State, state);
        const Trim t = GetTrim(r, index);
        QCOMPARE(t.InitOfs, after.InitOfs);
        QCOMPARE(t.InitAmp, after.InitAmp);
        QCOMPARE(t.TarOfs, after.TarOfs);
        QCOMPARE(t.TarAmp, after.TarAmp);
        if (state == CalibrationWriteState::Failed)
            QVERIFY(!w.Reason.isEmpty());
        if (state != CalibrationWriteState::Sent)
            QCOMPARE(Bytes(r), Bytes(original));
    }

    void unitDivisor_data()
    {
        QTest::addColumn<int>("unitIndex");
        QTest::addColumn<int>("unit");
        QTest::addColumn<float>("temperature");
        QTest::addColumn<float>("expected");
        // unitIndex 0 always divides by 1. The second unit at 20 °C divides by UnitFactor exactly,
        // and at 0 °C by UnitFactor scaled by 293.15 / 273.15.
        QTest::newRow("first unit") << 0 << int(guPpm) << 0.0f << 1.0f;
        QTest::newRow("mg/m3 at 20 C is UnitFactor") << 1 << int(guMgM3) << 20.0f << 1.1644f;
        QTest::newRow("mg/m3 at 0 C") << 1 << int(guMgM3) << 0.0f << Bits(0x3F9FF4C5);
    }

    void unitDivisor()
    {
        QFETCH(int, unitIndex);
        QFETCH(int, unit);
        QFETCH(float, temperature);
        QFETCH(float, expected);
        // A CO descriptor built by hand: code 5, Chem, no decimals, ppm then mg/m3, with
        // UnitFactor 1.1644.
        const GasDescriptor co{5, "CO", gkChem, 0, guPpm, guMgM3, 1.1644f, 1.0f, 2000.0f};
        QCOMPARE(CalibrationMath::UnitDivisor(co, unitIndex, GasUnit(unit), temperature), expected);
    }

    void unknownGasCode()
    {
        // Code 200 is known to no table. Zero fails with a reason naming the code, Span fails too,
        // and the record stays byte-for-byte as it was.
        TAllInfo r = Detector();
        SetGas(r, 0, 200);
        const TAllInfo original = r;
        CalibrationTargets targets;
        const CalibrationWrite zero = CalibrationMath::Zero(r, Sample(0, 5), 0, slUser, targets);
        QCOMPARE(zero.State, CalibrationWriteState::Failed);
        QVERIFY(zero.Reason.contains(QStringLiteral("200")));
        const CalibrationWrite span =
            CalibrationMath::Span(r, Sample(0, 5), 0, slUser, SpanRequest{50.0f, 0, guPpm, 200}, targets);
        QCOMPARE(span.State, CalibrationWriteState::Failed);
        QCOMPARE(Bytes(r), Bytes(original));
        // A channel index of 7 also fails.
        QCOMPARE(CalibrationMath::Zero(r, Sample(0, 5), 7, slUser, targets).State, CalibrationWriteState::Failed);
    }

    void sensorText_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QByteArray>("text");
        // A target of 0 sends ZERO2. Any other target is "CALB " with a 0 followed by the number
        // padded to at least three digits. For example, 5 becomes "0005" and 2500 becomes "02500".
        QTest::newRow("0") << 0 << QByteArray("ZERO2\r");
        QTest::newRow("5") << 5 << QByteArray("CALB 0005\r");
        QTest::newRow("10") << 10 << QByteArray("CALB 0010\r");
        QTest::newRow("99") << 99 << QByteArray("CALB 0099\r");
        QTest::newRow("100") << 100 << QByteArray("CALB 0100\r");
        QTest::newRow("2500") << 2500 << QByteArray("CALB 02500\r");
        QTest::newRow("65535") << 65535 << QByteArray("CALB 065535\r");
    }

    void sensorText()
    {
        QFETCH(int, target);
        QFETCH(QByteArray, text);
        QCOMPARE(CalibrationMath::SensorText(std::uint16_t(target)), text);
    }

    // Infrared channels: a text to the module, no coefficient record touched.
    void infraredSpan_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("conc");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("target");
        // The payload starts with a byte of 2 for channel #3 and 1 for channel #4, then the text.
        // The target is Vol% × 100, so 2.5 gives 250 and 0.05 gives 5.
        QTest::newRow("CO2 2.5 Vol%") << 2 << 2.5f << QByteArray("\x02" "CALB 0250\r") << 250;
        QTest::newRow("CH4 0.1 Vol%") << 3 << 0.1f << QByteArray("\x01" "CALB 0010\r") << 10;
        QTest::newRow("CH4 0.05 Vol%") << 3 << 0.05f << QByteArray("\x01" "CALB 0005\r") << 5;
        QTest::newRow("CO2 25 Vol%") << 2 << 25.0f << QByteArray("\x02" "CALB 02500\r") << 2500;
    }

    // An infrared span sends cmdSnsCmd with sensor text, stores the target in CalbConcCO2 or
    // CalbConcCH4, and leaves the detector record as it was.
    void infraredSpan()
    {
        QFETCH(int, index);
        QFETCH(float, conc);
        QFETCH(QByteArray, payload);
        QFETCH(int, target);
        TAllInfo r = Detector();
        const TAllInfo original = r;
        const std::uint8_t gas = index == 2 ? kGasCodeCO2 : kGasCodeCH4;
        CalibrationTargets targets;
        const CalibrationWrite w = CalibrationMath::Span(r, Sample(index, 200), index, slUser,
                                                         SpanRequest{conc, 0, guVolPercent, gas}, targets);
        QVERIFY(w.sent());
        QVERIFY(w.SensorText);
        QCOMPARE(w.Command, cmdSnsCmd);
        QCOMPARE(w.Payload, payload);
        QCOMPARE(int(index == 2 ? targets.CalbConcCO2 : targets.CalbConcCH4), target);
        QCOMPARE(Bytes(r), Bytes(original));
        QCOMPARE(w.StatusText, index == 2 ? QStringLiteral("Set Coef. CHEM3") : QStringLiteral("Set Coef. CHEM4"));
    }

    void infraredSpanTargetTooLarge()
    {
        TAllInfo r = Detector();
        // 123 is a target already held. A refused span must leave it and send nothing.
        CalibrationTargets targets{123, 0};
        // 700 Vol% x 100 = 70000 counts: more than the module's 16-bit target.
        const CalibrationWrite w = CalibrationMath::Span(r, Sample(2, 200), 2, slUser,
                                                         SpanRequest{700.0f, 0, guVolPercent, kGasCodeCO2}, targets);
        QCOMPARE(w.State, CalibrationWriteState::Failed);
        QVERIFY(w.Payload.isEmpty());
        QVERIFY(!w.Reason.isEmpty());
        QCOMPARE(targets.CalbConcCO2, std::uint16_t(123));
    }

    // An infrared zero ignores the reading, here 7 at root, and sends ZERO2. It clears only that
    // channel's target: CH4 goes to 0 while CO2 keeps 250.
    void infraredZero()
    {
        TAllInfo r = Detector();
        const TAllInfo original = r;
        CalibrationTargets targets{250, 10};
        const CalibrationWrite w = CalibrationMath::Zero(r, Sample(3, 7), 3, slRoot, targets);
        QVERIFY(w.sent());
        QCOMPARE(w.Command, cmdSnsCmd);
        QCOMPARE(w.Payload, QByteArray("\x01" "ZERO2\r"));
        QCOMPARE(targets.CalbConcCH4, std::uint16_t(0));
        QCOMPARE(targets.CalbConcCO2, std::uint16_t(250));
        QCOMPARE(Bytes(r), Bytes(original));
    }

    // The detector's edition picks Digits, but whether a module serves channel
    // #3 is decided by the newer table: code 16 is a Vol% gas in both here.
    void sensorTextChoiceFollowsNewerTable()
    {
        // An NO cell on channel #3 takes the coefficient path, CO2 there takes sensor text, and
        // channels #1 and #5 never use it.
        TAllInfo r = Detector();
        SetGas(r, 2, 6); // NO: a cell
        QVERIFY(!CalibrationMath::UsesSensorText(r, 2));
        SetGas(r, 2, kGasCodeCO2);
        QVERIFY(CalibrationMath::UsesSensorText(r, 2));
        QVERIFY(!CalibrationMath::UsesSensorText(r, 0));
        QVERIFY(!CalibrationMath::UsesSensorText(r, 4));
    }

    // Exact bytes of each record kind's write: command code and the whole
    // corrected record as the slot now holds it.
    void recordPayload_data()
    {
        // command is the code each record kind is written with. size is the record in bytes: 76
        // for Chem records and 72 for O2.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("gasCode");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("status");
        QTest::newRow("CO") << 0 << 5 << 21 << 76 << QStringLiteral("Set coef. CO");
        QTest::newRow("O2") << 1 << 4 << 22 << 72 << QStringLiteral("Set coef. O2");
        // The status text for a CHEM2 record is the same as for O2.
        QTest::newRow("CHEM2") << 1 << 7 << 28 << 76 << QStringLiteral("Set coef. O2");
        QTest::newRow("CHEM3") << 2 << 6 << 39 << 76 << QStringLiteral("Set Coef. CHEM3");
        QTest::newRow("CHEM4") << 3 << 12 << 41 << 76 << QStringLiteral("Set Coef. CHEM4");
        QTest::newRow("H2S") << 4 << 9 << 38 << 76 << QStringLiteral("Set coef. H2S");
    }

    // Each record is filled with distinct floats 1, 2, 3 and so on, then TarOfs 0.5 and TarAmp 4
    // are set. A user-level zero then changes only TarOfs, and the whole record comes back as the
    // payload.
    void recordPayload()
    {
        QFETCH(int, index);
        QFETCH(int, gasCode);
        QFETCH(int, command);
        QFETCH(int, size);
        QFETCH(QString, status);
        TAllInfo r = Detector();
        SetGas(r, index, std::uint8_t(gasCode));
        // Every field distinct, so a shifted or short copy shows.
        WithRecord(r, index, [](auto &c) {
            // Counts up across the record, so any field copied into the wrong place holds a wrong
            // number.
            float v = 1.0f;
            float buffer[sizeof c / sizeof(float)];
            for (float &f : buffer)
                f = v++;
            std::memcpy(&c, buffer, sizeof c);
            c.TarOfs = 0.5f;
            c.TarAmp = 4.0f;
        });
        CalibrationTargets targets;
        // Zero with 2 counts at user level: TarOfs 0.5 - (2 / 10^Digits) / 4.
        const CalibrationWrite w = CalibrationMath::Zero(r, Sample(index, 20), index, slUser, targets);
        QVERIFY(w.sent());
        QVERIFY(!w.SensorText);
        QCOMPARE(int(w.Command), command);
        QCOMPARE(int(w.Payload.size()), size);
        QCOMPARE(w.StatusText, status);

        QByteArray expected;
        WithRecord(r, index, [&](auto &c) { expected = Bytes(c); });
        QCOMPARE(w.Payload, expected);
        // Field by field: InitOfs 1, InitAmp 2 kept; TarAmp 4 kept; dT 5; CoefD[0] 6.
        float head[6];
        std::memcpy(head, w.Payload.constData(), sizeof head);
        QCOMPARE(head[0], 1.0f);
        QCOMPARE(head[1], 2.0f);
        QCOMPARE(head[3], 4.0f);
        QCOMPARE(head[4], 5.0f);
        QCOMPARE(head[5], 6.0f);
        const GasDescriptor *gas = CalibrationChannel::Gas(r, index);
        QVERIFY(gas);
        // H2S always divides by 10, as in zero_data. Other gases divide by 10 to the power of
        // their Digits. For CO with 0 decimals, TarOfs becomes 0.5 - 20 / 4 = -4.5.
        const float divisor = index == 4 ? 10.0f : (gas->Digits == 0 ? 1.0f : gas->Digits == 1 ? 10.0f : 100.0f);
        QCOMPARE(head[2], 0.5f - (20.0f / divisor) / 4.0f);
        // ChannelRecord rebuilds the same bytes from the record as the slot now holds it.
        QCOMPARE(CalibrationMath::ChannelRecord(r, index).Payload, w.Payload);
    }
};

QTEST_GUILESS_MAIN(TestCalibrationMath)
#include "tst_calibrationmath.moc"
