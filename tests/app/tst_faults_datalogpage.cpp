// The Datalog page of a device window when the detector is pulled out of its
// cradle halfway through a download, against a simulated cradle found by the
// discovery window's watcher.
#include "DiscoveryShell.h"
#include "NamedControl.h"
#include "SimFixture.h"
#include "device/DatalogPage.h"
#include "device/DeviceUnit.h"
#include "session/DatalogDownload.h"
#include "shell/FindUnit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using kvt::test::SimFixture;
namespace sim = kvt::sim;

namespace {

constexpr int kRecords = 3000;

struct Rig {
    SimFixture sim;
    std::unique_ptr<DiscoveryShell> shell;
    QTemporaryDir logs;
    QStringList opened; // logs the main window was asked to open

    bool start()
    {
        const bool started = sim.startWith([](sim::CradleProfile &p) {
            p.detector.datalog.records = kRecords;
            p.detector.datalog.writeSlot = kRecords;
            p.detector.datalog.endEarly = true;
        });
        if (!started || !logs.isValid())
            return false;
        shell = std::make_unique<DiscoveryShell>();
        shell->main->setDatalogOpener([this](const QString &path) { opened << path; });
        shell->find->StartWatcher(kvt::TQZHIDNotify::Source::Simulator, sim.dir.path());
        return true;
    }

    // The device window of the only cradle, once the watcher found it.
    TDeviceForm *openWindow()
    {
        TFindForm *find = shell->find;
        if (!QTest::qWaitFor([&] { return find->CI().count() == 1 && find->CI().entry(0)->Established; }, 10000))
            return nullptr;
        find->OpenRow(0);
        TDeviceForm *form = TFindForm::DeviceWindowOf(*find->CI().entry(0));
        if (!form || !QTest::qWaitFor([form] { return form->Session().recordShown(); }, 10000))
            return nullptr;
        form->DatalogPage().Download().setLogsFolder(logs.path());
        return form;
    }

    QStringList logFiles() const { return QDir(logs.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Download all" on the page; the finished file's path, or empty.
QString downloadAll(TDeviceForm *form)
{
    kvt::DatalogDownload &download = form->DatalogPage().Download();
    QSignalSpy finished(&download, &kvt::DatalogDownload::finished);
    control<QAction>(&form->DatalogPage(), "ActionLogUserDownload")->trigger();
    if (!QTest::qWaitFor([&] { return finished.count() > 0; }, 20000))
        return {};
    return finished.first().first().toString();
}

} // namespace

class TestFaultsDatalogPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unplugHalfwayThenDownloadAgain()
    {
        Rig rig;
        QVERIFY(rig.start());
        QPointer<TDeviceForm> form = rig.openWindow();
        QVERIFY(form);
        const QString cleanPath = downloadAll(form);
        QVERIFY(!cleanPath.isEmpty());
        const QByteArray reference = contentsOf(cleanPath);
        QCOMPARE(reference.size(), 1 + 256 + ((kRecords * 42 + 1023) / 1024) * 1024);
        QVERIFY(QFile::remove(cleanPath));
        QTRY_COMPARE(rig.opened, QStringList{cleanPath});
        QVERIFY(rig.shell->notifier.messages.isEmpty());

        sim::SimFaults faults = rig.sim.host->faults(0);
        faults.unplugAfterBlocks = 40;
        rig.sim.host->setFaults(0, faults);
        kvt::DatalogDownload &download = form->DatalogPage().Download();
        QSignalSpy finished(&download, &kvt::DatalogDownload::finished);
        control<QAction>(&form->DatalogPage(), "ActionLogUserDownload")->trigger();
        QVERIFY(download.transferring());

        // The window closes, the row goes, the user is told, no file stays.
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.shell->find->CI().count(), 0, 10000);
        QTRY_COMPARE(rig.shell->notifier.texts(),
                     QStringList{"Download stopped: the detector was disconnected. No file was kept."});
        QCOMPARE(rig.shell->notifier.messages.first().kind, kvt::Notifier::Kind::Error);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(rig.logFiles(), QStringList());
        QCOMPARE(rig.opened.size(), 1);

        // Back in the cradle: the same log, byte for byte.
        faults.unplugAfterBlocks = -1;
        rig.sim.host->setFaults(0, faults);
        QString error;
        QVERIFY2(rig.sim.host->plug(0, &error), qPrintable(error));
        form = rig.openWindow();
        QVERIFY(form);
        const QString againPath = downloadAll(form);
        QVERIFY(!againPath.isEmpty());
        QCOMPARE(contentsOf(againPath), reference);
        QCOMPARE(rig.logFiles(), QStringList{QFileInfo(againPath).fileName()});
        QCOMPARE(rig.shell->notifier.messages.size(), 1);
    }

    // Broken frames during the transfer: the page says so and keeps no file.
    void brokenFramesStopTheTransferOnThePage()
    {
        Rig rig;
        QVERIFY(rig.start());
        QPointer<TDeviceForm> form = rig.openWindow();
        QVERIFY(form);
        sim::SimFaults faults = rig.sim.host->faults(0);
        faults.crcErrorRate = 0.05;
        rig.sim.host->setFaults(0, faults);
        kvt::DatalogDownload &download = form->DatalogPage().Download();
        QSignalSpy failed(&download, &kvt::DatalogDownload::failed);
        QSignalSpy finished(&download, &kvt::DatalogDownload::finished);
        control<QAction>(&form->DatalogPage(), "ActionLogUserDownload")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!download.transferring(), 30000);
        if (finished.count() == 1) {
            // Every frame got through after all: the file is whole.
            QCOMPARE(QFileInfo(finished.first().first().toString()).size(),
                     qint64(1 + 256 + ((kRecords * 42 + 1023) / 1024) * 1024));
            QSKIP("no frame broke this time");
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(rig.shell->notifier.texts(), QStringList{failed.first().first().toString()});
        QVERIFY(!control<QAction>(&form->DatalogPage(), "ActionLogUserCancel")->isEnabled());
        QCOMPARE(rig.logFiles(), QStringList());
        QVERIFY(rig.opened.isEmpty());

        // The window stays usable: a clean second try gives the whole log.
        faults.crcErrorRate = 0.0;
        rig.sim.host->setFaults(0, faults);
        const QString path = downloadAll(form);
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).size(), qint64(1 + 256 + ((kRecords * 42 + 1023) / 1024) * 1024));
    }
};

QTEST_MAIN(TestFaultsDatalogPage)
#include "tst_faults_datalogpage.moc"
