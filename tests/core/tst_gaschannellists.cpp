/*
 * Checks the gas tables behind the five channels: which codes each list holds and in what order,
 * and which list a channel uses on which hardware. It also checks the label of each code, which
 * entries a firmware version offers, and how a stored code maps to a list position and a
 * selection. Lists are compared against filters over GasTableV1, so a change to the table order
 * shows up in the list tests. Data-driven cases carry hardware and firmware major and minor as
 * ints, which the helpers narrow to uint8_t before calling the library.
 */
#include "model/GasChannelLists.h"
#include "model/GasTables.h"

#include <QtTest>

#include <functional>

using namespace kvt;

// Registered so that the two enums can be QTest columns and be read back with QFETCH.
Q_DECLARE_METATYPE(kvt::GasChannel)
Q_DECLARE_METATYPE(kvt::GasListId)

namespace {

// Copies a list's codes into a QList<int> so that QCOMPARE can print both sides on a mismatch.
QList<int> codesOf(GasListId list)
{
    QList<int> codes;
    for (std::uint8_t code : GasListCodes(list))
        codes.append(code);
    return codes;
}

// Walks GasTableV1 in table order and keeps the codes the predicate accepts, so comparing the
// result with a list checks membership and order alike.
QList<int> tableCodesWhere(const std::function<bool(const GasDescriptor &)> &keep)
{
    QList<int> codes;
    for (const GasDescriptor &gas : GasTableV1) {
        if (keep(gas))
            codes.append(gas.Code);
    }
    return codes;
}

// Narrows the int arguments to uint8_t. Callers pass hardware, then firmware as major and minor,
// e.g. 4, 3, 95 for firmware 3.95 on hardware 4.
std::vector<OfferedGasEntry> offered(GasListId list, int hw, int swMajor, int swMinor)
{
    return OfferedGasEntries(list, std::uint8_t(hw), std::uint8_t(swMajor), std::uint8_t(swMinor));
}

} // namespace

class TestGasChannelLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsHoldTheGasesTheirSensorsMeasure();
    void listForChannel_data();
    void listForChannel();
    void labels_data();
    void labels();
    void offeredAtVersionBoundaries_data();
    void offeredAtVersionBoundaries();
    void offeredEntriesAreALeadingPartOfTheList();
    void hardware4WithFirmware395MapsItemsByCode();
    void positionOfStoredCode_data();
    void positionOfStoredCode();
    void selectionAfterRead_data();
    void selectionAfterRead();
};

void TestGasChannelLists::listsHoldTheGasesTheirSensorsMeasure()
{
    // Channel #1 takes any Chem cell but the O2 cell; channel #2 the O2 cell
    // or those; channel #3 and #4 up to hardware 3 everything but PID and O2;
    // channel #4 from hardware 4 everything but Chem cells.
    const QList<int> chem = tableCodesWhere([](const GasDescriptor &g) {
        return g.SensorKind == gkChem && g.Code != kGasCodeO2;
    });
    QCOMPARE(codesOf(GasListId::CO), chem);
    // O2's list is the O2 code first, then the same codes as CO.
    QCOMPARE(codesOf(GasListId::O2), QList<int>{kGasCodeO2} + chem);
    const QList<int> notPid = tableCodesWhere([](const GasDescriptor &g) {
        return g.SensorKind != gkPID && g.Code != kGasCodeO2;
    });
    QCOMPARE(codesOf(GasListId::CO2), notPid);
    QCOMPARE(codesOf(GasListId::CH4Hw3), notPid);
    QCOMPARE(codesOf(GasListId::CH4Hw4), tableCodesWhere([](const GasDescriptor &g) { return g.SensorKind != gkChem; }));

    // The sizes pin the filters down: CO has 25 entries, O2 one more for its leading O2 code, CO2
    // and CH4Hw3 60 each since they share one filter, and CH4Hw4 71.
    QCOMPARE(GasListCO.size(), std::size_t(25));
    QCOMPARE(GasListO2.size(), std::size_t(26));
    QCOMPARE(GasListCO2.size(), std::size_t(60));
    QCOMPARE(GasListCH4Hw3.size(), std::size_t(60));
    QCOMPARE(GasListCH4Hw4.size(), std::size_t(71));
}

// Channel #4 switches list at hardware 4: hardware 1 and 3 use CH4Hw3, hardware 4 and 7 use
// CH4Hw4. Channel #5 has no list, so its list column is a filler that is never compared.
void TestGasChannelLists::listForChannel_data()
{
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<int>("hw");
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<GasListId>("list");
    QTest::newRow("#1") << GasChannel::CO << 3 << true << GasListId::CO;
    QTest::newRow("#2") << GasChannel::O2 << 1 << true << GasListId::O2;
    QTest::newRow("#3") << GasChannel::CO2 << 4 << true << GasListId::CO2;
    QTest::newRow("#4 hw1") << GasChannel::CH4 << 1 << true << GasListId::CH4Hw3;
    QTest::newRow("#4 hw3") << GasChannel::CH4 << 3 << true << GasListId::CH4Hw3;
    QTest::newRow("#4 hw4") << GasChannel::CH4 << 4 << true << GasListId::CH4Hw4;
    QTest::newRow("#4 hw7") << GasChannel::CH4 << 7 << true << GasListId::CH4Hw4;
    QTest::newRow("#5") << GasChannel::H2S << 4 << false << GasListId::CO;
}

void TestGasChannelLists::listForChannel()
{
    QFETCH(GasChannel, channel);
    QFETCH(int, hw);
    QFETCH(bool, hasList);
    QFETCH(GasListId, list);
    // The result is dereferenced only when a list is expected.
    const auto found = GasListForChannel(channel, std::uint8_t(hw));
    QCOMPARE(found.has_value(), hasList);
    if (hasList)
        QCOMPARE(*found, list);
}

void TestGasChannelLists::labels_data()
{
    QTest::addColumn<GasListId>("list");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");

    // Below code 83 the first edition names the entries.
    QTest::newRow("Gasoline on #3") << GasListId::CO2 << 17 << "Gasoline";
    QTest::newRow("Gasoline on #4 hw4") << GasListId::CH4Hw4 << 17 << "Gasoline";
    QTest::newRow("C7H16 PID") << GasListId::CH4Hw4 << 26 << "C7H16 (PID)";
    QTest::newRow("TLV name") << GasListId::CO << 47 << "C2H4 (TLV)";
    QTest::newRow("CH4 100%") << GasListId::CO2 << 82 << "CH4 (100%Vol)";
    QTest::newRow("second edition from 83") << GasListId::CO2 << 94 << "i-C4H8";
    QTest::newRow("H2 ppm") << GasListId::CO << 84 << "H2";
    // " (PID)" only in the hardware-4 list of channel #4.
    QTest::newRow("PID sensor") << GasListId::CH4Hw4 << 12 << "PID (PID)";
    QTest::newRow("i-C4H8 PID") << GasListId::CH4Hw4 << 14 << "i-C4H8 (PID)";
    QTest::newRow("AsH3 PID") << GasListId::CH4Hw4 << 33 << "AsH3 (PID)";
    QTest::newRow("Diesel PID") << GasListId::CH4Hw4 << 85 << "Diesel (PID)";
    QTest::newRow("White Spirit PID") << GasListId::CH4Hw4 << 90 << "White Spirit (PID)";
    // These codes sit in the hardware-4 list of channel #4 without the " (PID)" suffix.
    QTest::newRow("Diesel Volume") << GasListId::CH4Hw4 << 16 << "Diesel";
    QTest::newRow("CH3OH Volume") << GasListId::CH4Hw4 << 27 << "CH3OH";
    QTest::newRow("C6H14 Volume") << GasListId::CH4Hw4 << 19 << "C6H14";
    QTest::newRow("CH4 hw4") << GasListId::CH4Hw4 << 0 << "CH4";
    // Code 97 is in no table and gets an empty label.
    QTest::newRow("outside the tables") << GasListId::CO2 << 97 << "";
}

void TestGasChannelLists::labels()
{
    QFETCH(GasListId, list);
    QFETCH(int, code);
    QFETCH(QString, label);
    QCOMPARE(GasListLabel(list, std::uint8_t(code)), label);
}

// Each row gives a firmware version at which a gate opens, or the version just before it, with the
// expected number of offered entries and the label of the last one. For example, CO on hardware 3
// offers 7 entries up to 3.23 and 8, ending in HCN, from 3.24.
void TestGasChannelLists::offeredAtVersionBoundaries_data()
{
    QTest::addColumn<GasListId>("list");
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("swMajor");
    QTest::addColumn<int>("swMinor");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastLabel");

    const auto CO = GasListId::CO;
    QTest::newRow("CO 2.99") << CO << 3 << 2 << 99 << 7 << "H2";
    QTest::newRow("CO 3.23") << CO << 3 << 3 << 23 << 7 << "H2";
    QTest::newRow("CO 3.24") << CO << 3 << 3 << 24 << 8 << "HCN";
    QTest::newRow("CO 3.40") << CO << 3 << 3 << 40 << 9 << "CL2";
    QTest::newRow("CO 3.51") << CO << 3 << 3 << 51 << 10 << "HCL";
    QTest::newRow("CO 3.69") << CO << 3 << 3 << 69 << 11 << "COCL2";
    QTest::newRow("CO 3.70") << CO << 3 << 3 << 70 << 12 << "C2H5OH (TLV)";
    QTest::newRow("CO 3.72") << CO << 3 << 3 << 72 << 12 << "C2H5OH (TLV)";
    QTest::newRow("CO 3.73") << CO << 3 << 3 << 73 << 13 << "CH3OH (TLV)";
    QTest::newRow("CO 3.80") << CO << 3 << 3 << 80 << 13 << "CH3OH (TLV)";
    QTest::newRow("CO 3.81") << CO << 3 << 3 << 81 << 24 << "C2H5SH";
    QTest::newRow("CO 3.90") << CO << 3 << 3 << 90 << 24 << "C2H5SH";
    QTest::newRow("CO 3.91") << CO << 3 << 3 << 91 << 25 << "H2";
    // Hardware 4 reaches the same steps at other versions. CO on hardware 4 goes to 12 entries at
    // 4.88, 24 at 4.93 and 25 at 5.09; hardware 3 does so at 3.70, 3.81 and 3.91.
    QTest::newRow("CO 4.10") << CO << 4 << 4 << 10 << 7 << "H2";
    QTest::newRow("CO 4.87") << CO << 4 << 4 << 87 << 11 << "COCL2";
    QTest::newRow("CO 4.88") << CO << 4 << 4 << 88 << 12 << "C2H5OH (TLV)";
    QTest::newRow("CO 4.90") << CO << 4 << 4 << 90 << 12 << "C2H5OH (TLV)";
    QTest::newRow("CO 4.91") << CO << 4 << 4 << 91 << 13 << "CH3OH (TLV)";
    QTest::newRow("CO 4.92") << CO << 4 << 4 << 92 << 13 << "CH3OH (TLV)";
    QTest::newRow("CO 4.93") << CO << 4 << 4 << 93 << 24 << "C2H5SH";
    QTest::newRow("CO 5.00") << CO << 4 << 5 << 0 << 24 << "C2H5SH";
    QTest::newRow("CO 5.08") << CO << 4 << 5 << 8 << 24 << "C2H5SH";
    QTest::newRow("CO 5.09") << CO << 4 << 5 << 9 << 25 << "H2";
    QTest::newRow("CO 6.00") << CO << 4 << 6 << 0 << 25 << "H2";

    const auto O2 = GasListId::O2;
    // O2 on hardware 2 offers only the O2 code. On hardware 3 at 3.91 it offers 26: the O2 code
    // and all 25 CO codes.
    QTest::newRow("O2 hw2") << O2 << 2 << 5 << 9 << 1 << "O2";
    QTest::newRow("O2 hw3 2.30") << O2 << 3 << 2 << 30 << 9 << "HCN";
    QTest::newRow("O2 hw3 3.91") << O2 << 3 << 3 << 91 << 26 << "H2";

    const auto CO2 = GasListId::CO2;
    // CO2 on hardware 1 offers 4 entries, ending in CO2.
    QTest::newRow("CO2 hw1") << CO2 << 1 << 6 << 0 << 4 << "CO2";
    QTest::newRow("CO2 hw2 2.00") << CO2 << 2 << 2 << 0 << 11 << "H2";
    QTest::newRow("CO2 3.41") << CO2 << 3 << 3 << 41 << 15 << "Gasoline";
    QTest::newRow("CO2 3.66") << CO2 << 3 << 3 << 66 << 18 << "COCL2";
    QTest::newRow("CO2 3.67") << CO2 << 3 << 3 << 67 << 19 << "CH3OH";
    // Counts do not grow with the major version alone: CO2 on hardware 3 offers 19 at 3.67 but 18
    // at 4.67, and reaches 19 again only at 4.84.
    QTest::newRow("CO2 4.67") << CO2 << 3 << 4 << 67 << 18 << "COCL2";
    QTest::newRow("CO2 4.84") << CO2 << 3 << 4 << 84 << 19 << "CH3OH";
    QTest::newRow("CO2 4.87") << CO2 << 3 << 4 << 87 << 19 << "CH3OH";
    QTest::newRow("CO2 4.88") << CO2 << 3 << 4 << 88 << 21 << "CH3OH (TLV)";
    QTest::newRow("CO2 4.92") << CO2 << 3 << 4 << 92 << 21 << "CH3OH (TLV)";
    QTest::newRow("CO2 4.93") << CO2 << 3 << 4 << 93 << 50 << "CH4 (100%Vol)";
    QTest::newRow("CO2 3.81") << CO2 << 3 << 3 << 81 << 50 << "CH4 (100%Vol)";
    QTest::newRow("CO2 3.91") << CO2 << 3 << 3 << 91 << 57 << "Petrol Unleaded";
    QTest::newRow("CO2 3.95") << CO2 << 3 << 3 << 95 << 58 << "i-C4H8";
    QTest::newRow("CO2 5.12") << CO2 << 4 << 5 << 12 << 57 << "Petrol Unleaded";
    QTest::newRow("CO2 5.13") << CO2 << 4 << 5 << 13 << 58 << "i-C4H8";
    QTest::newRow("CO2 6.00") << CO2 << 4 << 6 << 0 << 60 << "C2-C10";

    const auto Hw3 = GasListId::CH4Hw3;
    QTest::newRow("CH4 hw3 2.50") << Hw3 << 3 << 2 << 50 << 11 << "H2";
    QTest::newRow("CH4 hw3 4.67") << Hw3 << 3 << 4 << 67 << 19 << "CH3OH";
    QTest::newRow("CH4 hw3 4.66") << Hw3 << 3 << 4 << 66 << 18 << "COCL2";
    QTest::newRow("CH4 hw3 4.69") << Hw3 << 3 << 4 << 69 << 19 << "CH3OH";
    QTest::newRow("CH4 hw3 4.70") << Hw3 << 3 << 4 << 70 << 20 << "C2H5OH (TLV)";
    QTest::newRow("CH4 hw3 4.72") << Hw3 << 3 << 4 << 72 << 20 << "C2H5OH (TLV)";
    QTest::newRow("CH4 hw3 4.73") << Hw3 << 3 << 4 << 73 << 21 << "CH3OH (TLV)";
    QTest::newRow("CH4 hw3 4.80") << Hw3 << 3 << 4 << 80 << 21 << "CH3OH (TLV)";
    QTest::newRow("CH4 hw3 4.81") << Hw3 << 3 << 4 << 81 << 50 << "CH4 (100%Vol)";
    QTest::newRow("CH4 hw3 4.99") << Hw3 << 3 << 4 << 99 << 50 << "CH4 (100%Vol)";
    QTest::newRow("CH4 hw3 5.09") << Hw3 << 3 << 5 << 9 << 57 << "Petrol Unleaded";
    QTest::newRow("CH4 hw3 3.90") << Hw3 << 3 << 3 << 90 << 50 << "CH4 (100%Vol)";
    QTest::newRow("CH4 hw3 3.91") << Hw3 << 3 << 3 << 91 << 57 << "Petrol Unleaded";
    QTest::newRow("CH4 hw3 3.95") << Hw3 << 3 << 3 << 95 << 58 << "i-C4H8";
    QTest::newRow("CH4 hw3 6.00") << Hw3 << 3 << 6 << 0 << 60 << "C2-C10";

    const auto Hw4 = GasListId::CH4Hw4;
    // CH4Hw4 at 4.04 and at 3.94 offers 5 entries ending in PID (PID). Version 3.95 adds i-C4H8
    // without the suffix, the out-of-order entry the later tests single out.
    QTest::newRow("CH4 hw4 4.04") << Hw4 << 4 << 4 << 4 << 5 << "PID (PID)";
    QTest::newRow("CH4 hw4 4.05") << Hw4 << 4 << 4 << 5 << 6 << "i-C4H8 (PID)";
    QTest::newRow("CH4 hw4 4.40") << Hw4 << 4 << 4 << 40 << 6 << "i-C4H8 (PID)";
    QTest::newRow("CH4 hw4 4.41") << Hw4 << 4 << 4 << 41 << 8 << "Gasoline";
    QTest::newRow("CH4 hw4 4.51") << Hw4 << 4 << 4 << 51 << 8 << "Gasoline";
    QTest::newRow("CH4 hw4 4.52") << Hw4 << 4 << 4 << 52 << 9 << "C6H14";
    QTest::newRow("CH4 hw4 4.55") << Hw4 << 4 << 4 << 55 << 10 << "iC4H10 (PID)";
    QTest::newRow("CH4 hw4 4.61") << Hw4 << 4 << 4 << 61 << 12 << "C8H8 (PID)";
    QTest::newRow("CH4 hw4 4.66") << Hw4 << 4 << 4 << 66 << 14 << "C7H16 (PID)";
    QTest::newRow("CH4 hw4 4.84") << Hw4 << 4 << 4 << 84 << 16 << "CH3OH";
    QTest::newRow("CH4 hw4 4.85") << Hw4 << 4 << 4 << 85 << 16 << "CH3OH";
    QTest::newRow("CH4 hw4 4.86") << Hw4 << 4 << 4 << 86 << 17 << "C6H14 (PID)";
    QTest::newRow("CH4 hw4 4.90") << Hw4 << 4 << 4 << 90 << 18 << "C2H5SH (PID)";
    QTest::newRow("CH4 hw4 4.92") << Hw4 << 4 << 4 << 92 << 18 << "C2H5SH (PID)";
    QTest::newRow("CH4 hw4 4.93") << Hw4 << 4 << 4 << 93 << 58 << "CH4 (100%Vol)";
    QTest::newRow("CH4 hw4 5.08") << Hw4 << 4 << 5 << 8 << 58 << "CH4 (100%Vol)";
    QTest::newRow("CH4 hw4 5.09") << Hw4 << 4 << 5 << 9 << 68 << "Petrol Unleaded";
    QTest::newRow("CH4 hw4 5.13") << Hw4 << 4 << 5 << 13 << 69 << "i-C4H8";
    QTest::newRow("CH4 hw4 6.00") << Hw4 << 4 << 6 << 0 << 71 << "C2-C10";
    QTest::newRow("CH4 hw4 3.94") << Hw4 << 4 << 3 << 94 << 5 << "PID (PID)";
    QTest::newRow("CH4 hw4 3.95") << Hw4 << 4 << 3 << 95 << 6 << "i-C4H8";
}

// Besides count and last label, each entry's Position must index its own Code in the full list,
// and its Label must equal GasListLabel for that code.
void TestGasChannelLists::offeredAtVersionBoundaries()
{
    QFETCH(GasListId, list);
    QFETCH(int, hw);
    QFETCH(int, swMajor);
    QFETCH(int, swMinor);
    const auto entries = offered(list, hw, swMajor, swMinor);
    const QStringList labels = OfferedGasLabels(entries);
    QFETCH(int, count);
    QCOMPARE(labels.size(), count);
    QFETCH(QString, lastLabel);
    // Every row expects at least one entry, so last() has something to return.
    QCOMPARE(labels.last(), lastLabel);
    for (const OfferedGasEntry &entry : entries) {
        QCOMPARE(int(GasListCodes(list)[std::size_t(entry.Position)]), int(entry.Code));
        QCOMPARE(entry.Label, GasListLabel(list, entry.Code));
    }
}

// Scans 5 lists, hardware 1 to 6 and firmware 0.00 to 7.99: 24000 combinations in all.
void TestGasChannelLists::offeredEntriesAreALeadingPartOfTheList()
{
    // The gates only ever add entries at the end of what is offered, with the
    // single exception of hardware 4 running firmware 3.95 to 3.99.
    for (GasListId list : {GasListId::CO, GasListId::O2, GasListId::CO2, GasListId::CH4Hw3, GasListId::CH4Hw4}) {
        // The codes are walked in list order, the same order in which entries are offered.
        const auto codes = GasListCodes(list);
        for (int hw = 1; hw <= 6; ++hw) {
            for (int major = 0; major <= 7; ++major) {
                for (int minor = 0; minor <= 99; ++minor) {
                    // gap turns true at the first code not offered. offeredAfterGap turns true if
                    // any later code is offered, which a leading part of the list must never show.
                    bool gap = false;
                    bool offeredAfterGap = false;
                    for (std::uint8_t code : codes) {
                        const bool isOffered = IsGasOffered(list, code, std::uint8_t(hw), std::uint8_t(major),
                                                            std::uint8_t(minor));
                        // Updated before gap, so that a code which is itself not offered cannot
                        // count as offered after a gap.
                        offeredAfterGap = offeredAfterGap || (gap && isOffered);
                        gap = gap || !isOffered;
                    }
                    // The exception depends only on list and firmware. Every hardware value from 1
                    // to 6 must therefore show the gap with CH4Hw4 at 3.95 to 3.99, and no other
                    // combination may show it.
                    const bool exception = list == GasListId::CH4Hw4 && major == 3 && minor >= 95;
                    QVERIFY2(offeredAfterGap == exception,
                             qPrintable(QStringLiteral("list %1 hw %2 fw %3.%4")
                                            .arg(int(list)).arg(hw).arg(major).arg(minor)));
                }
            }
        }
    }
}

// On hardware 4, firmware 3.95 offers codes 0, 1, 2, 3, 12 and 94. The last comes from list
// position 68 rather than from position 5.
void TestGasChannelLists::hardware4WithFirmware395MapsItemsByCode()
{
    const auto entries = offered(GasListId::CH4Hw4, 4, 3, 95);
    QList<int> codes;
    for (const auto &entry : entries)
        codes.append(entry.Code);
    QCOMPARE(codes, (QList<int>{0, 1, 2, 3, 12, 94}));
    QCOMPARE(OfferedGasLabels(entries).mid(4), (QStringList{"PID (PID)", "i-C4H8"}));

    // Item 5 is code 94 at list position 68, not the code 14 of list position 5.
    QCOMPARE(entries[5].Position, 68);
    QCOMPARE(int(GasListCH4Hw4[5]), 14);
    // OfferedIndexOfPosition maps a list position to its index among the offered entries, or -1
    // when none matches. The position of 94 gives 5, that of 12 gives 4, and that of 14 (list
    // position 5) gives -1.
    QCOMPARE(OfferedIndexOfPosition(entries, GasListPosition(GasListId::CH4Hw4, 94)), 5);
    QCOMPARE(OfferedIndexOfPosition(entries, GasListPosition(GasListId::CH4Hw4, 14)), -1);
    QCOMPARE(OfferedIndexOfPosition(entries, GasListPosition(GasListId::CH4Hw4, 12)), 4);
}

// A code missing from the list yields position 0, the same as the first entry. CO's first code 5
// and the absent codes 0, 97 and 255 all give 0.
void TestGasChannelLists::positionOfStoredCode_data()
{
    QTest::addColumn<GasListId>("list");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");

    QTest::newRow("CO first") << GasListId::CO << 5 << 0;
    // Last positions match the list sizes: 84 at position 24 of 25 in CO, and 96 at position 59 of
    // 60 in CO2.
    QTest::newRow("CO last") << GasListId::CO << 84 << 24;
    QTest::newRow("CO not in list") << GasListId::CO << 0 << 0;
    QTest::newRow("CO code 97") << GasListId::CO << 97 << 0;
    QTest::newRow("CO code 255") << GasListId::CO << 255 << 0;
    // In O2 the O2 code 4 takes position 0 and pushes CO's code 5 to position 1.
    QTest::newRow("O2 O2") << GasListId::O2 << 4 << 0;
    QTest::newRow("O2 CO") << GasListId::O2 << 5 << 1;
    QTest::newRow("CO2 last") << GasListId::CO2 << 96 << 59;
    QTest::newRow("CO2 PID not in list") << GasListId::CO2 << 12 << 0;
    QTest::newRow("Hw3 H2S") << GasListId::CH4Hw3 << 9 << 8;
    QTest::newRow("Hw4 i-C4H8 PID") << GasListId::CH4Hw4 << 14 << 5;
    QTest::newRow("Hw4 Chem not in list") << GasListId::CH4Hw4 << 84 << 0;
    QTest::newRow("Hw4 code 97") << GasListId::CH4Hw4 << 97 << 0;
}

void TestGasChannelLists::positionOfStoredCode()
{
    QFETCH(GasListId, list);
    QFETCH(int, code);
    QFETCH(int, position);
    QCOMPARE(GasListPosition(list, code), position);
}

// Each row gives the code read from a detector and expects the list position, the code selected,
// and whether the stored code is flagged for reset.
void TestGasChannelLists::selectionAfterRead_data()
{
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("reset");

    QTest::newRow("#1 CO") << GasChannel::CO << 1 << 5 << 0 << 5 << false;
    QTest::newRow("#1 H2S") << GasChannel::CO << 1 << 9 << 4 << 9 << false;
    // An unknown code on channel #1 falls back to position 0 and its code 5, without a reset.
    QTest::newRow("#1 unknown") << GasChannel::CO << 3 << 200 << 0 << 5 << false;
    // Channel #2 on hardware 2 and channel #3 on hardware 1 are pinned: they select code 4 and
    // code 0 respectively, whatever was stored.
    QTest::newRow("#2 hw2 pinned") << GasChannel::O2 << 2 << 5 << 0 << 4 << false;
    QTest::newRow("#2 hw3 CO") << GasChannel::O2 << 3 << 5 << 1 << 5 << false;
    QTest::newRow("#3 hw1 pinned") << GasChannel::CO2 << 1 << 9 << 0 << 0 << false;
    QTest::newRow("#3 hw2 H2S") << GasChannel::CO2 << 2 << 9 << 8 << 9 << false;
    QTest::newRow("#3 hw2 C2H6") << GasChannel::CO2 << 2 << 2 << 2 << 2 << false;
    // Channel #4 on hardware 2 keeps code 3 at position 3. Code 5 goes to position 0 with the
    // reset flag, and the unknown code 120 also gives 0 but unflagged.
    QTest::newRow("#4 hw2 CO2 kept") << GasChannel::CH4 << 2 << 3 << 3 << 3 << false;
    QTest::newRow("#4 hw2 CO reset") << GasChannel::CH4 << 2 << 5 << 0 << 0 << true;
    QTest::newRow("#4 hw2 unknown") << GasChannel::CH4 << 2 << 120 << 0 << 0 << false;
    QTest::newRow("#4 hw3 CO") << GasChannel::CH4 << 3 << 5 << 4 << 5 << false;
    // On hardware 3 the PID code 12 is not in the list and gives 0; on hardware 4 it is kept at
    // position 4.
    QTest::newRow("#4 hw3 PID not in list") << GasChannel::CH4 << 3 << 12 << 0 << 0 << false;
    QTest::newRow("#4 hw4 PID") << GasChannel::CH4 << 4 << 12 << 4 << 12 << false;
    // Hardware 5 uses the CH4Hw4 list, whose last code 96 sits at position 70 of 71.
    QTest::newRow("#4 hw5 last") << GasChannel::CH4 << 5 << 96 << 70 << 96 << false;
    // Channel #5 selects code 9 at position 0 whatever was stored.
    QTest::newRow("#5 always H2S") << GasChannel::H2S << 4 << 5 << 0 << 9 << false;
}

void TestGasChannelLists::selectionAfterRead()
{
    QFETCH(GasChannel, channel);
    QFETCH(int, hw);
    QFETCH(int, stored);
    // Position, Code and StoredCodeReset are checked together as the result of a single call.
    const GasSelection selection = SelectGasAfterRead(channel, std::uint8_t(hw), std::uint8_t(stored));
    QFETCH(int, position);
    QCOMPARE(selection.Position, position);
    QFETCH(int, code);
    QCOMPARE(int(selection.Code), code);
    QFETCH(bool, reset);
    QCOMPARE(selection.StoredCodeReset, reset);
}

QTEST_GUILESS_MAIN(TestGasChannelLists)
#include "tst_gaschannellists.moc"
