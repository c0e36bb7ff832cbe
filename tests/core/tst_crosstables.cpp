// The cross-sensitivity page logic on its view: labels, display of the
// record, the three writes byte by byte, defaults.
#include "model/CommandSet.h"
#include "settings/CrossLayout.h"
#include "settings/CrossSettingsLogic.h"

#include <QtTest>

#include <cstring>

using namespace kvt;

namespace {

// Copies sizeof(T) bytes starting at at into a value, through memcpy so the offset need not be
// aligned. The bytes are taken in host order.
template <typename T>
T readLE(const QByteArray &bytes, int at)
{
    T value{};
    std::memcpy(&value, bytes.constData() + at, sizeof(T));
    return value;
}

// Appends the value's bytes exactly as they sit in memory.
template <typename T>
void appendRaw(QByteArray &out, T value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof(T));
}

// Builds a reply as one cmdGetCross byte, then the record's raw bytes, then extra zero bytes.
// extra changes only the total length that OnCrossData checks.
QByteArray replyPacket(const TCrossSettings &cross, int extra)
{
    QByteArray packet(1, char(cmdGetCross));
    packet.append(reinterpret_cast<const char *>(&cross), sizeof cross);
    packet.append(extra, '\0');
    return packet;
}

// A record with a different value in every field.
TCrossSettings sampleRecord()
{
    // Each array is copied to its field's offsetof position. Tab23 words are 1000+i, Tab32 words
    // 65535-i, Calb words 10000+3i, and the Scale singles 0.1 and 1.5.
    TCrossSettings cross{};
    const double poly22[6] = {0.5, -1.25, 3, 1e-7, 123456.789, 0};
    const double poly33[6] = {2, 0.1, -0.001, 7.75, 1e20, -3};
    std::memcpy(reinterpret_cast<char *>(&cross) + offsetof(TCrossSettings, Poly22), poly22, sizeof poly22);
    std::memcpy(reinterpret_cast<char *>(&cross) + offsetof(TCrossSettings, Poly33), poly33, sizeof poly33);
    std::uint16_t tab23[105], tab32[105], calb[32];
    for (int i = 0; i < 105; ++i) {
        tab23[i] = std::uint16_t(1000 + i);
        tab32[i] = std::uint16_t(65535 - i);
    }
    for (int i = 0; i < 32; ++i)
        calb[i] = std::uint16_t(10000 + 3 * i);
    std::memcpy(reinterpret_cast<char *>(&cross) + offsetof(TCrossSettings, TABG23), tab23, sizeof tab23);
    std::memcpy(reinterpret_cast<char *>(&cross) + offsetof(TCrossSettings, TABG32), tab32, sizeof tab32);
    std::memcpy(reinterpret_cast<char *>(&cross) + offsetof(TCrossSettings, Calb), calb, sizeof calb);
    const float scale[2] = {0.1f, 1.5f};
    std::memcpy(reinterpret_cast<char *>(&cross) + offsetof(TCrossSettings, Scale), scale, sizeof scale);
    return cross;
}

// Fills every value cell with defaults, so a request can fail only on the one cell a test changes.
void fillAll(CrossSettingsLogic &logic)
{
    logic.DefaultCH4();
    logic.DefaultC3H8();
    logic.DefaultScale();
}

} // namespace

// Each slot drives a CrossSettingsLogic through its view. It fills cells or shows a record, then
// checks the texts or the payload bytes of the requests built from them.
class TestCrossTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The constructor writes the labels. CH4 table rows run from 10000 in steps of 500, so row 1
    // is 10500 and row 20 is 20000. C3H8 table rows start at 0, so row 7 is 3500.
    void labelsAreWrittenAtStart()
    {
        const CrossSettingsLogic logic;
        const CrossView &v = logic.view();
        QCOMPARE(v.StringGridCoef22.cell(0, 0), QStringLiteral("A0"));
        QCOMPARE(v.StringGridCoef33.cell(5, 0), QStringLiteral("A5"));
        QCOMPARE(v.StringGridCoef23.cell(0, 0), QStringLiteral("10000"));
        QCOMPARE(v.StringGridCoef23.cell(1, 0), QStringLiteral("10500"));
        QCOMPARE(v.StringGridCoef23.cell(20, 0), QStringLiteral("20000"));
        QCOMPARE(v.StringGridCoef32.cell(0, 0), QStringLiteral("0"));
        QCOMPARE(v.StringGridCoef32.cell(7, 0), QStringLiteral("3500"));
        QCOMPARE(v.StringGridCoef32.cell(20, 0), QStringLiteral("10000"));
        QCOMPARE(v.StringGridCoefScale.cells[0],
                 (std::array<QString, 4>{"CH4m", "CH4", "C3H8m", "C3H8"}));
        QCOMPARE(v.StringGridUserScale.cell(0, 0), QStringLiteral("CH4"));
        QCOMPARE(v.StringGridUserScale.cell(1, 0), QStringLiteral("C3H8"));
        // Value cells stay empty until something fills them.
        QVERIFY(v.StringGridCoef23.cell(4, 3).isEmpty());
        QVERIFY(v.StringGridCoefScale.cell(1, 0).isEmpty());
        QVERIFY(v.StringGridUserScale.cell(0, 1).isEmpty());
    }

    void displayShowsEveryField()
    {
        // The constructor argument is the decimal separator for display. With "," the value 0.5
        // shows as "0,5", while 1e-07 and 1e+20 keep exponent form.
        CrossSettingsLogic logic(QStringLiteral(","));
        const QByteArray packet = replyPacket(sampleRecord(), 2);
        // The packet carries two extra bytes after the record, and only this total length is
        // accepted.
        QVERIFY(logic.OnCrossData(reinterpret_cast<const std::uint8_t *>(packet.constData()),
                                  std::uint16_t(packet.size())));
        const CrossView &v = logic.view();
        QCOMPARE(v.StringGridCoef22.cell(0, 1), QStringLiteral("0,5"));
        QCOMPARE(v.StringGridCoef22.cell(1, 1), QStringLiteral("-1,25"));
        QCOMPARE(v.StringGridCoef22.cell(2, 1), QStringLiteral("3"));
        QCOMPARE(v.StringGridCoef22.cell(3, 1), QStringLiteral("1e-07"));
        QCOMPARE(v.StringGridCoef22.cell(4, 1), QStringLiteral("123456,789"));
        QCOMPARE(v.StringGridCoef33.cell(1, 1), QStringLiteral("0,1"));
        QCOMPARE(v.StringGridCoef33.cell(4, 1), QStringLiteral("1e+20"));
        // Row-major, five per row: index 13 is row 2, column 4.
        QCOMPARE(v.StringGridCoef23.cell(2, 4), QStringLiteral("1013"));
        QCOMPARE(v.StringGridCoef32.cell(20, 5), QStringLiteral("65431"));
        // Calb is 8 x 4: index 7 is grid row 2, column 3.
        QCOMPARE(v.StringGridCoefScale.cell(2, 3), QStringLiteral("10021"));
        QCOMPARE(v.StringGridCoefScale.cell(8, 3), QStringLiteral("10093"));
        QCOMPARE(v.StringGridCoefScale.cell(0, 0), QStringLiteral("CH4m"));
        // Singles are shown as the double they are.
        QCOMPARE(v.StringGridUserScale.cell(0, 1), QStringLiteral("0,100000001490116"));
        QCOMPARE(v.StringGridUserScale.cell(1, 1), QStringLiteral("1,5"));
    }

    // Row names are packet lengths. One code byte plus the record with no extra bytes gives 591,
    // so 592 and 594 sit either side of the 593 bytes the display test sends. All three are
    // refused and leave the view as it was.
    void replyOfAnotherSizeIsIgnored_data()
    {
        QTest::addColumn<int>("extra");
        QTest::newRow("592") << 1;
        QTest::newRow("594") << 3;
        QTest::newRow("591") << 0;
    }
    void replyOfAnotherSizeIsIgnored()
    {
        QFETCH(int, extra);
        CrossSettingsLogic logic;
        fillAll(logic);
        const CrossView before = logic.view();
        const QByteArray packet = replyPacket(sampleRecord(), extra);
        QVERIFY(!logic.OnCrossData(reinterpret_cast<const std::uint8_t *>(packet.constData()),
                                   std::uint16_t(packet.size())));
        QCOMPARE(logic.view().StringGridCoef22.cells, before.StringGridCoef22.cells);
        QCOMPARE(logic.view().StringGridCoef23.cells, before.StringGridCoef23.cells);
        QCOMPARE(logic.view().StringGridCoefScale.cells, before.StringGridCoefScale.cells);
        QCOMPARE(logic.view().StringGridUserScale.cells, before.StringGridUserScale.cells);
    }

    // GetCross empties the value cells but keeps the labels. It asks with cmdGetCross and no
    // payload.
    void getCrossEmptiesValueCellsOnly()
    {
        CrossSettingsLogic logic;
        fillAll(logic);
        const SettingsRequest request = logic.GetCross();
        QVERIFY(request.ok());
        QCOMPARE(request.Code, cmdGetCross);
        QVERIFY(request.Payload.isEmpty());
        const CrossView &v = logic.view();
        QVERIFY(v.StringGridCoef22.cell(0, 1).isEmpty());
        QVERIFY(v.StringGridCoef32.cell(20, 5).isEmpty());
        QVERIFY(v.StringGridCoefScale.cell(8, 3).isEmpty());
        QVERIFY(v.StringGridUserScale.cell(1, 1).isEmpty());
        QCOMPARE(v.StringGridCoef22.cell(0, 0), QStringLiteral("A0"));
        QCOMPARE(v.StringGridCoef32.cell(20, 0), QStringLiteral("10000"));
        QCOMPARE(v.StringGridCoefScale.cell(0, 2), QStringLiteral("C3H8m"));
    }

    // Each Default call fills only its own grids. DefaultCH4 gives 0 in the polynomial and 9999 in
    // the table; DefaultScale gives 10000 in the scale cells and 1 for each user factor.
    void defaults()
    {
        CrossSettingsLogic logic;
        logic.DefaultCH4();
        const CrossView &v = logic.view();
        QCOMPARE(v.StringGridCoef22.cell(5, 1), QStringLiteral("0"));
        QCOMPARE(v.StringGridCoef23.cell(20, 5), QStringLiteral("9999"));
        QVERIFY(v.StringGridCoef33.cell(0, 1).isEmpty());
        QVERIFY(v.StringGridCoef32.cell(0, 1).isEmpty());
        logic.DefaultC3H8();
        QCOMPARE(v.StringGridCoef33.cell(0, 1), QStringLiteral("0"));
        QCOMPARE(v.StringGridCoef32.cell(0, 1), QStringLiteral("9999"));
        QVERIFY(v.StringGridCoefScale.cell(1, 0).isEmpty());
        logic.DefaultScale();
        QCOMPARE(v.StringGridCoefScale.cell(1, 0), QStringLiteral("10000"));
        QCOMPARE(v.StringGridCoefScale.cell(8, 3), QStringLiteral("10000"));
        QCOMPARE(v.StringGridCoefScale.cell(0, 0), QStringLiteral("CH4m"));
        QCOMPARE(v.StringGridUserScale.cell(0, 1), QStringLiteral("1"));
        QCOMPARE(v.StringGridUserScale.cell(1, 1), QStringLiteral("1"));
        // Defaults are sendable as they stand.
        QCOMPARE(logic.SetCH4Cross().Payload.size(), 258);
        QCOMPARE(logic.SetC3H8Cross().Payload.size(), 258);
        QCOMPARE(logic.SetScale().Payload.size(), 72);
    }

    // Texts are rounded half to even before the range check, so 9999.5 gives 10000 while 9998.5
    // and "12,5" go down to the even neighbour. 65535.6 rounds to 65536 and -0.6 to -1, both
    // outside a word, while -0.4 rounds to 0 and passes.
    void tableCellRounding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: conversion error
        QTest::newRow("tie rounds to even up") << "9999.5" << 10000;
        QTest::newRow("tie rounds to even down") << "9998.5" << 9998;
        QTest::newRow("comma separator") << "12,5" << 12;
        QTest::newRow("just below the top") << "65535.4" << 65535;
        QTest::newRow("above the top") << "65535.6" << -1;
        QTest::newRow("small negative rounds to 0") << "-0.4" << 0;
        QTest::newRow("negative") << "-0.6" << -1;
        QTest::newRow("exponent") << "1e3" << 1000;
        QTest::newRow("not a number") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("two commas") << "1,5,0" << -1;
    }
    void tableCellRounding()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        CrossSettingsLogic logic;
        fillAll(logic);
        // Table cells: C3H8 table row 4, column 2 is word 21. Scale: row 3, column 1 is word 9.
        logic.view().StringGridCoef32.cell(4, 2) = text;
        logic.view().StringGridCoefScale.cell(3, 1) = text;
        const SettingsRequest table = logic.SetC3H8Cross();
        const SettingsRequest scale = logic.SetScale();
        if (expected < 0) {
            QVERIFY(!table.ok());
            QCOMPARE(table.Error->text, QStringLiteral("Conversion error!"));
            QVERIFY(table.Payload.isEmpty());
            QVERIFY(!scale.ok());
            QCOMPARE(scale.Error->text, QStringLiteral("Conversion error!"));
            QVERIFY(scale.Payload.isEmpty());
            // The fault records the failing cell: its section, its element name S21 and the text
            // as typed.
            const auto fault = logic.C3H8Payload().fault;
            QVERIFY(fault);
            QCOMPARE(fault->section, CrossSection::C3H8Tab32);
            QCOMPARE(fault->element, QStringLiteral("S21"));
            QCOMPARE(fault->text, text);
            return;
        }
        QVERIFY(table.ok());
        QCOMPARE(table.Code, cmdSetCoefC3H8);
        // The C3H8 payload starts with six doubles (48 bytes), so word 21 sits at 48 + 42. Its
        // neighbour, word 20, keeps the 9999 default.
        QCOMPARE(int(readLE<std::uint16_t>(table.Payload, 48 + 2 * 21)), expected);
        QCOMPARE(int(readLE<std::uint16_t>(table.Payload, 48 + 2 * 20)), 9999);
        QVERIFY(scale.ok());
        // The scale payload starts straight with its words, so word 9 sits at byte 18.
        QCOMPARE(int(readLE<std::uint16_t>(scale.Payload, 2 * 9)), expected);
    }

    // Polynomial and user cells must parse as numbers. An empty cell is an error, and 1e39 exceeds
    // the largest single (about 3.4e38), so it is refused as well.
    void polynomialAndUserCellsMustBeNumbers_data()
    {
        QTest::addColumn<int>("grid"); // 0: CH4 polynomial, 1: user scale
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("element");
        QTest::newRow("polynomial text") << 0 << "x1" << "A3";
        QTest::newRow("polynomial empty") << 0 << "" << "A3";
        QTest::newRow("user text") << 1 << "one" << "C3H8";
        QTest::newRow("user beyond a single") << 1 << "1e39" << "C3H8";
    }
    void polynomialAndUserCellsMustBeNumbers()
    {
        QFETCH(int, grid);
        QFETCH(QString, text);
        QFETCH(QString, element);
        CrossSettingsLogic logic;
        fillAll(logic);
        if (grid == 0)
            logic.view().StringGridCoef22.cell(3, 1) = text;
        else
            logic.view().StringGridUserScale.cell(1, 1) = text;
        const SettingsRequest request = grid == 0 ? logic.SetCH4Cross() : logic.SetScale();
        QVERIFY(!request.ok());
        QCOMPARE(request.Error->text, QStringLiteral("Conversion error!"));
        // Row 3 of the polynomial is named A3, and row 1 of the user grid is named C3H8.
        const auto fault = (grid == 0 ? logic.CH4Payload() : logic.ScalePayload()).fault;
        QVERIFY(fault);
        QCOMPARE(fault->element, element);
    }

    void ch4PayloadBytes()
    {
        CrossSettingsLogic logic;
        CrossView &v = logic.view();
        const QString poly[6] = {"1.5", "-2", "0,25", "0", "1e-3", "3"};
        const double polyValues[6] = {1.5, -2, 0.25, 0, 1e-3, 3};
        // The polynomial texts mix point, comma and exponent forms; each must become the matching
        // double.
        for (std::size_t row = 0; row < 6; ++row)
            v.StringGridCoef22.cell(row, 1) = poly[row];
        // Setting each cell to row*1000 + column makes every word distinct and shows where it came
        // from: row 20, column 5 is 20005.
        for (std::size_t row = 0; row < 21; ++row) {
            for (std::size_t column = 1; column <= 5; ++column)
                v.StringGridCoef23.cell(row, column) = QString::number(row * 1000 + column);
        }
        const SettingsRequest request = logic.SetCH4Cross();
        QVERIFY(request.ok());
        QCOMPARE(request.Code, cmdSetCoefCH4);

        QByteArray expected;
        for (double value : polyValues)
            appendRaw(expected, value);
        for (std::uint16_t row = 0; row < 21; ++row) {
            for (std::uint16_t column = 1; column <= 5; ++column)
                appendRaw(expected, std::uint16_t(row * 1000 + column));
        }
        QCOMPARE(expected.size(), 258);
        QCOMPARE(request.Payload, expected);
        // Spot checks of the byte image: A0 = 1.5 is 00 .. 00 F8 3F; word 0 is 1 at offset 48.
        QCOMPARE(request.Payload.left(8), QByteArray::fromHex("000000000000f83f"));
        QCOMPARE(request.Payload.mid(48, 4), QByteArray::fromHex("01000200"));
        QCOMPARE(request.Payload.mid(256, 2), QByteArray::fromHex("254e")); // 20005
    }

    void scalePayloadBytes()
    {
        CrossSettingsLogic logic;
        CrossView &v = logic.view();
        // Scale rows 1 to 8, columns 0 to 3, give the words 100*row + column in row-major order.
        // Row 0 holds the labels and is not sent.
        for (std::size_t row = 1; row <= 8; ++row) {
            for (std::size_t column = 0; column < 4; ++column)
                v.StringGridCoefScale.cell(row, column) = QString::number(100 * row + column);
        }
        v.StringGridUserScale.cell(0, 1) = QStringLiteral("0.5");
        v.StringGridUserScale.cell(1, 1) = QStringLiteral("2,25");
        const SettingsRequest request = logic.SetScale();
        QVERIFY(request.ok());
        QCOMPARE(request.Code, cmdSetCoefScale);
        QCOMPARE(request.Payload.size(), 72);
        QByteArray expected;
        for (std::uint16_t row = 1; row <= 8; ++row) {
            for (std::uint16_t column = 0; column < 4; ++column)
                appendRaw(expected, std::uint16_t(100 * row + column));
        }
        // The two user factors follow as singles, lowest byte first: 0.5 is 3F000000 and 2.25 is
        // 40100000.
        expected += QByteArray::fromHex("0000003f") + QByteArray::fromHex("00001040");
        QCOMPARE(request.Payload, expected);
    }

    // What is shown, sent back unchanged, is the record's own bytes.
    void displayThenSetGivesTheRecordBack()
    {
        // Show fills the view straight from a record. Building the requests from that view must
        // then give exactly the payloads CommandSet makes from the same record, so every displayed
        // text, 0.1f included, parses back to the same bits.
        CrossSettingsLogic logic(QStringLiteral(","));
        logic.Show(sampleRecord());
        const TCrossSettings record = sampleRecord();
        QCOMPARE(logic.SetCH4Cross().Payload, CommandSet::CoefCH4Payload(record));
        QCOMPARE(logic.SetC3H8Cross().Payload, CommandSet::CoefC3H8Payload(record));
        QCOMPARE(logic.SetScale().Payload, CommandSet::CoefScalePayload(record));
    }

    // Table elements are S(row*5 + column-1), so (3,3) gives S17 and (20,5) gives S104. Scale
    // elements are K((row-1)*7 + column), so (2,3) gives K10 and (8,3) gives K52. Cells lists rows
    // 1 to 8 with four columns each, so entry 4 is row 2, column 0, which is K7.
    void fileElementNames()
    {
        QCOMPARE(CrossLayout::ScaleElement(2, 3), QStringLiteral("K10"));
        QCOMPARE(CrossLayout::ScaleElement(1, 0), QStringLiteral("K0"));
        QCOMPARE(CrossLayout::ScaleElement(8, 3), QStringLiteral("K52"));
        QCOMPARE(CrossLayout::TableElement(0, 1), QStringLiteral("S0"));
        QCOMPARE(CrossLayout::TableElement(3, 3), QStringLiteral("S17"));
        QCOMPARE(CrossLayout::TableElement(20, 5), QStringLiteral("S104"));
        const auto scale = CrossLayout::Cells(CrossSection::Scale);
        QCOMPARE(scale.size(), std::size_t(32));
        QCOMPARE(scale[4].element, QStringLiteral("K7"));
        QCOMPARE(scale[7].element, QStringLiteral("K10"));
        QCOMPARE(scale[7].row, std::size_t(2));
        QCOMPARE(scale[7].column, std::size_t(3));
    }
};

QTEST_GUILESS_MAIN(TestCrossTables)
#include "tst_crosstables.moc"
