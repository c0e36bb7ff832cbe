/*
 * Qt Test suite for the gas model: the two gas-table editions, how a settings version picks one,
 * unit choice and unit-factor rules, rounding, and the conversions between detector words or bytes
 * and the values shown to the user, ending with threshold limits and defaults. Each `_data` slot
 * fills columns and rows, and the slot of the same name fetches one row per run with QFETCH. The
 * anonymous-namespace helpers index the tables by gas code and compare table singles against
 * printed decimals. Most conversion tests pass an explicit factor k, so unit rules and number
 * conversion are tested separately.
 */
#include "model/GasConversion.h"
#include "model/GasTables.h"
#include "model/GasUnits.h"
#include "model/Rounding.h"

#include <QtTest>

#include <array>
#include <cmath>

using namespace kvt;

// These declarations let the enum types serve as QTest column types in addColumn and QFETCH.
Q_DECLARE_METATYPE(kvt::GasChannel)
Q_DECLARE_METATYPE(kvt::GasSensorKind)
Q_DECLARE_METATYPE(kvt::GasUnit)

namespace {

// Table values are singles; compare them with the decimals printed in the
// tables to single precision.
bool sameSingle(double actual, double expected)
{
    // The tolerance is relative above magnitude 1 and absolute below it: for 22.7273 it is about
    // 2.3e-5, for 0.01 it stays 1e-6.
    return std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

// at() throws std::out_of_range for a code past the table end, so a bad row fails loudly. Indexing
// by code only works because each row's Code equals its index, which tablesHaveEveryCodeInPlace
// checks.
const GasDescriptor &v1(int code) { return GasTableV1.at(static_cast<std::size_t>(code)); }
const GasDescriptor &v0(int code) { return GasTableV0.at(static_cast<std::size_t>(code)); }

// The version is narrowed to uint8_t before the lookup, so 255 stays 255 and is tested as a real
// version value.
std::span<const GasDescriptor> edition(int version) { return GasTableForVersion(static_cast<std::uint8_t>(version)); }

} // namespace

// Each private slot is one test case. QtTest runs them in declaration order, and runs a slot once
// per row when a matching `_data` slot exists.
class TestGasModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesHaveEveryCodeInPlace();
    void tableRows_data();
    void tableRows();
    void singleUnitGasesAreExactlyTheListedOnes();
    void editionFollowsVersion();
    void findGasRefusesCodesOutsideTheEdition();
    void effectiveVersion_data();
    void effectiveVersion();
    void translatableNamesGoThroughTheGasContext();

    void unitSelectorItems_data();
    void unitSelectorItems();
    void unitFlagBits_data();
    void unitFlagBits();
    void unitFactor_data();
    void unitFactor();
    void liveUnitFactor_data();
    void liveUnitFactor();

    void roundHalfEven_data();
    void roundHalfEven();
    void roundToDecimals_data();
    void roundToDecimals();

    void thresholdShownFromStored_data();
    void thresholdShownFromStored();
    void thresholdStored_data();
    void thresholdStored();
    void thresholdWordsSurviveTheRoundTrip();
    void zeroLevels_data();
    void zeroLevels();
    void liveValues_data();
    void liveValues();
    void simulatedRawWord();

    void thresholdLimits_data();
    void thresholdLimits();
    void defaultThresholds_data();
    void defaultThresholds();
};

void TestGasModel::tablesHaveEveryCodeInPlace()
{
    // The second edition has 97 rows and the first has 83. The loops prove Code == index for every
    // row, which v0, v1 and FindGas rely on.
    QCOMPARE(GasTableV1.size(), std::size_t(97));
    QCOMPARE(GasTableV0.size(), std::size_t(83));
    for (std::size_t i = 0; i < GasTableV1.size(); ++i)
        QCOMPARE(std::size_t(GasTableV1[i].Code), i);
    for (std::size_t i = 0; i < GasTableV0.size(); ++i)
        QCOMPARE(std::size_t(GasTableV0[i].Code), i);
}

void TestGasModel::tableRows_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<GasSensorKind>("kind");
    QTest::addColumn<int>("digits");
    QTest::addColumn<GasUnit>("unit1");
    QTest::addColumn<GasUnit>("unit2");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");

    // Second edition: first and last rows, every kind, unit pair and digit count.
    QTest::newRow("V1 CH4") << 1 << 0 << "CH4" << gkVolume << 2 << guVolPercent << guLEL << 22.7273 << 0.01 << 4.4;
    // C2H6 is one of the rows that differ between editions: factor 41.6667 and maximum 2.4 here,
    // against 40.0 and 2.5 in the first edition.
    QTest::newRow("V1 C2H6") << 1 << 2 << "C2H6" << gkVolume << 2 << guVolPercent << guLEL << 41.6667 << 0.01 << 2.4;
    // O2 lists Vol% as both units, with factor 1.
    QTest::newRow("V1 O2") << 1 << 4 << "O2" << gkChem << 1 << guVolPercent << guVolPercent << 1.0 << 1.0 << 30.0;
    QTest::newRow("V1 CO") << 1 << 5 << "CO" << gkChem << 0 << guPpm << guMgM3 << 1.1644 << 1.0 << 2000.0;
    QTest::newRow("V1 NO") << 1 << 6 << "NO" << gkChem << 0 << guPpm << guMgM3 << 1.248 << 0.1 << 2000.0;
    QTest::newRow("V1 H2S") << 1 << 9 << "H2S" << gkChem << 1 << guPpm << guMgM3 << 1.4167 << 0.1 << 1000.0;
    // H2 appears twice: code 11 as a Vol%/LEL chemical row and code 84 as a ppm/mg/m3 row with
    // different digits and range.
    QTest::newRow("V1 H2 Vol") << 1 << 11 << "H2" << gkChem << 2 << guVolPercent << guLEL << 25.0 << 0.01 << 4.0;
    QTest::newRow("V1 PID") << 1 << 12 << "PID" << gkPID << 1 << guPpm << guMgM3 << 1.0 << 0.1 << 6000.0;
    QTest::newRow("V1 Petrol") << 1 << 17 << "Petrol" << gkVolume << 2 << guVolPercent << guLEL << 102.041 << 0.01 << 0.98;
    QTest::newRow("V1 CH3OH PID") << 1 << 26 << "CH3OH" << gkPID << 0 << guPpm << guMgM3 << 1.332 << 1.0 << 999.0;
    QTest::newRow("V1 C2H5OH TLV") << 1 << 29 << "C2H5OH (TLV)" << gkChem << 1 << guPpm << guMgM3 << 1.9151 << 0.1 << 500.0;
    QTest::newRow("V1 C2H5SH PID") << 1 << 30 << "C2H5SH" << gkPID << 1 << guPpm << guMgM3 << 2.5828 << 0.1 << 14.0;
    QTest::newRow("V1 PH3 Chem") << 1 << 39 << "PH3" << gkChem << 2 << guPpm << guMgM3 << 1.4133 << 0.01 << 1000.0;
    QTest::newRow("V1 C4H8O2 PID") << 1 << 60 << "C4H8O2" << gkPID << 3 << guPpm << guMgM3 << 3.6627 << 0.001 << 1.0;
    QTest::newRow("V1 CH3CO(CH3)3") << 1 << 77 << "CH3CO(CH3)3" << gkVolume << 2 << guVolPercent << guLEL << 66.6667 << 0.01 << 1.5;
    QTest::newRow("V1 C10H22") << 1 << 81 << "C10H22" << gkVolume << 2 << guVolPercent << guLEL << 142.857 << 0.01 << 0.7;
    // Code 82 has Vol% in both unit slots and factor 1, so it counts among the single-unit gases.
    QTest::newRow("V1 CH4 100%") << 1 << 82 << "CH4 (100%Vol)" << gkVolume << 2 << guVolPercent << guVolPercent << 1.0 << 0.01 << 100.0;
    QTest::newRow("V1 C4H8O2 Vol") << 1 << 83 << "C4H8O2" << gkVolume << 2 << guVolPercent << guLEL << 45.4545 << 0.01 << 1.1;
    QTest::newRow("V1 H2 ppm") << 1 << 84 << "H2" << gkChem << 0 << guPpm << guMgM3 << 0.0829 << 1.0 << 1000.0;
    // Diesel PID has ppm in both unit slots, so it shows a single unit.
    QTest::newRow("V1 Diesel PID") << 1 << 85 << "Diesel" << gkPID << 0 << guPpm << guPpm << 1.0 << 1.0 << 1000.0;
    QTest::newRow("V1 Kerosine") << 1 << 87 << "Kerosine" << gkVolume << 2 << guVolPercent << guLEL << 142.857 << 0.01 << 0.35;
    QTest::newRow("V1 White Spirit") << 1 << 89 << "White Spirit" << gkVolume << 2 << guVolPercent << guLEL << 71.4286 << 0.01 << 0.7;
    QTest::newRow("V1 Petrol Aircraft") << 1 << 92 << "Petrol Aircraft" << gkVolume << 2 << guVolPercent << guLEL << 16.6667 << 0.01 << 3.0;
    QTest::newRow("V1 i-C4H8 Vol") << 1 << 94 << "i-C4H8" << gkVolume << 2 << guVolPercent << guLEL << 62.5 << 0.01 << 0.8;
    QTest::newRow("V1 C2-C10") << 1 << 96 << "C2-C10" << gkVolume << 2 << guVolPercent << guLEL << 58.8235 << 0.01 << 1.7;

    // First edition: every row that differs, and rows that do not.
    QTest::newRow("V0 CH4") << 0 << 0 << "CH4" << gkVolume << 2 << guVolPercent << guLEL << 22.7273 << 0.01 << 4.4;
    // Same code as the V1 C2H6 row, with different factor and maximum.
    QTest::newRow("V0 C2H6") << 0 << 2 << "C2H6" << gkVolume << 2 << guVolPercent << guLEL << 40.0 << 0.01 << 2.5;
    // The first edition allows CO up to 10000 against 2000 in the second. editionFollowsVersion
    // and the coHigh limit rows rely on this.
    QTest::newRow("V0 CO") << 0 << 5 << "CO" << gkChem << 0 << guPpm << guMgM3 << 1.1644 << 1.0 << 10000.0;
    QTest::newRow("V0 H2S") << 0 << 9 << "H2S" << gkChem << 1 << guPpm << guMgM3 << 1.4167 << 0.1 << 1000.0;
    QTest::newRow("V0 i-C4H8") << 0 << 14 << "i-C4H8" << gkPID << 1 << guPpm << guMgM3 << 2.3321 << 0.1 << 10000.0;
    // Code 17 is named Gasoline here and Petrol in the second edition, with the same numbers.
    QTest::newRow("V0 Gasoline") << 0 << 17 << "Gasoline" << gkVolume << 2 << guVolPercent << guLEL << 102.041 << 0.01 << 0.98;
    QTest::newRow("V0 C8H8") << 0 << 23 << "C8H8" << gkPID << 1 << guPpm << guMgM3 << 3.2473 << 0.1 << 15.0;
    QTest::newRow("V0 C4H10") << 0 << 24 << "C4H10" << gkPID << 1 << guPpm << guMgM3 << 2.4163 << 0.1 << 999.0;
    QTest::newRow("V0 C7H16") << 0 << 26 << "C7H16" << gkPID << 1 << guPpm << guMgM3 << 4.1656 << 0.1 << 999.0;
    QTest::newRow("V0 C2H5SH PID") << 0 << 30 << "C2H5SH" << gkPID << 2 << guPpm << guMgM3 << 2.5828 << 0.01 << 14.0;
    QTest::newRow("V0 C2H5SH Chem") << 0 << 52 << "C2H5SH" << gkChem << 2 << guPpm << guMgM3 << 2.5828 << 0.01 << 14.0;
    QTest::newRow("V0 C2H6CO") << 0 << 55 << "C2H6CO" << gkPID << 1 << guPpm << guMgM3 << 2.4145 << 0.1 << 999.0;
    QTest::newRow("V0 C3H6") << 0 << 56 << "C3H6" << gkVolume << 2 << guVolPercent << guLEL << 25.0 << 0.01 << 4.0;
    QTest::newRow("V0 C3H6 PID") << 0 << 57 << "C3H6" << gkPID << 0 << guPpm << guMgM3 << 1.7494 << 1.0 << 999.0;
    QTest::newRow("V0 C8H18") << 0 << 74 << "C8H18" << gkPID << 1 << guPpm << guMgM3 << 4.7488 << 0.1 << 999.0;
    QTest::newRow("V0 CH4 100%") << 0 << 82 << "CH4 (100%Vol)" << gkVolume << 2 << guVolPercent << guVolPercent << 1.0 << 0.01 << 100.0;
}

void TestGasModel::tableRows()
{
    QFETCH(int, version);
    QFETCH(int, code);
    // Only versions 0 and 1 appear in the rows: 0 selects the first edition and anything else the
    // second.
    const GasDescriptor &gas = version == 0 ? v0(code) : v1(code);
    QCOMPARE(int(gas.Code), code);
    QFETCH(QString, name);
    // name() goes through translation, but no translator is installed here, so the source text
    // comes back.
    QCOMPARE(gas.name(), name);
    QFETCH(GasSensorKind, kind);
    QCOMPARE(gas.SensorKind, kind);
    QFETCH(int, digits);
    QCOMPARE(int(gas.Digits), digits);
    QFETCH(GasUnit, unit1);
    QCOMPARE(gas.Unit1, unit1);
    QFETCH(GasUnit, unit2);
    QCOMPARE(gas.Unit2, unit2);
    QFETCH(double, factor);
    // Factors and limits are singles, so they are compared with sameSingle. An exact QCOMPARE
    // against 22.7273 would fail on the single's binary value.
    QVERIFY(sameSingle(gas.UnitFactor, factor));
    QFETCH(double, minValue);
    QVERIFY(sameSingle(gas.MinValue, minValue));
    QFETCH(double, maxValue);
    QVERIFY(sameSingle(gas.MaxValue, maxValue));
}

void TestGasModel::singleUnitGasesAreExactlyTheListedOnes()
{
    // The loop walks the table in code order, and QList comparison is order-sensitive, so this
    // list must stay ascending.
    const QList<int> expected{3, 4, 82, 85, 86, 88, 90};
    QList<int> single;
    for (const GasDescriptor &gas : GasTableV1) {
        if (!gas.hasTwoUnits())
            single.append(gas.Code);
    }
    QCOMPARE(single, expected);
    for (int code : expected) {
        // For each single-unit gas the selector offers one item, and asking for the second unit
        // still yields factor 1, even on the CH4 channel where code 0 gets a special factor.
        QCOMPARE(UnitSelectorItems(v1(code)).size(), 1);
        QCOMPARE(UnitFactor(v1(code), GasChannel::CH4, true, kLangEnglish), 1.0);
    }
}

void TestGasModel::editionFollowsVersion()
{
    // Version 0 maps to the first edition. Every other tested version, up to 255, maps to the
    // second.
    QCOMPARE(edition(0).size(), std::size_t(83));
    for (int version : {1, 3, 4, 5, 255})
        QCOMPARE(edition(version).size(), std::size_t(97));
    // The same stored word means the same value in both editions; only the range differs.
    QVERIFY(sameSingle(edition(0)[5].MaxValue, 10000.0));
    QVERIFY(sameSingle(edition(1)[5].MaxValue, 2000.0));
    // CO has 0 digits in both editions, so word 1234 converts to the same shown value whichever
    // table is used.
    QCOMPARE(ThresholdToShown(1234, edition(0)[5], 1.0), ThresholdToShown(1234, edition(1)[5], 1.0));
}

void TestGasModel::findGasRefusesCodesOutsideTheEdition()
{
    // FindGas returns the row's address for codes inside the span and nullptr for codes at or past
    // its size, including 255 and -1.
    QCOMPARE(FindGas(GasTableV0, 82), &GasTableV0[82]);
    QCOMPARE(FindGas(GasTableV0, 83), nullptr);
    QCOMPARE(FindGas(GasTableV1, 96), &GasTableV1[96]);
    QCOMPARE(FindGas(GasTableV1, 97), nullptr);
    QCOMPARE(FindGas(GasTableV1, 255), nullptr);
    QCOMPARE(FindGas(GasTableV1, -1), nullptr);
}

void TestGasModel::effectiveVersion_data()
{
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("swMajor");
    QTest::addColumn<int>("swMinor");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("expected");

    // The rows mark the boundaries. On hw3, firmware 3.86 gives 0 while 3.87 and 2.99 keep the
    // stored 3. On hw4, 4.99 gives 0 while 5.00 keeps 5. hw2 gives 0 even with newer firmware. A
    // stored 0 stays 0.
    QTest::newRow("hw2 new fw") << 2 << 6 << 0 << 5 << 0;
    QTest::newRow("hw3 fw 3.86") << 3 << 3 << 86 << 3 << 0;
    QTest::newRow("hw3 fw 3.87") << 3 << 3 << 87 << 3 << 3;
    QTest::newRow("hw3 fw 2.99") << 3 << 2 << 99 << 3 << 3;
    QTest::newRow("hw3 fw 4.10") << 3 << 4 << 10 << 4 << 4;
    QTest::newRow("hw4 fw 4.99") << 4 << 4 << 99 << 5 << 0;
    QTest::newRow("hw4 fw 5.00") << 4 << 5 << 0 << 5 << 5;
    QTest::newRow("hw5 fw 3.00") << 5 << 3 << 0 << 1 << 1;
    QTest::newRow("version 0 stays") << 4 << 6 << 0 << 0 << 0;
}

void TestGasModel::effectiveVersion()
{
    QFETCH(int, hw);
    QFETCH(int, swMajor);
    QFETCH(int, swMinor);
    QFETCH(int, version);
    QFETCH(int, expected);
    // The argument order is version, hw, major, minor, unlike the column order. Each value is
    // narrowed to uint8_t.
    QCOMPARE(int(EffectiveGasSettingsVersion(std::uint8_t(version), std::uint8_t(hw), std::uint8_t(swMajor),
                                             std::uint8_t(swMinor))),
             expected);
}

void TestGasModel::translatableNamesGoThroughTheGasContext()
{
    // The local translator wraps any "Gas"-context source text in angle brackets and returns an
    // empty string for other contexts. It overrides isEmpty to report that it has content.
    class Translator : public QTranslator
    {
    public:
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            if (QByteArray(context) != "Gas")
                return {};
            return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
        }
        bool isEmpty() const override { return false; }
    } translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Brackets on the gas name, the unit-2 name and both selector items show that all three are
    // translated in the "Gas" context.
    QCOMPARE(v1(82).name(), QStringLiteral("<CH4 (100%Vol)>"));
    QCOMPARE(v1(5).unit2Name(), QStringLiteral("<mg/m3>"));
    QCOMPARE(UnitSelectorItems(v1(0)), QStringList({"<Vol%>", "<LEL>"}));
    // After removal the plain source text returns, so the name is translated on each call, not
    // once when the table is built.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(v1(82).name(), QStringLiteral("CH4 (100%Vol)"));
}

void TestGasModel::unitSelectorItems_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("CH4") << 0 << QStringList{"Vol%", "LEL"};
    QTest::newRow("CO2") << 3 << QStringList{"Vol%"};
    QTest::newRow("CO") << 5 << QStringList{"ppm", "mg/m3"};
    // H2S is code 9. The row name refers to the detector channel it is read on.
    QTest::newRow("H2S (channel #5)") << 9 << QStringList{"ppm", "mg/m3"};
    QTest::newRow("Diesel PID") << 85 << QStringList{"ppm"};
}

void TestGasModel::unitSelectorItems()
{
    QFETCH(int, code);
    QFETCH(QStringList, items);
    QCOMPARE(UnitSelectorItems(v1(code)), items);
}

void TestGasModel::unitFlagBits_data()
{
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("mask");
    QTest::newRow("#1") << GasChannel::CO << 2 << 0x02;
    QTest::newRow("#2") << GasChannel::O2 << 2 << 0x01;
    QTest::newRow("#3") << GasChannel::CO2 << 4 << 0x80;
    QTest::newRow("#4") << GasChannel::CH4 << 2 << 0x40;
    QTest::newRow("#5") << GasChannel::H2S << 2 << 0x04;
}

void TestGasModel::unitFlagBits()
{
    QFETCH(GasChannel, channel);
    QFETCH(int, byte);
    QFETCH(int, mask);

    // The flag array starts zeroed, so after setting one channel exactly one bit must be set in
    // one byte. For example, CO2 is 0x80 in byte 4, while the other channels use byte 2.
    std::array<std::uint8_t, kOptionFlagsSize> flags{};
    SetShowsUnit2(flags, channel, true);
    for (int i = 0; i < kOptionFlagsSize; ++i)
        QCOMPARE(int(flags[std::size_t(i)]), i == byte ? mask : 0);
    QVERIFY(ShowsUnit2(flags, channel));

    // Clearing touches only that bit.
    flags.fill(0xFF);
    SetShowsUnit2(flags, channel, false);
    QCOMPARE(int(flags[std::size_t(byte)]), 0xFF & ~mask);
    QVERIFY(!ShowsUnit2(flags, channel));
    for (GasChannel other : kGasChannels) {
        if (other != channel)
            QVERIFY(ShowsUnit2(flags, other));
    }
}

void TestGasModel::unitFactor_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<bool>("unit2");
    QTest::addColumn<int>("lang");
    QTest::addColumn<double>("expected");

    // Unit 1 always has factor 1. Unit 2 takes the table factor, except CH4 (code 0) on channels
    // CH4 or CO2, where English and Polish get 20 and Russian keeps the table's 22.7273.
    QTest::newRow("CO ppm") << 5 << GasChannel::CO << false << kLangEnglish << 1.0;
    QTest::newRow("CO mg/m3") << 5 << GasChannel::CO << true << kLangEnglish << 1.1644;
    QTest::newRow("H2S mg/m3") << 9 << GasChannel::H2S << true << kLangRussian << 1.4167;
    QTest::newRow("CH4 #4 LEL Polish") << 0 << GasChannel::CH4 << true << kLangPolish << 20.0;
    QTest::newRow("CH4 #4 LEL English") << 0 << GasChannel::CH4 << true << kLangEnglish << 20.0;
    QTest::newRow("CH4 #4 LEL Russian") << 0 << GasChannel::CH4 << true << kLangRussian << 22.7273;
    QTest::newRow("CH4 #3 LEL English") << 0 << GasChannel::CO2 << true << kLangEnglish << 20.0;
    QTest::newRow("CH4 #3 LEL Russian") << 0 << GasChannel::CO2 << true << kLangRussian << 22.7273;
    QTest::newRow("CH4 #4 Vol%") << 0 << GasChannel::CH4 << false << kLangEnglish << 1.0;
    // The same gas read on the O2 channel falls back to the table factor, so the 20 applies only
    // to those two channels.
    QTest::newRow("CH4 rule only on #3 and #4") << 0 << GasChannel::O2 << true << kLangEnglish << 22.7273;
    // Code 1 on the CH4 channel keeps its table factor 58.8235, so the rule depends on the gas as
    // well as the channel.
    QTest::newRow("CH4 rule only for CH4") << 1 << GasChannel::CH4 << true << kLangEnglish << 58.8235;
    QTest::newRow("CH4 100% single unit") << 82 << GasChannel::CH4 << true << kLangEnglish << 1.0;
}

void TestGasModel::unitFactor()
{
    QFETCH(int, code);
    QFETCH(GasChannel, channel);
    QFETCH(bool, unit2);
    QFETCH(int, lang);
    QFETCH(double, expected);
    QVERIFY(sameSingle(UnitFactor(v1(code), channel, unit2, lang), expected));
}

void TestGasModel::liveUnitFactor_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<bool>("unit2");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("expected");

    // The expected values scale the unit-2 table factor by 293.15 / (273.15 + T). At 20 C it is
    // unchanged. At 0 C, H2S gives 1.4167 × 293.15 / 273.15 ≈ 1.5204, and at 40 C, CO gives about
    // 1.0901.
    QTest::newRow("H2S mg/m3 20 C") << 9 << GasChannel::H2S << true << 20.0 << 1.4167;
    QTest::newRow("H2S mg/m3 0 C") << 9 << GasChannel::H2S << true << 0.0 << 1.4167 * 293.15 / 273.15;
    QTest::newRow("CO mg/m3 40 C") << 5 << GasChannel::CO << true << 40.0 << 1.1644 * 293.15 / 313.15;
    QTest::newRow("CO ppm 40 C") << 5 << GasChannel::CO << false << 40.0 << 1.0;
    // LEL factors get no temperature term: CH4 keeps the 20 from the channel rule, and code 1
    // keeps its table factor, both at 50 C.
    QTest::newRow("CH4 LEL: rule, no term") << 0 << GasChannel::CH4 << true << 50.0 << 20.0;
    QTest::newRow("C3H8 LEL: no term") << 1 << GasChannel::CH4 << true << 50.0 << 58.8235;
    // Absolute zero would divide by zero and NaN would spread through the result, so both rows
    // expect the 20 C factor.
    QTest::newRow("absolute zero keeps 20 C") << 9 << GasChannel::H2S << true << -273.15 << 1.4167;
    QTest::newRow("NaN keeps 20 C") << 9 << GasChannel::H2S << true << qQNaN() << 1.4167;
}

void TestGasModel::liveUnitFactor()
{
    QFETCH(int, code);
    QFETCH(GasChannel, channel);
    QFETCH(bool, unit2);
    QFETCH(double, temperature);
    const double k = LiveUnitFactor(v1(code), channel, unit2, kLangEnglish, temperature);
    QFETCH(double, expected);
    // On failure the computed factor is printed to 10 significant digits.
    QVERIFY2(sameSingle(k, expected), qPrintable(QString::number(k, 'g', 10)));
}

void TestGasModel::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // Exact halves go to the even neighbour: 0.5 → 0, 2.5 → 2, 3.5 → 4, 65535.5 → 65536. Values
    // off the half round normally in either direction.
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("65535.5") << 65535.5 << 65536.0;
    // -0.5 gives negative zero, which compares equal to 0.0.
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5001") << 2.5001 << 3.0;
    QTest::newRow("-2.6") << -2.6 << -3.0;
    QTest::newRow("whole") << 7.0 << 7.0;
}

void TestGasModel::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(RoundHalfEven(value), expected);
}

void TestGasModel::roundToDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    // Ties in the last kept decimal go to the even digit: 0.125 → 0.12 and 0.375 → 0.38.
    QTest::newRow("0.125 -> 0.12") << 0.125 << 2 << 0.12;
    QTest::newRow("0.375 -> 0.38") << 0.375 << 2 << 0.38;
    QTest::newRow("0.25 -> 0.2") << 0.25 << 1 << 0.2;
    QTest::newRow("0.35 -> 0.4") << 0.35 << 1 << 0.4;
    // Decimal ties that binary arithmetic puts just above or below the half.
    QTest::newRow("0.545 -> 0.54") << 0.545 << 2 << 0.54;
    QTest::newRow("1.015 -> 1.02") << 1.015 << 2 << 1.02;
    QTest::newRow("0.0125 -> 0.012") << 0.0125 << 3 << 0.012;
    // 17.42541 is not a tie, so it rounds to the nearer value, 17.4.
    QTest::newRow("17.4254 -> 17.4") << 17.42541 << 1 << 17.4;
    // With zero decimals this behaves like RoundHalfEven: 582.5 → 582.
    QTest::newRow("no decimals") << 582.5 << 0 << 582.0;
}

void TestGasModel::roundToDecimals()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(RoundToDecimals(value, decimals), expected);
}

void TestGasModel::thresholdShownFromStored_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("shown");
    // The shown value is stored / 10^digits × k. CH4 has 2 digits, so 125 → 1.25, and × 20 → 25.
    // H2S has 1 digit, so 100 → 10 × 1.4167 = 14.167. Code 60 has 3 digits, so 1 → 0.001.
    QTest::newRow("CH4 word Vol%") << 0 << 125.0 << 1.0 << 1.25;
    QTest::newRow("CH4 word LEL rule") << 0 << 125.0 << 20.0 << 25.0;
    QTest::newRow("CO word ppm") << 5 << 600.0 << 1.0 << 600.0;
    QTest::newRow("H2S word mg/m3") << 9 << 100.0 << 1.4167 << 14.167;
    // A fractional stored value passes through without rounding: 100.25 / 10 = 10.025.
    QTest::newRow("single unrounded") << 9 << 100.25 << 1.0 << 10.025;
    QTest::newRow("3 digits") << 60 << 1.0 << 1.0 << 0.001;
}

void TestGasModel::thresholdShownFromStored()
{
    QFETCH(int, code);
    QFETCH(double, stored);
    QFETCH(double, k);
    QFETCH(double, shown);
    QVERIFY(sameSingle(ThresholdToShown(stored, v1(code), k), shown));
}

void TestGasModel::thresholdStored_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("k");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("word");
    QTest::addColumn<double>("single");

    // Storing reverses the conversion: shown / k × 10^digits, rounded half-even to a 16-bit word,
    // with Single keeping the unrounded value. H2S 14.2 / 1.4167 × 10 ≈ 100.23 gives word 100. CH4
    // 0.5 / 20 × 100 = 2.5 ties down to 2, and 1.5 gives 7.5, which ties up to 8.
    QTest::newRow("H2S 14.2 mg/m3") << 9 << 14.2 << 1.4167 << true << 100 << 142.0 / 1.4167;
    QTest::newRow("CH4 0.5 LEL tie down") << 0 << 0.5 << 20.0 << true << 2 << 2.5;
    QTest::newRow("CH4 1.5 LEL tie up") << 0 << 1.5 << 20.0 << true << 8 << 7.5;
    QTest::newRow("decimal tie 1.015") << 0 << 1.015 << 1.0 << true << 102 << 101.5;
    QTest::newRow("CO 10000 ppm") << 5 << 10000.0 << 1.0 << true << 10000 << 10000.0;
    QTest::newRow("largest word") << 5 << 65535.0 << 1.0 << true << 65535 << 65535.0;
    // 700 Vol% with 2 digits is 70000, above 65535, so nothing is stored. Word 65535 itself still
    // fits.
    QTest::newRow("word overflows") << 0 << 700.0 << 1.0 << false << 0 << 0.0;
    // -1 is refused, but -0.4 rounds to word 0 and is accepted, while Single keeps -0.4.
    QTest::newRow("negative") << 5 << -1.0 << 1.0 << false << 0 << 0.0;
    QTest::newRow("tiny negative rounds to 0") << 5 << -0.4 << 1.0 << true << 0 << -0.4;
    // NaN and a zero factor are both refused rather than producing a word.
    QTest::newRow("not a number") << 5 << qQNaN() << 1.0 << false << 0 << 0.0;
    QTest::newRow("zero factor") << 5 << 1.0 << 0.0 << false << 0 << 0.0;
}

void TestGasModel::thresholdStored()
{
    QFETCH(int, code);
    QFETCH(double, shown);
    QFETCH(double, k);
    QFETCH(bool, fits);
    const auto stored = ThresholdToStored(shown, v1(code), k);
    QCOMPARE(stored.has_value(), fits);
    if (!fits)
        return;
    QFETCH(int, word);
    QCOMPARE(int(stored->Word), word);
    QFETCH(double, single);
    QVERIFY(sameSingle(stored->Single, single));
}

void TestGasModel::thresholdWordsSurviveTheRoundTrip()
{
    // What the detector holds must come back unchanged through the shown value,
    // in either unit, for every digit count.
    for (int code : {0, 5, 9, 20, 60, 84}) {
        const GasDescriptor &gas = v1(code);
        for (double k : {1.0, double(gas.UnitFactor), 20.0}) {
            // The loop checks every seventh word from 0 to 65534, which is 9363 words per gas and
            // factor. The factors are 1, the gas's own table factor and 20, across gases with 0 to
            // 3 digits, and each word must come back exactly.
            for (int word = 0; word <= 65535; word += 7) {
                const auto back = ThresholdToStored(ThresholdToShown(word, gas, k), gas, k);
                QVERIFY(back);
                QCOMPARE(int(back->Word), word);
            }
        }
    }
}

void TestGasModel::zeroLevels_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("byte");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("shown");

    // A zero-level byte becomes byte / 10^digits × k, rounded to the gas's digits. CO: 3 × 1.1644
    // = 3.49 → 3.0. H2S: 0.7 × 1.4167 ≈ 0.99 → 1.0. CH4: 5 / 100 × 20 = 1.0.
    QTest::newRow("2 digits top") << 0 << 255 << 1.0 << 2.55;
    QTest::newRow("1 digit top") << 9 << 255 << 1.0 << 25.5;
    QTest::newRow("CH4 LEL rule") << 0 << 5 << 20.0 << 1.0;
    QTest::newRow("CO mg/m3 rounds") << 5 << 3 << 1.1644 << 3.0;
    QTest::newRow("H2S mg/m3 rounds") << 9 << 7 << 1.4167 << 1.0;
    QTest::newRow("zero") << 5 << 0 << 1.1644 << 0.0;
}

void TestGasModel::zeroLevels()
{
    QFETCH(int, code);
    QFETCH(int, byte);
    QFETCH(double, k);
    QFETCH(double, shown);
    const GasDescriptor &gas = v1(code);
    // The shown value is rounded, so an exact comparison holds. Converting it back must give the
    // same byte: for H2S, 1.0 / 1.4167 × 10 ≈ 7.06 → 7.
    QCOMPARE(ZeroLevelToShown(std::uint8_t(byte), gas, k), shown);
    const auto back = ZeroLevelToStored(shown, gas, k);
    QVERIFY(back);
    QCOMPARE(int(*back), byte);
}

void TestGasModel::liveValues_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<int>("raw");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("unrounded");

    // LiveValue is raw / 10^digits × k, unrounded. LiveValueToShown rounds that to the gas's
    // digits: H2S 123 → 12.3, and with mg/m3 12.3 × 1.4167 ≈ 17.43 → 17.4. CO 10 × 1.1644 = 11.644
    // → 12.
    QTest::newRow("H2S ppm") << 9 << GasChannel::H2S << 123 << 1.0 << 12.3 << 12.3;
    // At 20 C the live factor equals the table's 1.4167, so the unrounded column can use the table
    // value.
    QTest::newRow("H2S mg/m3 20 C") << 9 << GasChannel::H2S << 123 << LiveUnitFactor(v1(9), GasChannel::H2S, true, 0, 20.0)
                                    << 17.4 << 12.3 * 1.4167;
    QTest::newRow("CH4 LEL rule") << 0 << GasChannel::CH4 << 100 << 20.0 << 20.0 << 20.0;
    QTest::newRow("CO2 Vol%") << 3 << GasChannel::CO2 << 250 << 1.0 << 2.5 << 2.5;
    QTest::newRow("CO mg/m3") << 5 << GasChannel::CO << 10 << 1.1644 << 12.0 << 11.644;
    QTest::newRow("3 digits") << 60 << GasChannel::CH4 << 1234 << 1.0 << 1.234 << 1.234;
    // Channel #5 is in tenths even if its slot names a gas of other digits.
    QTest::newRow("#5 slot holding CO") << 5 << GasChannel::H2S << 123 << 1.0 << 12.0 << 12.3;
    // With 0 digits and k = 1, the largest raw word passes through unchanged.
    QTest::newRow("largest raw") << 5 << GasChannel::CO << 65535 << 1.0 << 65535.0 << 65535.0;
}

void TestGasModel::liveValues()
{
    QFETCH(int, code);
    QFETCH(GasChannel, channel);
    QFETCH(int, raw);
    QFETCH(double, k);
    const GasDescriptor &gas = v1(code);
    QFETCH(double, shown);
    QCOMPARE(LiveValueToShown(std::uint16_t(raw), gas, channel, k), shown);
    QFETCH(double, unrounded);
    QVERIFY(sameSingle(LiveValue(std::uint16_t(raw), gas, channel, k), unrounded));
}

void TestGasModel::simulatedRawWord()
{
    // CH4 given in LEL with the table's factor.
    QVERIFY(ShownToRawWord(22.7273, v1(0), v1(0).UnitFactor) == std::optional<std::uint16_t>(100));
    QVERIFY(ShownToRawWord(12.5, v1(9), 1.0) == std::optional<std::uint16_t>(125));
    QVERIFY(!ShownToRawWord(655.36, v1(0), 1.0));
}

void TestGasModel::thresholdLimits_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("code");
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<bool>("unit2");
    QTest::addColumn<int>("lang");
    QTest::addColumn<bool>("coHigh");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");

    // On the CH4 channel, CH4 in Vol% is capped at 5.0 instead of the table's 4.4. In LEL with
    // factor 20 that becomes 0.2 to 100. On the CO2 channel in Russian the table range is kept, so
    // LEL is 0.01 × 22.7273 to 4.4 × 22.7273 ≈ 100.0001.
    QTest::newRow("CH4 #4 Vol% rule") << 1 << 0 << GasChannel::CH4 << false << kLangEnglish << false << 0.01 << 5.0 << 2 << 0.01;
    QTest::newRow("CH4 #4 LEL rule") << 1 << 0 << GasChannel::CH4 << true << kLangPolish << false << 0.2 << 100.0 << 2 << 0.01;
    QTest::newRow("CH4 #3 Vol% Russian") << 1 << 0 << GasChannel::CO2 << false << kLangRussian << false << 0.01 << 4.4 << 2 << 0.01;
    QTest::newRow("CH4 #3 LEL Russian") << 1 << 0 << GasChannel::CO2 << true << kLangRussian << false << 0.227273 << 100.0001 << 2 << 0.01;
    // With coHigh false, CO on the CO channel tops out at 500, and 500 × 1.1644 = 582.2 in mg/m3.
    // With coHigh true it uses the table maximum of its edition: 2000 or 10000.
    QTest::newRow("CO <=500 ppm") << 1 << 5 << GasChannel::CO << false << kLangEnglish << false << 1.0 << 500.0 << 0 << 1.0;
    QTest::newRow("CO <=500 mg/m3") << 1 << 5 << GasChannel::CO << true << kLangEnglish << false << 1.1644 << 582.2 << 0 << 1.0;
    QTest::newRow("CO >500 V1") << 1 << 5 << GasChannel::CO << false << kLangEnglish << true << 1.0 << 2000.0 << 0 << 1.0;
    QTest::newRow("CO >500 V0") << 0 << 5 << GasChannel::CO << false << kLangEnglish << true << 1.0 << 10000.0 << 0 << 1.0;
    // CO on another channel, and another gas on the CO channel, keep the table range whatever
    // coHigh says.
    QTest::newRow("CO as Chem2 ignores range") << 1 << 5 << GasChannel::O2 << false << kLangEnglish << false << 1.0 << 2000.0 << 0 << 1.0;
    QTest::newRow("NO on #1 ignores range") << 1 << 6 << GasChannel::CO << false << kLangEnglish << false << 0.1 << 2000.0 << 0 << 1.0;
    QTest::newRow("C2H6 V0") << 0 << 2 << GasChannel::CH4 << false << kLangEnglish << false << 0.01 << 2.5 << 2 << 0.01;
    QTest::newRow("C2H6 V1") << 1 << 2 << GasChannel::CH4 << false << kLangEnglish << false << 0.01 << 2.4 << 2 << 0.01;
    // Limits scale with k: 0.1 × 1.4167 = 0.14167 and 1000 × 1.4167 = 1416.7. Across the rows,
    // Decimals equals the gas's digits and Step is 10^-digits.
    QTest::newRow("H2S mg/m3") << 1 << 9 << GasChannel::H2S << true << kLangEnglish << false << 0.14167 << 1416.7 << 1 << 0.1;
    QTest::newRow("3 digits") << 1 << 60 << GasChannel::CH4 << false << kLangEnglish << false << 0.001 << 1.0 << 3 << 0.001;
}

void TestGasModel::thresholdLimits()
{
    QFETCH(int, version);
    QFETCH(int, code);
    QFETCH(GasChannel, channel);
    QFETCH(bool, unit2);
    QFETCH(int, lang);
    QFETCH(bool, coHigh);
    const GasDescriptor &gas = edition(version)[std::size_t(code)];
    const double k = UnitFactor(gas, channel, unit2, lang);
    const ThresholdLimits limits = ChannelThresholdLimits(gas, channel, k, lang, coHigh);
    QFETCH(double, min);
    QVERIFY2(sameSingle(limits.AlarmMin, min), qPrintable(QString::number(limits.AlarmMin)));
    QFETCH(double, max);
    QVERIFY2(sameSingle(limits.AlarmMax, max), qPrintable(QString::number(limits.AlarmMax)));
    // In every row the zero-level ceiling equals the alarm ceiling.
    QCOMPARE(limits.ZeroLevelMax, limits.AlarmMax);
    QFETCH(int, decimals);
    QCOMPARE(limits.Decimals, decimals);
    QFETCH(double, step);
    QVERIFY(sameSingle(limits.Step, step));
}

void TestGasModel::defaultThresholds_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("code");
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<bool>("coHigh");
    QTest::addColumn<double>("alarm1");
    QTest::addColumn<double>("alarm2");

    // The expected defaults depend on gas, channel, edition and coHigh. The first-edition CO row
    // gets 500/500 with coHigh false and 1000/2000 with it set, while the second-edition CO row
    // gets 200/400.
    QTest::newRow("NO on #1") << 1 << 6 << GasChannel::CO << false << 200.0 << 400.0;
    QTest::newRow("CO <=500") << 1 << 5 << GasChannel::CO << false << 200.0 << 400.0;
    QTest::newRow("CO V0 clamped to 500") << 0 << 5 << GasChannel::CO << false << 500.0 << 500.0;
    QTest::newRow("CO V0 >500") << 0 << 5 << GasChannel::CO << true << 1000.0 << 2000.0;
    QTest::newRow("O2 on #2") << 1 << 4 << GasChannel::O2 << false << 19.0 << 23.0;
    QTest::newRow("H2S on #2") << 1 << 9 << GasChannel::O2 << false << 100.0 << 200.0;
    // For CH4 and code 60 the pairs are a tenth and a fifth of the table maximum: 0.44 and 0.88 of
    // 4.4, and 0.1 and 0.2 of 1.0.
    QTest::newRow("CH4 on #4") << 1 << 0 << GasChannel::CH4 << false << 0.44 << 0.88;
    QTest::newRow("Diesel, digits 2") << 1 << 16 << GasChannel::CO2 << false << 0.09 << 0.18;
    QTest::newRow("C4H8O2 PID, digits 3") << 1 << 60 << GasChannel::CH4 << false << 0.1 << 0.2;
}

void TestGasModel::defaultThresholds()
{
    QFETCH(int, version);
    QFETCH(int, code);
    QFETCH(GasChannel, channel);
    QFETCH(bool, coHigh);
    const GasDescriptor &gas = edition(version)[std::size_t(code)];
    // k = 1 and English keep the limits in the first unit, so the defaults are compared in table
    // units.
    const ThresholdLimits limits = ChannelThresholdLimits(gas, channel, 1.0, kLangEnglish, coHigh);
    const DefaultThresholds d = DefaultThresholdsFor(gas, channel, limits);
    QFETCH(double, alarm1);
    // The exact comparison means the defaults must come out already rounded to the gas's decimals.
    QCOMPARE(d.Alarm1, alarm1);
    QFETCH(double, alarm2);
    QCOMPARE(d.Alarm2, alarm2);
    QCOMPARE(d.ZeroLevel, 0.0);
}

// The generated main creates a QCoreApplication, which installTranslator needs, and runs every
// slot.
QTEST_GUILESS_MAIN(TestGasModel)
#include "tst_gasmodel.moc"
