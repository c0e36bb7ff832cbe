// The discovery window and device windows inside the main window, against
// in-memory detectors.
#include "DiscoveryShell.h"
#include "FakeDetector.h"
#include "device/DeviceUnit.h"
#include "SimulatorHost.h"
#include "shell/DemoCradles.h"
#include "shell/TSoftStatus.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QtTest>

using kvt::test::FakeDetector;

namespace {

// Reads the column in the order the grid's model holds its rows, so a header sort shows up here.
QStringList column(TFindForm &find, int col)
{
    QStringList out;
    auto *model = find.CradleGrid()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, col).data().toString();
    return out;
}

// Only sub-windows that hold a device window are counted.
QList<TDeviceForm *> deviceWindows(TMainForm &main)
{
    QList<TDeviceForm *> out;
    for (QMdiSubWindow *w : main.childWindows()) {
        if (auto *form = qobject_cast<TDeviceForm *>(w->widget()))
            out << form;
    }
    return out;
}

// The first byte of each recorded request is its command code.
int countFrames(const QList<QByteArray> &requests, std::uint8_t cmd)
{
    int n = 0;
    for (const QByteArray &r : requests)
        n += quint8(r[0]) == cmd ? 1 : 0;
    return n;
}

} // namespace

class TestFindForm : public QObject {
    Q_OBJECT

    using Fixture = DiscoveryShell;

private Q_SLOTS:
    // Resets the level before each test, since the access-level test changes it.
    void init() { kvt::SoftStatus().Level = kvt::slUser; }

    void arrivalRemovalAndRenumbering()
    {
        Fixture f;
        FakeDetector a(QStringLiteral("ff-a"), 11, 0x03);
        FakeDetector b(QStringLiteral("ff-b"), 22, 0x07);
        QCOMPARE(f.find->windowTitle(), QStringLiteral("Device Discovery"));
        f.find->DeviceArrival({a.path(), b.path()});
        // The number column is zero-padded to six digits, so 11 appears as "000011".
        QTRY_COMPARE(column(*f.find, 1), (QStringList{"000011", "000022"}));
        QTRY_COMPARE(column(*f.find, 2), (QStringList{"Charge", "Charge fail"}));

        // Re-activation re-reports both: nothing is added.
        f.find->DeviceArrival({a.path(), b.path()});
        // The repeated announcement must not add duplicate rows.
        QCOMPARE(f.find->CradleGrid()->model()->rowCount(), 2);

        // Open the first detector, then pull its cradle.
        f.find->OpenRow(0);
        QTRY_COMPARE(deviceWindows(*f.main).size(), 1);
        QPointer<TDeviceForm> form = deviceWindows(*f.main).first();
        // Removing the cradle closes its window, which the QPointer detects, and renumbers the
        // remaining row to 1.
        f.find->DeviceRemove({a.path()});
        QTRY_VERIFY(form.isNull());
        QCOMPARE(column(*f.find, 0), QStringList{"1"});
        QCOMPARE(column(*f.find, 1), QStringList{"000022"});
    }

    void headerClicksSort()
    {
        Fixture f;
        FakeDetector a(QStringLiteral("hs-a"), 5), b(QStringLiteral("hs-b"), 2), c(QStringLiteral("hs-c"), 9);
        f.find->DeviceArrival({a.path(), b.path(), c.path()});
        QTRY_COMPARE(column(*f.find, 1), (QStringList{"000005", "000002", "000009"}));
        QHeaderView *header = f.find->CradleGrid()->horizontalHeader();
        // Clicks 5 pixels inside the header of column 1, halfway down the header.
        const QPoint numberHeader(header->sectionViewportPosition(1) + 5, header->height() / 2);
        // The first click sorts this column descending and the second click sorts it ascending.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, numberHeader);
        QCOMPARE(column(*f.find, 1), (QStringList{"000009", "000005", "000002"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, numberHeader);
        QCOMPARE(column(*f.find, 1), (QStringList{"000002", "000005", "000009"}));
    }

    void doubleClickOnUnansweredRowDoesNothing()
    {
        Fixture f;
        FakeDetector silent(QStringLiteral("dc-silent"), 3);
        // A silent detector never answers, so its row never becomes established and OpenRow
        // ignores it.
        silent.silent = true;
        f.find->DeviceArrival({silent.path()});
        QTest::qWait(50);
        f.find->OpenRow(0);
        QCOMPARE(deviceWindows(*f.main).size(), 0);
    }

    void openingShowsCaptionAndReadsOnce()
    {
        Fixture f;
        FakeDetector d(QStringLiteral("open-42"), 42);
        f.find->DeviceArrival({d.path()});
        QTRY_VERIFY(f.find->CI().entry(0)->Established);
        // Clearing here leaves only the frames sent while opening, and exactly one of them must be
        // cmdGetAll.
        d.requests.clear();
        f.find->OpenRow(0);
        QCOMPARE(deviceWindows(*f.main).size(), 1);
        TDeviceForm *form = deviceWindows(*f.main).first();
        // The caption is "№: " followed by the six-digit number.
        QCOMPARE(form->windowTitle(), QStringLiteral("№: 000042"));
        QTRY_VERIFY(form->Session().recordShown());
        QCOMPARE(countFrames(d.requests, kvt::cmdGetAll), 1);

        // A second double-click raises the same window.
        f.find->OpenRow(0);
        QCOMPARE(deviceWindows(*f.main).size(), 1);
    }

    void statusRepliesAndReboot()
    {
        Fixture f;
        FakeDetector d(QStringLiteral("status"), 7);
        f.find->DeviceArrival({d.path()});
        QTRY_VERIFY(f.find->CI().entry(0)->Established);
        f.find->OpenRow(0);
        QPointer<TDeviceForm> form = deviceWindows(*f.main).first();
        QTRY_VERIFY(form->Session().recordShown());

        // A status answer of 0 is reported as an OK confirmation, and 2 as an error.
        d.statusAnswer = 0;
        form->Session().SendPacket(kvt::cmdSetPeriod, QByteArray::fromHex("0A00"));
        QTRY_COMPARE(f.notifier.texts(), QStringList{"Set period: OK."});
        QCOMPARE(f.notifier.messages.last().kind, kvt::Notifier::Kind::Confirmation);
        d.statusAnswer = 2;
        form->Session().SendPacket(kvt::cmdSetPeriod, QByteArray::fromHex("0A00"));
        // Waits for the message count to grow, because the first text is still in the list.
        QTRY_COMPARE(f.notifier.texts().size(), 2);
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Set period: Error!"));
        QCOMPARE(f.notifier.messages.last().kind, kvt::Notifier::Kind::Error);

        d.statusAnswer = 0;
        // A confirmed reboot closes the window, clears the row's window handle and detaches the
        // link's receive handler.
        form->ActionRebootExecute();
        QTRY_VERIFY(form.isNull());
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Reboot: OK."));
        QVERIFY(f.find->CI().entry(0)->hWin.isNull());
        QVERIFY(!f.find->CI().entry(0)->Link->OnDataReceiveEvent);
    }

    void oldFirmwareIsRefused()
    {
        Fixture f;
        FakeDetector d(QStringLiteral("old-fw"), 8);
        // Firmware 3.01 is below the 3.02 minimum: the window opens, then closes itself with the
        // message.
        d.record.SWversionH = 3;
        d.record.SWversionL = 1;
        f.find->DeviceArrival({d.path()});
        QTRY_VERIFY(f.find->CI().entry(0)->Established);
        f.find->OpenRow(0);
        QPointer<TDeviceForm> form = deviceWindows(*f.main).first();
        QTRY_VERIFY(form.isNull());
        QCOMPARE(f.notifier.texts(),
                 QStringList{"Current version of Ardivon Tool support only devices with firmware version from 3.02!"});
    }

    // The demo mode's simulated cradles reach the table through the watcher
    // and the socket transport; pulling one out takes its row and window away.
    void demoCradlesThroughTheWatcher()
    {
        Fixture f;
        DemoCradles demo;
        QString error;
        // On failure, start() fills error, and QVERIFY2 prints it.
        QVERIFY2(demo.start(2, &error), qPrintable(error));
        f.find->StartWatcher(kvt::TQZHIDNotify::Source::Simulator, demo.directory());
        // The demo cradles carry numbers 101 and 102. Discovery goes through the watcher and the
        // socket transport, hence the longer timeout.
        QTRY_COMPARE_WITH_TIMEOUT(column(*f.find, 1), (QStringList{"000101", "000102"}), 10000);
        f.find->OpenRow(1);
        QTRY_COMPARE(deviceWindows(*f.main).size(), 1);
        QPointer<TDeviceForm> form = deviceWindows(*f.main).first();
        QTRY_VERIFY(form->Session().recordShown());
        QCOMPARE(form->Session().EE().HWversionH, std::uint8_t(4));

        // Unplugging cradle 1, the one whose window is open, must close that window and leave only
        // 000101.
        QVERIFY(demo.host()->unplug(1));
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 10000);
        QCOMPARE(column(*f.find, 1), QStringList{"000101"});
    }

    void tabsFollowTheAccessLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("user") << int(kvt::slUser) << QStringList{"Settings", "Datalog", "Sensors", "Firmware"};
        QTest::newRow("root") << int(kvt::slRoot)
                              << QStringList{"Settings", "Datalog", "Sensors", "Metrology", "Debug", "Firmware", "CH4 vs C3H8"};
        QTest::newRow("calb") << int(kvt::slCalb)
                              << QStringList{"Settings", "Datalog", "Sensors", "Metrology", "Firmware"};
    }
    void tabsFollowTheAccessLevel()
    {
        QFETCH(int, level);
        QFETCH(QStringList, tabs);
        kvt::SoftStatus().Level = kvt::TSoftLevel(level);
        // A device window built with no detector attached already shows exactly the tabs allowed
        // by the level.
        TDeviceForm form;
        QTabWidget *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        QStringList titles;
        for (int i = 0; i < pages->count(); ++i)
            titles << pages->tabText(i);
        QCOMPARE(titles, tabs);
    }
};

QTEST_MAIN(TestFindForm)
#include "tst_FindForm.moc"
