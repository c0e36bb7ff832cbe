// Cross files (.crs): what Save writes, what Load takes back, and what a
// damaged file does to the grids.
#include "presets/CrossFile.h"
#include "settings/CrossLayout.h"
#include "settings/CrossSettingsLogic.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace kvt;

namespace {

// Every value cell a text of its own, numbers and otherwise.
CrossView distinctView()
{
    // Starts from the logic's own view so the labels are in place. It then overwrites every value
    // cell listed by CrossLayout with "section,index", so no two cells share a text.
    CrossSettingsLogic logic;
    CrossView view = logic.view();
    int n = 0;
    for (CrossSection section : kCrossSections) {
        for (const CrossCellRef &cell : CrossLayout::Cells(section))
            CrossLayout::Cell(view, section, cell) = QStringLiteral("%1,%2").arg(int(section)).arg(n++);
    }
    // These cells hold text that is not a number, an empty cell, outer spaces, XML special
    // characters, a non-ASCII letter and a tab. A round trip must return them unchanged, so
    // neither saving nor loading may parse or trim them.
    view.StringGridCoef22.cell(0, 1) = QStringLiteral("not a number");
    view.StringGridCoef23.cell(3, 3) = QString();
    view.StringGridCoef33.cell(2, 1) = QStringLiteral("  1.5e-3 ");
    view.StringGridCoef32.cell(20, 5) = QStringLiteral("<&>\"'");
    view.StringGridCoefScale.cell(2, 3) = QStringLiteral("Ω 10000");
    view.StringGridUserScale.cell(1, 1) = QStringLiteral("1\t2");
    return view;
}

// Compares the six grids cell by cell, labels included, since the labels sit in the same cell
// arrays.
bool sameCells(const CrossView &a, const CrossView &b)
{
    return a.StringGridCoef22.cells == b.StringGridCoef22.cells && a.StringGridCoef23.cells == b.StringGridCoef23.cells
        && a.StringGridCoef33.cells == b.StringGridCoef33.cells && a.StringGridCoef32.cells == b.StringGridCoef32.cells
        && a.StringGridCoefScale.cells == b.StringGridCoefScale.cells
        && a.StringGridUserScale.cells == b.StringGridUserScale.cells;
}

// Element names in document order: "Section/Cell", sections alone as "Section".
QStringList elementPaths(const QByteArray &document, QString *root)
{
    // Builds each path from a stack of open element names. The first start element is reported as
    // the root and left out; deeper elements are joined without it, as in "User/CH4".
    QStringList paths;
    QXmlStreamReader xml(document);
    QStringList stack;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            stack << xml.name().toString();
            if (stack.size() == 1)
                *root = stack.first();
            else
                paths << stack.mid(1).join(QLatin1Char('/'));
        } else if (xml.isEndElement()) {
            stack.removeLast();
        }
    }
    // A parse error yields the single entry "error", which makes any later path comparison fail.
    return xml.hasError() ? QStringList{QStringLiteral("error")} : paths;
}

// Cuts the first element of that name, from its start tag through the first matching end tag, out
// of a copy of the document. The result is empty when either tag is absent. For "S17" the first
// match lies in CH4Tab23, which precedes C3H8Tab32.
QByteArray withoutElement(QByteArray document, const QByteArray &element)
{
    const int start = document.indexOf(QByteArray("<" + element + ">"));
    const QByteArray close = QByteArray("</" + element + ">");
    const int end = document.indexOf(close, start);
    if (start < 0 || end < 0)
        return {};
    return document.remove(start, end + close.size() - start);
}

} // namespace

class TestCrossFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two cells get readable texts so their element names can be checked: CH4 table row 3, column
    // 3 is S17, and scale row 2, column 3 is K10.
    void writtenLayout()
    {
        CrossView view = distinctView();
        view.StringGridCoef23.cell(3, 3) = QStringLiteral("row 3 column 3");
        view.StringGridCoefScale.cell(2, 3) = QStringLiteral("row 2 column 3");
        const auto document = CrossFile::Write(view);
        QVERIFY(document);
        QString root;
        const QStringList paths = elementPaths(*document, &root);
        QCOMPARE(root, QStringLiteral("Cross"));

        QStringList sections;
        for (const QString &path : paths) {
            if (!path.contains(QLatin1Char('/')))
                sections << path;
        }
        QCOMPARE(sections, (QStringList{"CH4Poly22", "CH4Tab23", "C3H8Poly33", "C3H8Tab32", "Scale", "User"}));
        // There are 6 section elements, six A0..A5 cells in each polynomial, 105 S cells in each
        // table, 32 K cells in Scale and two in User: 262 paths in all.
        QCOMPARE(paths.size(), 6 + 6 + 105 + 6 + 105 + 32 + 2);
        QCOMPARE(paths.at(1), QStringLiteral("CH4Poly22/A0"));
        QCOMPARE(paths.at(6), QStringLiteral("CH4Poly22/A5"));
        // Index 7 is the CH4Tab23 section itself, so its first cell S0 is at 8 and S104 at 8 +
        // 104.
        QCOMPARE(paths.at(8), QStringLiteral("CH4Tab23/S0"));
        QCOMPARE(paths.at(8 + 104), QStringLiteral("CH4Tab23/S104"));
        QVERIFY(paths.contains(QStringLiteral("Scale/K3")));
        QVERIFY(paths.contains(QStringLiteral("Scale/K7")));
        // Scale names step by seven per row, so K3 and K7 are written but K4 to K6 never are.
        QVERIFY(!paths.contains(QStringLiteral("Scale/K4")));
        QVERIFY(paths.contains(QStringLiteral("Scale/K52")));
        QCOMPARE(paths.mid(paths.size() - 3), (QStringList{"User", "User/CH4", "User/C3H8"}));

        // The cell texts sit under their element names.
        QVERIFY(document->contains("<S17>row 3 column 3</S17>"));
        QVERIFY(document->contains("<K10>row 2 column 3</K10>"));
    }

    void saveThenLoadRestoresEveryCell()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.crs"));
        const CrossView saved = distinctView();
        QVERIFY(CrossFile::Save(saved, path).ok);

        CrossSettingsLogic logic;
        // Load writes the file's cells into the view it is given, here the logic's own view.
        const CrossFile::Result result = CrossFile::Load(path, logic.view());
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(sameCells(logic.view(), saved));
    }

    void anyDocumentElementNameIsTaken_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("root");
        QTest::newRow("no declaration") << QByteArray() << QByteArray("Cross");
        QTest::newRow("foreign name") << QByteArray("<?xml version=\"1.0\"?>\n") << QByteArray("Tables");
        QTest::newRow("comment first") << QByteArray("<!-- exported -->\n") << QByteArray("Cross");
    }
    void anyDocumentElementNameIsTaken()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, root);
        const CrossView saved = distinctView();
        QByteArray document = *CrossFile::Write(saved);
        // Drops whatever Write put before the root element, then renames the root in both its
        // tags. The prefix column therefore decides what precedes the root.
        document.remove(0, document.indexOf("<Cross>"));
        document.replace("<Cross>", QByteArray("<" + root + ">")).replace("</Cross>", QByteArray("</" + root + ">"));
        CrossSettingsLogic logic;
        const CrossFile::Result result = CrossFile::Read(prefix + document, logic.view());
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(sameCells(logic.view(), saved));
    }

    // Sections and cells are found by name, wherever they stand.
    void sectionsFoundByName()
    {
        const CrossView saved = distinctView();
        QByteArray document = *CrossFile::Write(saved);
        const int start = document.indexOf("<User>");
        // end points past "</User>", so the cut includes the section's close tag.
        const int end = document.indexOf("</User>") + int(qstrlen("</User>"));
        QByteArray user = document.mid(start, end - start);
        document.remove(start, end - start);
        // CH4 after C3H8 inside the section, the section first in the document.
        const QByteArray ch4 = user.mid(user.indexOf("<CH4>"), user.indexOf("</CH4>") + 6 - user.indexOf("<CH4>"));
        user.remove(user.indexOf(ch4), ch4.size());
        user.insert(user.indexOf("</User>"), ch4);
        // The User section goes back in before CH4Poly22, making it the first section in the
        // document.
        document.insert(document.indexOf("<CH4Poly22>"), user);

        CrossSettingsLogic logic;
        const CrossFile::Result result = CrossFile::Read(document, logic.view());
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(sameCells(logic.view(), saved));
    }

    // Each row removes one element. Read must then fail and name that element in its error.
    void missingPartStopsWithWhatCameBefore_data()
    {
        QTest::addColumn<QByteArray>("removed");
        QTest::addColumn<QString>("named");
        QTest::newRow("table element") << QByteArray("S17") << "S17";
        QTest::newRow("scale section") << QByteArray("Scale") << "Scale";
    }
    void missingPartStopsWithWhatCameBefore()
    {
        QFETCH(QByteArray, removed);
        QFETCH(QString, named);
        const CrossView saved = distinctView();
        // An element that was not found gives an empty document, caught here before reading.
        const QByteArray document = withoutElement(*CrossFile::Write(saved), removed);
        QVERIFY(!document.isEmpty());

        CrossSettingsLogic logic;
        // Every grid gets its defaults first, so untouched cells hold known texts that differ from
        // the saved ones.
        logic.DefaultCH4();
        logic.DefaultC3H8();
        logic.DefaultScale();
        const CrossView before = logic.view();
        const CrossFile::Result result = CrossFile::Read(document, logic.view());
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(named), qPrintable(result.error));

        const CrossView &v = logic.view();
        // Sections before the gap are copied.
        QCOMPARE(v.StringGridCoef22.cells, saved.StringGridCoef22.cells);
        // With S17 gone, reading stops inside CH4Tab23. Cells before S17 take the file's texts,
        // while S17, every later cell and all later sections keep their defaults.
        if (removed == "S17") {
            QVERIFY(result.error.contains(QStringLiteral("CH4Tab23")));
            QCOMPARE(v.StringGridCoef23.cell(3, 1), saved.StringGridCoef23.cell(3, 1)); // S15
            QCOMPARE(v.StringGridCoef23.cell(3, 2), saved.StringGridCoef23.cell(3, 2)); // S16
            QCOMPARE(v.StringGridCoef23.cell(3, 3), before.StringGridCoef23.cell(3, 3)); // S17 missing
            QCOMPARE(v.StringGridCoef23.cell(3, 4), before.StringGridCoef23.cell(3, 4)); // after it
            QCOMPARE(v.StringGridCoef33.cells, before.StringGridCoef33.cells);
        } else {
            // With Scale gone, the four sections before it are copied, and Scale keeps its
            // defaults.
            QCOMPARE(v.StringGridCoef32.cells, saved.StringGridCoef32.cells);
            QCOMPARE(v.StringGridCoefScale.cells, before.StringGridCoefScale.cells);
        }
        // User comes after either gap, so it always keeps its defaults.
        QCOMPARE(v.StringGridUserScale.cells, before.StringGridUserScale.cells);
    }

    // None of these is a single well-formed XML document. Unlike a missing element, the test
    // expects not one cell to change.
    void malformedFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("document");
        const QByteArray good = *CrossFile::Write(distinctView());
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("mismatched tag") << QByteArray(good).replace("</CH4Tab23>", "</CH4Tab>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("A0;1.5\nA1;2\n");
        // A second root after a complete first document still makes the whole document malformed.
        QTest::newRow("two roots") << QByteArray(good + "<Cross/>");
    }
    void malformedFileChangesNothing()
    {
        QFETCH(QByteArray, document);
        CrossSettingsLogic logic;
        logic.DefaultCH4();
        const CrossView before = logic.view();
        const CrossFile::Result result = CrossFile::Read(document, logic.view());
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(sameCells(logic.view(), before));
    }

    void fileErrors()
    {
        QTemporaryDir dir;
        CrossSettingsLogic logic;
        const CrossFile::Result missing = CrossFile::Load(dir.filePath(QStringLiteral("absent.crs")), logic.view());
        QVERIFY(!missing.ok);
        QVERIFY(missing.error.startsWith(QStringLiteral("Error opening file!")));

        const QString noFolder = dir.filePath(QStringLiteral("no/such/folder/t.crs"));
        // Saving into a folder that does not exist fails and leaves no file behind.
        QVERIFY(!CrossFile::Save(logic.view(), noFolder).ok);
        QVERIFY(!QFile::exists(noFolder));
    }

    // A cell XML cannot carry is refused; the earlier file stays whole.
    void unsavableCellKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.crs"));
        const CrossView good = distinctView();
        QVERIFY(CrossFile::Save(good, path).ok);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        CrossView bad = good;
        // Character 0x01 is not allowed in XML 1.0 text. Save refuses the cell, and the error
        // names it: K10 for scale row 2, column 3.
        bad.StringGridCoefScale.cell(2, 3) = QStringLiteral("1") + QChar(0x01);
        const CrossFile::Result result = CrossFile::Save(bad, path);
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains(QStringLiteral("K10")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file's bytes must be exactly those of the earlier save.
        QCOMPARE(file.readAll(), before);
    }
};

QTEST_GUILESS_MAIN(TestCrossFile)
#include "tst_crossfile.moc"
