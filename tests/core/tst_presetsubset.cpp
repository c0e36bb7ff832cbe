// The preset window's part of the preset file: round trip, required
// elements, decimal separators and files saved by the device window.
#include "presets/PresetFormLogic.h"
#include "presets/PresetSubsetFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;

namespace {

// Starts from the initial view at the current time and applies the O2, CO and H2S default
// coefficient sets, so every grid has cells. It then sets each enable flag, alarm pair, the CO
// range, the log interval and the language to values that roundTrip reads back. CO2 is disabled
// here so that a false flag is also shown to survive.
PresetFormView Sample()
{
    PresetFormView v = PresetFormLogic::InitialView(QDateTime::currentDateTime());
    PresetFormLogic::ApplyDefaultCoef(v, PresetFormLogic::dcO2_4OXV);
    PresetFormLogic::ApplyDefaultCoef(v, PresetFormLogic::dcCO_MV4DT);
    PresetFormLogic::ApplyDefaultCoef(v, PresetFormLogic::dcH2S_MV4DT);
    v.CoefO2[0] = QStringLiteral("0,5"); // cells are kept as typed
    v.EnableCH4 = true;
    v.EnableCO2 = false;
    v.EnableCO = true;
    v.EnableO2 = true;
    v.EnableH2S = true;
    v.COrange = 1;
    // subsetInItsOrder expects this 1.1 to be written as 1.10000002384186, which is its
    // single-precision value printed with more digits, whichever decimal character is chosen.
    v.CH4.Alarm1 = 1.1;
    v.CH4.Alarm2 = 2.2;
    v.CO2.Alarm1 = 0.5;
    v.CO2.Alarm2 = 1;
    v.CO.Alarm1 = 20;
    v.CO.Alarm2 = 100;
    v.O2.Alarm1 = 23.5;
    v.O2.Alarm2 = 19.5;
    v.H2S.Alarm1 = 10;
    v.H2S.Alarm2 = 20.5;
    v.LogInterval = 30;
    v.Language = 2;
    return v;
}

// A preset as the device window saves it: every section, more rows, more elements.
QByteArray DeviceWindowPreset()
{
    // Decimal separators are mixed on purpose. The O2 and CO2 alarms use a comma, and the CH4
    // alarms use a point with the long single-precision digits, so the reader must accept both.
    // COGas, Startup and the other elements that the preset window does not hold are extra text
    // that the reader passes over.
    QByteArray xml = "<Preset><Gas><EnableCO>true</EnableCO><COGas>0</COGas><CODim>0</CODim>"
                     "<Alarm1CO>20</Alarm1CO><Alarm2CO>100</Alarm2CO><COrange>1</COrange><COzero>0</COzero>"
                     "<EnableO2>true</EnableO2><O2Gas>0</O2Gas><Alarm1O2>19,5</Alarm1O2><Alarm2O2>23,5</Alarm2O2>"
                     "<O2Dim>0</O2Dim><EnableCO2>false</EnableCO2><CO2Gas>0</CO2Gas><Alarm1CO2>0,5</Alarm1CO2>"
                     "<Alarm2CO2>1</Alarm2CO2><CO2Dim>0</CO2Dim><CO2Ref>0</CO2Ref><CO2Amp>0</CO2Amp>"
                     "<CO2Bias>0</CO2Bias><CO2BiasNeg>false</CO2BiasNeg><EnableCH4>true</EnableCH4>"
                     "<CH4Gas>0</CH4Gas><Alarm1CH4>1.10000002384186</Alarm1CH4><Alarm2CH4>2.20000004768372</Alarm2CH4>"
                     "<CH4Dim>0</CH4Dim><EnableH2S>false</EnableH2S><Alarm1H2S>10</Alarm1H2S>"
                     "<Alarm2H2S>20</Alarm2H2S><H2SDim>0</H2SDim><H2SRef>0</H2SRef><H2SAmp>0</H2SAmp>"
                     "<H2SBias>0</H2SBias><H2SBiasNeg>false</H2SBiasNeg><AutoZero>true</AutoZero></Gas>"
                     "<Misc><LogInterval>10</LogInterval><Language>1</Language><Startup>30</Startup></Misc>";
    // Each coefficient section numbers these 19 names 1 to 19 in this order, so TarOfs is 1, T4 is
    // 11, T5 is 12 and B0 is 14. The preset window's grid has fewer rows, so
    // deviceWindowPresetReads finds "14" at grid row 11.
    const QStringList chem{"TarOfs", "TarAmp", "InitOfs", "InitAmp", "dT", "A0", "A1", "T0", "T1", "T2",
                           "T3", "T4", "T5", "B0", "B1", "B2", "B3", "B4", "B5"};
    // All three chemical sections get the same numbers. Any mix-up between sections would only
    // show if a section were missing.
    for (const char *section : {"CoefCO", "CoefH2S", "CoefCHEM3"}) {
        xml += QByteArray("<") + section + ">";
        for (int i = 0; i < chem.size(); ++i)
            xml += "<" + chem[i].toLatin1() + ">" + QByteArray::number(i + 1) + "</" + chem[i].toLatin1() + ">";
        xml += QByteArray("</") + section + ">";
    }
    xml += "<CoefO2>";
    // O2 rows are numbered 100 plus their index in O2RowNames. For example, dPRS at index 13 holds
    // 113, which the "missing O2 row" case removes, and row 18 holds 118.
    for (int i = 0; i < PresetFormLogic::O2RowNames().size(); ++i) {
        const QByteArray name = PresetFormLogic::O2RowNames().at(i).toLatin1();
        xml += "<" + name + ">" + QByteArray::number(100 + i) + "</" + name + ">";
    }
    // The Options section lies outside the preset window's subset, and reading must still succeed
    // with it present.
    xml += "</CoefO2><Options><Vibro>50</Vibro></Options></Preset>";
    return xml;
}

} // namespace

// Checks PresetSubsetFile's XML in both directions, its rejection of incomplete or malformed
// input, and its file replacement.
class TestPresetSubset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row runs roundTrip once, passing its decimal character to ToXml.
    void roundTrip_data()
    {
        QTest::addColumn<QChar>("decimalPoint");
        QTest::newRow("point") << QChar('.');
        QTest::newRow("comma") << QChar(',');
    }
    void roundTrip()
    {
        QFETCH(QChar, decimalPoint);
        const PresetFormView written = Sample();
        // The true flag makes ToXml write the CoefH2S section as well. subsetInItsOrder shows that
        // false leaves that section out.
        const QByteArray xml = PresetSubsetFile::ToXml(written, true, decimalPoint);
        // The view is read into a fresh initial view rather than into Sample(), so a matching
        // value such as the "0,5" O2 cell must have come from the XML.
        PresetFormView read = PresetFormLogic::InitialView(QDateTime::currentDateTime());
        QString error;
        QVERIFY2(PresetSubsetFile::FromXml(xml, read, true, &error), qPrintable(error));
        QCOMPARE(read.CoefO2, written.CoefO2);
        QCOMPARE(read.CoefCO, written.CoefCO);
        QCOMPARE(read.CoefH2S, written.CoefH2S);
        QCOMPARE(read.EnableCH4, true);
        QCOMPARE(read.EnableCO2, false);
        QCOMPARE(read.COrange, 1);
        QCOMPARE(float(read.CH4.Alarm1), 1.1f); // the single-precision value comes back
        // 20.5 is exactly representable, so comparing as float checks that the fractional part is
        // not truncated.
        QCOMPARE(float(read.H2S.Alarm2), 20.5f);
        QCOMPARE(read.CO.Alarm2, 100.0);
        QCOMPARE(read.LogInterval, 30);
        QCOMPARE(read.Language, 2);
    }

    void subsetInItsOrder()
    {
        const QByteArray xml = PresetSubsetFile::ToXml(Sample(), true, QChar('.'));
        // The subset is written without an XML declaration.
        QVERIFY(!xml.startsWith("<?xml"));
        const qsizetype o2 = xml.indexOf("<CoefO2>"), co = xml.indexOf("<CoefCO>"), h2s = xml.indexOf("<CoefH2S>"),
                        gas = xml.indexOf("<Gas>"), misc = xml.indexOf("<Misc>");
        // o2 > 0 requires some text before the first section. The chain of comparisons fixes the
        // section order as CoefO2, CoefCO, CoefH2S, Gas, Misc.
        QVERIFY(o2 > 0 && o2 < co && co < h2s && h2s < gas && gas < misc);
        QVERIFY(xml.contains("<Alarm1CH4>1.10000002384186</Alarm1CH4>"));
        QVERIFY(xml.contains("<Alarm1CO>20</Alarm1CO>"));
        // Integer alarms are written without a fraction. Fractional ones use the chosen decimal
        // character, here '.'.
        QVERIFY(xml.contains("<Alarm1CO2>0.5</Alarm1CO2>"));
        // TarOfs is CoefO2 row 0. It keeps the comma the user typed even though '.' was chosen,
        // because grid cells are written as strings.
        QVERIFY(xml.contains("<TarOfs>0,5</TarOfs>"));
        // COGas appears in device window files, but the preset window does not write it.
        QVERIFY(!xml.contains("COGas"));
        // Without the H2S channel there is no H2S section, and none is needed.
        const QByteArray older = PresetSubsetFile::ToXml(Sample(), false, QChar('.'));
        QVERIFY(!older.contains("CoefH2S"));
        PresetFormView read = Sample();
        QString error;
        // The same bytes pass when the H2S section is not required and fail when it is. The error
        // names the missing section.
        QVERIFY2(PresetSubsetFile::FromXml(older, read, false, &error), qPrintable(error));
        QVERIFY(!PresetSubsetFile::FromXml(older, read, true, &error));
        QVERIFY(error.contains("CoefH2S"));
    }

    void deviceWindowPresetReads()
    {
        PresetFormView v = PresetFormLogic::InitialView(QDateTime::currentDateTime());
        QString error;
        QVERIFY2(PresetSubsetFile::FromXml(DeviceWindowPreset(), v, true, &error), qPrintable(error));
        QCOMPARE(v.CoefCO.at(0), QStringLiteral("1"));    // TarOfs
        QCOMPARE(v.CoefCO.at(11), QStringLiteral("14"));  // B0 after the skipped T4, T5
        QCOMPARE(v.CoefO2.at(18), QStringLiteral("118")); // P4
        // "19,5" with a comma is read as 19.5.
        QCOMPARE(v.O2.Alarm1, 19.5);
        // The long decimal "2.20000004768372" narrows to the same float as 2.2.
        QCOMPARE(float(v.CH4.Alarm2), 2.2f);
        QCOMPARE(v.COrange, 1);
        QCOMPARE(v.LogInterval, 10);
        QCOMPARE(v.Language, 1);
    }

    // Each row replaces the text `from` with `to` in the device window preset, and an empty `to`
    // deletes the element. The error must then contain `named`. In the "not XML" row, the closing
    // tag becomes a stray "<", and the empty name matches any error, so only the failure itself is
    // checked.
    void unreadableElements_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing alarm") << QByteArray("<Alarm1O2>19,5</Alarm1O2>") << QByteArray() << "Alarm1O2";
        // 100.5 is rejected for a CO alarm, so CO thresholds must be whole numbers.
        QTest::newRow("fractional CO") << QByteArray("<Alarm2CO>100</Alarm2CO>")
                                       << QByteArray("<Alarm2CO>100.5</Alarm2CO>") << "Alarm2CO";
        QTest::newRow("bad flag") << QByteArray("<EnableO2>true</EnableO2>") << QByteArray("<EnableO2>yes</EnableO2>")
                                  << "EnableO2";
        QTest::newRow("range out of the list") << QByteArray("<COrange>1</COrange>")
                                               << QByteArray("<COrange>2</COrange>") << "COrange";
        QTest::newRow("missing Misc") << QByteArray("<Misc><LogInterval>10</LogInterval><Language>1</Language>"
                                                    "<Startup>30</Startup></Misc>")
                                      << QByteArray() << "Misc";
        QTest::newRow("missing O2 row") << QByteArray("<dPRS>113</dPRS>") << QByteArray() << "dPRS";
        QTest::newRow("not XML") << QByteArray("</Preset>") << QByteArray("<") << "";
    }
    void unreadableElements()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, named);
        QByteArray xml = DeviceWindowPreset();
        // Without this check, a `from` that is not in the text would leave the XML valid, and the
        // test would fail for the wrong reason.
        QVERIFY(xml.contains(from));
        xml.replace(from, to);
        PresetFormView v = PresetFormLogic::InitialView(QDateTime::currentDateTime());
        // 42 is a sentinel. In this file Misc comes before CoefO2, yet the "missing O2 row" case
        // must also leave 42 in place. A failed read therefore keeps LogInterval whatever the
        // position of the bad element in the text.
        v.LogInterval = 42;
        QString error;
        QVERIFY(!PresetSubsetFile::FromXml(xml, v, true, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
        QCOMPARE(v.LogInterval, 42); // later elements keep their values
    }

    // The existing 10000-byte file is longer than any subset written here. If Write only overwrote
    // the start of the file, trailing 'x' bytes would remain and Read would fail.
    void fileIsReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.prs"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
        old.close();
        QString error;
        QVERIFY2(PresetSubsetFile::Write(path, Sample(), true, &error), qPrintable(error));
        PresetFormView v = PresetFormLogic::InitialView(QDateTime::currentDateTime());
        QVERIFY2(PresetSubsetFile::Read(path, v, true, &error), qPrintable(error));
        QCOMPARE(v.Language, 2);
        // Writing fails when the directories in the path do not exist, and the error text is
        // filled in.
        QVERIFY(!PresetSubsetFile::Write(dir.filePath(QStringLiteral("no/such/dir/x.prs")), Sample(), true, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPresetSubset)
#include "tst_presetsubset.moc"
