// The table of cradles: arrival, removal, numbers, states, sorting.
#include "FakeDetector.h"
#include "session/CradleTable.h"

#include <QSignalSpy>
#include <QTest>

using namespace kvt;
using kvt::test::FakeDetector;

namespace {

// Collects the display text of one column for every row, in row order, so a whole column can be
// compared in one step.
QStringList column(const CradleTable &table, int col)
{
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r)
        out << table.data(table.index(r, col), Qt::DisplayRole).toString();
    return out;
}

} // namespace

// Each slot builds its own CradleTable over FakeDetector paths and checks rows, texts and signals
// as the detectors answer.
class TestCradleTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headers()
    {
        CradleTable table;
        QCOMPARE(table.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("№"));
        QCOMPARE(table.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Device number"));
        QCOMPARE(table.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("State"));
    }

    // The third FakeDetector argument gives the state. 0x03 is expected to read "Charge" and 0x07
    // "Charge fail". Rows keep arrival order, and numbers show as six zero-padded digits.
    void arrivalFillsNumbersAndStates()
    {
        FakeDetector a(QStringLiteral("ta"), 42, 0x03);
        FakeDetector b(QStringLiteral("tb"), 7, 0x07);
        CradleTable table;
        QSignalSpy added(&table, &CradleTable::entryAdded);
        table.DeviceArrival({a.path(), b.path()});
        QCOMPARE(added.count(), 2);
        QCOMPARE(table.rowCount(), 2);
        // devArrival is true right after the arrival and turns false once the replies have come
        // in, as checked below.
        QVERIFY(table.devArrival());
        QTRY_COMPARE(column(table, 1), (QStringList{QStringLiteral("000042"), QStringLiteral("000007")}));
        QTRY_COMPARE(column(table, 2), (QStringList{QStringLiteral("Charge"), QStringLiteral("Charge fail")}));
        QCOMPARE(column(table, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(table.entry(0)->Established);
        QVERIFY(!table.devArrival());
        // During arrival the first detector received exactly one getAll request.
        QCOMPARE(a.getAllRequests, 1);

        // Activation reports every known device again: nothing is added.
        table.DeviceArrival({a.path(), b.path()});
        QCOMPARE(table.rowCount(), 2);
    }

    void unknownNumberHidesState()
    {
        FakeDetector silent(QStringLiteral("silent"), 5, 0x03);
        silent.silent = true;
        CradleTable table;
        table.DeviceArrival({silent.path()});
        // Only the cradle answers; the detector stays silent.
        HidReport cradle{};
        cradle[0] = 4;
        cradle[1] = 1;
        cradle[18] = 0x03;
        silent.device->pushInput(cradle);
        // The cradle's own report sets CradleState to 3. Both text columns still stay empty while
        // the device number is unknown.
        QTRY_COMPARE(int(table.entry(0)->CradleState), 3);
        QCOMPARE(column(table, 1), QStringList{QString()});
        QCOMPARE(column(table, 2), QStringList{QString()});

        // Refresh asks silent detectors again.
        silent.silent = false;
        // Once the detector answers again, the row shows its number.
        table.Refresh();
        QTRY_COMPARE(column(table, 1), QStringList{QStringLiteral("000005")});
    }

    void removalClosesWindowsFirstAndRenumbers()
    {
        FakeDetector a(QStringLiteral("ra"), 1);
        FakeDetector b(QStringLiteral("rb"), 2);
        FakeDetector c(QStringLiteral("rc"), 3);
        CradleTable table;
        table.DeviceArrival({a.path(), b.path(), c.path()});
        // Each detector answers on its own thread: wait for all three numbers.
        QTRY_VERIFY(table.entry(0)->Established && table.entry(1)->Established && table.entry(2)->Established);
        TConnectInfo *kept = table.entry(2);
        bool linkAliveWhenClosing = false;
        // The slot runs inside DeviceRemove before the entry is torn down, so it sees index 1 and
        // a Link that is still set.
        connect(&table, &CradleTable::entryAboutToBeRemoved, this, [&](int index, TConnectInfo *info) {
            QCOMPARE(index, 1);
            linkAliveWhenClosing = info->Link != nullptr;
        });
        table.DeviceRemove({b.path()});
        QVERIFY(linkAliveWhenClosing);
        QCOMPARE(table.rowCount(), 2);
        // Entries after the removed one keep their address but move up a row. Their LinkID and the
        // № column follow the new row index.
        QCOMPARE(table.entry(1), kept); // same address
        QCOMPARE(kept->Link->LinkID, 1);
        QCOMPARE(column(table, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(column(table, 1), (QStringList{QStringLiteral("000001"), QStringLiteral("000003")}));
    }

    void sortTogglesDirection()
    {
        FakeDetector a(QStringLiteral("sa"), 5);
        FakeDetector b(QStringLiteral("sb"), 2);
        FakeDetector c(QStringLiteral("sc"), 9);
        CradleTable table;
        table.DeviceArrival({a.path(), b.path(), c.path()});
        QTRY_VERIFY(table.entry(0)->Established && table.entry(1)->Established && table.entry(2)->Established);
        // The first sort orders device numbers descending and the second ascending; each sort
        // emits entriesReordered once.
        QSignalSpy reordered(&table, &CradleTable::entriesReordered);
        QVERIFY(table.SortByDeviceNum());
        QCOMPARE(column(table, 1), (QStringList{QStringLiteral("000009"), QStringLiteral("000005"), QStringLiteral("000002")}));
        QVERIFY(table.SortByDeviceNum());
        QCOMPARE(column(table, 1), (QStringList{QStringLiteral("000002"), QStringLiteral("000005"), QStringLiteral("000009")}));
        QCOMPARE(reordered.count(), 2);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(table.entry(i)->Link->LinkID, i);
        // Replies still land on the right rows after the LinkIDs moved.
        c.record.DeviceNum = 10;
        // After the ascending sort, detector c (number 9) sits in row 2. Its reply carrying number
        // 10 must update that row, not its old one.
        table.entry(2)->Link->SendCommand(cmdGetAll);
        QTRY_COMPARE(column(table, 1).at(2), QStringLiteral("000010"));

        table.entry(0)->Uploaded = true;
        // With entry 0 marked Uploaded, the sort is refused and returns false.
        QVERIFY(!table.SortByDeviceNum());
    }

    void failedOpenKeepsAVisibleRow()
    {
        CradleTable table;
        // A path that cannot be opened still adds a row, with Open false, a non-empty state text
        // and a tooltip giving the reason.
        table.DeviceArrival({QStringLiteral("mem:does-not-exist")});
        QCOMPARE(table.rowCount(), 1);
        QVERIFY(!table.entry(0)->Open);
        QVERIFY(!table.data(table.index(0, 2), Qt::DisplayRole).toString().isEmpty());
        QVERIFY(table.data(table.index(0, 0), Qt::ToolTipRole).toString().contains(QLatin1String("could not be opened")));
    }

    void refreshDeviceNumAndState()
    {
        FakeDetector a(QStringLiteral("rn"), 1);
        CradleTable table;
        table.DeviceArrival({a.path()});
        QTRY_VERIFY(table.entry(0)->Established);
        // 65000 is shown as "065000". kDeviceNumUnknown clears the cell, and a state text is shown
        // exactly as given.
        table.RefreshDeviceNum(0, 65000);
        QCOMPARE(column(table, 1), QStringList{QStringLiteral("065000")});
        table.RefreshDeviceNum(0, kDeviceNumUnknown);
        QCOMPARE(column(table, 1), QStringList{QString()});
        table.RefreshDeviceState(0, QStringLiteral("Page 3/10"));
        QCOMPARE(column(table, 2), QStringList{QStringLiteral("Page 3/10")});
    }
};

QTEST_GUILESS_MAIN(TestCradleTable)
#include "tst_cradletable.moc"
