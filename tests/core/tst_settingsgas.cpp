// The "Gas settings" group's logic on its view state: fill, edits, "Set".
#include "SettingsRecords.h"
#include "model/GasTables.h"
#include "model/SlotAccess.h"
#include "settings/FSpinEditState.h"
#include "settings/FrontEndSelectors.h"
#include "settings/GasSettingsLogic.h"
#include "settings/ShownChannels.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

#include <cstring>

using namespace kvt;
using namespace kvt::test;

Q_DECLARE_METATYPE(kvt::GasChannel)

namespace {

// Copies at most sizeof(TGasSettings1) bytes into a zeroed record, so a 120-byte older-edition
// payload decodes with its tail zero.
TGasSettings1 decodePayload(const QByteArray &payload)
{
    TGasSettings1 record{};
    std::memcpy(&record, payload.constData(), std::min<std::size_t>(std::size_t(payload.size()), sizeof(record)));
    return record;
}

// Fills a fresh page for the record; the record stays the page's EE.
struct Page {
    // ee is declared before logic, so it is built first and the logic works on this copy; running
    // Fill at once makes each page start as if just read.
    explicit Page(const TAllInfo &record, bool root = true) : ee(record), logic(ee, root) { logic.Fill(); }
    GasSettingsView &view() { return logic.view(); }
    SettingsRequest set() { return logic.Set(); }
    TAllInfo ee;
    GasSettingsLogic logic;
};

void pickGas(Page &page, GasChannel ch, std::uint8_t code)
{
    // List positions differ from gas codes, so the item is found by its code before it is
    // selected.
    const auto &offered = page.logic.offeredGases(ch);
    const auto it = std::find_if(offered.begin(), offered.end(), [code](const OfferedGasEntry &e) { return e.Code == code; });
    QVERIFY2(it != offered.end(), "gas not offered");
    page.view().channel(ch).gasType->select(int(it - offered.begin()));
    page.logic.GasChanged(ch);
}

void pickUnit(Page &page, GasChannel ch, int index)
{
    page.view().channel(ch).dimension->select(index);
    page.logic.UnitChanged(ch);
}

// Simulates typing and then leaving the field. The first handler call sees the raw text,
// finishEditing clamps and reformats it, and the second call sees the final value.
void typeAlarm(Page &page, GasChannel ch, int n, const QString &text)
{
    page.view().alarm(ch, n).setText(text);
    page.logic.AlarmChanged(ch, n);
    page.view().alarm(ch, n).finishEditing();
    page.logic.AlarmChanged(ch, n);
}

} // namespace

class TestSettingsGas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spinEdit();
    void frontEndCodes_data();
    void frontEndCodes();

    void setAfterFillSendsBackWhatWasRead_data();
    void setAfterFillSendsBackWhatWasRead();
    void editionCorrection_data();
    void editionCorrection();
    void hardware4WithFirmware395MapsItemsThroughTheirCodes();
    void storedGasNotOfferedLeavesNoSelectionAndSetIsRefused();
    void hardware5FillsChannel4FromTheHardware4List();

    void highRangeShowsStoredThresholdsOnFirstRead();
    void lowRangeClampsBothThresholds_data();
    void lowRangeClampsBothThresholds();
    void rangeChangeIgnoredForOtherGases();

    void lelSwitching_data();
    void lelSwitching();
    void h2sInMgPerCubicMetre();
    void mgPerCubicMetreFillKeepsWordsOnSet();
    void oldEditionConvertsFromItsWords();
    void staleUnitBitOfSingleUnitGas();

    void alarmOrder_data();
    void alarmOrder();
    void tooWideValuesAreRefused_data();
    void tooWideValuesAreRefused();

    void newGasResetsThresholdsAndUnit();
    void o2OnChannel2HidesItsZeroInputs();
    void chem3FrontEndFollowsTheGasKind();
    void enableBoxCaptions();
    void setAcceptedBecomesTheRecord();
    void accessLevels();

    void shownChannelsForTheCommandLine();
};

void TestSettingsGas::spinEdit()
{
    // Range 0.01 to 5, two decimals, step 0.01.
    FSpinEditState input(0.01, 5.0, 2, 0.01);
    input.setValue(7.0);
    // Values above the maximum are clamped before formatting.
    QCOMPARE(input.text(), QStringLiteral("5.00"));
    input.setValue(1.234);
    QCOMPARE(input.text(), QStringLiteral("1.23"));
    QCOMPARE(input.value(), 1.23);

    // A comma is accepted as the decimal separator. The value is read at once, but the text is
    // reformatted only on finishEditing.
    input.setText(QStringLiteral("2,5"));
    QCOMPARE(input.value(), 2.5);
    input.finishEditing();
    QCOMPARE(input.text(), QStringLiteral("2.50"));

    input.setText(QStringLiteral("abc"));
    // Text that cannot be parsed reads as the minimum.
    QCOMPARE(input.value(), 0.01);

    input.setValue(4.995);
    // Stepping up from 4.995 stops at the 5.00 maximum; stepping down from there gives 4.99.
    input.stepUp();
    QCOMPARE(input.text(), QStringLiteral("5.00"));
    input.stepDown();
    QCOMPARE(input.text(), QStringLiteral("4.99"));

    // A new range does not move the value; the next set clamps.
    input.setRange(0.01, 1.0);
    QCOMPARE(input.value(), 4.99);
    input.finishEditing();
    QCOMPARE(input.value(), 1.0);

    // With a minimum equal to the maximum, here 0 and 0, the value is unbounded, negatives
    // included.
    FSpinEditState open(0.0, 0.0, 1, 0.1);
    open.setValue(123.45);
    QCOMPARE(open.text(), QStringLiteral("123.4")); // a typed tie rounds to even
    open.setValue(123.451);
    QCOMPARE(open.text(), QStringLiteral("123.5"));
    open.setValue(-3);
    QCOMPARE(open.value(), -3.0);

    // A limit with more decimals than shown never rounds out of the range.
    FSpinEditState mg(1.1644, 582.2, 0, 1);
    mg.setValue(1000);
    QCOMPARE(mg.value(), 582.0);
    // 1000 clamps to 582.6, which would round to 583 with no decimals and leave the range, so it
    // becomes 582; with the 582.2 limit above the same case gives 582.
    FSpinEditState up(0.0, 582.6, 0, 1);
    up.setValue(1000);
    QCOMPARE(up.value(), 582.0);
}

void TestSettingsGas::frontEndCodes_data()
{
    QTest::addColumn<int>("kind"); // 0 reference, 1 amplifier, 2 bias
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<int>("writtenBack");

    // Reference codes map to list positions; an unknown code selects position 0, which writes back
    // 0x00.
    QTest::newRow("ref 0x20") << 0 << 0x20 << 1 << false << 0x20;
    QTest::newRow("ref 0x60") << 0 << 0x60 << 3 << false << 0x60;
    QTest::newRow("ref unknown") << 0 << 0x10 << 0 << false << 0x00;
    // 0x10 is amplifier position 4 and 0x80 is position 7; 0x08 is not a listed code, so it falls
    // to position 0 and is written back as 0x00.
    QTest::newRow("amp 0x10") << 1 << 0x10 << 4 << false << 0x10;
    QTest::newRow("amp 0x80") << 1 << 0x80 << 7 << false << 0x80;
    QTest::newRow("amp 0x08 unused") << 1 << 0x08 << 0 << false << 0x00;
    // The bias position is the number of the single set low bit: 0x0001 is 0, 0x0008 is 3, and
    // 0x2000 is 13. 0x4000 marks the bias negative. A word with no such bit, with two bits, or
    // with only bit 15 falls to position 0 and is written as 0x0001 plus the sign.
    QTest::newRow("bias 0x0001") << 2 << 0x0001 << 0 << false << 0x0001;
    QTest::newRow("bias 0x0008") << 2 << 0x0008 << 3 << false << 0x0008;
    QTest::newRow("bias 0x6000") << 2 << 0x6000 << 13 << true << 0x6000;
    QTest::newRow("bias negative only") << 2 << 0x4000 << 0 << true << 0x4001;
    QTest::newRow("bias two bits") << 2 << 0x0006 << 0 << false << 0x0001;
    QTest::newRow("bias bit 15") << 2 << 0x8000 << 0 << false << 0x0001;
}

void TestSettingsGas::frontEndCodes()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(int, index);
    QFETCH(bool, negative);
    QFETCH(int, writtenBack);
    using namespace FrontEndSelectors;
    switch (kind) {
    case 0:
        QCOMPARE(ReferenceIndex(std::uint8_t(code)), index);
        QCOMPARE(int(ReferenceCode(index)), writtenBack);
        QCOMPARE(ReferenceItems().size(), 4);
        break;
    case 1:
        QCOMPARE(AmplifierIndex(std::uint8_t(code)), index);
        QCOMPARE(int(AmplifierCode(index)), writtenBack);
        QCOMPARE(AmplifierItems().size(), 8);
        break;
    default: {
        // BiasOfWord splits the word into position and sign, and BiasWord rebuilds it, so unusual
        // words come back normalised.
        const Bias bias = BiasOfWord(std::uint16_t(code));
        QCOMPARE(bias.Index, index);
        QCOMPARE(bias.Negative, negative);
        QCOMPARE(int(BiasWord(bias)), writtenBack);
        QCOMPARE(BiasItems().size(), 14);
    }
    }
}

void TestSettingsGas::setAfterFillSendsBackWhatWasRead_data()
{
    QTest::addColumn<bool>("oldFirmware");
    QTest::addColumn<bool>("ch4InLel");
    QTest::addColumn<bool>("coHighRange");
    QTest::addColumn<int>("payloadSize");

    // Each row reads a record and sends it straight back; only the payload length depends on the
    // edition.
    QTest::newRow("edition 5") << false << false << false << 160;
    QTest::newRow("edition 5, CH4 in LEL") << false << true << false << 160;
    QTest::newRow("edition 5, CO > 500 at 600/1000") << false << false << true << 160;
    QTest::newRow("old firmware") << true << false << false << 120;
    QTest::newRow("old firmware, CH4 in LEL, CO > 500") << true << true << true << 120;
}

void TestSettingsGas::setAfterFillSendsBackWhatWasRead()
{
    QFETCH(bool, oldFirmware);
    QFETCH(bool, ch4InLel);
    QFETCH(bool, coHighRange);
    QFETCH(int, payloadSize);

    TAllInfo read = oldFirmware ? OldFirmwareRecord() : CurrentDetectorRecord();
    TGasSettings &gs = read.GasSettings;
    if (ch4InLel)
        gs.OptionFlags[OptionByte::Units] |= 0x40;
    if (coHighRange) {
        gs.Flags |= GasFlag::RangeCOHigh;
        setThresholds(read, GasChannel::CO, 600, 1000);
    }
    // Bits the page does not own.
    TAllInfo withNoise = read;
    withNoise.GasSettings.Flags |= 1u << 9;
    withNoise.GasSettings.OptionFlags[OptionByte::Units] |= 0x08;
    withNoise.GasSettings.OptionFlags[OptionByte::Options] |= 0x04;

    Page page(withNoise);
    const SettingsRequest request = page.set();
    QVERIFY2(request.ok(), qPrintable(request.Error ? request.Error->text : QString()));
    QCOMPARE(request.Code, cmdSetGasSettings);
    QCOMPARE(request.Payload.size(), payloadSize);

    TGasSettings1 expected{read.GasSettings, read.Alarm1, read.Alarm2};
    // The older edition's payload is the first 120 bytes of the same layout.
    const QByteArray expectedBytes = Bytes(expected).left(payloadSize);
    // Hex with spaces makes a mismatch show which byte differs.
    QCOMPARE(request.Payload.toHex(' '), expectedBytes.toHex(' '));
}

void TestSettingsGas::editionCorrection_data()
{
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("swMajor");
    QTest::addColumn<int>("swMinor");
    QTest::addColumn<int>("edition");

    // Edition 5 needs firmware 3.87 on hardware 3 and firmware 5.00 on hardware 4, and hardware 5
    // has it at 4.50; hardware 2 stays at edition 0.
    QTest::newRow("hw 2") << 2 << 5 << 20 << 0;
    QTest::newRow("hw 3, fw 3.86") << 3 << 3 << 86 << 0;
    QTest::newRow("hw 3, fw 3.87") << 3 << 3 << 87 << 5;
    QTest::newRow("hw 3, fw 4.10") << 3 << 4 << 10 << 5;
    QTest::newRow("hw 4, fw 3.95") << 4 << 3 << 95 << 0;
    QTest::newRow("hw 4, fw 4.99") << 4 << 4 << 99 << 0;
    QTest::newRow("hw 4, fw 5.00") << 4 << 5 << 0 << 5;
    QTest::newRow("hw 5, fw 4.50") << 5 << 4 << 50 << 5;
}

void TestSettingsGas::editionCorrection()
{
    QFETCH(int, hw);
    QFETCH(int, swMajor);
    QFETCH(int, swMinor);
    QFETCH(int, edition);

    TAllInfo record = CurrentDetectorRecord();
    record.HWversionH = std::uint8_t(hw);
    record.SWversionH = std::uint8_t(swMajor);
    record.SWversionL = std::uint8_t(swMinor);
    // Words and floats disagree, so the shown value tells which one was used.
    SetSlotValue(record.Alarm1, GasChannel::CO, 30.0f);
    SetSlotValue(record.Alarm2, GasChannel::CO, 60.0f);

    Page page(record);
    // The page corrects the edition in its own record, and the logic reports the same edition.
    QCOMPARE(int(page.ee.GasSettings.Version), edition);
    QCOMPARE(int(page.logic.version()), edition);
    // Edition 0 shows the threshold words, 20 and 50; edition 5 shows the float alarms, 30 and 60.
    QCOMPARE(page.view().Alarm1COEdit.value(), edition == 0 ? 20.0 : 30.0);
    QCOMPARE(page.view().Alarm2COEdit.value(), edition == 0 ? 50.0 : 60.0);

    const SettingsRequest request = page.set();
    QVERIFY(request.ok());
    QCOMPARE(request.Payload.size(), edition == 0 ? 120 : 160);
    // The edition byte goes back as the detector reported it.
    QCOMPARE(int(decodePayload(request.Payload).GasSettings.Version), 5);
    // The CO edition limits: 10000 ppm in edition 0, 2000 otherwise.
    page.view().ComboBoxRangeCO.select(1);
    page.logic.RangeChanged();
    QCOMPARE(page.view().Alarm1COEdit.maximum(), edition == 0 ? 10000.0 : 2000.0);
}

void TestSettingsGas::hardware4WithFirmware395MapsItemsThroughTheirCodes()
{
    TAllInfo record = CurrentDetectorRecord();
    // With firmware 3.95 this hardware 4 record is edition 0, which offers six gases on channel
    // #4.
    record.SWversionH = 3;
    record.SWversionL = 95;
    SetSlotValue(record.GasSettings.Gases, GasChannel::CH4, std::uint8_t(94));
    Page page(record);

    const QStringList labels = page.view().CH4GasType.items;
    QCOMPARE(labels, (QStringList{QStringLiteral("CH4"), QStringLiteral("C3H8"), QStringLiteral("C2H6"),
                                  QStringLiteral("CO2"), QStringLiteral("PID (PID)"), QStringLiteral("i-C4H8")}));
    // The stored code 94 is found at list position 5.
    QCOMPARE(page.view().CH4GasType.itemIndex, 5);
    QCOMPARE(page.logic.selectedGasCode(GasChannel::CH4), std::optional<std::uint8_t>(94));
    // Edition 0 has no code 94; its descriptor comes from the newer table.
    QCOMPARE(page.logic.channelGas(GasChannel::CH4).Code, std::uint8_t(94));
    // The limit is the float 0.8 widened to double, so it is compared that way.
    QCOMPARE(page.view().Alarm1CH4Edit.maximum(), double(0.8f));

    // Picking item 5 means code 94, not position 5 of the list (code 14).
    page.view().CH4GasType.select(0);
    page.logic.GasChanged(GasChannel::CH4);
    // Selecting position 0 first makes the return to position 5 a real gas change.
    page.view().CH4GasType.select(5);
    page.logic.GasChanged(GasChannel::CH4);
    const SettingsRequest request = page.set();
    QVERIFY(request.ok());
    QCOMPARE(decodePayload(request.Payload).GasSettings.Gases.CH4, std::uint8_t(94));
}

void TestSettingsGas::storedGasNotOfferedLeavesNoSelectionAndSetIsRefused()
{
    TAllInfo record = CurrentDetectorRecord();
    record.SWversionH = 3;
    record.SWversionL = 95;
    SetSlotValue(record.GasSettings.Gases, GasChannel::CH4, std::uint8_t(14)); // needs firmware 4.05
    Page page(record);
    // A stored gas that is not in the list leaves the combo with no selection, -1.
    QCOMPARE(page.view().CH4GasType.itemIndex, -1);
    // The inputs are still scaled for the stored gas.
    QCOMPARE(page.logic.channelGas(GasChannel::CH4).Code, std::uint8_t(14));
    QCOMPARE(page.view().Alarm1CH4Edit.decimals(), 1);

    const SettingsRequest request = page.set();
    // Set refuses with an error naming channel #4 rather than sending some other gas, and it keeps
    // no pending record.
    QVERIFY(!request.ok());
    QVERIFY(request.Payload.isEmpty());
    QVERIFY(request.Error->text.contains(QStringLiteral("#4")));
    QVERIFY(!page.logic.pendingRecord());
}

void TestSettingsGas::hardware5FillsChannel4FromTheHardware4List()
{
    TAllInfo record = CurrentDetectorRecord();
    record.HWversionH = 5;
    SetSlotValue(record.GasSettings.Gases, GasChannel::CH4, std::uint8_t(12));
    Page page(record);
    QCOMPARE(page.view().CH4GasType.items.at(4), QStringLiteral("PID (PID)"));
    QCOMPARE(page.view().CH4GasType.itemIndex, 4);
    // Code 12 sits at position 4 of the hardware 4 list and goes back unchanged.
    QCOMPARE(decodePayload(page.set().Payload).GasSettings.Gases.CH4, std::uint8_t(12));
}

void TestSettingsGas::highRangeShowsStoredThresholdsOnFirstRead()
{
    TAllInfo record = CurrentDetectorRecord();
    // RangeCOHigh selects item 1, "> 500", where the CO limit is 2000 ppm.
    record.GasSettings.Flags |= GasFlag::RangeCOHigh;
    setThresholds(record, GasChannel::CO, 600, 1000);
    Page page(record);
    QCOMPARE(page.view().ComboBoxRangeCO.itemIndex, 1);
    QCOMPARE(page.view().Alarm1COEdit.text(), QStringLiteral("600"));
    QCOMPARE(page.view().Alarm2COEdit.text(), QStringLiteral("1000"));
    QCOMPARE(page.view().Alarm1COEdit.maximum(), 2000.0);

    // In the older edition the CO maximum is 10000 ppm.
    TAllInfo old = OldFirmwareRecord();
    old.GasSettings.Flags |= GasFlag::RangeCOHigh;
    // 3000 and 5000 exceed 2000 but fit the older 10000 limit, so they are shown unchanged.
    setThresholds(old, GasChannel::CO, 3000, 5000);
    Page oldPage(old);
    QCOMPARE(oldPage.view().Alarm1COEdit.value(), 3000.0);
    QCOMPARE(oldPage.view().Alarm2COEdit.value(), 5000.0);
}

void TestSettingsGas::lowRangeClampsBothThresholds_data()
{
    QTest::addColumn<bool>("mgPerM3");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("word");
    // In mg/m3 the 500 ppm limit becomes 500 × 1.1644 = 582.2, shown as 582 with no decimals; both
    // rows send the word 500.
    QTest::newRow("ppm") << false << 500.0 << 500.0 << 500;
    QTest::newRow("mg/m3") << true << 582.2 << 582.0 << 500;
}

void TestSettingsGas::lowRangeClampsBothThresholds()
{
    QFETCH(bool, mgPerM3);
    QFETCH(double, maximum);
    QFETCH(double, shown);
    QFETCH(int, word);

    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.Flags |= GasFlag::RangeCOHigh;
    setThresholds(record, GasChannel::CO, 600, 1000);
    if (mgPerM3)
        record.GasSettings.OptionFlags[OptionByte::Units] |= 0x02;
    Page page(record);

    // Switching to the low range clamps both thresholds, 600 and 1000, to the new limit in the
    // view and in the record's float alarms.
    page.view().ComboBoxRangeCO.select(0);
    page.logic.RangeChanged();
    QVERIFY(std::abs(page.view().Alarm1COEdit.maximum() - maximum) < 1e-4);
    QVERIFY(std::abs(page.view().Alarm2COEdit.maximum() - maximum) < 1e-4);
    QCOMPARE(page.view().Alarm1COEdit.value(), shown);
    QCOMPARE(page.view().Alarm2COEdit.value(), shown);
    QVERIFY(qFuzzyCompare(SlotValue(page.ee.Alarm1, GasChannel::CO), float(maximum)));
    QVERIFY(qFuzzyCompare(SlotValue(page.ee.Alarm2, GasChannel::CO), float(maximum)));

    const SettingsRequest request = page.set();
    QVERIFY(request.ok());
    const TGasSettings1 sent = decodePayload(request.Payload);
    // The words sent are the 500 ppm limit, and the high-range flag is cleared.
    QCOMPARE(int(sent.GasSettings.Alarm1.CO), word);
    QCOMPARE(int(sent.GasSettings.Alarm2.CO), word);
    QCOMPARE(sent.GasSettings.Flags & GasFlag::RangeCOHigh, 0u);

    // Back to "> 500": the limit widens, the values stay.
    page.view().ComboBoxRangeCO.select(1);
    page.logic.RangeChanged();
    QVERIFY(page.view().Alarm1COEdit.maximum() > 2000.0 * 0.99);
    // Widening the limit again does not bring back 600 and 1000.
    QCOMPARE(page.view().Alarm1COEdit.value(), shown);
}

void TestSettingsGas::rangeChangeIgnoredForOtherGases()
{
    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.Flags |= GasFlag::RangeCOHigh;
    // With gas 6 on channel #1 the range switch changes neither the values nor the 2000 maximum.
    SetSlotValue(record.GasSettings.Gases, GasChannel::CO, std::uint8_t(6)); // NO
    setThresholds(record, GasChannel::CO, 600, 1000);
    Page page(record);
    page.view().ComboBoxRangeCO.select(0);
    page.logic.RangeChanged();
    QCOMPARE(page.view().Alarm1COEdit.value(), 600.0);
    QCOMPARE(page.view().Alarm2COEdit.value(), 1000.0);
    QCOMPARE(page.view().Alarm2COEdit.maximum(), 2000.0);
}

void TestSettingsGas::lelSwitching_data()
{
    // langMode 2 lowers the Vol% maximum from 5 to 4.4, which changes the LEL scale.
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<int>("langMode");
    QTest::addColumn<QString>("lelText");
    QTest::addColumn<double>("lelMaximum");

    QTest::newRow("#4, Polish") << GasChannel::CH4 << 0 << QStringLiteral("20.00") << 100.0;
    QTest::newRow("#4, English") << GasChannel::CH4 << 1 << QStringLiteral("20.00") << 100.0;
    // 1.00 Vol% is 20 LEL when 5 Vol% is the full scale, and 100 / 4.4 = 22.73 LEL when it is 4.4;
    // the LEL maximum is about 100 either way.
    QTest::newRow("#4, Russian") << GasChannel::CH4 << 2 << QStringLiteral("22.73") << 4.4 * 22.7273;
    QTest::newRow("#3, Polish") << GasChannel::CO2 << 0 << QStringLiteral("20.00") << 100.0;
    QTest::newRow("#3, Russian") << GasChannel::CO2 << 2 << QStringLiteral("22.73") << 4.4 * 22.7273;
}

void TestSettingsGas::lelSwitching()
{
    QFETCH(GasChannel, channel);
    QFETCH(int, langMode);
    QFETCH(QString, lelText);
    QFETCH(double, lelMaximum);

    TAllInfo record = CurrentDetectorRecord();
    record.LangMode = std::uint16_t(langMode);
    // Gas code 0 gives the channel the Vol% and LEL units used below.
    SetSlotValue(record.GasSettings.Gases, channel, std::uint8_t(0));
    setThresholds(record, channel, 100, 200); // 1.00 / 2.00 Vol%
    Page page(record);
    FSpinEditState &alarm1 = page.view().alarm(channel, 1);
    QCOMPARE(alarm1.text(), QStringLiteral("1.00"));
    QCOMPARE(alarm1.maximum(), langMode == 2 ? double(4.4f) : 5.0);

    pickUnit(page, channel, 1);
    QCOMPARE(page.view().channel(channel).dimension->currentText(), QStringLiteral("LEL"));
    QCOMPARE(alarm1.text(), lelText);
    QVERIFY(std::abs(alarm1.maximum() - lelMaximum) < 1e-3);

    // Set in LEL still writes 1.00 Vol%.
    const SettingsRequest request = page.set();
    QVERIFY(request.ok());
    const TGasSettings1 sent = decodePayload(request.Payload);
    QCOMPARE(SlotValue(sent.GasSettings.Alarm1, channel), std::uint16_t(100));
    QCOMPARE(SlotValue(sent.GasSettings.Alarm2, channel), std::uint16_t(200));

    pickUnit(page, channel, 0);
    // Returning to Vol% restores 1.00 and 2.00, and the record's float alarm goes back to 1.0.
    QCOMPARE(alarm1.text(), QStringLiteral("1.00"));
    QCOMPARE(page.view().alarm(channel, 2).text(), QStringLiteral("2.00"));
    QCOMPARE(SlotValue(page.ee.Alarm1, channel), 1.0f);
}

void TestSettingsGas::h2sInMgPerCubicMetre()
{
    Page page(CurrentDetectorRecord());
    // Index 1 of the H2S units is mg/m3.
    pickUnit(page, GasChannel::H2S, 1);
    QCOMPARE(page.view().H2SDimension.items, (QStringList{QStringLiteral("ppm"), QStringLiteral("mg/m3")}));
    typeAlarm(page, GasChannel::H2S, 1, QStringLiteral("14.2"));
    // "28,4" uses a comma separator and still reads as 28.4.
    typeAlarm(page, GasChannel::H2S, 2, QStringLiteral("28,4"));
    const SettingsRequest request = page.set();
    QVERIFY(request.ok());
    const TGasSettings1 sent = decodePayload(request.Payload);
    // The words hold tenths: 14.2 / 1.4167 ≈ 10.0 gives 100, and 28.4 gives 200.
    QCOMPARE(sent.GasSettings.Alarm1.H2S, std::uint16_t(100));
    QCOMPARE(sent.GasSettings.Alarm2.H2S, std::uint16_t(200));
    // The float keeps the unrounded conversion, about 100.2, while the word is rounded.
    QVERIFY(std::abs(sent.Alarm1.H2S - 14.2 * 10 / 1.4167) < 1e-3);
    QVERIFY(sent.GasSettings.OptionFlags[OptionByte::Units] & 0x04);
}

void TestSettingsGas::mgPerCubicMetreFillKeepsWordsOnSet()
{
    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.OptionFlags[OptionByte::Units] |= 0x02 | 0x04; // #1 and #5 in mg/m3
    Page page(record);
    QCOMPARE(page.view().CODimension.itemIndex, 1);
    // The shown values are conversions of the stored words.
    QCOMPARE(page.view().Alarm1COEdit.text(), QStringLiteral("23")); // 20 ppm * 1.1644
    QCOMPARE(page.view().Alarm1H2SEdit.text(), QStringLiteral("14.2"));
    QCOMPARE(page.view().H2SZeroLevel.text(), QStringLiteral("0.6")); // 0.4 ppm

    // Set without edits copies the stored words back byte for byte instead of recomputing them
    // from the shown texts.
    const TGasSettings1 sent = decodePayload(page.set().Payload);
    QCOMPARE(Bytes(sent.GasSettings.Alarm1), Bytes(record.GasSettings.Alarm1));
    QCOMPARE(Bytes(sent.GasSettings.Alarm2), Bytes(record.GasSettings.Alarm2));
    QCOMPARE(Bytes(sent.GasSettings.ZeroZone), Bytes(record.GasSettings.ZeroZone));
}

void TestSettingsGas::oldEditionConvertsFromItsWords()
{
    // The float alarms of an old record are meaningless; unit changes must
    // convert the thresholds read from the words.
    TAllInfo record = OldFirmwareRecord();
    record.GasSettings.OptionFlags[OptionByte::Units] |= 0x02;
    Page page(record);
    // 20 ppm × 1.1644 is shown as 23 mg/m3.
    QCOMPARE(page.view().Alarm1COEdit.text(), QStringLiteral("23"));
    pickUnit(page, GasChannel::CO, 0);
    // Back in ppm the values are the stored words, 20 and 50.
    QCOMPARE(page.view().Alarm1COEdit.text(), QStringLiteral("20"));
    QCOMPARE(page.view().Alarm2COEdit.text(), QStringLiteral("50"));
}

void TestSettingsGas::staleUnitBitOfSingleUnitGas()
{
    TAllInfo record = CurrentDetectorRecord();
    // CO2 here has only Vol%, so the set bit matches no unit item.
    record.GasSettings.OptionFlags[OptionByte::Options] |= 0x80; // #3 (CO2) in "Unit2"
    Page page(record);
    QCOMPARE(page.view().CO2Dimension.items, QStringList{QStringLiteral("Vol%")});
    QCOMPARE(page.view().CO2Dimension.itemIndex, -1);
    QCOMPARE(page.view().Alarm1CO2Edit.text(), QStringLiteral("0.50"));

    const TGasSettings1 sent = decodePayload(page.set().Payload);
    // Set clears the stale bit and keeps the threshold word 50, shown as 0.50.
    QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::Options] & 0x80, 0);
    QCOMPARE(sent.GasSettings.Alarm1.CO2, std::uint16_t(50));

    // The channel still takes a new gas with its defaults.
    pickGas(page, GasChannel::CO2, 1); // C3H8
    // A newly picked gas selects its single unit and loads its default threshold, 0.17 for C3H8.
    QCOMPARE(page.view().CO2Dimension.itemIndex, 0);
    QCOMPARE(page.view().Alarm1CO2Edit.text(), QStringLiteral("0.17"));
}

void TestSettingsGas::alarmOrder_data()
{
    // o2DownAlarms sets PowerFlag::O2DownAlarms, which reverses the required order for O2 only.
    QTest::addColumn<bool>("o2DownAlarms");
    QTest::addColumn<GasChannel>("channel");
    QTest::addColumn<QString>("alarm1");
    QTest::addColumn<QString>("alarm2");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("O2 19/23") << false << GasChannel::O2 << "19" << "23" << true;
    QTest::newRow("O2 23/19") << false << GasChannel::O2 << "23" << "19" << false;
    QTest::newRow("O2 down 19/23") << true << GasChannel::O2 << "19" << "23" << false;
    QTest::newRow("O2 down 23/19") << true << GasChannel::O2 << "23" << "19" << true;
    QTest::newRow("O2 down equal") << true << GasChannel::O2 << "20" << "20" << true;
    // Equal thresholds pass in either order. Every channel other than a flagged O2 needs Alarm2 at
    // or above Alarm1.
    QTest::newRow("CO equal") << false << GasChannel::CO << "30" << "30" << true;
    QTest::newRow("CO below") << false << GasChannel::CO << "30" << "29" << false;
    QTest::newRow("CO below, O2 down") << true << GasChannel::CO << "30" << "29" << false;
    QTest::newRow("CO2 below") << false << GasChannel::CO2 << "0.50" << "0.49" << false;
    QTest::newRow("CH4 below") << false << GasChannel::CH4 << "2" << "1" << false;
    QTest::newRow("H2S below") << false << GasChannel::H2S << "10.1" << "10" << false;
    QTest::newRow("H2S equal") << false << GasChannel::H2S << "10" << "10" << true;
}

void TestSettingsGas::alarmOrder()
{
    QFETCH(bool, o2DownAlarms);
    QFETCH(GasChannel, channel);
    QFETCH(QString, alarm1);
    QFETCH(QString, alarm2);
    QFETCH(bool, accepted);

    TAllInfo record = CurrentDetectorRecord();
    if (o2DownAlarms) {
        record.PS.Flags |= PowerFlag::O2DownAlarms;
        // A valid descending O2 pair, so only the channel under test can fail.
        setThresholds(record, GasChannel::O2, 235, 195);
    }
    Page page(record);
    typeAlarm(page, channel, 1, alarm1);
    typeAlarm(page, channel, 2, alarm2);
    const SettingsRequest request = page.set();
    QCOMPARE(request.ok(), accepted);
    if (!accepted) {
        // Every order failure gives this same message.
        QCOMPARE(request.Error->text, QStringLiteral("Alarm2 threshold cannot be below Alarm1"));
        QCOMPARE(request.Error->kind, SettingsMessage::Kind::Error);
        QVERIFY(request.Payload.isEmpty());
        // The edits stay.
        QCOMPARE(page.view().alarm(channel, 2).value(), alarm2.toDouble());
    }
}

void TestSettingsGas::tooWideValuesAreRefused_data()
{
    // field picks which input is pushed out of range; the message must name that input and its
    // allowed range.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("range");

    QTest::newRow("zero level") << 0 << "#1 Zero Level" << "0 to 255";
    QTest::newRow("COMAX5") << 1 << "#1 Max Threshold" << "0 to 255";
    QTest::newRow("O2Max5") << 2 << "#2 Max Threshold" << "0 to 255";
    // A threshold word holds tenths, so 65535 is 6553.5 and 7000 cannot be stored.
    QTest::newRow("alarm word") << 3 << "#4 Alarm2" << "0 to 6553.5";
    // The zero-level limit is shown converted to mg/m3, so 40 is out of range.
    QTest::newRow("H2S zero in mg/m3") << 4 << "#5 Zero Level" << "0 to 36.1";
}

void TestSettingsGas::tooWideValuesAreRefused()
{
    QFETCH(int, field);
    QFETCH(QString, name);
    QFETCH(QString, range);

    TAllInfo record = CurrentDetectorRecord();
    if (field == 3) {
        // i-C4H8 in the older edition goes up to 10000 ppm with one decimal.
        record = OldFirmwareRecord();
        record.SWversionH = 4;
        record.SWversionL = 50;
        SetSlotValue(record.GasSettings.Gases, GasChannel::CH4, std::uint8_t(14));
    }
    Page page(record);
    switch (field) {
    case 0: page.view().COZeroLevel.setValue(300); break;
    case 1: page.view().COMAX5.setValue(300); break;
    case 2: page.view().O2Max5.setValue(2550); break;
    case 3:
        // 7000 fits this 10000 limit of the edit but not the word, so only Set's check catches it.
        QCOMPARE(page.view().Alarm2CH4Edit.maximum(), 10000.0);
        typeAlarm(page, GasChannel::CH4, 2, QStringLiteral("7000"));
        break;
    case 4:
        pickUnit(page, GasChannel::H2S, 1);
        page.view().H2SZeroLevel.setValue(40);
        break;
    }
    const SettingsRequest request = page.set();
    QVERIFY(!request.ok());
    QVERIFY(request.Payload.isEmpty());
    QVERIFY(!page.logic.pendingRecord());
    QVERIFY2(request.Error->text.contains(name), qPrintable(request.Error->text));
    QVERIFY2(request.Error->text.contains(range), qPrintable(request.Error->text));
}

void TestSettingsGas::newGasResetsThresholdsAndUnit()
{
    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.OptionFlags[OptionByte::Units] |= 0x02; // CO in mg/m3
    Page page(record);
    // Picking a gas drops the mg/m3 unit back to index 0 and loads that gas's defaults, 200 and
    // 400 with a zero of 0, into the view and into the record's float alarms.
    pickGas(page, GasChannel::CO, 6); // NO
    QCOMPARE(page.view().CODimension.itemIndex, 0);
    QCOMPARE(page.view().Alarm1COEdit.text(), QStringLiteral("200"));
    QCOMPARE(page.view().Alarm2COEdit.text(), QStringLiteral("400"));
    QCOMPARE(page.view().COZeroLevel.value(), 0.0);
    QCOMPARE(SlotValue(page.ee.Alarm1, GasChannel::CO), 200.0f);
    QCOMPARE(SlotValue(page.ee.Alarm2, GasChannel::CO), 400.0f);

    const TGasSettings1 sent = decodePayload(page.set().Payload);
    QCOMPARE(sent.GasSettings.Gases.CO, std::uint8_t(6));
    QCOMPARE(sent.GasSettings.Alarm1.CO, std::uint16_t(200));
    // The CO mg/m3 bit 0x02 goes out cleared with the new gas.
    QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::Units] & 0x02, 0);

    // Reading again shows what is stored; a fill never resets.
    Page again(record);
    QCOMPARE(again.view().Alarm1COEdit.text(), QStringLiteral("23"));
}

void TestSettingsGas::o2OnChannel2HidesItsZeroInputs()
{
    Page page(CurrentDetectorRecord());
    QList<bool> hook;
    // The hook receives one value per gas pick on channel #2: false for code 5 and true for code
    // 4, in that order.
    page.logic.OnChannel2CellChanged = [&hook](bool o2) { hook.append(o2); };

    pickGas(page, GasChannel::O2, 5); // CO cell on channel #2
    QVERIFY(page.view().O2ZeroLevel.visible);
    QVERIFY(page.view().O2Max5.visible);
    QCOMPARE(page.view().Alarm1O2Edit.text(), QStringLiteral("200"));

    // Code 4 loads the thresholds 19.0 and 23.0 and hides the zero level, its filter and the max
    // threshold inputs.
    pickGas(page, GasChannel::O2, 4);
    QCOMPARE(page.view().Alarm1O2Edit.text(), QStringLiteral("19.0"));
    QCOMPARE(page.view().Alarm2O2Edit.text(), QStringLiteral("23.0"));
    QCOMPARE(SlotValue(page.ee.Alarm1, GasChannel::O2), 19.0f);
    QVERIFY(!page.view().O2ZeroLevel.visible);
    QVERIFY(!page.view().O2ZeroLevelFilter.visible);
    QVERIFY(!page.view().O2Max5.visible);
    QCOMPARE(hook, (QList<bool>{false, true}));
}

void TestSettingsGas::chem3FrontEndFollowsTheGasKind()
{
    TAllInfo record = CurrentDetectorRecord();
    // Only the amplifier byte differs from the standard record; reference and bias keep the values
    // read.
    record.GasSettings.OptionFlags[OptionByte::AmpCHEM3] = 0x20;
    {
        // An infrared gas: the amplifier byte is cleared, reference and bias go back as read.
        Page page(record);
        const TGasSettings1 sent = decodePayload(page.set().Payload);
        QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::AmpCHEM3], std::uint8_t(0));
        QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::RefCHEM3], std::uint8_t(0x40));
        QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::BiasCHEM3], std::uint8_t(0x10));
        QCOMPARE(sent.GasSettings.Flags & GasFlag::Chem3Cell, 0u);
    }
    // A cell on channel #3: the selectors are loaded and written.
    record.GasSettings.Flags |= GasFlag::Chem3Cell;
    SetSlotValue(record.GasSettings.Gases, GasChannel::CO2, std::uint8_t(5));
    record.GasSettings.OptionFlags[OptionByte::BiasCHEM3 + 1] = 0x40; // 0x4010: "6", negative
    Page page(record);
    // With Chem3Cell and gas 5, the stored bytes select reference item 2, amplifier item 5 and
    // bias item 4.
    QCOMPARE(page.view().CHEM3Ref.itemIndex, 2);
    QCOMPARE(page.view().CHEM3SensorAMP.itemIndex, 5);
    QCOMPARE(page.view().CHEM3Bias.itemIndex, 4);
    QVERIFY(page.view().chkChem3BiasPos.checked);
    page.view().CHEM3SensorAMP.select(7);
    // Unchecking the sign clears 0x40 in the bias word's high byte, and amplifier item 7 writes
    // 0x80.
    page.view().chkChem3BiasPos.checked = false;
    const TGasSettings1 sent = decodePayload(page.set().Payload);
    QCOMPARE(sent.GasSettings.Flags & GasFlag::Chem3Cell, GasFlag::Chem3Cell);
    QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::AmpCHEM3], std::uint8_t(0x80));
    QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::BiasCHEM3], std::uint8_t(0x10));
    QCOMPARE(sent.GasSettings.OptionFlags[OptionByte::BiasCHEM3 + 1], std::uint8_t(0x00));
}

void TestSettingsGas::enableBoxCaptions()
{
    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.Flags &= ~GasFlag::EnableO2;
    Page page(record);
    // The captions follow the enable flags read: CO enabled, O2 disabled.
    QCOMPARE(page.view().CheckBoxCO.caption, QStringLiteral("Enabled"));
    QCOMPARE(page.view().CheckBoxO2.caption, QStringLiteral("Disabled"));
    page.view().CheckBoxO2.checked = true;
    page.logic.EnableChanged(GasChannel::O2);
    QCOMPARE(page.view().CheckBoxO2.caption, QStringLiteral("Enabled"));
    page.view().CheckBoxH2S.checked = false;
    page.logic.EnableChanged(GasChannel::H2S);
    const TGasSettings1 sent = decodePayload(page.set().Payload);
    // Flags are compared whole, so Set may leave no other flag bit set for this record.
    QCOMPARE(sent.GasSettings.Flags, GasFlag::EnableCO | GasFlag::EnableO2 | GasFlag::EnableCO2 | GasFlag::EnableCH4);
}

void TestSettingsGas::setAcceptedBecomesTheRecord()
{
    Page page(CurrentDetectorRecord());
    pickUnit(page, GasChannel::CO, 1);
    // CO is in mg/m3, so the typed 35 goes out as the word 30, since 35 / 1.1644 ≈ 30.06.
    typeAlarm(page, GasChannel::CO, 1, QStringLiteral("35"));
    const SettingsRequest first = page.set();
    QVERIFY(first.ok());
    const TAllInfo before = page.ee;

    // No confirmation: the record is untouched and the edit stays.
    QCOMPARE(page.ee.GasSettings.Alarm1.CO, std::uint16_t(20));
    QCOMPARE(Bytes(page.ee), Bytes(before));

    // SetAccepted copies the pending record into ee and clears it.
    page.logic.SetAccepted();
    QCOMPARE(page.ee.GasSettings.Alarm1.CO, std::uint16_t(30));
    QCOMPARE(page.ee.GasSettings.OptionFlags[OptionByte::Units] & 0x02, 0x02);
    QVERIFY(!page.logic.pendingRecord());
    // Refilled from what was written: the same "Set" sends the same record.
    QCOMPARE(page.view().Alarm1COEdit.text(), QStringLiteral("35"));
    QCOMPARE(page.set().Payload, first.Payload);
}

void TestSettingsGas::accessLevels()
{
    TAllInfo record = CurrentDetectorRecord();
    SetSlotValue(record.GasSettings.Gases, GasChannel::CO, std::uint8_t(17)); // not in list → position 0
    {
        TAllInfo ee = record;
        // false is the user level. Before Fill, the group captions carry only the channel number,
        // and the inputs checked below are hidden.
        GasSettingsLogic user(ee, false);
        QCOMPARE(user.view().GroupCO.text, QStringLiteral("#1"));
        QVERIFY(!user.view().COGasType.visible && !user.view().COGasType.enabled);
        QVERIFY(!user.view().COZeroLevel.visible);
        QVERIFY(!user.view().ComboBoxRangeCO.visible);
        QVERIFY(!user.view().H2SBias.visible);
        QVERIFY(!user.view().StartUpDelay.visible);
        QVERIFY(!user.view().chkCOComboSensor.visible);
        QVERIFY(!user.view().HeadingZeroLevel.visible);
        QVERIFY(user.view().HeadingAlarm1.visible);
        user.Fill();
        // For the same code 17 the user caption reads Petrol, while the root level shows CO.
        QCOMPARE(user.view().GroupCO.text, QStringLiteral("#1: Petrol"));
        QCOMPARE(user.view().GroupO2.text, QStringLiteral("#2: O2"));
        QCOMPARE(user.view().GroupCH4.text, QStringLiteral("#4: CH4"));
        QCOMPARE(user.view().GroupH2S.text, QStringLiteral("#5: H2S"));
        QVERIFY(user.view().chkCOComboSensor.visible);
        QVERIFY(!user.view().chkCOComboSensor.enabled);
        QVERIFY(user.view().chkSensAutoZero.visible);
        // Hidden values go back as read.
        QVERIFY(user.Set().ok());
        // The start-up delay is hidden at this level but is still sent as read, 30.
        QCOMPARE(user.pendingRecord()->GasSettings.OptionFlags[OptionByte::StartupDelay], std::uint8_t(30));
    }
    TAllInfo ee = record;
    GasSettingsLogic root(ee, true);
    QVERIFY(!root.view().chkSensAutoZero.visible);
    root.Fill();
    QCOMPARE(root.view().GroupCO.text, QStringLiteral("#1: CO"));
    // "&&" is how a Qt label shows a literal "&".
    QCOMPARE(root.view().GroupCH4.text, QStringLiteral("#4: CH4 && PID"));
    QVERIFY(root.view().COGasType.visible);
    QVERIFY(root.view().chkCOComboSensor.enabled);
    QCOMPARE(root.view().StartUpDelay.value, 30);
    QVERIFY(root.view().chkSensAutoZero.checked);
}

void TestSettingsGas::shownChannelsForTheCommandLine()
{
    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.Flags |= GasFlag::RangeCOHigh;
    record.GasSettings.Flags &= ~GasFlag::EnableO2;
    setThresholds(record, GasChannel::CO, 600, 1000);
    record.GasSettings.OptionFlags[OptionByte::Units] |= 0x04 | 0x40; // #5 mg/m3, #4 LEL
    const TAllInfo untouched = record;
    // ShownChannels reads the record without changing it and returns one entry per channel, five
    // in all, in channel order.
    const std::vector<ShownChannel> channels = ShownChannels(record);
    QCOMPARE(Bytes(record), Bytes(untouched));
    QCOMPARE(channels.size(), std::size_t(5));

    QCOMPARE(channels[0].Channel, GasChannel::CO);
    QCOMPARE(channels[0].Gas, QStringLiteral("CO"));
    QCOMPARE(channels[0].Unit, QStringLiteral("ppm"));
    QCOMPARE(channels[0].Alarm1, 600.0);
    QCOMPARE(channels[0].Alarm2, 1000.0);
    QCOMPARE(channels[0].Zero, 3.0);
    QVERIFY(channels[0].Enabled);
    // The disabled O2 channel is still listed, with its threshold.
    QVERIFY(!channels[1].Enabled);
    QCOMPARE(channels[1].Alarm1, 19.5);
    QCOMPARE(channels[2].Gas, QStringLiteral("CO2"));
    QCOMPARE(channels[2].Decimals, 2);
    // CH4 is reported in LEL and H2S in mg/m3, as the unit bits set above ask.
    QCOMPARE(channels[3].Unit, QStringLiteral("LEL"));
    QCOMPARE(channels[3].Alarm1, 20.0);
    QCOMPARE(channels[3].Zero, 1.0);
    QCOMPARE(channels[4].Channel, GasChannel::H2S);
    QCOMPARE(channels[4].Unit, QStringLiteral("mg/m3"));
    QCOMPARE(channels[4].Alarm1, 14.2);
}

QTEST_GUILESS_MAIN(TestSettingsGas)
#include "tst_settingsgas.moc"
