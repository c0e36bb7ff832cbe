// The arrival and removal watcher against a private simulator directory in
// which the test plugs and unplugs listening sockets itself.
#include "ListeningSocket.h"
#include "WatcherRecorder.h"

#include "hid/SimCradleSource.h"
#include "hid/TQZHIDNotify.h"
#include "hid/UdevHidSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

using namespace kvt;

namespace {

// A watcher over the test's own directory, recording every event it raises.
struct WatcherFixture : WatcherRecorder {
    // Drives a simulator-backed TQZHIDNotify through a temporary directory: each fixture points
    // the watcher at its own directory, filters for cradles and attaches it to WatcherRecorder,
    // whose arrivals, removals and order lists the tests compare. Tests create listening sockets
    // with plug and take them away with unplug, abandon, rename or by deleting the directory, then
    // wait with QTRY_* for the watcher's notice. Enumerate reports every present cradle at once,
    // while changes made between two notices are expected to come grouped into one arrival or
    // removal list. The remaining tests check the hardware source, the id filter, parsing of HID
    // id text and the default simulator directory.
    QTemporaryDir temp;
    QString dir;
    std::unique_ptr<TQZHIDNotify> watcher;
    // Each socket is held by unique_ptr so the reference plug returns stays valid when the vector
    // reallocates; all sockets live as long as the fixture.
    std::vector<std::unique_ptr<ListeningSocket>> sockets;

    explicit WatcherFixture(const QString &subdir = QString())
    {
        // With a subdir the path is only computed, not created, so tests passing one must create
        // the directory themselves.
        dir = subdir.isEmpty() ? temp.path() : temp.filePath(subdir);
        watcher = std::make_unique<TQZHIDNotify>(nullptr, TQZHIDNotify::Source::Simulator);
        // Cradles() accepts the simulated cradles, whose ids the first test reads back as 0x0483,
        // 0x5754 and 0x0100.
        watcher->Filter = TQZHIDNotifyFilter::Cradles();
        watcher->setSimDirectory(dir);
        attach(*watcher);
    }

    ListeningSocket &plug(const QString &name)
    {
        sockets.push_back(std::make_unique<ListeningSocket>(QDir(dir).filePath(name)));
        return *sockets.back();
    }
    // A simulated cradle is named by sim: followed by its full socket path, for example
    // sim:<temp>/a.sock.
    QString uid(const QString &name) const { return QStringLiteral("sim:") + QDir(dir).filePath(name); }
    QStringList hids() const { return UidsOf(watcher->HIDs()); }
};

void restore(const char *name, const QByteArray &value)
{
    // qgetenv gives a null array for an unset variable, so null restores the unset state while a
    // set but empty value is put back as empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

class TestHidNotify : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pluggingASecondCradleRaisesExactlyThatOne()
    {
        WatcherFixture f;
        // The socket must already listen, since only listening sockets count as cradles.
        QVERIFY(f.plug("a.sock").isListening());
        // Enumerate reports at once, so the arrival is checked without waiting.
        f.watcher->Enumerate();
        QCOMPARE(f.arrivals, (QList<QStringList>{{f.uid("a.sock")}}));

        f.plug("b.sock");
        // No Enumerate here: b is picked up by the watcher's own notice, so the test has to wait
        // for it.
        QTRY_COMPARE(f.arrivals.size(), 2);
        QCOMPARE(f.arrivals.last(), QStringList{f.uid("b.sock")});
        // HIDs keeps arrival order, a before b.
        QCOMPARE(f.hids(), (QStringList{f.uid("a.sock"), f.uid("b.sock")}));
        QVERIFY(f.removals.isEmpty());
        const TQZHIDNotifyInfo &b = f.watcher->HIDs().last();
        QCOMPARE(b.VendorID, quint16(0x0483));
        QCOMPARE(b.ProductID, quint16(0x5754));
        QCOMPARE(b.VersionNumber, quint16(0x0100));
    }

    void unpluggingACradleRaisesExactlyThatOne()
    {
        WatcherFixture f;
        f.plug("a.sock");
        ListeningSocket &b = f.plug("b.sock");
        f.plug("c.sock");
        f.watcher->Enumerate();

        b.unplug();
        // Only b is reported; a and c stay listed in their original order.
        QTRY_COMPARE(f.removals.size(), 1);
        QCOMPARE(f.removals.first(), QStringList{f.uid("b.sock")});
        QCOMPARE(f.hids(), (QStringList{f.uid("a.sock"), f.uid("c.sock")}));
        QCOMPARE(f.arrivals.size(), 1); // only Enumerate's
    }

    void enumerateListsEveryPresentCradleEvenIfKnown()
    {
        WatcherFixture f;
        f.plug("a.sock");
        f.plug("b.sock");
        const QStringList both{f.uid("a.sock"), f.uid("b.sock")};
        f.watcher->Enumerate();
        // The second Enumerate repeats the full list although nothing changed, yet HIDs still
        // holds each cradle once.
        f.watcher->Enumerate();
        QCOMPARE(f.arrivals, (QList<QStringList>{both, both}));
        QCOMPARE(f.hids(), both);
    }

    void enumerateWithNothingPassingRaisesNothing()
    {
        WatcherFixture f;
        f.plug("a.sock");
        // The simulated cradle has version 0x0100, so requiring 0x0200 rejects it and Enumerate
        // raises no arrival at all, not even an empty one.
        f.watcher->Filter.UseVersionNumber = true;
        f.watcher->Filter.VersionNumber = 0x0200;
        f.watcher->Enumerate();
        QVERIFY(f.arrivals.isEmpty());
        QVERIFY(f.hids().isEmpty());
    }

    void twoUnpluggedBeforeTheNoticeGiveOneRemovalLastListedFirst()
    {
        WatcherFixture f;
        ListeningSocket &a = f.plug("a.sock");
        f.plug("b.sock");
        ListeningSocket &c = f.plug("c.sock");
        f.watcher->Enumerate();

        a.unplug();
        c.unplug();
        // Both unplugs happen before the watcher handles its notice, so they arrive as a single
        // removal listed in reverse of HIDs order: c before a.
        QTRY_COMPARE(f.removals.size(), 1);
        QCOMPARE(f.removals.first(), (QStringList{f.uid("c.sock"), f.uid("a.sock")}));
        QCOMPARE(f.hids(), QStringList{f.uid("b.sock")});
        // Nothing else is on its way.
        QTest::qWait(50);
        QCOMPARE(f.removals.size(), 1);
    }

    // Unplugged and plugged again before the notice is handled: the owner
    // must hear of both, or it would keep talking to the old connection.
    void aCradleReplacedBeforeTheNoticeIsRemovedThenArrives()
    {
        WatcherFixture f;
        ListeningSocket &old = f.plug("a.sock");
        f.plug("b.sock");
        f.watcher->Enumerate();

        // The new socket takes the name while the old one still exists, so
        // the file system cannot hand it the old one's inode.
        ListeningSocket &fresh = f.plug("a.new");
        QVERIFY(fresh.isListening());
        // rename swaps a.sock in one step, so the name never disappears from the directory; only
        // the file behind it changes.
        QCOMPARE(::rename(QFile::encodeName(fresh.path()).constData(),
                          QFile::encodeName(QDir(f.dir).filePath("a.sock")).constData()),
                 0);
        // The old listener is dropped only after the swap, so its inode was still taken while the
        // new socket got its name.
        old.abandon();

        QTRY_COMPARE(f.arrivals.size(), 2);
        QCOMPARE(f.removals, (QList<QStringList>{{f.uid("a.sock")}}));
        QCOMPARE(f.arrivals.last(), QStringList{f.uid("a.sock")});
        // Enumerate's arrival comes first, then the old a's removal before the new a's arrival; a
        // now follows b in HIDs because it arrived again.
        QCOMPARE(f.order, (QStringList{"arrival", "removal", "arrival"}));
        QCOMPARE(f.hids(), (QStringList{f.uid("b.sock"), f.uid("a.sock")}));
    }

    void twoPluggedTogetherGiveOneArrivalInNameOrder()
    {
        WatcherFixture f;
        f.plug("b.sock");
        f.plug("a.sock");
        // b is plugged first, but both land in one notice and the arrival lists them by name.
        QTRY_COMPARE(f.arrivals.size(), 1);
        QCOMPARE(f.arrivals.first(), (QStringList{f.uid("a.sock"), f.uid("b.sock")}));
    }

    // Things in the directory that are not listening cradles never arrive; a
    // real cradle plugged afterwards shows that the notice was handled.
    void onlyListeningSocketsCount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("regular file named .sock") << "file";
        QTest::newRow("directory named .sock") << "dir";
        QTest::newRow("socket without .sock") << "othername";
        QTest::newRow("socket file nobody listens on") << "stale";
    }
    void onlyListeningSocketsCount()
    {
        QFETCH(QString, kind);
        WatcherFixture f;
        // Enumerate on the empty directory raises nothing, so the later comparison of arrivals
        // sees only z.sock.
        f.watcher->Enumerate(); // nothing there yet
        if (kind == "file") {
            QFile junk(QDir(f.dir).filePath("x.sock"));
            QVERIFY(junk.open(QIODevice::WriteOnly));
        } else if (kind == "dir") {
            QVERIFY(QDir(f.dir).mkdir("x.sock"));
        } else if (kind == "othername") {
            QVERIFY(f.plug("x.socket").isListening());
        } else {
            ListeningSocket &stale = f.plug("x.sock");
            QVERIFY(stale.isListening());
            // The socket file stays in the directory but nothing accepts on it any more.
            stale.abandon();
        }
        // z.sock is plugged after the non-cradle, so its arrival shows the earlier change was
        // handled and let through unreported.
        f.plug("z.sock");
        QTRY_COMPARE(f.hids(), QStringList{f.uid("z.sock")});
        QCOMPARE(f.arrivals, (QList<QStringList>{{f.uid("z.sock")}}));
        // A fresh scan still finds z alone, so the non-cradle is skipped by Enumerate as well as
        // by notices.
        f.watcher->Enumerate();
        QCOMPARE(f.arrivals.last(), QStringList{f.uid("z.sock")});
    }

    void aDirectoryCreatedLaterIsWatched()
    {
        // Neither later nor later/sim exists when the fixture points the watcher at f.dir.
        WatcherFixture f(QStringLiteral("later/sim"));
        QVERIFY(QDir().mkpath(f.temp.filePath("later")));
        // The parent existed at no point before: the watcher saw neither.
        f.watcher->setSimDirectory(f.temp.filePath("elsewhere"));
        // Pointing the watcher away and back makes it take up f.dir again now that later exists,
        // while f.dir itself is still missing.
        f.watcher->setSimDirectory(f.dir);
        QVERIFY(QDir().mkpath(f.dir));
        f.plug("a.sock");
        // No Enumerate is called, so this arrival shows the watcher noticed f.dir being created
        // and then the socket inside it.
        QTRY_COMPARE(f.arrivals, (QList<QStringList>{{f.uid("a.sock")}}));
        f.plug("b.sock");
        QTRY_COMPARE(f.arrivals.size(), 2);
        QCOMPARE(f.arrivals.last(), QStringList{f.uid("b.sock")});
    }

    void removingTheDirectoryRemovesItsCradles()
    {
        WatcherFixture f(QStringLiteral("sim"));
        QVERIFY(QDir().mkpath(f.dir));
        f.plug("a.sock");
        f.plug("b.sock");
        f.watcher->Enumerate();
        // The listeners are dropped first so that deleting the directory is what takes the cradles
        // away.
        for (auto &s : f.sockets)
            s->abandon();
        QVERIFY(QDir(f.dir).removeRecursively());
        QTRY_COMPARE(f.removals.size(), 1);
        // Reverse of HIDs order again: b before a.
        QCOMPARE(f.removals.first(), (QStringList{f.uid("b.sock"), f.uid("a.sock")}));
        // And it is picked up again when it comes back.
        QVERIFY(QDir().mkpath(f.dir));
        f.plug("c.sock");
        // The second arrival, since the first was Enumerate's.
        QTRY_COMPARE(f.arrivals.size(), 2);
        QCOMPARE(f.arrivals.last(), QStringList{f.uid("c.sock")});
    }

    // Whatever the machine has: every hardware device is a readable hidraw node.
    void hardwareDevicesAreHidrawNodes()
    {
        TQZHIDNotify watcher(nullptr, TQZHIDNotify::Source::Hardware);
        // A hardware watcher has no simulator directory.
        QVERIFY(watcher.SimDirectory().isEmpty());
        watcher.Enumerate();
        // On a machine with no HID devices the list is empty and the loop checks nothing.
        for (const TQZHIDNotifyInfo &device : watcher.HIDs()) {
            QVERIFY2(device.UID.startsWith(QLatin1String("/dev/hidraw")), qPrintable(device.UID));
            QVERIFY(QFileInfo(device.UID).isReadable());
        }
    }

    void filterPasses_data()
    {
        QTest::addColumn<bool>("useVendor");
        QTest::addColumn<bool>("useProduct");
        QTest::addColumn<bool>("useVersion");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<bool>("passes");
        QTest::newRow("no tests: everything passes") << false << false << false << 0x1234 << true;
        QTest::newRow("cradle ids") << true << true << false << 0x0483 << true;
        QTest::newRow("other vendor") << true << true << false << 0x1234 << false;
        QTest::newRow("version tested, differs") << true << true << true << 0x0483 << false;
        QTest::newRow("vendor not tested") << false << true << false << 0x1234 << true;
    }
    void filterPasses()
    {
        QFETCH(bool, useVendor);
        QFETCH(bool, useProduct);
        QFETCH(bool, useVersion);
        QFETCH(int, vendor);
        QFETCH(bool, passes);
        TQZHIDNotifyFilter filter;
        filter.UseVendorID = useVendor;
        filter.VendorID = 0x0483;
        filter.UseProductID = useProduct;
        filter.ProductID = 0x5754;
        filter.UseVersionNumber = useVersion;
        filter.VersionNumber = 0x0200;
        // The filter wants 0x0483, 0x5754 and 0x0200, and the device has the row's vendor, 0x5754
        // and 0x0100; each Use flag turns on one comparison, so a tested version always fails here
        // and an untested vendor lets 0x1234 pass.
        const TQZHIDNotifyInfo device{QStringLiteral("/dev/hidraw0"), quint16(vendor), 0x5754, 0x0100};
        QCOMPARE(filter.Passes(device), passes);
    }

    void hidIdProperty_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        // The text has the form bus:vendor:product with hex fields whose value must fit 16 bits;
        // 00010483 exceeds 0xFFFF and is rejected.
        QTest::newRow("usb") << QByteArray("0003:00000483:00005754") << true << 0x0483 << 0x5754;
        QTest::newRow("bluetooth") << QByteArray("0005:0000046D:0000B01A") << true << 0x046D << 0xB01A;
        QTest::newRow("vendor too large") << QByteArray("0003:00010483:00005754") << false << 0 << 0;
        QTest::newRow("missing product") << QByteArray("0003:00000483") << false << 0 << 0;
        QTest::newRow("trailing junk") << QByteArray("0003:00000483:00005754x") << false << 0 << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0 << 0;
    }
    void hidIdProperty()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, vendor);
        QFETCH(int, product);
        const auto ids = UdevHidSource::ParseHidId(text.constData());
        QCOMPARE(ids.has_value(), valid);
        if (ids) {
            QCOMPARE(int(ids->VendorID), vendor);
            QCOMPARE(int(ids->ProductID), product);
        }
        // A null pointer yields no value instead of being parsed.
        QVERIFY(!UdevHidSource::ParseHidId(nullptr));
    }

    void defaultDirectoryFollowsTheEnvironment()
    {
        const QByteArray oldSim = qgetenv("KVT_SIM_DIR");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // KVT_SIM_DIR, when set, is used as is.
        qputenv("KVT_SIM_DIR", "/some/where");
        QCOMPARE(SimCradleSource::DefaultDirectory(), QStringLiteral("/some/where"));
        qunsetenv("KVT_SIM_DIR");
        qputenv("XDG_RUNTIME_DIR", "/run/user/77");
        // Without it, XDG_RUNTIME_DIR gains a kvt-sim subfolder.
        QCOMPARE(SimCradleSource::DefaultDirectory(), QStringLiteral("/run/user/77/kvt-sim"));
        qunsetenv("XDG_RUNTIME_DIR");
        // With neither set, a per-user folder under /tmp named after the uid is used.
        QCOMPARE(SimCradleSource::DefaultDirectory(), QStringLiteral("/tmp/kvt-sim-%1").arg(::getuid()));
        // Both variables are put back so later tests see the original environment.
        restore("KVT_SIM_DIR", oldSim);
        restore("XDG_RUNTIME_DIR", oldRuntime);
    }
};

QTEST_GUILESS_MAIN(TestHidNotify)
#include "tst_hidnotify.moc"
