// Preset files of the device window: what is written, what is read back,
// and where reading stops.
#include "RecordingNotifier.h"
#include "ScriptedFilePicker.h"
#include "SettingsRecords.h"

#include "presets/DevicePresetBinder.h"
#include "presets/DevicePresetLayout.h"
#include "presets/PresetValueText.h"
#include "presets/PresetWriter.h"
#include "presets/RecordPreset.h"
#include "settings/GasSettingsLogic.h"
#include "settings/ManufacturingLogic.h"
#include "settings/MetrologyLogic.h"
#include "settings/PowerSettingsLogic.h"
#include "shell/TSoftStatus.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace kvt;

namespace {

// The window's Settings, power and Metrology views filled from a record,
// as a device window holds them after "Get settings".
struct Window {
    // Declared first: gas and power are built from ee, and members are initialized in declaration
    // order, so ee must stay before them.
    TAllInfo ee;
    GasSettingsLogic gas;
    ManufacturingLogic manufacturing;
    PowerSettingsLogic power;
    MetrologyView metrology;
    // Binds to the other views, so it must stay the last member; declared earlier, it would
    // receive objects not yet built.
    DevicePresetBinder presets;

    // The logic objects work on the copy in ee. The fixed manufacturing time keeps the views the
    // same on every run.
    explicit Window(const TAllInfo &record)
        : ee(record),
          gas(ee, true),
          manufacturing(ee, true, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
          power(ee),
          presets(gas, manufacturing.view(), power.view(), metrology)
    {
        // Each Fill loads its view from ee, as "Get settings" does.
        gas.Fill();
        manufacturing.Fill();
        power.Fill();
        MetrologyLogic::Fill(ee, metrology);
    }

    DevicePresetViews views() { return presets.Views(); }
};

// Fills every float of a coefficient struct with a series: first 100.5 and step 1 give 100.5,
// 101.5, 102.5, and so on. The count is the struct's size divided by sizeof(float), so Coef is
// taken to hold only floats.
template <class Coef>
void fillSingles(Coef &coef, float first, float step)
{
    constexpr std::size_t count = sizeof(Coef) / sizeof(float);
    float values[count];
    for (std::size_t i = 0; i < count; ++i)
        values[i] = first + step * float(i);
    // Copied as bytes, so no field names are needed and the whole struct is overwritten.
    std::memcpy(&coef, values, sizeof values);
}

// A detector that differs from CurrentDetectorRecord in every value a preset holds.
TAllInfo otherRecord()
{
    TAllInfo r = test::CurrentDetectorRecord();
    TGasSettings &gs = r.GasSettings;
    gs.Flags = GasFlag::EnableO2 | GasFlag::EnableCH4 | GasFlag::RangeCOHigh;
    gs.OptionFlags[OptionByte::Units] = 0x80 | 0x04; // combo sensor, H2S in mg/m3
    gs.OptionFlags[OptionByte::Options] = 0x00;
    gs.OptionFlags[OptionByte::AmpH2S] = 0x40;        // "350k"
    gs.OptionFlags[OptionByte::RefH2S] = 0x60;        // "0 V"
    gs.OptionFlags[OptionByte::BiasH2S] = 0x00;       // "24", positive
    gs.OptionFlags[OptionByte::BiasH2S + 1] = 0x20;
    gs.OptionFlags[OptionByte::FilterO2] = 15;
    gs.OptionFlags[OptionByte::O2Max5] = 50;
    gs.OptionFlags[OptionByte::StartupDelay] = 60;
    gs.OptionFlags[OptionByte::FilterCHEM3] = 17;
    gs.OptionFlags[OptionByte::FilterCO] = 18;
    gs.OptionFlags[OptionByte::FilterH2S] = 19;
    gs.OptionFlags[OptionByte::COMAX5] = 100;
    // Each channel gets a gas code, thresholds and a zero zone of its own.
    const test::ChannelValues channels[] = {
        {GasChannel::CO, 6, 600, 900, 7}, // NO
        {GasChannel::O2, 4, 180, 220, 0},
        {GasChannel::CO2, 3, 80, 120, 4},
        {GasChannel::CH4, 0, 150, 250, 9},
        {GasChannel::H2S, 9, 120, 170, 2},
    };
    for (const test::ChannelValues &c : channels) {
        SetSlotValue(gs.Gases, c.channel, c.code);
        SetSlotValue(gs.ZeroZone, c.channel, c.zero);
        test::setThresholds(r, c.channel, c.alarm1, c.alarm2);
    }
    r.LogPeriod = 30;
    r.LangMode = 2;
    r.DeviceNum = 777;
    r.FlagsSys = 0x1FF;
    r.PS.VibroPower = 55;
    r.PS.Flags = 0x17; // all but "O2 Down Alarms", which would turn the O2 order check round
    // Each block starts at a different value, so cells of different coefficient sections do not
    // repeat each other's values.
    fillSingles(r.CoefCO, 100.5f, 1.0f);
    fillSingles(r.CoefO2, 200.25f, 2.0f);
    fillSingles(r.CoefCHEM3, 300.125f, 3.0f);
    fillSingles(r.CoefCHEM4, 400.5f, 4.0f);
    fillSingles(r.CoefH2S, 500.75f, 5.0f);
    return r;
}

// Every value of the layout as its control shows it (numeric inputs by their text).
QList<QPair<QString, QString>> shownValues(const PresetLayout &layout)
{
    QList<QPair<QString, QString>> values;
    for (const PresetSection &section : layout) {
        for (const PresetField &field : section.fields) {
            // ValueText is the text a preset would hold; numeric inputs are replaced by their
            // display text, so formatting such as "10.0" is compared too.
            QString shown = PresetWriter::ValueText(field.control);
            if (const auto *input = std::get_if<FSpinEditState *>(&field.control))
                shown = (*input)->text();
            // Keys are "section/field", and the list keeps layout order, so two layouts of the
            // same structure compare index by index.
            values.append({section.name + QLatin1Char('/') + field.name, shown});
        }
    }
    return values;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Fails when the file cannot be opened or not every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The document without the named value element of a section.
QByteArray without(QByteArray document, const QString &section, const QString &element)
{
    // Only the span between the section's opening and closing tags is edited, so an element of the
    // same name in another section stays; AutoZero is in both Gas and Misc.
    QString text = QString::fromUtf8(document);
    const qsizetype start = text.indexOf(QStringLiteral("<%1>").arg(section));
    const qsizetype end = text.indexOf(QStringLiteral("</%1>").arg(section), start);
    QString part = text.mid(start, end - start);
    // Takes the element together with the whitespace before it, and only elements holding plain
    // text.
    part.remove(QRegularExpression(QStringLiteral("\\s*<%1>[^<]*</%1>").arg(element)));
    text.replace(start, end - start, part);
    return text.toUtf8();
}

// Replaces the text of the first such element after the section's opening tag, up to the next '<';
// the search does not stop at the section's end.
QByteArray replacedValue(QByteArray document, const QString &section, const QString &element, const QString &value)
{
    QString text = QString::fromUtf8(document);
    const qsizetype start = text.indexOf(QStringLiteral("<%1>").arg(section));
    const QString open = QStringLiteral("<%1>").arg(element);
    const qsizetype from = text.indexOf(open, start) + open.size();
    const qsizetype to = text.indexOf(QLatin1Char('<'), from);
    text.replace(from, to - from, value);
    return text.toUtf8();
}

// Element names of a section in document order.
QStringList elementNames(const QByteArray &document, const QString &section)
{
    const QString text = QString::fromUtf8(document);
    const qsizetype start = text.indexOf(QStringLiteral("<%1>").arg(section));
    const qsizetype end = text.indexOf(QStringLiteral("</%1>").arg(section), start);
    QStringList names;
    // Matches opening tags only: closing tags start with '/' and self-closing ones end in "/>".
    // Nested elements are listed too, which is why the Preset list gets filtered.
    static const QRegularExpression open(QStringLiteral("<([A-Za-z0-9_]+)>"));
    auto it = open.globalMatch(text.mid(start, end - start));
    it.next(); // the section itself
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

// Restores the C locale in its destructor, so a failing check that leaves a test early still
// undoes a regional locale.
struct LocaleScope {
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

// Row names of the CO, CHEM3 and H2S coefficient sections, 19 each.
const QStringList kChemRows{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1", "T0", "T1", "T2",
                            "T3",     "T4",     "T5",      "B0",      "B1", "B2", "B3", "B4", "B5"};
// Row names of the O2 section, also 19: A0-A3, T0-T3, dPRS and P0-P4 where the chemical rows have
// A0-A1, T0-T5 and B0-B5.
const QStringList kO2Rows{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1", "A2", "A3", "T0",
                          "T1",     "T2",     "T3",      "dPRS",    "P0", "P1", "P2", "P3", "P4"};

} // namespace

class TestPresets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so a test that changed the locale cannot affect the next one.
    void init() { QLocale::setDefault(QLocale::c()); }

    void numbersAreWrittenAsWidenedSingles_data();
    void numbersAreWrittenAsWidenedSingles();
    void valueTextsThatDoNotConvert_data();
    void valueTextsThatDoNotConvert();
    void writtenDocumentHasTheSectionsAndElementsInOrder();
    void smallPresetValues();
    void roundTripRestoresEveryControl();
    void loadedThresholdsAreWhatSetSends();
    void absentOptionalElementsLeaveTheirControls();
    void chem4RowsFollowTheGridLabels();
    void emptyChem4SectionSetsDefaults();
    void presetWindowFileStopsAtCOGas();
    void eitherDecimalSeparatorReads_data();
    void eitherDecimalSeparatorReads();
    void autoZeroOfMiscWins_data();
    void autoZeroOfMiscWins();
    void unreadableFilesChangeNothing_data();
    void unreadableFilesChangeNothing();
    void badValueStopsAtItsElement();
    void dialogsStartInThePresetFolder();
    void saveFailureIsReported();
    void recordPresetIsWhatTheWindowSaves();
};

// Expected texts are the single widened to double with 15 significant digits: 1.1f is
// 1.10000002384186. Trailing zeros go ("20", "0"), and very small or large values take an E
// exponent with no plus sign.
void TestPresets::numbersAreWrittenAsWidenedSingles_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.1") << 1.1f << "." << "1.10000002384186";
    QTest::newRow("20") << 20.0f << "." << "20";
    QTest::newRow("0.1") << 0.1f << "." << "0.100000001490116";
    QTest::newRow("negative") << -2.5f << "." << "-2.5";
    QTest::newRow("zero") << 0.0f << "." << "0";
    QTest::newRow("small") << 1e-6f << "." << "9.99999997475243E-7";
    QTest::newRow("large") << 1e20f << "." << "1.00000002004088E20";
    QTest::newRow("decimal comma") << 1.1f << "," << "1,10000002384186";
}

void TestPresets::numbersAreWrittenAsWidenedSingles()
{
    QFETCH(float, value);
    QFETCH(QString, point);
    QFETCH(QString, text);
    QCOMPARE(PresetValueText::Number(value, point), text);
    // Read back, it is the same single.
    const auto back = PresetValueText::ToNumber(text, point);
    QVERIFY(back);
    QCOMPARE(float(*back), value);
}

// Each text must fail the number, integer and flag parsers alike; "nan" and "inf" do not count as
// numbers, and "1,5,0" has two separators.
void TestPresets::valueTextsThatDoNotConvert_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "abc";
    QTest::newRow("two commas") << "1,5,0";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("infinite") << "inf";
}

void TestPresets::valueTextsThatDoNotConvert()
{
    QFETCH(QString, text);
    QVERIFY(!PresetValueText::ToNumber(text, QStringLiteral(".")));
    QVERIFY(!PresetValueText::ToInteger(text));
    QVERIFY(!PresetValueText::ToFlag(text));
}

void TestPresets::writtenDocumentHasTheSectionsAndElementsInOrder()
{
    Window w(test::CurrentDetectorRecord());
    const QByteArray doc = PresetWriter::Document(DevicePresetLayout::WriteOrder(w.views()));

    QVERIFY2(doc.startsWith("<Preset>"), doc.left(40).constData()); // no XML declaration
    QVERIFY(!doc.contains('='));                                    // no attributes
    // The Preset list also holds every nested element, so only the section names are kept and
    // their order checked.
    QCOMPARE(elementNames(doc, QStringLiteral("Preset"))
                 .filter(QRegularExpression(QStringLiteral("^(Gas|Misc|Coef.*|Options)$"))),
             QStringList({"Gas", "Misc", "CoefCO", "CoefO2", "CoefCHEM3", "CoefH2S", "CoefCHEM4", "Options"}));
    QCOMPARE(elementNames(doc, QStringLiteral("Gas")),
             QStringList({"EnableCO",  "COGas",     "CODim",      "Alarm1CO",   "Alarm2CO",  "COrange",
                          "COzero",    "COzeroflt", "COmax5",     "EnableO2",   "O2Gas",     "Alarm1O2",
                          "Alarm2O2",  "O2Dim",     "O2zero",     "O2zeroflt",  "O2max5",    "EnableCO2",
                          "CO2Gas",    "Alarm1CO2", "Alarm2CO2",  "CO2Dim",     "CO2zero",   "CO2Ref",
                          "CO2Amp",    "CO2Bias",   "CO2BiasNeg", "CO2zeroflt", "EnableCH4", "CH4Gas",
                          "Alarm1CH4", "Alarm2CH4", "CH4Dim",     "CH4zero",    "EnableH2S", "Alarm1H2S",
                          "Alarm2H2S", "H2SDim",    "H2Szero",    "H2SRef",     "H2SAmp",    "H2SBias",
                          "H2SBiasNeg", "H2Szeroflt", "ComboEnable", "AutoZero"}));
    QCOMPARE(elementNames(doc, QStringLiteral("Misc")),
             QStringList({"LogInterval", "Language", "Startup", "AutoZero", "Serial", "Display", "BlockO2", "Pump",
                          "Debug", "BeepOff", "Term", "Clock", "Motion"}));
    // CoefCHEM4 is left out because its rows follow the grid labels (see
    // chem4RowsFollowTheGridLabels).
    QCOMPARE(elementNames(doc, QStringLiteral("CoefCO")), kChemRows);
    QCOMPARE(elementNames(doc, QStringLiteral("CoefCHEM3")), kChemRows);
    QCOMPARE(elementNames(doc, QStringLiteral("CoefH2S")), kChemRows);
    QCOMPARE(elementNames(doc, QStringLiteral("CoefO2")), kO2Rows);
    QCOMPARE(elementNames(doc, QStringLiteral("Options")),
             QStringList({"Vibro", "Press", "Accel", "COAVG", "O2Down", "O2Press"}));

    // Channel #2 with another cell: the O2 names stay.
    TAllInfo chem2 = test::CurrentDetectorRecord();
    // Gas code 6 on channel #2 relabels the grid, so row 7 shows "T0" where kO2Rows has "A2"; the
    // written names still stay the fixed O2 names.
    SetSlotValue(chem2.GasSettings.Gases, GasChannel::O2, std::uint8_t(6));
    Window w2(chem2);
    QCOMPARE(w2.metrology.StringGridO2.label(7), QStringLiteral("T0"));
    QCOMPARE(elementNames(PresetWriter::Document(DevicePresetLayout::WriteOrder(w2.views())), "CoefO2"), kO2Rows);
}

void TestPresets::smallPresetValues()
{
    // Fresh views: one of each kind of value.
    GasSettingsView gas;
    // Bare views without Fill, each holding one kind of value.
    ManufacturingView manufacturing;
    PowerSettingsView power;
    MetrologyView metrology;
    gas.CheckBoxCO.checked = true;
    // A combo with nothing selected is written as -1, as COGas and the untouched COrange show.
    gas.COGasType.setItems({"CO", "NO"}); // nothing selected
    gas.CODimension.setItems({"ppm", "mg/m3"});
    gas.CODimension.select(1);
    gas.Alarm1COEdit = FSpinEditState(0.0, 100.0, 1, 0.1);
    // Written as the single widened to double, not as the edit's display text.
    gas.Alarm1COEdit.setValue(1.1);
    gas.Alarm2COEdit = FSpinEditState(0.0, 100.0, 0, 1.0);
    gas.Alarm2COEdit.setValue(20);
    gas.COZeroLevelFilter.setValue(12);
    // Coefficient cells are written exactly as typed, even text that is not a number.
    metrology.StringGridCO.value(0) = QStringLiteral("1,5 as typed");
    power.value(PowerSettingsView::kRowVibroPower) = QStringLiteral("8");

    const QByteArray doc = PresetWriter::Document(DevicePresetLayout::WriteOrder({gas, manufacturing, power, metrology}));
    const QString text = QString::fromUtf8(doc);
    // Each element is on its own line, indented by four spaces.
    QVERIFY(text.contains(QStringLiteral("<Gas>\n    <EnableCO>true</EnableCO>\n    <COGas>-1</COGas>\n"
                                         "    <CODim>1</CODim>\n    <Alarm1CO>1.10000002384186</Alarm1CO>\n"
                                         "    <Alarm2CO>20</Alarm2CO>\n    <COrange>-1</COrange>\n")));
    QVERIFY(text.contains(QStringLiteral("<COzeroflt>12</COzeroflt>")));
    QVERIFY(text.contains(QStringLiteral("<EnableO2>false</EnableO2>")));
    QVERIFY(text.contains(QStringLiteral("<CoefCO>\n    <TarOfs>1,5 as typed</TarOfs>")));
    QVERIFY(text.contains(QStringLiteral("<Options>\n    <Vibro>8</Vibro>")));
    QVERIFY(text.endsWith(QStringLiteral("</Options>\n</Preset>\n")));

    // The user's regional separator.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // The same value is now written with the German comma.
    const QString regional =
        QString::fromUtf8(PresetWriter::Document(DevicePresetLayout::WriteOrder({gas, manufacturing, power, metrology})));
    QVERIFY(regional.contains(QStringLiteral("<Alarm1CO>1,10000002384186</Alarm1CO>")));
}

void TestPresets::roundTripRestoresEveryControl()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.prs"));
    Window source(test::CurrentDetectorRecord());
    // Values no read gives: typed text and a zero level with decimals.
    source.metrology.StringGridCHEM3.value(4) = QStringLiteral("0,25");
    source.gas.view().CH4ZeroLevel.setValue(0.07);
    QString error;
    // The source's edited cell and zero level must reach the file and come back unchanged.
    QVERIFY2(source.presets.Save(path, &error), qPrintable(error));

    Window target(otherRecord());
    const auto expected = shownValues(DevicePresetLayout::WriteOrder(source.views()));
    const auto before = shownValues(DevicePresetLayout::WriteOrder(target.views()));
    // More than 100 controls must differ before loading; otherwise values that already matched
    // could pass without being read.
    int differing = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        differing += expected.at(i) != before.at(i) ? 1 : 0;
    QVERIFY2(differing > 100, qPrintable(QString::number(differing)));

    // A successful Load emits loaded exactly once.
    QSignalSpy loaded(&target.presets, &DevicePresetBinder::loaded);
    const PresetReader::Result result = target.presets.Load(path);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(loaded.count(), 1);
    const auto after = shownValues(DevicePresetLayout::WriteOrder(target.views()));
    // Compared by shown text, so number formats must come back too, not only the values.
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(after.at(i), expected.at(i));

    // Captions and units follow the loaded state.
    const GasSettingsView &v = target.gas.view();
    QCOMPARE(v.CheckBoxCO.caption, GasSettingsLogic::EnabledCaption(true));
    QCOMPARE(v.H2SDimension.currentText(), QStringLiteral("ppm"));
    QCOMPARE(v.Alarm1H2SEdit.text(), QStringLiteral("10.0"));
    QCOMPARE(v.CH4ZeroLevel.text(), QStringLiteral("0.07"));
    QCOMPARE(target.metrology.StringGridCHEM3.value(4), QStringLiteral("0,25"));
    // Nothing outside the preset changed.
    QCOMPARE(target.manufacturing.view().IDEdit.text, source.manufacturing.view().IDEdit.text);
}

// The target's CO range and H2S unit differ from the file's. Set must still send the source
// record's raw thresholds and zero zones, so loading converts with the loaded range and units.
void TestPresets::loadedThresholdsAreWhatSetSends()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.prs"));
    Window source(test::CurrentDetectorRecord());
    QString error;
    QVERIFY(source.presets.Save(path, &error));

    // The target's channel #1 is in "> 500" with 600/900 and #5 in mg/m3.
    Window target(otherRecord());
    QVERIFY(target.presets.Load(path).ok);
    const SettingsRequest request = target.gas.Set();
    QVERIFY2(request.ok(), request.Error ? qPrintable(request.Error->text) : "");
    TGasSettings1 sent{};
    std::memcpy(&sent, request.Payload.constData(), sizeof sent);
    const TAllInfo expected = test::CurrentDetectorRecord();
    for (GasChannel ch : kGasChannels) {
        QCOMPARE(SlotValue(sent.GasSettings.Alarm1, ch), SlotValue(expected.GasSettings.Alarm1, ch));
        QCOMPARE(SlotValue(sent.GasSettings.Alarm2, ch), SlotValue(expected.GasSettings.Alarm2, ch));
        QCOMPARE(SlotValue(sent.GasSettings.ZeroZone, ch), SlotValue(expected.GasSettings.ZeroZone, ch));
    }
    // The target's high CO range flag is cleared by the loaded range.
    QCOMPARE(sent.GasSettings.Flags & GasFlag::RangeCOHigh, 0u);
    // A later unit change converts from the loaded thresholds.
    target.gas.view().CODimension.select(1);
    target.gas.UnitChanged(GasChannel::CO);
    // The stored threshold is the loaded 20 ppm times the unit factor, and the edit shows it whole
    // as 23.
    QCOMPARE(SlotValue(target.ee.Alarm1, GasChannel::CO), 20 * target.gas.channelGas(GasChannel::CO).UnitFactor);
    QCOMPARE(target.gas.view().Alarm1COEdit.text(), QStringLiteral("23"));
}

// Three elements, one from each section, are cut out of a written document; their controls must
// keep the target's values while everything else loads.
void TestPresets::absentOptionalElementsLeaveTheirControls()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("optional.prs"));
    Window source(test::CurrentDetectorRecord());
    QByteArray doc = PresetWriter::Document(DevicePresetLayout::WriteOrder(source.views()));
    doc = without(doc, QStringLiteral("Gas"), QStringLiteral("COzero"));
    doc = without(doc, QStringLiteral("Misc"), QStringLiteral("Serial"));
    doc = without(doc, QStringLiteral("Options"), QStringLiteral("O2Press"));
    QVERIFY(!doc.contains("<COzero>") && !doc.contains("<Serial>") && !doc.contains("<O2Press>"));
    QVERIFY(writeFile(path, doc));

    Window target(otherRecord());
    // Read before loading, to show afterwards that these controls were left alone.
    const QString zero = target.gas.view().COZeroLevel.text();
    const int serial = target.manufacturing.view().NumEdit.value;
    const QString o2Press = target.power.view().value(PowerSettingsView::kRowO2PressureIgnore);
    const PresetReader::Result result = target.presets.Load(path);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(target.gas.view().COZeroLevel.text(), zero);
    QCOMPARE(target.manufacturing.view().NumEdit.value, serial);
    QCOMPARE(target.power.view().value(PowerSettingsView::kRowO2PressureIgnore), o2Press);
    // Their neighbours were read.
    QCOMPARE(target.gas.view().COZeroLevelFilter.value, 8);
    QCOMPARE(target.manufacturing.view().LogPeriodEdit.value, 10);
    QCOMPARE(target.power.view().value(PowerSettingsView::kRowO2DownAlarms), QStringLiteral("0"));
}

void TestPresets::chem4RowsFollowTheGridLabels()
{
    // A PID sensor on channel #4 with the second polynomial: 24 rows.
    TAllInfo pid = test::CurrentDetectorRecord();
    SetSlotValue(pid.GasSettings.Gases, GasChannel::CH4, std::uint8_t(12));
    Window source(pid);
    QCOMPARE(source.metrology.StringGridCHEM4.rowCount, 24);
    const QByteArray doc = PresetWriter::Document(DevicePresetLayout::WriteOrder(source.views()));
    QStringList labels;
    for (int row = 0; row < 24; ++row)
        labels << source.metrology.StringGridCHEM4.label(row);
    QCOMPARE(elementNames(doc, QStringLiteral("CoefCHEM4")), labels);
    // Names follow the grid labels; row 19 is "Va_mV".
    QCOMPARE(labels.at(19), QStringLiteral("Va_mV"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pid.prs"));
    // Only Va_mV changes, so the loaded row 19 must show the file's text.
    QVERIFY(writeFile(path, replacedValue(doc, QStringLiteral("CoefCHEM4"), QStringLiteral("Va_mV"), "1234.5")));
    Window target(pid);
    QVERIFY(target.presets.Load(path).ok);
    QCOMPARE(target.metrology.StringGridCHEM4.value(19), QStringLiteral("1234.5"));
}

// A self-closing CoefCHEM4 holds no rows; loading it fills the grid with defaults: 2500 in row 19
// and 0 elsewhere.
void TestPresets::emptyChem4SectionSetsDefaults()
{
    TAllInfo pid = test::CurrentDetectorRecord();
    SetSlotValue(pid.GasSettings.Gases, GasChannel::CH4, std::uint8_t(12));
    Window source(pid);
    QString doc = QString::fromUtf8(PresetWriter::Document(DevicePresetLayout::WriteOrder(source.views())));
    const qsizetype start = doc.indexOf(QStringLiteral("<CoefCHEM4>"));
    const qsizetype end = doc.indexOf(QStringLiteral("</CoefCHEM4>")) + QStringLiteral("</CoefCHEM4>").size();
    // The whole section, both tags included, becomes a single self-closing tag.
    doc.replace(start, end - start, QStringLiteral("<CoefCHEM4/>"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chem4.prs"));
    QVERIFY(writeFile(path, doc.toUtf8()));

    Window target(pid);
    QVERIFY(target.presets.Load(path).ok);
    const CoefGridState &grid = target.metrology.StringGridCHEM4;
    for (int row = 0; row < grid.rowCount; ++row)
        QCOMPARE(grid.value(row), row == 19 ? QStringLiteral("2500") : QStringLiteral("0"));
}

void TestPresets::presetWindowFileStopsAtCOGas()
{
    // What the preset window writes: coefficients first, then a subset.
    QString doc = QStringLiteral("<Preset><CoefO2>");
    for (const QString &row : kO2Rows)
        doc += QStringLiteral("<%1>7</%1>").arg(row);
    doc += QStringLiteral("</CoefO2><CoefCO>");
    // The CO section has the 14 rows of the preset window's grid: the first eleven chemical rows,
    // then B0-B2.
    for (const QString &row : kChemRows.mid(0, 11) + QStringList{"B0", "B1", "B2"})
        doc += QStringLiteral("<%1>8</%1>").arg(row);
    // This Gas section has no COGas, which the reader needs right after EnableCO.
    doc += QStringLiteral("</CoefCO><Gas><EnableCH4>true</EnableCH4><EnableCO2>true</EnableCO2>"
                          "<EnableCO>false</EnableCO><EnableO2>true</EnableO2><COrange>1</COrange>"
                          "<EnableH2S>true</EnableH2S><Alarm1CO>35</Alarm1CO><Alarm2CO>70</Alarm2CO></Gas>"
                          "<Misc><LogInterval>5</LogInterval><Language>0</Language></Misc></Preset>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("production.prs"));
    QVERIFY(writeFile(path, doc.toUtf8()));

    Window target(test::CurrentDetectorRecord());
    const QString coefBefore = target.metrology.StringGridCO.value(0);
    const QString alarmBefore = target.gas.view().Alarm1COEdit.text();
    // Reading stops at the first element it cannot take, and the result names its section and
    // element.
    const PresetReader::Result result = target.presets.Load(path);
    QVERIFY(!result.ok);
    QCOMPARE(result.section, QStringLiteral("Gas"));
    QCOMPARE(result.element, QStringLiteral("COGas"));
    QVERIFY2(result.error.contains(QStringLiteral("COGas")), qPrintable(result.error));
    // EnableCO came before it and was taken; what follows was not.
    QVERIFY(!target.gas.view().CheckBoxCO.checked);
    QCOMPARE(target.gas.view().CheckBoxCO.caption, GasSettingsLogic::EnabledCaption(false));
    QCOMPARE(target.gas.view().Alarm1COEdit.text(), alarmBefore);
    QVERIFY(target.gas.view().CheckBoxCO2.checked);
    // The CO cell keeps its value although CoefCO comes before Gas in the file, so sections are
    // not applied in file order; LogPeriod keeps 10, not the file's 5.
    QCOMPARE(target.metrology.StringGridCO.value(0), coefBefore);
    QCOMPARE(target.manufacturing.view().LogPeriodEdit.value, 10);
}

// Each row pairs the regional separator with the separator used in the file.
void TestPresets::eitherDecimalSeparatorReads_data()
{
    QTest::addColumn<bool>("regionalComma");
    QTest::addColumn<QString>("text");
    QTest::newRow("point, written with point") << false << "1.25";
    QTest::newRow("point, written with comma") << false << "1,25";
    QTest::newRow("comma, written with comma") << true << "1,25";
    QTest::newRow("comma, written with point") << true << "1.25";
}

void TestPresets::eitherDecimalSeparatorReads()
{
    QFETCH(bool, regionalComma);
    QFETCH(QString, text);
    LocaleScope locale(regionalComma ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    Window source(test::CurrentDetectorRecord());
    QByteArray doc = PresetWriter::Document(DevicePresetLayout::WriteOrder(source.views()));
    doc = replacedValue(doc, QStringLiteral("Gas"), QStringLiteral("Alarm1CH4"), text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sep.prs"));
    QVERIFY(writeFile(path, doc));

    Window target(test::CurrentDetectorRecord());
    const PresetReader::Result result = target.presets.Load(path);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Either separator reads as 1.25 under either locale, and the edit's text uses a point in
    // both.
    QCOMPARE(target.gas.view().Alarm1CH4Edit.text(), QStringLiteral("1.25"));
}

// Misc's AutoZero decides the check box; Gas's value counts only when Misc has none.
void TestPresets::autoZeroOfMiscWins_data()
{
    QTest::addColumn<QString>("inGas");
    QTest::addColumn<QString>("inMisc");
    QTest::addColumn<bool>("checked");
    QTest::newRow("misc on") << "false" << "true" << true;
    QTest::newRow("misc off") << "true" << "false" << false;
    QTest::newRow("only gas") << "true" << "" << true;
}

void TestPresets::autoZeroOfMiscWins()
{
    QFETCH(QString, inGas);
    QFETCH(QString, inMisc);
    QFETCH(bool, checked);
    Window source(test::CurrentDetectorRecord());
    QByteArray doc = PresetWriter::Document(DevicePresetLayout::WriteOrder(source.views()));
    doc = replacedValue(doc, QStringLiteral("Gas"), QStringLiteral("AutoZero"), inGas);
    doc = inMisc.isEmpty() ? without(doc, QStringLiteral("Misc"), QStringLiteral("AutoZero"))
                           : replacedValue(doc, QStringLiteral("Misc"), QStringLiteral("AutoZero"), inMisc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("autozero.prs"));
    QVERIFY(writeFile(path, doc));

    Window target(otherRecord());
    // Starts opposite to the expected state, so a load that skips the element would fail.
    target.gas.view().chkSensAutoZero.checked = !checked;
    QVERIFY(target.presets.Load(path).ok);
    QCOMPARE(target.gas.view().chkSensAutoZero.checked, checked);
}

void TestPresets::unreadableFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Each row gives a content and a word its error must contain. "-" writes no file, so Load
    // opens a path that does not exist, and 100000 nested elements must be refused with an error
    // about nesting.
    QTest::newRow("truncated") << QByteArray("<Preset><Gas><EnableCO>true</EnableCO>") << "XML";
    QTest::newRow("not xml") << QByteArray("EnableCO=true\n") << "XML";
    QTest::newRow("empty") << QByteArray() << "preset";
    QTest::newRow("deeply nested") << QByteArray("<Preset>").repeated(1) + QByteArray("<a>").repeated(100000)
                                   << "nested";
    QTest::newRow("missing file") << QByteArray("-") << "Error opening file!";
}

void TestPresets::unreadableFilesChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.prs"));
    if (content != "-")
        QVERIFY(writeFile(path, content));

    Window target(test::CurrentDetectorRecord());
    const auto before = shownValues(DevicePresetLayout::WriteOrder(target.views()));
    const PresetReader::Result result = target.presets.Load(path);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(message, Qt::CaseInsensitive), qPrintable(result.error));
    // A failed read must leave every shown value as it was.
    QCOMPARE(shownValues(DevicePresetLayout::WriteOrder(target.views())), before);
}

void TestPresets::badValueStopsAtItsElement()
{
    Window source(test::CurrentDetectorRecord());
    QByteArray doc = PresetWriter::Document(DevicePresetLayout::WriteOrder(source.views()));
    // "12a" is not an integer, so the read fails at Serial.
    doc = replacedValue(doc, QStringLiteral("Misc"), QStringLiteral("Serial"), QStringLiteral("12a"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("serial.prs"));
    QVERIFY(writeFile(path, doc));

    Window target(otherRecord());
    const PresetReader::Result result = target.presets.Load(path);
    QVERIFY(!result.ok);
    QCOMPARE(result.element, QStringLiteral("Serial"));
    QVERIFY2(result.error.contains(QStringLiteral("12a")), qPrintable(result.error));
    // Before it in Misc and the whole Gas section: read; after it: not.
    QCOMPARE(target.manufacturing.view().LogPeriodEdit.value, 10);
    QCOMPARE(target.gas.view().Alarm1COEdit.text(), QStringLiteral("20"));
    // 777 is the target's own device number from otherRecord; Serial was not taken.
    QCOMPARE(target.manufacturing.view().NumEdit.value, 777);
    // BeepOff comes after Serial in Misc, so it keeps the target's state.
    QVERIFY(target.manufacturing.view().BeepOffCheckBox.checked);
    // The CO grid keeps the target's own coefficient, not the source's.
    QCOMPARE(target.metrology.StringGridCO.value(0), QStringLiteral("102.5")); // TarOfs
}

void TestPresets::dialogsStartInThePresetFolder()
{
    QTemporaryDir dir;
    // Ends in a slash; both dialogs must open here.
    SoftStatus().PresetDir = dir.path() + QLatin1Char('/');
    ScriptedFilePicker picker;
    RecordingNotifier notifier;
    Window source(test::CurrentDetectorRecord());

    picker.scriptAnswer(dir.filePath(QStringLiteral("first"))); // no extension typed
    QVERIFY(source.presets.SavePreset());
    // ".prs" was added to the name typed without an extension.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("first.prs"))));
    QCOMPARE(picker.requests.size(), 1);
    QVERIFY(picker.requests.at(0).save);
    QCOMPARE(picker.requests.at(0).title, QStringLiteral("Save preset"));
    QCOMPARE(picker.requests.at(0).directory, SoftStatus().PresetDir);
    QCOMPARE(picker.requests.at(0).filter, QStringLiteral("Presets (*.prs)"));

    // The added extension names an existing file: asked, and kept when declined.
    const QByteArray kept = readFile(dir.filePath(QStringLiteral("first.prs")));
    // Changed so that an overwrite would show in the file's bytes.
    source.gas.view().Alarm1COEdit.setValue(33);
    picker.scriptAnswer(dir.filePath(QStringLiteral("first")));
    notifier.scriptAnswer(kvt::Notifier::No);
    // Declining the overwrite question makes SavePreset return false and leaves the file's bytes
    // as they were.
    QVERIFY(!source.presets.SavePreset());
    QCOMPARE(notifier.messages.size(), 1);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("first.prs"))), kept);

    Window target(otherRecord());
    picker.scriptAnswer(dir.filePath(QStringLiteral("first.prs")));
    QVERIFY(target.presets.LoadPreset());
    QCOMPARE(picker.requests.last().title, QStringLiteral("Open preset"));
    QCOMPARE(picker.requests.last().directory, SoftStatus().PresetDir);
    QCOMPARE(target.gas.view().Alarm1COEdit.text(), QStringLiteral("20"));

    // Cancelled dialogs do nothing.
    QVERIFY(!target.presets.LoadPreset());
    QVERIFY(!target.presets.SavePreset());
    QCOMPARE(notifier.messages.size(), 1);
}

void TestPresets::saveFailureIsReported()
{
    QTemporaryDir dir;
    RecordingNotifier notifier;
    ScriptedFilePicker picker;
    Window source(test::CurrentDetectorRecord());
    // A path inside folders that do not exist cannot be written; the error names the file.
    picker.scriptAnswer(dir.filePath(QStringLiteral("missing/folder/x.prs")));
    QVERIFY(!source.presets.SavePreset());
    QCOMPARE(notifier.messages.size(), 1);
    QCOMPARE(notifier.messages.at(0).kind, kvt::Notifier::Kind::Error);
    QVERIFY(notifier.messages.at(0).text.contains(QStringLiteral("x.prs")));

    // A bad preset is reported the same way and loads nothing.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bad.prs")), "<Preset>"));
    picker.scriptAnswer(dir.filePath(QStringLiteral("bad.prs")));
    QVERIFY(!source.presets.LoadPreset());
    QCOMPARE(notifier.messages.size(), 2);
}

void TestPresets::recordPresetIsWhatTheWindowSaves()
{
    // RecordPreset builds the document straight from a record; it must equal what a window filled
    // from that record saves.
    const TAllInfo record = otherRecord();
    Window window(record);
    RecordPreset preset(record);
    QCOMPARE(preset.Document(), PresetWriter::Document(DevicePresetLayout::WriteOrder(window.views())));
}

// Runs the tests under a QCoreApplication; the views need no display.
QTEST_GUILESS_MAIN(TestPresets)
#include "tst_presets.moc"
