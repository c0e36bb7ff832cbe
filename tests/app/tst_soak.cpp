// Long run: eight simulated cradles, a device window for each polling its
// sensors and battery, their charts cleared every 20 s. Checks at the end that every request was answered,
// that the program's resident memory stayed put after the first minute and
// that no file descriptor leaked. Skipped unless KVT_SOAK_MINUTES is set
// (scripts/soak.sh sets it).
#include "DiscoveryShell.h"
#include "SimFixture.h"
#include "device/DebugBattPage.h"
#include "device/DebugSensorsPage.h"
#include "device/DeviceUnit.h"
#include "device/SensorsPage.h"
#include "session/DeviceSession.h"
#include "shell/FindUnit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using kvt::test::SimFixture;

namespace {

constexpr int kCradles = 8;

// Resident memory with the heap's free pages handed back first: memory the
// allocator merely keeps for later is no growth of the program.
qint64 residentKiB()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

// Requests the cradles' detectors took: good data frames, not the tool's
// acknowledgements and cancels.
long requestsTaken(kvt::sim::SimulatorHost &host)
{
    long requests = 0;
    for (int i = 0; i < host.count(); ++i) {
        const auto stats = host.cradle(i).stats();
        requests += stats.framesIn - stats.acks - stats.cancels;
    }
    return requests;
}

long repliesSent(kvt::sim::SimulatorHost &host)
{
    long replies = 0;
    for (int i = 0; i < host.count(); ++i)
        replies += host.cradle(i).stats().framesOut;
    return replies;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pollingEightDetectors()
    {
        bool ok = false;
        const double minutes = qEnvironmentVariable("KVT_SOAK_MINUTES").toDouble(&ok);
        if (!ok || minutes <= 0)
            QSKIP("set KVT_SOAK_MINUTES to run the soak test");
        const qint64 runMs = qint64(minutes * 60000);
        const qint64 settleMs = std::min<qint64>(60000, runMs / 2); // the first minute, or half a short run

        // One short round first: what Qt opens once for good (fonts, the
        // platform, thread wake-ups) is no leak.
        {
            SimFixture sim;
            QVERIFY(sim.start(1));
            DiscoveryShell shell;
            TDeviceForm *form = shell.openDeviceWindow(sim.host->uid(0));
            QVERIFY(form);
            QSignalSpy answered(&form->Session(), &kvt::DeviceSession::answerReceived);
            form->SensorsPage().Poll().Get();
            QVERIFY(answered.wait(10000));
            form->CloseNow();
        }
        QTest::qWait(200);
        const int fdsAtStart = openDescriptors();
        long answers = 0;
        long samples = 0;
        long batteryRecords = 0;
        long requests = 0;
        long replies = 0;
        qint64 rssSettled = 0;
        qint64 rssEnd = 0;
        qint64 rssPeak = 0;
        int fdsSettled = 0;
        int fdsEnd = 0;
        {
            SimFixture sim;
            QVERIFY(sim.start(kCradles));
            DiscoveryShell shell(QSize(1600, 1000));
            QStringList uids;
            for (int i = 0; i < kCradles; ++i)
                uids << sim.host->uid(i);
            TFindForm *find = shell.find;
            find->DeviceArrival(uids);
            QVERIFY(QTest::qWaitFor([&] {
                for (int i = 0; i < find->CI().count(); ++i)
                    if (!find->CI().entry(i)->Established)
                        return false;
                return find->CI().count() == kCradles;
            }, 20000));
            std::vector<QPointer<TDeviceForm>> forms;
            for (int i = 0; i < kCradles; ++i) {
                find->OpenRow(i);
                forms.emplace_back(TFindForm::DeviceWindowOf(*find->CI().entry(i)));
                QVERIFY(forms.back());
                QVERIFY(QTest::qWaitFor([&] { return forms.back()->Session().recordShown(); }, 20000));
            }

            // Counted from here on: the windows are open and the record read.
            const long requestsBefore = requestsTaken(*sim.host);
            const long repliesBefore = repliesSent(*sim.host);
            for (TDeviceForm *form : forms) {
                connect(&form->Session(), &kvt::DeviceSession::answerReceived, this, [&answers] { ++answers; });
                connect(&form->SensorsPage().Poll(), &kvt::SensorPoll::pointsAdded, this, [&samples] { ++samples; });
                connect(&form->SensorsPage().Poll(), &kvt::SensorPoll::debugSample, this, [&samples] { ++samples; });
                connect(&form->DebugBattPage().Poll(), &kvt::BatteryPoll::recordAdded, this,
                        [&batteryRecords] { ++batteryRecords; });
                form->SensorsPage().Poll().Poll();
                form->DebugBattPage().Poll().Poll();
            }

            QElapsedTimer clock;
            clock.start();
            bool settled = false;
            qint64 nextReport = 0;
            qint64 nextClear = 20000;
            while (clock.elapsed() < runMs) {
                QTest::qWait(500);
                const qint64 rss = residentKiB();
                rssPeak = std::max(rssPeak, rss);
                if (!settled && clock.elapsed() >= settleMs) {
                    settled = true;
                    rssSettled = rss;
                    fdsSettled = openDescriptors();
                }
                if (clock.elapsed() >= nextClear) {
                    // The charts and the battery table keep every point until
                    // cleared, as the user has them; cleared now and then, what
                    // stays is what would leak.
                    for (const QPointer<TDeviceForm> &form : forms) {
                        if (form) {
                            form->SensorsPage().ActionSnsClearExecute();
                            // Samples go to the debug chart while "Sensors" is not the current tab.
                            form->DebugSensorsPage().ActionDbgClearExecute();
                            form->DebugBattPage().Poll().Clear();
                        }
                    }
                    nextClear += 20000;
                }
                if (clock.elapsed() >= nextReport) {
                    qInfo("soak: %lld s, %ld answers, %ld sensor samples, %ld battery records, RSS %lld KiB, %d fds",
                          clock.elapsed() / 1000, answers, samples, batteryRecords, rss, openDescriptors());
                    nextReport += 30000;
                }
                for (const QPointer<TDeviceForm> &form : forms)
                    QVERIFY2(form && form->SensorsPage().Poll().running() && form->DebugBattPage().Poll().running(),
                             "a window stopped polling");
            }
            rssEnd = residentKiB();
            fdsEnd = openDescriptors();

            // Stop asking, then let the last answers come in.
            for (TDeviceForm *form : forms) {
                form->SensorsPage().Poll().Stop();
                form->DebugBattPage().Poll().Stop();
            }
            QTest::qWait(1000);
            QTRY_COMPARE_WITH_TIMEOUT(long(answers), requestsTaken(*sim.host) - requestsBefore, 10000);
            requests = requestsTaken(*sim.host) - requestsBefore;
            replies = repliesSent(*sim.host) - repliesBefore;
            for (TDeviceForm *form : forms)
                form->CloseNow();
            QTRY_VERIFY(std::all_of(forms.begin(), forms.end(), [](const auto &f) { return f.isNull(); }));
        }
        QTest::qWait(200);
        const int fdsAfter = openDescriptors();

        qInfo("soak figures: %.1f min, %d cradles", minutes, kCradles);
        qInfo("  requests %ld, replies sent %ld, answers received %ld (sensor samples %ld, battery records %ld)",
              requests, replies, answers, samples, batteryRecords);
        qInfo("  resident memory: %lld KiB after the first minute, %lld KiB at the end (%+lld KiB), peak %lld KiB",
              rssSettled, rssEnd, rssEnd - rssSettled, rssPeak);
        qInfo("  file descriptors: %d at start, %d after the first minute, %d at the end, %d after closing",
              fdsAtStart, fdsSettled, fdsEnd, fdsAfter);

        QVERIFY(requests > 0);
        QCOMPARE(answers, requests);
        QCOMPARE(samples + batteryRecords, requests);
        QVERIFY2(rssEnd - rssSettled < 5 * 1024, "resident memory grew by 5 MiB or more after the first minute");
        // Fewer is fine: Qt lets some of its own go once nothing uses them.
        QVERIFY2(fdsEnd <= fdsSettled, "file descriptors leaked while polling");
        QVERIFY2(fdsAfter <= fdsAtStart, "file descriptors leaked after the windows closed");
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
