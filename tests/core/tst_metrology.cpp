// Metrology page: coefficient grids from the record, the commands built from
// them, defaults and multipliers, and what the page shows per channel.
#include "SettingsRecords.h"
#include "settings/CoefDefaults.h"
#include "settings/GasSettingsLogic.h"
#include "settings/MetrologyLogic.h"

#include <QtTest>

#include <algorithm>
#include <cstring>

using namespace kvt;
using namespace kvt::test;

// Registers GasChannel with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(kvt::GasChannel)

namespace {

// Gas code for NO. Putting it in the O2, CO2 or CH4 slot makes groups 2, 3 and 4 send the CHEM2,
// CHEM3 and CHEM4 blocks instead of their usual ones.
constexpr std::uint8_t kCodeNO = 6;
// Gas code for PID on the CH4 slot. Firmware decides the grid layout: 4.79 keeps the plain chem
// labels, 4.80 and 4.85 give 19 PID rows, and the default record gives 24 rows.
constexpr std::uint8_t kCodePID = 12;

// Every single of a coefficient record different and exactly printable;
// the O2 pressure terms (printed as integers) whole.
template <typename Coef>
Coef distinctCoef(float base)
{
    // Value-initialised so fields outside the copied singles start at zero. The struct is then
    // filled as if it were a packed run of floats.
    Coef coef{};
    float singles[sizeof(Coef) / sizeof(float)];
    for (std::size_t i = 0; i < std::size(singles); ++i)
        singles[i] = base + float(i) + 0.25f;
    // A byte copy lets one helper serve every coefficient struct without naming its fields.
    std::memcpy(&coef, singles, sizeof coef);
    return coef;
}

// The O2 block prints dPRS and the first pressure terms as truncated integers. These fields are
// set to whole numbers so the expected texts are plain, for example dPRS 14 shows as "14" and
// CoefP[0] 180 as "180".
TAICoefO2 distinctO2()
{
    TAICoefO2 coef = distinctCoef<TAICoefO2>(100.0f);
    coef.dPRS = 14.0f;
    coef.CoefP[0] = 180.0f;
    coef.CoefP[1] = -4.0f;
    coef.CoefP[2] = 3.0f;
    return coef;
}

// Each channel block gets its own base (10, 100, 200, 300, 400, 500). A shown value therefore
// tells which block it came from; for example, row 4 of the CHEM4 grid reads 400 + 4 + 0.25 =
// "404.25".
TAllInfo metrologyRecord()
{
    TAllInfo r = CurrentDetectorRecord();
    r.CoefCO = distinctCoef<TAICoefCHEM>(10.0f);
    r.CoefO2 = distinctO2();
    r.CoefCHEM2 = distinctCoef<TAICoefCHEM>(200.0f);
    r.CoefCHEM3 = distinctCoef<TAICoefCHEM>(300.0f);
    r.CoefCHEM4 = distinctCoef<TAICoefCHEM>(400.0f);
    r.CoefH2S = distinctCoef<TAICoefCHEM>(500.0f);
    // These five singles only matter in the 24-row PID layout. In the grid, row 19 (Va_mV) shows
    // Coef[4] × 1000 and rows 20–23 show Coef[0..3]. In the payload they follow the CHEM4 bytes in
    // index order, with Va last in volts.
    r.GasSettings.Coef[0] = 0.5f;
    r.GasSettings.Coef[1] = 1.5f;
    r.GasSettings.Coef[2] = -2.25f;
    r.GasSettings.Coef[3] = 3.0f;
    r.GasSettings.Coef[4] = 2.5f; // Va = 2500 mV
    return r;
}

// Takes the record by value and returns the changed copy, so one base record can feed many data
// rows unchanged.
TAllInfo withGas(TAllInfo r, GasChannel channel, std::uint8_t code)
{
    SetSlotValue(r.GasSettings.Gases, channel, code);
    return r;
}

// Runs the gas-settings logic and the metrology logic over one shared record copy, ee. ee is
// declared first so it is built before the two members that take it in their constructors. The
// lambda captures this, so a Page must not be copied or moved after construction.
struct Page {
    explicit Page(const TAllInfo &record) : ee(record), settings(ee, true), logic(ee)
    {
        // The hook is installed before either Fill. Cell changes reported by the settings side,
        // including later pickGas calls, then reach the metrology grids.
        settings.OnChannel2CellChanged = [this](bool o2) { logic.Channel2CellChanged(o2); };
        settings.Fill();
        logic.Fill();
    }
    MetrologyView &view() { return logic.view(); }
    // Imitates a user choice. It finds the code's position in the offered list, selects that index
    // in the combo and reports GasChanged. A failing QVERIFY2 here returns only from this helper,
    // not from the calling test.
    void pickGas(GasChannel ch, std::uint8_t code)
    {
        const auto &offered = settings.offeredGases(ch);
        const auto it = std::find_if(offered.begin(), offered.end(),
                                     [code](const OfferedGasEntry &e) { return e.Code == code; });
        QVERIFY2(it != offered.end(), "gas not offered");
        settings.view().channel(ch).gasType->select(int(it - offered.begin()));
        settings.GasChanged(ch);
    }
    TAllInfo ee;
    GasSettingsLogic settings;
    MetrologyLogic logic;
};

// Reads the index-th 4-byte single, so index 23 reads bytes 92..95. The payload must hold at least
// (index + 1) × 4 bytes.
float singleAt(const QByteArray &payload, int index)
{
    float v = 0;
    std::memcpy(&v, payload.constData() + index * 4, 4);
    return v;
}

// Skips hidden rows, so a layout's unused trailing row, such as O2's row 18, does not appear in
// label comparisons.
QStringList visibleLabels(const CoefGridState &g)
{
    QStringList labels;
    for (int row = 0; row < g.rowCount; ++row) {
        if (!g.rowHidden[std::size_t(row)])
            labels << g.label(row);
    }
    return labels;
}

} // namespace

// Each private slot is a test. A slot named X_data supplies the rows that X reads with QFETCH.
class tst_metrology : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Floats are widened to double and printed with up to 15 significant digits, which exposes
    // their binary value (0.1f gives 0.100000001490116). Whole values drop the fraction, and very
    // small ones switch to exponent form.
    void displayFormat_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.1") << 0.1f << "0.100000001490116";
        QTest::newRow("whole") << 2500.0f << "2500";
        QTest::newRow("negative") << -0.37f << "-0.370000004768372";
        QTest::newRow("tiny") << 1e-06f << "9.99999997475243e-07";
    }
    void displayFormat()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(MetrologyLogic::FormatCoef(double(value)), text);
    }

    // Fill then Set without edits sends back exactly the record's bytes.
    void setSendsRecordAsRead_data()
    {
        QTest::addColumn<TAllInfo>("record");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("expected");
        // One record serves every row. The rows that change a gas slot work on copies, so r itself
        // stays unchanged.
        const TAllInfo r = metrologyRecord();
        QTest::newRow("#1 Chem") << r << 1 << int(cmdSetCoefCO) << Bytes(r.CoefCO);
        QTest::newRow("#2 O2") << r << 2 << int(cmdSetCoefO2) << Bytes(r.CoefO2);
        const TAllInfo no = withGas(r, GasChannel::O2, kCodeNO);
        QTest::newRow("#2 CHEM2") << no << 2 << int(cmdSetCoefCHEM2) << Bytes(no.CoefCHEM2);
        const TAllInfo chem3 = withGas(r, GasChannel::CO2, kCodeNO);
        QTest::newRow("#3 CHEM3") << chem3 << 3 << int(cmdSetCoefCHEM3) << Bytes(chem3.CoefCHEM3);
        const TAllInfo chem4 = withGas(r, GasChannel::CH4, kCodeNO);
        QTest::newRow("#4 Chem") << chem4 << 4 << int(cmdSetCoefCHEM4) << Bytes(chem4.CoefCHEM4);
        // Firmware 4.85 with PID on #4 gives the 19-row layout, whose payload is only the 76 bytes
        // of CHEM4.
        TAllInfo pid19 = withGas(r, GasChannel::CH4, kCodePID);
        pid19.SWversionH = 4;
        pid19.SWversionL = 85;
        QTest::newRow("#4 PID 19 rows") << pid19 << 4 << int(cmdSetCoefCHEM4) << Bytes(pid19.CoefCHEM4);
        const TAllInfo pid24 = withGas(r, GasChannel::CH4, kCodePID);
        // With the default firmware, the 24-row layout appends GasSettings.Coef[0..4] in order.
        // That makes 76 + 20 = 96 bytes, with Va last as 2.5 volts.
        QByteArray tail = Bytes(pid24.CoefCHEM4);
        for (float f : {0.5f, 1.5f, -2.25f, 3.0f, 2.5f})
            tail.append(reinterpret_cast<const char *>(&f), 4);
        QTest::newRow("#4 PID 24 rows") << pid24 << 4 << int(cmdSetCoefCHEM4) << tail;
        QTest::newRow("#5 H2S") << r << 5 << int(cmdSetCoefH2S) << Bytes(r.CoefH2S);
    }
    void setSendsRecordAsRead()
    {
        QFETCH(TAllInfo, record);
        QFETCH(int, group);
        QFETCH(int, code);
        QFETCH(QByteArray, expected);
        Page page(record);
        // Applies the settings page's gas choices to the grids before Set reads them, so the
        // layout matches the chosen gas.
        page.logic.PageShown(page.settings);
        const SettingsRequest request = page.logic.SetButton(group);
        QVERIFY(request.ok());
        QCOMPARE(int(request.Code), code);
        // The size check comes first so a wrong length fails with a plain size mismatch before the
        // byte-level comparison.
        QCOMPARE(request.Payload.size(), expected.size());
        QCOMPARE(request.Payload, expected);
    }

    // Grid rows 0..4 are the targets first; the record keeps the initial pair first.
    void leadingRowsSwapInPayload_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("size");
        // 76 bytes is 19 singles for the chem block; 72 bytes is 18 singles for O2.
        QTest::newRow("Chem") << 1 << 76;
        QTest::newRow("O2") << 2 << 72;
    }
    void leadingRowsSwapInPayload()
    {
        QFETCH(int, group);
        QFETCH(int, size);
        Page page(metrologyRecord());
        CoefGridState &g = group == 1 ? page.view().StringGridCO : page.view().StringGridO2;
        const char *cells[] = {"1", "2", "3", "4", "5", "6"};
        // Writes 1..6 into rows 0..5. The payload then starts 3, 4, 1, 2: grid rows 2 and 3 go
        // first, then rows 0 and 1, while rows 4 and 5 keep their place.
        for (int row = 0; row < 6; ++row)
            g.value(row) = QString::fromLatin1(cells[row]);
        const SettingsRequest request = page.logic.SetButton(group);
        QVERIFY(request.ok());
        QCOMPARE(request.Payload.size(), size);
        // InitOfs, InitAmp, TarOfs, TarAmp, dT, first polynomial term.
        QCOMPARE(singleAt(request.Payload, 0), 3.0f);
        QCOMPARE(singleAt(request.Payload, 1), 4.0f);
        QCOMPARE(singleAt(request.Payload, 2), 1.0f);
        QCOMPARE(singleAt(request.Payload, 3), 2.0f);
        QCOMPARE(singleAt(request.Payload, 4), 5.0f);
        QCOMPARE(singleAt(request.Payload, 5), 6.0f);
    }

    void layouts_data()
    {
        QTest::addColumn<TAllInfo>("record");
        QTest::addColumn<GasChannel>("channel");
        QTest::addColumn<QStringList>("labels");
        // For the Chem row these are 10 + 4.25, 10 + 13.25, 10 + 14.25 and 10 + 18.25, the last
        // being row 18.
        QTest::addColumn<QStringList>("someValues"); // rows 4, 13, 14, 18 (or last)
        const TAllInfo r = metrologyRecord();
        QTest::newRow("Chem") << r << GasChannel::CO
                              << QStringList{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1",
                                             "T0", "T1", "T2", "T3", "T4", "T5", "B0", "B1", "B2", "B3",
                                             "B4", "B5"}
                              << QStringList{"14.25", "23.25", "24.25", "28.25"};
        // Row 18 of the O2 layout exists but is hidden.
        QTest::newRow("O2") << r << GasChannel::O2
                            << QStringList{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1", "A2",
                                           "A3", "T0", "T1", "T2", "T3", "dPRS", "P0", "P1", "P2", "P3"}
                            << QStringList{"104.25", "14", "180", "0"};
        // Firmware 4.80 already gives the PID labels (A2, A3, T4, B0–B4) without the five extra
        // rows.
        TAllInfo pid = withGas(r, GasChannel::CH4, kCodePID);
        pid.SWversionH = 4;
        pid.SWversionL = 80;
        QTest::newRow("PID 19 rows") << pid << GasChannel::CH4
                                     << QStringList{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1",
                                                    "A2", "A3", "T0", "T1", "T2", "T3", "T4", "B0", "B1", "B2",
                                                    "B3", "B4"}
                                     << QStringList{"404.25", "413.25", "414.25", "418.25"};
        // In the 24-row layout the last row is A2_3, which shows Coef[3] as "3".
        QTest::newRow("PID 24 rows") << withGas(r, GasChannel::CH4, kCodePID) << GasChannel::CH4
                                     << QStringList{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1",
                                                    "A2", "A3", "T0", "T1", "T2", "T3", "T4", "B0", "B1", "B2",
                                                    "B3", "B4", "Va_mV", "A2_0", "A2_1", "A2_2", "A2_3"}
                                     << QStringList{"404.25", "413.25", "414.25", "3"};
        TAllInfo oldPid = withGas(r, GasChannel::CH4, kCodePID);
        oldPid.SWversionH = 4;
        oldPid.SWversionL = 79;
        QTest::newRow("PID gas, old firmware") << oldPid << GasChannel::CH4
                                               << QStringList{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT",
                                                              "A0", "A1", "T0", "T1", "T2", "T3", "T4", "T5",
                                                              "B0", "B1", "B2", "B3", "B4", "B5"}
                                               << QStringList{"404.25", "413.25", "414.25", "418.25"};
    }
    void layouts()
    {
        QFETCH(TAllInfo, record);
        QFETCH(GasChannel, channel);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, someValues);
        MetrologyView view;
        MetrologyLogic::Fill(record, view);
        const CoefGridState &g = MetrologyLogic::grid(view, channel);
        QCOMPARE(visibleLabels(g), labels);
        // Only the 24-row layout gets a vertical scroll bar.
        QCOMPARE(g.verticalScrollBar, g.rowCount == 24);
        QCOMPARE(g.value(4), someValues[0]);
        QCOMPARE(g.value(13), someValues[1]);
        QCOMPARE(g.value(14), someValues[2]);
        QCOMPARE(g.value(g.rowCount - 1), someValues[3]);
        if (g.rowCount == 24) {
            // Va is stored in volts and shown in millivolts, so 2.5 becomes "2500". Row 20 shows
            // Coef[0] as "0.5".
            QCOMPARE(g.value(19), QStringLiteral("2500"));
            QCOMPARE(g.value(20), QStringLiteral("0.5"));
        }
    }

    // Pressure terms are truncated toward zero rather than rounded. So -14.9 reads "-14" (rounding
    // would give -15) and 180.99 reads "180", while P3 keeps all its digits.
    void o2PressureTermsTruncate()
    {
        TAllInfo r = metrologyRecord();
        r.CoefO2.dPRS = -14.9f;
        r.CoefO2.CoefP[0] = 180.99f;
        r.CoefO2.CoefP[3] = 1.6f; // P3 is printed in full
        MetrologyView view;
        MetrologyLogic::Fill(r, view);
        QCOMPARE(view.StringGridO2.value(13), QStringLiteral("-14"));
        QCOMPARE(view.StringGridO2.value(14), QStringLiteral("180"));
        QCOMPARE(view.StringGridO2.value(17), QStringLiteral("1.60000002384186"));
    }

    void cellConversion_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<float>("value");
        // Both comma and point are accepted as the decimal mark. A second comma, an empty cell or
        // text are refused, and so is 1e39, which is beyond the largest float.
        QTest::newRow("comma") << "1,5" << true << 1.5f;
        QTest::newRow("point") << "-0.25" << true << -0.25f;
        QTest::newRow("exponent") << "1e-07" << true << 1e-07f;
        QTest::newRow("two commas") << "1,5,0" << false << 0.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("text") << "abc" << false << 0.0f;
        QTest::newRow("beyond a single") << "1e39" << false << 0.0f;
    }
    void cellConversion()
    {
        QFETCH(QString, cell);
        QFETCH(bool, ok);
        QFETCH(float, value);
        Page page(metrologyRecord());
        // Row 7 of the H2S grid becomes single 7 of the payload; H2S has no row swap there.
        page.view().StringGridH2S.value(7) = cell;
        const QString before = page.view().StringGridH2S.value(3);
        const SettingsRequest request = page.logic.SetButton(5);
        QCOMPARE(request.ok(), ok);
        if (ok) {
            QCOMPARE(singleAt(request.Payload, 7), value);
        } else {
            QCOMPARE(request.Error->text, QStringLiteral("Conversion error!"));
            QVERIFY(request.Payload.isEmpty());
            QCOMPARE(page.view().StringGridH2S.value(3), before);
        }
    }

    void pid24RowsLastSingleIsVolts()
    {
        Page page(withGas(metrologyRecord(), GasChannel::CH4, kCodePID));
        page.logic.PageShown(page.settings);
        CoefGridState &g = page.view().StringGridCHEM4;
        QCOMPARE(g.rowCount, 24);
        // "1234,5" mV in the Va row is sent as 1.2345 V in the last single (index 23). The A2_3
        // row, grid row 23, is sent at index 22.
        g.value(19) = QStringLiteral("1234,5");
        g.value(23) = QStringLiteral("7");
        const SettingsRequest request = page.logic.SetButton(4);
        QVERIFY(request.ok());
        QCOMPARE(request.Payload.size(), 96);
        QCOMPARE(singleAt(request.Payload, 22), 7.0f);
        QCOMPARE(singleAt(request.Payload, 23), 1.2345f);
        // Each of the five extra rows is converted too, so one empty cell there refuses the whole
        // Set.
        g.value(21).clear();
        QVERIFY(!page.logic.SetButton(4).ok());
    }

    void channel2FollowsCellChange()
    {
        Page page(metrologyRecord());
        CoefGridState &g = page.view().StringGridO2;
        // The default record has O2 in slot 2, so row 18 starts hidden.
        QVERIFY(g.rowHidden[18]);

        // Switching slot 2 to NO goes through the settings callback. After PageShown the grid has
        // the chem layout, with B5 in row 18, and Set sends the unchanged CHEM2 bytes.
        page.pickGas(GasChannel::O2, kCodeNO);
        page.logic.PageShown(page.settings);
        QVERIFY(!g.rowHidden[18]);
        QCOMPARE(g.label(18), QStringLiteral("B5"));
        SettingsRequest request = page.logic.SetButton(2);
        QVERIFY(request.ok());
        QCOMPARE(request.Code, cmdSetCoefCHEM2);
        QCOMPARE(request.Payload, Bytes(page.ee.CoefCHEM2));

        // Switching back restores the O2 layout. Set then sends the O2 block as read, not values
        // left over from the chem layout.
        page.pickGas(GasChannel::O2, kGasCodeO2);
        page.logic.PageShown(page.settings);
        QVERIFY(g.rowHidden[18]);
        QCOMPARE(g.label(13), QStringLiteral("dPRS"));
        request = page.logic.SetButton(2);
        QVERIFY(request.ok());
        QCOMPARE(request.Code, cmdSetCoefO2);
        QCOMPARE(request.Payload, Bytes(page.ee.CoefO2));
    }

    void defaults_data()
    {
        QTest::addColumn<GasChannel>("channel");
        QTest::addColumn<int>("code");
        // The five texts are compared with grid rows 1, 4, 5, 13 and 18, in that order.
        QTest::addColumn<QStringList>("expected"); // rows 1, 4, 5, 13, 18; empty: unchanged
        // Codes below 4 have no defaults table, so channel #3 keeps its values for codes 0 and 3.
        QTest::newRow("#3 CH4 does nothing") << GasChannel::CO2 << 0 << QStringList{};
        QTest::newRow("#3 CO2 does nothing") << GasChannel::CO2 << 3 << QStringList{};
        QTest::newRow("#1 CO") << GasChannel::CO << 5
                               << QStringList{"1", "0", "-237.246993", "-0.833496", "9.60218e-09"};
        QTest::newRow("#2 O2 truncates pressure") << GasChannel::O2 << 4
                                                  << QStringList{"1", "0.777037", "-0.37", "14", "0"};
        QTest::newRow("#1 neutral") << GasChannel::CO << 20 << QStringList{"1", "0", "1", "0", "0"};
        QTest::newRow("#1 zeros") << GasChannel::CO << 19 << QStringList{"0", "0", "0", "0", "0"};
        // Channel #5 takes H2S defaults whatever code is passed.
        QTest::newRow("#5 always H2S") << GasChannel::H2S << 0 << QStringList{"1", "0", "-97.2", "-0.3486", "0"};
    }
    void defaults()
    {
        QFETCH(GasChannel, channel);
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        Page page(metrologyRecord());
        CoefGridState &g = page.logic.grid(channel);
        const auto before = g.values;
        page.logic.Default(channel, std::optional<std::uint8_t>(std::uint8_t(code)));
        if (expected.isEmpty()) {
            QVERIFY(g.values == before);
            return;
        }
        const int rows[] = {1, 4, 5, 13, 18};
        for (int i = 0; i < 5; ++i) {
            // Defaults are compared numerically because their printed digits vary. The tolerance
            // is 1e-6 relative, or absolute below 1; for -237.246993 that allows about 2.4e-4.
            const double shown = g.value(rows[i]).toDouble();
            const double wanted = expected[i].toDouble();
            QVERIFY2(qAbs(shown - wanted) <= 1e-6 * qMax(1.0, qAbs(wanted)),
                     qPrintable(QStringLiteral("row %1: %2").arg(rows[i]).arg(g.value(rows[i]))));
        }
        // For O2 with code 4, row 13 must also be exactly the integer text, not just close.
        if (channel == GasChannel::O2 && code == 4)
            QCOMPARE(g.value(13), QStringLiteral("14"));
    }

    void defaultsTable()
    {
        // Entries exist for every code from 4 to 96 inclusive, and for none outside that range.
        QVERIFY(!CoefDefaults(3));
        QVERIFY(!CoefDefaults(97));
        for (int code = 4; code <= 96; ++code)
            QVERIFY2(CoefDefaults(code), qPrintable(QString::number(code)));
        QCOMPARE((*CoefDefaults(11))[18], 5.70976e-08f);
        QCOMPARE((*CoefDefaults(4))[14], 180.1f);
        QCOMPARE((*CoefDefaults(96))[7], 1.0f);
    }

    // For PID, Default also fills the five extra rows: Va "2500", then "1" and "0" in the A2_x
    // rows.
    void defaultsFillSecondPolynomial()
    {
        Page page(withGas(metrologyRecord(), GasChannel::CH4, kCodePID));
        page.logic.Default(GasChannel::CH4, std::optional<std::uint8_t>(kCodePID));
        const CoefGridState &g = page.view().StringGridCHEM4;
        QCOMPARE(g.value(19), QStringLiteral("2500"));
        QCOMPARE(g.value(20), QStringLiteral("1"));
        QCOMPARE(g.value(23), QStringLiteral("0"));
        QCOMPARE(g.value(1), QStringLiteral("1"));
    }

    void multiplier_data()
    {
        QTest::addColumn<QString>("text");
        // The text is scaled by 1000, rounded half to even and sent as a little-endian 16-bit
        // count. For example, 1.0005 gives 1000.5 → 1000 and 1.0015 gives 1001.5 → 1002. Anything
        // over 65535, negative or not a number is refused.
        QTest::addColumn<int>("sent"); // -1: refused
        QTest::newRow("9.999") << "9.999" << 9999;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("comma") << "1,1" << 1100;
        QTest::newRow("tie to even down") << "1.0005" << 1000;
        QTest::newRow("tie to even up") << "1.0015" << 1002;
        QTest::newRow("largest") << "65.535" << 65535;
        QTest::newRow("too large") << "65.536" << -1;
        QTest::newRow("negative") << "-0.001" << -1;
        QTest::newRow("no number") << "x" << -1;
    }
    void multiplier()
    {
        QFETCH(QString, text);
        QFETCH(int, sent);
        Page page(metrologyRecord());
        // The same text goes through both multiplier editors, each with its own command code.
        for (GasChannel ch : {GasChannel::CO2, GasChannel::CH4}) {
            (ch == GasChannel::CH4 ? page.view().FSpinEditMultCH4 : page.view().FSpinEditMultCO2).setText(text);
            const SettingsRequest request = page.logic.SetMult(ch);
            QCOMPARE(request.ok(), sent >= 0);
            if (sent < 0)
                continue;
            QCOMPARE(request.Code, ch == GasChannel::CH4 ? cmdSetMultCH4 : cmdSetMultCO2);
            // Low byte first; for example, 1100 becomes 0x4C, 0x04.
            const char expected[] = {char(sent & 0xFF), char((sent >> 8) & 0xFF)};
            QCOMPARE(request.Payload, QByteArray(expected, 2));
        }
    }

    void multipliersFromRecord()
    {
        MetrologyView view;
        TAllInfo r = metrologyRecord();
        // Stored counts are shown divided by 1000 with three decimals, so 1234 reads "1.234" and
        // 987 reads "0.987".
        r.GasSettings.MultNDIR[0] = 1234; // CH4
        r.GasSettings.MultNDIR[1] = 987;  // CO2
        MetrologyLogic::Fill(r, view);
        QCOMPARE(view.FSpinEditMultCH4.text(), QStringLiteral("1.234"));
        QCOMPARE(view.FSpinEditMultCO2.text(), QStringLiteral("0.987"));
    }

    void pageShownModulesAndPid()
    {
        // CO2 module on #3, PID on #4, firmware 5.20 on hardware 4.
        Page page(withGas(metrologyRecord(), GasChannel::CH4, kCodePID));
        page.logic.PageShown(page.settings);
        const MetrologyView &v = page.view();
        // A module on #3 hides its grid and defaults button. The Set button turns into a "Cmd"
        // button at left 74 that sends the command line, and multipliers show on this firmware.
        QVERIFY(v.GroupBoxCoefCHEM3.text.startsWith(QStringLiteral("Sens.#3: Mipex ")));
        QVERIFY(!v.StringGridCHEM3.visible);
        QVERIFY(!v.BtCO2Defs.visible);
        QCOMPARE(v.BitBtnSet3.text, QStringLiteral("Cmd"));
        QCOMPARE(v.BitBtnSet3Left, 74);
        QCOMPARE(v.BitBtnSet3Action, MetrologyAction::CmdCO2);
        QVERIFY(v.EditSnsCmd2.visible && v.EditSnsAnsw2.visible);
        QVERIFY(v.FSpinEditMultCO2.visible && v.BitBtnSetMultCO2.visible); // 5.20 has multipliers

        // PID on #4 keeps a 24-row grid with its defaults button, moves the Set button to left 136
        // and hides the #4 command line and multiplier.
        QVERIFY(v.GroupBoxCoefCHEM4.text.startsWith(QStringLiteral("Sens.#4: Coef. ")));
        QVERIFY(v.StringGridCHEM4.visible && v.BtCH4Defs.visible);
        QCOMPARE(v.StringGridCHEM4.rowCount, 24);
        QCOMPARE(v.StringGridCHEM4.label(19), QStringLiteral("Va_mV"));
        QCOMPARE(v.BitBtnSet4Left, 136);
        QVERIFY(!v.EditSnsCmd1.visible && !v.FSpinEditMultCH4.visible);
        // The title of group box #1 follows the CO gas text currently selected on the settings
        // page.
        QCOMPARE(page.view().GroupBoxCoefCO.text, QStringLiteral("Sens.#1: Coef. ") + page.settings.view().COGasType.currentText());
    }

    void pageShownFirmwareGatesMultiplier_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("shown");
        // On hardware 3 the multipliers appear from 3.91 within major 3 and from 5.09 within major
        // 5. 4.99 hides them; 6.00 shows them. The #4 command line is shown in every row.
        QTest::newRow("3.90") << 3 << 90 << false;
        QTest::newRow("3.91") << 3 << 91 << true;
        QTest::newRow("4.99") << 4 << 99 << false;
        QTest::newRow("5.08") << 5 << 8 << false;
        QTest::newRow("5.09") << 5 << 9 << true;
        QTest::newRow("6.00") << 6 << 0 << true;
    }
    void pageShownFirmwareGatesMultiplier()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, shown);
        TAllInfo r = metrologyRecord();
        r.HWversionH = 3;
        r.SWversionH = std::uint8_t(major);
        r.SWversionL = std::uint8_t(minor);
        Page page(r);
        page.logic.PageShown(page.settings);
        QCOMPARE(page.view().FSpinEditMultCH4.visible, shown);
        QCOMPARE(page.view().BitBtnSetMultCO2.visible, shown);
        QVERIFY(page.view().EditSnsCmd1.visible);
    }

    void disabledChannelHidesGridAndButtons()
    {
        TAllInfo r = metrologyRecord();
        // Clears only these three enable flags, so O2 and the other flags stay as read.
        r.GasSettings.Flags &= ~(GasFlag::EnableCO | GasFlag::EnableCO2 | GasFlag::EnableH2S);
        r.GasSettings.OptionFlags[OptionByte::Units] = 0; // no CO-H2S sensor
        Page page(r);
        page.logic.PageShown(page.settings);
        const MetrologyView &v = page.view();
        QVERIFY(!v.GroupBoxCoefCO.enabled);
        QVERIFY(!v.StringGridCO.visible && !v.BitBtnSet1.visible && !v.BtCODefs.visible);
        QVERIFY(!v.BitBtnSet3.visible && !v.EditSnsCmd2.visible && !v.FSpinEditMultCO2.visible);
        QVERIFY(!v.StringGridH2S.visible && !v.BitBtnSet5.visible);
        QVERIFY(v.StringGridO2.visible && v.BitBtnSet2.visible);

        // The combined CO-H2S sensor keeps channel #5's coefficients in reach.
        page.settings.view().chkCOComboSensor.checked = true;
        page.logic.PageShown(page.settings);
        QVERIFY(v.StringGridH2S.visible && v.BitBtnSet5.visible && v.GroupBoxCoefH2S.enabled);
    }

    void moduleCommandFromMetrology()
    {
        Page page(metrologyRecord()); // CO2 on #3, CH4 on #4: both modules
        page.logic.PageShown(page.settings);
        // The command text is trimmed and sent behind a one-byte module number: 1 for Set #4, 2
        // for Set #3. A carriage return ends it, and sending clears the old answer field.
        page.view().EditSnsCmd1.text = QStringLiteral("  CALB 0250 ");
        page.view().EditSnsAnsw1.text = QStringLiteral("old");
        SettingsRequest request = page.logic.SetButton(4);
        QVERIFY(request.ok());
        QCOMPARE(request.Code, cmdSnsCmd);
        QCOMPARE(request.Payload, QByteArray("\x01" "CALB 0250\r"));
        QVERIFY(page.view().EditSnsAnsw1.text.isEmpty());
        page.view().EditSnsCmd2.text = QStringLiteral("ZERO2");
        request = page.logic.SetButton(3);
        QCOMPARE(request.Payload, QByteArray("\x02" "ZERO2\r"));
        // 19 characters plus the CR are refused, so the length limit lies below that.
        page.view().EditSnsCmd2.text = QString(19, QLatin1Char('A')); // 20 with the CR
        QVERIFY(!page.logic.SetButton(3).ok());
    }
};

// Builds main with a non-GUI application object. The .moc include that follows is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_metrology)
#include "tst_metrology.moc"
