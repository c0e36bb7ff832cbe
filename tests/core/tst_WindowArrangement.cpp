// The Window menu's geometry: Cascade, Tile Horizontally, Minimize All/Arrange.
#include "shell/WindowArrangement.h"

#include <QtTest>

using namespace kvt;
using namespace kvt::WindowArrangement;

using Kinds = std::vector<TChildKind>;
using Indices = std::vector<int>;
using BoundsList = std::vector<TChildBounds>;
using OptSize = std::optional<TSize>;

// These declarations let the QTest data columns hold the vectors and the optional size.
Q_DECLARE_METATYPE(Kinds)
Q_DECLARE_METATYPE(Indices)
Q_DECLARE_METATYPE(BoundsList)
Q_DECLARE_METATYPE(OptSize)

namespace {

// One-letter kinds keep the data rows short.
constexpr TChildKind D = TChildKind::Discovery;
constexpr TChildKind O = TChildKind::Other;
constexpr TChildKind C = TChildKind::Calibration;

// Formats the bounds for a failure message, one "#index (left,top) WxH" item per child, or "same
// size" where no size is given.
QString describe(const BoundsList &list)
{
    QStringList parts;
    for (const TChildBounds &b : list) {
        parts << QStringLiteral("#%1 (%2,%3) %4").arg(b.Index).arg(b.Left).arg(b.Top)
                     .arg(b.Size ? QStringLiteral("%1x%2").arg(b.Size->Width).arg(b.Size->Height)
                                 : QStringLiteral("same size"));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TestWindowArrangement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the child kinds in list order, the index of the active child, the design
    // size, and the expected Restore list, Bounds and SendDiscoveryBack.
    void cascade_data()
    {
        QTest::addColumn<Kinds>("children");
        QTest::addColumn<int>("active");
        QTest::addColumn<OptSize>("design");
        QTest::addColumn<Indices>("restore");
        QTest::addColumn<BoundsList>("bounds");
        QTest::addColumn<bool>("sendBack");

        const OptSize design = TSize{760, 540};
        // A single child, of either kind, is not arranged at all.
        QTest::newRow("discovery alone") << Kinds{D} << 0 << design << Indices{} << BoundsList{} << false;
        QTest::newRow("one device window alone") << Kinds{O} << 0 << design << Indices{} << BoundsList{} << false;
        // The offset is 25 for each position in the list, and the discovery window counts even
        // though it is not moved: index 1 goes to 50,50 and index 2 to 75,75.
        QTest::newRow("discovery first, counted in the offsets")
            << Kinds{D, O, O} << 1 << design << Indices{1, 2}
            << BoundsList{{1, 50, 50, design}, {2, 75, 75, design}} << false;
        // The active child at index 1 is the discovery window, so it is to be sent behind the
        // others. Rows whose active child is a device window, or with no active child, expect
        // false.
        QTest::newRow("discovery in the middle")
            << Kinds{O, D, O} << 1 << design << Indices{0, 2}
            << BoundsList{{0, 25, 25, design}, {2, 75, 75, design}} << true;
        // The calibration window is moved to its offset but gets no size, so it keeps its own.
        QTest::newRow("calibration window keeps its size")
            << Kinds{D, C, O} << 2 << design << Indices{1, 2}
            << BoundsList{{1, 50, 50, std::nullopt}, {2, 75, 75, design}} << false;
        // Without a design size, every child is moved but keeps its size. Active -1 means no child
        // is active.
        QTest::newRow("design size unknown: sizes kept")
            << Kinds{D, O} << -1 << OptSize{} << Indices{1} << BoundsList{{1, 50, 50, std::nullopt}} << false;
        QTest::newRow("without discovery window")
            << Kinds{O, O} << 0 << design << Indices{0, 1}
            << BoundsList{{0, 25, 25, design}, {1, 50, 50, design}} << false;
    }

    void cascade()
    {
        QFETCH(Kinds, children);
        QFETCH(int, active);
        QFETCH(OptSize, design);
        QFETCH(Indices, restore);
        QFETCH(BoundsList, bounds);
        QFETCH(bool, sendBack);

        // Cascade returns the children to restore, their bounds and the send-back flag together.
        const TArrangement result = Cascade(children, active, design);
        QCOMPARE(result.Restore, restore);
        QVERIFY2(result.Bounds == bounds, qPrintable(describe(result.Bounds)));
        QCOMPARE(result.SendDiscoveryBack, sendBack);
    }

    void tileHorizontally_data()
    {
        QTest::addColumn<Kinds>("children");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<BoundsList>("bounds");
        QTest::addColumn<bool>("sendBack");

        // Here the rows give the frame's width and height instead of a design size.
        QTest::newRow("discovery alone") << Kinds{D} << 0 << 900 << 500 << BoundsList{} << false;
        // The tiles are 20 narrower than the frame, and 66 is taken off the height before it is
        // shared: (500 - 66) / 2 = 217, so the second row starts at 217.
        QTest::newRow("discovery and two device windows, frame 500 high")
            << Kinds{D, O, O} << 0 << 900 << 500
            << BoundsList{{1, 0, 0, TSize{880, 217}}, {2, 0, 217, TSize{880, 217}}} << true;
        // (666 - 66) / 3 = 200 and 600 - 20 = 580. The active child is a device window, so nothing
        // is sent back.
        QTest::newRow("discovery last in the order")
            << Kinds{O, O, O, D} << 1 << 600 << 666
            << BoundsList{{0, 0, 0, TSize{580, 200}}, {1, 0, 200, TSize{580, 200}}, {2, 0, 400, TSize{580, 200}}}
            << false;
        // (400 - 66) / 3 = 111.33, which rounds to 111.
        QTest::newRow("row height rounds to nearest")
            << Kinds{D, O, O, O} << 2 << 500 << 400
            << BoundsList{{1, 0, 0, TSize{480, 111}}, {2, 0, 111, TSize{480, 111}}, {3, 0, 222, TSize{480, 111}}}
            << false;
        // (499 - 66) / 2 = 216.5 rounds to the even 216.
        QTest::newRow("half rounds to even, down")
            << Kinds{D, O, O} << 1 << 500 << 499
            << BoundsList{{1, 0, 0, TSize{480, 216}}, {2, 0, 216, TSize{480, 216}}} << false;
        // (501 - 66) / 2 = 217.5 rounds to the even 218.
        QTest::newRow("half rounds to even, up")
            << Kinds{D, O, O} << 1 << 500 << 501
            << BoundsList{{1, 0, 0, TSize{480, 218}}, {2, 0, 218, TSize{480, 218}}} << false;
        // A single tiled child takes the whole 366 - 66 = 300.
        QTest::newRow("calibration window is tiled too")
            << Kinds{D, C} << 1 << 500 << 366 << BoundsList{{1, 0, 0, TSize{480, 300}}} << false;
        // Without the discovery window every child still gets a row of its own.
        QTest::newRow("without discovery window")
            << Kinds{O, O} << 0 << 500 << 466
            << BoundsList{{0, 0, 0, TSize{480, 200}}, {1, 0, 200, TSize{480, 200}}} << false;
        // Both 10 - 20 and 40 - 66 fall below zero and are clamped to 0, so every tile is 0x0 at
        // top 0.
        QTest::newRow("frame smaller than the reserve")
            << Kinds{D, O, O} << 0 << 10 << 40
            << BoundsList{{1, 0, 0, TSize{0, 0}}, {2, 0, 0, TSize{0, 0}}} << true;
    }

    void tileHorizontally()
    {
        QFETCH(Kinds, children);
        QFETCH(int, active);
        QFETCH(int, frameWidth);
        QFETCH(int, frameHeight);
        QFETCH(BoundsList, bounds);
        QFETCH(bool, sendBack);

        const TArrangement result = TileHorizontally(children, active, frameWidth, frameHeight);
        QVERIFY2(result.Bounds == bounds, qPrintable(describe(result.Bounds)));
        QCOMPARE(result.SendDiscoveryBack, sendBack);
        // Tiling restores exactly the children it places, in the same order, so the expected
        // Restore list is rebuilt from the bounds' indices.
        Indices expectedRestore;
        for (const TChildBounds &b : bounds)
            expectedRestore.push_back(b.Index);
        QCOMPARE(result.Restore, expectedRestore);
    }

    void minimizeAndArrangeTargets_data()
    {
        QTest::addColumn<Kinds>("children");
        QTest::addColumn<Indices>("targets");
        // Fewer than two children gives no targets. Otherwise every index except the discovery
        // window's is a target, calibration windows included.
        QTest::newRow("none") << Kinds{} << Indices{};
        QTest::newRow("discovery alone") << Kinds{D} << Indices{};
        QTest::newRow("one other alone") << Kinds{O} << Indices{};
        QTest::newRow("discovery and one") << Kinds{D, O} << Indices{1};
        QTest::newRow("mixed") << Kinds{O, D, C, O} << Indices{0, 2, 3};
    }

    void minimizeAndArrangeTargets()
    {
        QFETCH(Kinds, children);
        QFETCH(Indices, targets);
        QCOMPARE(AllButDiscovery(children), targets);
    }
};

QTEST_GUILESS_MAIN(TestWindowArrangement)
#include "tst_WindowArrangement.moc"
