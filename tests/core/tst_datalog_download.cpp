// The datalog download: blocks from a streaming detector into a file that the
// loader accepts, its end conditions, cancel, failures and the page's figures.
#include "FakeDetector.h"
#include "FakeLogStreamer.h"
#include "datalog/DatalogImageBuilder.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogDataSummary.h"
#include "datalog/LogRecordBuilder.h"
#include "model/CommandSet.h"
#include "session/CradleTable.h"
#include "session/DatalogDownload.h"
#include "session/DeviceSession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kvt;
using kvt::test::FakeDetector;
using kvt::test::FakeLogStreamer;

namespace {

// Device number given to both the fake detector and the log image, so file names and the loaded
// log carry the same number.
constexpr std::uint16_t kDeviceNum = 1234;
// A complete file is one leading byte, the 256-byte header, and 8192 blocks of 1024 bytes.
constexpr qint64 kFullFileSize = 1 + 256 + 8192 * 1024;

// Fixed-date times for the controller's injected clock, so start times and file names are
// predictable.
QDateTime at(int h, int m, int s)
{
    return QDateTime(QDate(2024, 3, 5), QTime(h, m, s));
}

// A detector with a log behind an in-memory cradle, an open device session
// and the download controller writing into a temporary logs folder. Members
// go in reverse order: the link closes before the streamer goes.
struct Rig {
    // Fills the image with pump-on events one second apart; these tests count them as 42-byte
    // records. ringPosition and the device number go into the image, which the streamer serves for
    // the detector.
    explicit Rig(const QString &name, int records = 0, std::uint32_t ringPosition = 0)
        : detector(name, kDeviceNum)
        , streamer(detector, image)
    {
        image.SetDeviceNumber(kDeviceNum);
        image.SetRingPosition(ringPosition);
        for (int k = 0; k < records; ++k)
            image.Append(logrec::Event(lrPumpOn, std::uint32_t(1'700'000'000 + k)));
        // Only the path is set here; the folder is not created.
        logsFolder = dir.filePath(QStringLiteral("logs"));
    }

    // Connects in order. First the cradle table must report the detector as established. Then the
    // session opens it and must emit recordReady within 2 s. Only after that is the download
    // controller created, with its clock tied to Rig::clock. Returns false on either timeout.
    bool open()
    {
        table.DeviceArrival({detector.path()});
        if (!QTest::qWaitFor([&] { return table.count() == 1 && table.entry(0)->Established; }))
            return false;
        QSignalSpy ready(&session, &DeviceSession::recordReady);
        session.OpenDevice(table.entry(0), &window);
        if (!ready.wait(2000))
            return false;
        download = std::make_unique<DatalogDownload>(session, logsFolder);
        download->setClock([this] { return clock; });
        return true;
    }

    QString finalPath() const
    {
        // Expected path of a finished download for the current test clock, so changing clock
        // before a start changes the name.
        return QDir(logsFolder).filePath(DatalogDownload::FileNameFor(kDeviceNum, clock));
    }
    QStringList filesInLogs() const
    {
        // Hidden and system files are listed too, so a leftover partial file would also show.
        return QDir(logsFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Sends a log block straight into the session as the detector would: the read-all command
    // byte, the block word low byte first (0x0102 goes as 02 01), then the data. This bypasses the
    // streamer so a test picks each block's word, size and timing.
    void feedBlock(std::uint16_t word, const QByteArray &data)
    {
        QByteArray p(1, char(cmdLogReadAll));
        p.append(char(word & 0xFF));
        p.append(char(word >> 8));
        p.append(data);
        session.OnDeviceData(reinterpret_cast<const std::uint8_t *>(p.constData()), std::uint16_t(p.size()));
    }

    FakeDetector detector;
    DatalogImageBuilder image;
    FakeLogStreamer streamer;
    CradleTable table;
    QObject window;
    DeviceSession session;
    QTemporaryDir dir;
    QString logsFolder;
    QDateTime clock = at(10, 0, 0);
    // Declared last so it is destroyed first, while the session it uses still exists.
    std::unique_ptr<DatalogDownload> download;
};

} // namespace

class TestDatalogDownload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullDownloadLoadsWithEveryRecord()
    {
        // 500 records, with the image's ring position set to 42 × 100.
        Rig rig(QStringLiteral("dl-full"), 500, 42 * 100);
        QVERIFY(rig.open());
        QSignalSpy finished(rig.download.get(), &DatalogDownload::finished);
        QSignalSpy opened(&rig.session, &DeviceSession::datalogReady);

        // Right after the start, the view already expects 8193 replies, the header plus 8192 data
        // blocks, and shows the start time from the injected clock. The final file must not exist
        // yet.
        QVERIFY(rig.download->DownloadAll());
        QVERIFY(rig.download->transferring());
        QCOMPARE(rig.download->view().CancelEnabled, true);
        QCOMPARE(rig.download->view().ProgressVisible, true);
        QCOMPARE(rig.download->view().TotalBlocks, QStringLiteral("8193"));
        QCOMPARE(rig.download->view().ProgressMaximum, 8193);
        QCOMPARE(rig.download->view().Start, QStringLiteral("10:00:00"));
        QVERIFY(!QFile::exists(rig.finalPath())); // only once complete

        // A full transfer ends by itself after 8193 replies. Only the read-all command is sent,
        // and the status text goes back to a single space.
        QVERIFY(finished.wait(30000));
        const QString path = rig.finalPath();
        QCOMPARE(finished.at(0).at(0).toString(), path);
        QCOMPARE(rig.streamer.logCommands(), QList<int>{cmdLogReadAll});
        QCOMPARE(rig.download->BlockCounter(), 8193);
        QCOMPARE(rig.download->view().Block, QStringLiteral("8193"));
        QCOMPARE(rig.download->view().ProgressPosition, 8193);
        QCOMPARE(rig.download->view().CancelEnabled, false);
        QCOMPARE(rig.download->view().StatusText, QStringLiteral(" "));
        // Exactly one file remains in logs, under the final name.
        QCOMPARE(rig.filesInLogs(), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(QFileInfo(path).size(), kFullFileSize);

        // The written file must load back with all 500 records and the device number.
        const LogLoadResult loaded = LoadDatalogFile(path);
        QCOMPARE(loaded.Status, lsOk);
        QCOMPARE(loaded.Log->Count(), 500);
        QCOMPARE(loaded.Log->DeviceNumber(), kDeviceNum);

        // The device window's update timer then opens it.
        QVERIFY(opened.wait(1000));
        QCOMPARE(rig.download->FinishedFileName(), path);
    }

    void earlyEndWord_data()
    {
        // dataBlocks is where the streamer sends the end word. records is how many whole 42-byte
        // records fit in that many blocks, or all 100: 1024 / 42 is 24 and 3 × 1024 / 42 is 73.
        QTest::addColumn<int>("dataBlocks");
        QTest::addColumn<int>("records");
        QTest::newRow("after 1 block") << 1 << 1024 / 42;
        QTest::newRow("after 3 blocks") << 3 << 3 * 1024 / 42;
        QTest::newRow("after 5 blocks, all records") << 5 << 100;
    }
    void earlyEndWord()
    {
        QFETCH(int, dataBlocks);
        QFETCH(int, records);
        Rig rig(QStringLiteral("dl-early"), 100);
        QVERIFY(rig.open());
        rig.streamer.setLastDataBlock(dataBlocks);
        QSignalSpy finished(rig.download.get(), &DatalogDownload::finished);
        QVERIFY(rig.download->DownloadAll());
        QVERIFY(finished.wait(5000));
        // The counter includes the header reply, so an end after n data blocks gives 1 + n.
        QCOMPARE(rig.download->BlockCounter(), 1 + dataBlocks);
        const QString path = finished.at(0).at(0).toString();
        // The end block's own 1024 bytes are part of the file.
        QCOMPARE(QFileInfo(path).size(), qint64(1 + 256 + 1024 * dataBlocks));
        const LogLoadResult loaded = LoadDatalogFile(path);
        QCOMPARE(loaded.Status, lsOk);
        QCOMPARE(loaded.Log->Count(), records);
    }

    void cancelKeepsNoHalfFile()
    {
        Rig rig(QStringLiteral("dl-cancel"), 100);
        QVERIFY(rig.open());
        // A good file of the same name was there before.
        QVERIFY(QDir().mkpath(rig.logsFolder));
        const QString path = rig.finalPath();
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("good old log");
        }
        // The streamer pauses after three replies, so the transfer is still running when Cancel
        // comes.
        rig.streamer.setPauseAfter(3);
        QSignalSpy cancelled(rig.download.get(), &DatalogDownload::cancelled);
        QSignalSpy finished(rig.download.get(), &DatalogDownload::finished);
        QSignalSpy opened(&rig.session, &DeviceSession::datalogReady);
        QVERIFY(rig.download->DownloadAll());
        QTRY_COMPARE(rig.download->BlockCounter(), 3);

        // Cancel acts at once. cancelled is emitted, the cancel command follows read-all and the
        // streamer stops. The page hides progress and shows a Cancelled status.
        rig.download->Cancel();
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!rig.download->transferring());
        QCOMPARE(rig.streamer.logCommands(), (QList<int>{cmdLogReadAll, cmdLogCancel}));
        QVERIFY(!rig.streamer.streaming());
        const DatalogDownloadView &v = rig.download->view();
        QCOMPARE(v.CancelEnabled, false);
        QCOMPARE(v.ProgressVisible, false);
        QCOMPARE(v.StatusVisible, true);
        QCOMPARE(v.StatusText, QStringLiteral("Cancelled"));

        // A late end block finds no transfer.
        rig.streamer.sendBlock(FakeLogStreamer::kEndWord, QByteArray(1024, '\x11'));
        QTest::qWait(DeviceSession::kUpdateDelayMs + 100);
        QCOMPARE(rig.download->BlockCounter(), 3);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(opened.count(), 0);

        // Only the earlier file is left, with its old content.
        QCOMPARE(rig.filesInLogs(), QStringList{QFileInfo(path).fileName()});
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("good old log"));
    }

    void closingTheWindowStopsTheDetector()
    {
        Rig rig(QStringLiteral("dl-close"), 10);
        QVERIFY(rig.open());
        rig.streamer.setPauseAfter(2);
        QVERIFY(rig.download->DownloadAll());
        QTRY_COMPARE(rig.download->BlockCounter(), 2);
        // Destroying the controller mid-transfer must send the cancel command and leave no file in
        // logs. A block arriving afterwards finds no handler.
        rig.download.reset();
        QCOMPARE(rig.streamer.logCommands(), (QList<int>{cmdLogReadAll, cmdLogCancel}));
        QVERIFY(rig.filesInLogs().isEmpty());
        rig.feedBlock(FakeLogStreamer::kEndWord, QByteArray(1024, '\0')); // no handler left: ignored
    }

    void startFailures_data()
    {
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("file cannot be created") << true << QStringLiteral("Error opening file!");
        QTest::newRow("request cannot be sent") << false << QStringLiteral("Download failed: the detector cannot be reached.");
    }
    void startFailures()
    {
        QFETCH(bool, folderIsAFile);
        QFETCH(QString, message);
        Rig rig(QStringLiteral("dl-nofile"), 10);
        QVERIFY(rig.open());
        // Placing the logs folder under a plain file makes the file impossible to create. The
        // other case makes every write to the device fail.
        if (folderIsAFile) {
            const QString blocker = rig.dir.filePath(QStringLiteral("blocker"));
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            rig.download->setLogsFolder(blocker + QStringLiteral("/logs"));
        } else {
            rig.detector.device->setFailWrites(true);
        }
        QSignalSpy failed(rig.download.get(), &DatalogDownload::failed);
        // Either failure stops DownloadAll at once. It returns false, emits failed once with the
        // matching message and Failure kind, sends no log command and leaves no file. The file
        // message also names the folder in native separators.
        QVERIFY(!rig.download->DownloadAll());
        QCOMPARE(failed.count(), 1);
        const QString text = failed.at(0).at(0).toString();
        QVERIFY2(text.startsWith(message), qPrintable(text));
        if (folderIsAFile)
            QVERIFY(text.contains(QDir::toNativeSeparators(rig.download->logsFolder())));
        QCOMPARE(rig.download->lastFailure(),
                 folderIsAFile ? DatalogDownload::Failure::File : DatalogDownload::Failure::Device);
        QVERIFY(!rig.download->transferring());
        QCOMPARE(rig.download->view().CancelEnabled, false);
        QVERIFY(rig.streamer.logCommands().isEmpty());
        QVERIFY(rig.filesInLogs().isEmpty());
    }

    void secondStartCancelsTheFirst()
    {
        Rig rig(QStringLiteral("dl-second"), 100);
        QVERIFY(rig.open());
        // The first transfer is held after three replies.
        rig.streamer.setPauseAfter(3);
        QSignalSpy cancelled(rig.download.get(), &DatalogDownload::cancelled);
        QSignalSpy finished(rig.download.get(), &DatalogDownload::finished);
        QVERIFY(rig.download->DownloadAll());
        const QString first = rig.finalPath();
        QTRY_COMPARE(rig.download->BlockCounter(), 3);

        // The second start uses a new clock second, so it writes under a different name. The
        // streamer now runs freely to an end word after five data blocks.
        rig.clock = at(10, 0, 7);
        rig.streamer.setPauseAfter(-1);
        rig.streamer.setLastDataBlock(5);
        // Starting again cancels the first transfer. cancelled fires once, the counter goes back
        // to 0, and the page shows the new start with progress instead of status.
        QVERIFY(rig.download->DownloadAll());
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(rig.download->BlockCounter(), 0);
        QCOMPARE(rig.download->view().Start, QStringLiteral("10:00:07"));
        QCOMPARE(rig.download->view().ProgressVisible, true);
        QCOMPARE(rig.download->view().StatusVisible, false);
        QVERIFY(finished.wait(5000));
        // The commands are read-all, cancel, read-all. Only the second file remains, holding all
        // 100 records in its header plus five blocks.
        QCOMPARE(rig.streamer.logCommands(), (QList<int>{cmdLogReadAll, cmdLogCancel, cmdLogReadAll}));
        const QString second = finished.at(0).at(0).toString();
        QCOMPARE(second, rig.finalPath());
        QVERIFY(second != first);
        QCOMPARE(rig.filesInLogs(), QStringList{QFileInfo(second).fileName()});
        QCOMPARE(rig.download->BlockCounter(), 6);
        QCOMPARE(LoadDatalogFile(second).Log->Count(), 100);
    }

    void silentDetector_data()
    {
        QTest::addColumn<int>("blocksBeforeSilence");
        QTest::newRow("never answers") << 0;
        QTest::newRow("stops half way") << 4;
    }
    void silentDetector()
    {
        QFETCH(int, blocksBeforeSilence);
        Rig rig(QStringLiteral("dl-silent"), 100);
        QVERIFY(rig.open());
        // The streamer goes quiet after 0 or 4 replies, and the silence timeout is cut to 200 ms.
        rig.streamer.setPauseAfter(blocksBeforeSilence);
        rig.download->setSilenceTimeout(200);
        QSignalSpy failed(rig.download.get(), &DatalogDownload::failed);
        QVERIFY(rig.download->DownloadAll());
        // Silence ends the transfer as a device failure. The counter keeps the replies already
        // seen, cancel is sent, the message becomes the page status, and no file is kept.
        QVERIFY(failed.wait(3000));
        const QString message = QStringLiteral("Download stopped: no answer from the detector.");
        QCOMPARE(failed.at(0).at(0).toString(), message);
        QCOMPARE(rig.download->lastFailure(), DatalogDownload::Failure::Device);
        QCOMPARE(rig.download->BlockCounter(), blocksBeforeSilence);
        QVERIFY(!rig.download->transferring());
        QCOMPARE(rig.download->view().StatusText, message);
        QCOMPARE(rig.download->view().StatusVisible, true);
        QCOMPARE(rig.download->view().CancelEnabled, false);
        QCOMPARE(rig.streamer.logCommands(), (QList<int>{cmdLogReadAll, cmdLogCancel}));
        QVERIFY(rig.filesInLogs().isEmpty());
    }

    void progressFigures()
    {
        Rig rig(QStringLiteral("dl-figures"));
        QVERIFY(rig.open());
        rig.streamer.setPauseAfter(0); // the blocks come from the test
        rig.download->setSilenceTimeout(0);
        QSignalSpy finished(rig.download.get(), &DatalogDownload::finished);
        QVERIFY(rig.download->DownloadAll());
        const DatalogDownloadView &v = rig.download->view();

        // Remaining time is projected from the rate so far: (8192 − blocks received) × elapsed /
        // blocks received, and End is the current clock plus that. For example, after one block at
        // 1 s it is 8191 s, so End is 10:00:01 + 8191 s = 12:16:32.
        rig.clock = at(10, 0, 1);
        rig.feedBlock(0, rig.image.HeaderImage());
        QCOMPARE(v.Block, QStringLiteral("1"));
        QCOMPARE(v.ProgressPosition, 1);
        QCOMPARE(v.Elapsed, QStringLiteral("00:00:01"));
        QCOMPARE(v.Remaining, QStringLiteral("02:16:31")); // 8191 s
        QCOMPARE(v.End, QStringLiteral("12:16:32"));

        rig.clock = at(10, 0, 4);
        rig.feedBlock(1, QByteArray(1024, '\xFF'));
        QCOMPARE(v.Elapsed, QStringLiteral("00:00:04"));
        QCOMPARE(v.Remaining, QStringLiteral("04:33:00")); // 8190 × 4 s / 2
        QCOMPARE(v.End, QStringLiteral("14:33:04"));

        // Blocks 2 to 8190 arrive without the clock moving; the figures are checked again only
        // near the end.
        for (int block = 2; block < 8191; ++block)
            rig.feedBlock(std::uint16_t(block), QByteArray(1024, '\xFF'));
        rig.clock = at(11, 30, 0);
        // With 8192 replies counted nothing remains, so End equals the current clock. The transfer
        // still needs one more reply to finish.
        rig.feedBlock(8191, QByteArray(1024, '\xFF')); // the 8192nd reply
        QCOMPARE(v.Block, QStringLiteral("8192"));
        QCOMPARE(v.Remaining, QStringLiteral("00:00:00"));
        QCOMPARE(v.End, QStringLiteral("11:30:00"));
        QCOMPARE(finished.count(), 0);

        rig.clock = at(11, 30, 2);
        // The 8193rd reply ends the transfer, and End becomes the finish time.
        rig.feedBlock(8192, QByteArray(1024, '\xFF'));
        QCOMPARE(finished.count(), 1); // 8193 replies end it without the end word
        QCOMPARE(v.End, QStringLiteral("11:30:02"));
        QCOMPARE(QFileInfo(finished.at(0).at(0).toString()).size(), kFullFileSize);
    }

    void staleAndShortBlocks()
    {
        Rig rig(QStringLiteral("dl-odd"), 30);
        QVERIFY(rig.open());
        rig.streamer.setPauseAfter(0);
        rig.download->setSilenceTimeout(0);
        QSignalSpy finished(rig.download.get(), &DatalogDownload::finished);
        QSignalSpy warned(rig.download.get(), &DatalogDownload::warning);
        QVERIFY(rig.download->DownloadAll());

        // The tail of an earlier transfer before this one's header is not counted.
        rig.feedBlock(77, QByteArray(1024, '\x33'));
        rig.feedBlock(FakeLogStreamer::kEndWord, QByteArray(1024, '\x33'));
        // Neither block 77 nor the end word, arriving before any header, counts or ends the
        // transfer.
        QCOMPARE(rig.download->BlockCounter(), 0);
        rig.feedBlock(0, rig.image.HeaderImage());
        rig.feedBlock(0, QByteArray(256, '\x44')); // a repeated header is dropped
        QCOMPARE(rig.download->BlockCounter(), 1);
        // A short block keeps its place; the rest of it counts as erased.
        const QByteArray ring = rig.image.RingImage().toByteArray();
        // A 420-byte block carries ten records as block 1. The rest of its 1024 bytes is filled
        // with 0xFF, so the next block keeps its position in the file.
        rig.feedBlock(1, ring.left(42 * 10));
        // The end word's block carries ring bytes 1024 to 2047 as block 2. Finishing with one
        // short block emits one warning that starts with the count.
        rig.feedBlock(FakeLogStreamer::kEndWord, ring.mid(1024, 1024));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(warned.count(), 1);
        QVERIFY(warned.at(0).at(0).toString().startsWith(QStringLiteral("1 block")));

        QFile file(finished.at(0).at(0).toString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file holds the leading byte 2, the header as received, and two blocks, with block
        // 1's bytes 420 to 1023 all 0xFF.
        QCOMPARE(bytes.size(), 1 + 256 + 2 * 1024);
        QCOMPARE(bytes.at(0), char(2));
        QCOMPARE(bytes.mid(1, 256), rig.image.HeaderImage());
        QCOMPARE(bytes.mid(257 + 420, 1024 - 420), QByteArray(1024 - 420, '\xFF'));
        // The 10 records the short block carried, and the 5 that lie wholly in
        // block 2 (the one straddling into it lost its first half).
        const LogLoadResult loaded = LoadDatalogFile(file.fileName());
        QCOMPARE(loaded.Status, lsOk);
        QCOMPARE(loaded.Log->Count(), 10 + (30 - 25));
    }

    void filteredDownload_data()
    {
        QTest::addColumn<std::uint32_t>("groups");
        QTest::addColumn<quint64>("mask");
        QTest::addColumn<bool>("progressVisible");
        // FilterMask turns group bits into event-type bits. Charge gives types 6 and 7 but not 8,
        // charge break. Power and flashlight give 3, 4, 9 and 10. Alarms give 26 to 35.
        QTest::newRow("measurement") << (1u << egMeasurement) << quint64(0x1) << true;
        QTest::newRow("charge without charge break") << (1u << egCharge) << quint64(0xC0) << false;
        QTest::newRow("power, flashlight") << ((1u << egPowerOnOff) | (1u << egFlashlight)) << quint64(0x618) << false;
        QTest::newRow("calibration, pump, log erased")
            << ((1u << egCalibration) | (1u << egPump) | (1u << egLogErased))
            << quint64(0x00FF0000ull | (3ull << 36) | (3ull << 39) | (1ull << 41)) << false;
        QTest::newRow("measurement and alarms") << ((1u << egMeasurement) | (1u << egChangingAlarms))
                                                << quint64(0x1 | (0x3FFull << 26)) << true;
    }
    void filteredDownload()
    {
        QFETCH(std::uint32_t, groups);
        QFETCH(quint64, mask);
        QFETCH(bool, progressVisible);
        QCOMPARE(DatalogDownload::FilterMask(groups), mask);

        Rig rig(QStringLiteral("dl-filter"), 20);
        QVERIFY(rig.open());
        rig.streamer.setPauseAfter(0);
        // A filtered download sends cmdLogRead with the mask as payload instead of read-all. The
        // progress bar shows only when measurements are requested; otherwise the status line shows
        // Download.
        QVERIFY(rig.download->DownloadFiltered(groups));
        QCOMPARE(rig.streamer.logCommands(), QList<int>{cmdLogRead});
        QCOMPARE(rig.streamer.lastReadPayload(), CommandSet::LogReadPayload(mask));
        const DatalogDownloadView &v = rig.download->view();
        QCOMPARE(v.ProgressVisible, progressVisible);
        QCOMPARE(v.StatusVisible, !progressVisible);
        QCOMPARE(v.StatusText, QStringLiteral("Download"));
        QCOMPARE(v.CancelEnabled, true);
        // Cancel replaces the status text with Cancelled.
        rig.download->Cancel();
        QCOMPARE(rig.download->view().StatusText, QStringLiteral("Cancelled"));
    }

    void filteredDownloadWithoutGroupsSendsNothing()
    {
        Rig rig(QStringLiteral("dl-nofilter"));
        QVERIFY(rig.open());
        // No groups, or only a bit with no check box, sends nothing and leaves the page idle.
        QVERIFY(!rig.download->DownloadFiltered(0));
        QVERIFY(!rig.download->DownloadFiltered(1u << 20)); // no such check box
        QVERIFY(rig.streamer.logCommands().isEmpty());
        QCOMPARE(rig.download->view().ProgressVisible, false);
        QCOMPARE(rig.download->view().StatusVisible, false);
        QVERIFY(!rig.download->transferring());
    }

    void statusTicksWaitWhileFlashing()
    {
        Rig rig(QStringLiteral("dl-flash"));
        QVERIFY(rig.open());
        rig.streamer.setPauseAfter(0);
        rig.download->setSilenceTimeout(0);
        // While the session is flashing, the status timer must not advance DownloadCnt. Once the
        // session is back to connected, the count ticks to 1.
        rig.session.SMode = smFlashing;
        QVERIFY(rig.download->DownloadFiltered(1u << egPump));
        QTest::qWait(DatalogDownload::kStatusTickMs + 200);
        QCOMPARE(rig.download->DownloadCnt(), 0);
        rig.session.SMode = smConnected;
        QTRY_COMPARE(rig.download->DownloadCnt(), 1);
    }

    void progressText_data()
    {
        // The number of dots is the count modulo 16, rounded down to a multiple of 4. So 3 gives
        // none, 15 gives twelve, and 16 starts over.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("Download");
        QTest::newRow("3") << 3 << QStringLiteral("Download");
        QTest::newRow("4") << 4 << QStringLiteral("Download....");
        QTest::newRow("8") << 8 << QStringLiteral("Download........");
        QTest::newRow("15") << 15 << QStringLiteral("Download............");
        QTest::newRow("16") << 16 << QStringLiteral("Download");
    }
    void progressText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(DatalogDownload::ProgressText(count), text);
    }

    void fileNameAndDurations()
    {
        // A file name is KVT, the device number without padding, an underscore, and the clock's
        // seconds since the epoch.
        QCOMPARE(DatalogDownload::FileNameFor(1234, at(10, 0, 0)), QStringLiteral("KVT1234_1709632800.kvt"));
        QCOMPARE(DatalogDownload::FileNameFor(0, at(10, 0, 0)), QStringLiteral("KVT0_1709632800.kvt"));
        // Durations are milliseconds shown as hours:minutes:seconds. They are truncated, so 3 599
        // 999 ms is 00:59:59, and hours may pass 24.
        QCOMPARE(DatalogDownload::DurationText(0), QStringLiteral("00:00:00"));
        QCOMPARE(DatalogDownload::DurationText(3'599'999), QStringLiteral("00:59:59"));
        QCOMPARE(DatalogDownload::DurationText(26 * 3'600'000), QStringLiteral("26:00:00"));
    }

    void eraseAsksThenSends()
    {
        Rig rig(QStringLiteral("dl-erase"));
        QVERIFY(rig.open());
        // Erase sends the erase command, and the session reports success as its third status
        // argument. Motion then sends its own command and disables the motion button.
        QCOMPARE(DatalogDownload::EraseQuestion(), QStringLiteral("Clear FLASH with datalog?"));
        QSignalSpy reported(&rig.session, &DeviceSession::statusReported);
        QVERIFY(rig.download->Erase());
        QVERIFY(reported.wait(2000));
        QCOMPARE(reported.at(0).at(2).toString(), QStringLiteral("Datalog erase: OK."));
        QVERIFY(rig.download->Motion());
        QCOMPARE(rig.streamer.logCommands(), (QList<int>{cmdLogErase, cmdLogMotion}));
        QCOMPARE(rig.download->view().MotionEnabled, false);
    }

    void dataGroup_data()
    {
        // first and last are the first two TLogInfo fields. The expected totals fit (last − first)
        // / 42 + 1 rounded, taken over the 0x800000-byte ring. Equal positions give 1 and 42 × 9
        // gives 10. From 0x800000 − 84 to 126 spans 210 bytes, giving 6. 21 bytes is half a
        // record, giving 2.
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("last");
        QTest::addColumn<QString>("total");
        QTest::newRow("empty ring: one record") << 4200u << 4200u << QStringLiteral("1");
        QTest::newRow("ten records") << 0u << 42u * 9 << QStringLiteral("10");
        QTest::newRow("across the ring's end") << 0x800000u - 42u * 2 << 42u * 3 << QStringLiteral("6");
        QTest::newRow("fraction rounds") << 0u << 21u << QStringLiteral("2");
    }
    void dataGroup()
    {
        QFETCH(quint32, first);
        QFETCH(quint32, last);
        QFETCH(QString, total);
        // The two time stamps are shown as day.month.two-digit-year followed by the clock time.
        const TLogInfo log{first, last, 1709632800u, 1709719199u};
        const LogDataSummary s = LogDataSummary::From(log);
        QCOMPARE(s.TotalRecords, total);
        QCOMPARE(s.StartTime, QStringLiteral("05.03.24 10:00:00"));
        QCOMPARE(s.EndTime, QStringLiteral("06.03.24 09:59:59"));
    }
};

QTEST_GUILESS_MAIN(TestDatalogDownload)
#include "tst_datalog_download.moc"
