// Loading datalog files: limits, version byte, header, ring order, record checks.
#include "datalog/DatalogImageBuilder.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogRecordBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using namespace kvt::datalog;

namespace {

// Every slot holds a record whose time stamp is its slot number.
DatalogImageBuilder FullRing(std::uint32_t ringPosition)
{
    DatalogImageBuilder b;
    b.SetRingPosition(ringPosition);
    // A ring position beyond the last whole slot starts at slot 0. The loader is expected to do
    // the same, as the "in the unused tail" and "far beyond the ring" rows show. For example, 42 *
    // 100 + 41 gives start 100.
    const std::uint32_t start = ringPosition / kRecordSize < kSlotCount ? ringPosition / kRecordSize : 0;
    for (std::uint32_t k = 0; k < kSlotCount; ++k)
        b.Append(logrec::Event(lrPumpOn, std::uint32_t((start + k) % kSlotCount)));
    return b;
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Returns true only when the open succeeds and every byte is written. An empty array writes 0
    // of 0 bytes and still succeeds, which openErrors relies on to create an empty file.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestDatalogLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeLimit_data();
    void sizeLimit();
    void versionByte_data();
    void versionByte();
    void openErrors();
    void header();
    void ringOrder_data();
    void ringOrder();
    void damagedSlotDropped_data();
    void damagedSlotDropped();
    void shortFileCountsAsErased();
    void builderWrapsFullRing();
    void builderBlocks();

private:
    // One temporary directory is shared by all test functions. Data rows reuse the same file
    // names, so each row overwrites the previous file.
    QTemporaryDir FDir;
};

void TestDatalogLoader::sizeLimit_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("status");
    QTest::newRow("exactly the largest file") << 0 << int(lsOk);
    QTest::newRow("one byte more") << 1 << int(lsTooLarge);
}

void TestDatalogLoader::sizeLimit()
{
    QFETCH(int, extra);
    QFETCH(int, status);
    DatalogImageBuilder b;
    b.Append(logrec::Event(lrFlashlightOn, 1000));
    QByteArray image = b.FileImage();
    // With no block count, FileImage pads even a single record to exactly kMaxFileSize, so extra
    // == 0 sits right on the limit.
    QCOMPARE(std::size_t(image.size()), kMaxFileSize);
    // The padding uses 0xFF, the same value that marks an erased slot in damagedSlotDropped.
    image.append(extra, char(0xFF));

    const QString path = FDir.filePath(QStringLiteral("size.kvt"));
    QVERIFY(WriteBytes(path, image));
    // The path and in-memory entry points must agree on status, on whether a log is returned, and
    // on the error text.
    for (const LogLoadResult &r : {LoadDatalogFile(path), LoadDatalogImage(image)}) {
        QCOMPARE(int(r.Status), status);
        QCOMPARE(r.Log != nullptr, status == lsOk);
        if (status == lsOk)
            QCOMPARE(r.Log->Count(), 1);
        else
            QCOMPARE(r.ErrorText(), QStringLiteral("The file is too large!"));
    }
}

void TestDatalogLoader::versionByte_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("status");
    // Versions below 2 are refused. Any higher version loads, and FileVersion reports the byte as
    // read.
    QTest::newRow("0") << 0 << int(lsOldVersion);
    QTest::newRow("1") << 1 << int(lsOldVersion);
    QTest::newRow("2") << 2 << int(lsOk);
    QTest::newRow("3 loads as 2") << 3 << int(lsOk);
}

void TestDatalogLoader::versionByte()
{
    QFETCH(int, version);
    QFETCH(int, status);
    DatalogImageBuilder b;
    b.SetFileVersion(std::uint8_t(version));
    b.Append(logrec::Event(lrPumpOff, 7));
    const QString path = FDir.filePath(QStringLiteral("version.kvt"));
    // The second argument is the number of 1024-byte data blocks after the header, so one block
    // holds the single record.
    QVERIFY(b.WriteFile(path, 1));
    const LogLoadResult r = LoadDatalogFile(path);
    QCOMPARE(int(r.Status), status);
    if (status == lsOk) {
        QCOMPARE(int(r.Log->FileVersion()), version);
        QCOMPARE(r.Log->Count(), 1);
    } else {
        // An old version is the only failure here that gives a null log with empty error text.
        // Size and open errors carry a message.
        QVERIFY(!r.Log);
        QVERIFY(r.ErrorText().isEmpty()); // stops without a message
    }
}

void TestDatalogLoader::openErrors()
{
    const LogLoadResult missing = LoadDatalogFile(FDir.filePath(QStringLiteral("nothing-here.kvt")));
    QCOMPARE(int(missing.Status), int(lsOpenError));
    QCOMPARE(missing.ErrorText(), QStringLiteral("Error opening file!"));

    const QString empty = FDir.filePath(QStringLiteral("empty.kvt"));
    // An empty file and an empty image both count as an open error, unlike the header-only image
    // in shortFileCountsAsErased, which loads as an empty log.
    QVERIFY(WriteBytes(empty, {}));
    QCOMPARE(int(LoadDatalogFile(empty).Status), int(lsOpenError));
    QCOMPARE(int(LoadDatalogImage({}).Status), int(lsOpenError));

    // A directory cannot be read as a file.
    QCOMPARE(int(LoadDatalogFile(FDir.path()).Status), int(lsOpenError));
}

void TestDatalogLoader::header()
{
    DatalogImageBuilder b;
    b.SetLogVersion(3);
    b.SetDeviceNumber(54321);
    LogCpuId cpu;
    // Each CPU id byte is i * 17, so every byte is distinct. Byte 1, value 17, is later checked at
    // file offset 11.
    for (std::size_t i = 0; i < cpu.size(); ++i)
        cpu[i] = std::uint8_t(i * 17);
    b.SetCpuId(cpu);
    // The order is CH4, CO2, O2, CO, H2S, as the checks below show. The fourth value, 6, is read
    // back at file offset 25.
    b.SetGases({1, 3, 4, 6, 9});
    // Three bytes into slot 5, so StartSlot must round down to 5 rather than round up.
    b.SetRingPosition(42 * 5 + 3);
    b.Append(logrec::Event(lrUnlock, 99));

    const QByteArray image = b.FileImage(1);
    // Field positions as the detector writes them (file offset = header offset + 1).
    QCOMPARE(std::uint8_t(image[0]), std::uint8_t(2));
    // The log version is at file offset 2, the ring position at 4, the device number at 8, and the
    // CPU id starts at 10.
    QCOMPARE(ReadU16(reinterpret_cast<const std::uint8_t *>(image.constData()) + 2), std::uint16_t(3));
    QCOMPARE(ReadU32(reinterpret_cast<const std::uint8_t *>(image.constData()) + 4), std::uint32_t(42 * 5 + 3));
    QCOMPARE(ReadU16(reinterpret_cast<const std::uint8_t *>(image.constData()) + 8), std::uint16_t(54321));
    QCOMPARE(std::uint8_t(image[10 + 1]), std::uint8_t(17));
    QCOMPARE(std::uint8_t(image[22 + 3]), std::uint8_t(6));

    const LogLoadResult r = LoadDatalogImage(image);
    QCOMPARE(int(r.Status), int(lsOk));
    const LogHeader &h = r.Log->Header();
    QCOMPARE(h.LogVersion, std::uint16_t(3));
    QCOMPARE(h.DeviceNumber, std::uint16_t(54321));
    QCOMPARE(h.RingPosition, std::uint32_t(42 * 5 + 3));
    QCOMPARE(h.StartSlot(), std::uint32_t(5));
    QVERIFY(h.CpuId == cpu);
    QCOMPARE(h.Gases.CH4, std::uint8_t(1));
    QCOMPARE(h.Gases.CO2, std::uint8_t(3));
    QCOMPARE(h.Gases.O2, std::uint8_t(4));
    QCOMPARE(h.Gases.CO, std::uint8_t(6));
    QCOMPARE(h.Gases.H2S, std::uint8_t(9));
    QCOMPARE(r.Log->Count(), 1);
    QCOMPARE(r.Log->RecordTime(0), std::uint32_t(99));
}

void TestDatalogLoader::ringOrder_data()
{
    // firstSlot is the slot whose record must come first after loading. Positions in the tail past
    // the last whole slot, or past the ring, fall back to slot 0.
    QTest::addColumn<quint32>("ringPosition");
    QTest::addColumn<quint32>("firstSlot");
    QTest::newRow("position 0") << quint32(0) << quint32(0);
    QTest::newRow("position 42 x 100") << quint32(42 * 100) << quint32(100);
    QTest::newRow("inside slot 100") << quint32(42 * 100 + 41) << quint32(100);
    QTest::newRow("last slot") << quint32(42 * (kSlotCount - 1)) << quint32(kSlotCount - 1);
    QTest::newRow("in the unused tail") << quint32(kRingSize - 10) << quint32(0);
    QTest::newRow("far beyond the ring") << quint32(0xFFFFFFFF) << quint32(0);
}

void TestDatalogLoader::ringOrder()
{
    QFETCH(quint32, ringPosition);
    QFETCH(quint32, firstSlot);
    DatalogImageBuilder b = FullRing(ringPosition);
    // The builder keeps the position as given while the ring has room.
    QCOMPARE(b.Header().RingPosition, std::uint32_t(ringPosition));
    const LogLoadResult r = LoadDatalogImage(b.FileImage());
    QCOMPARE(int(r.Status), int(lsOk));
    const TLogUserAll &log = *r.Log;
    QCOMPARE(std::size_t(log.Count()), kSlotCount);
    // The newest record is the slot just before firstSlot, wrapping to kSlotCount - 1 when
    // firstSlot is 0.
    const std::uint32_t lastSlot = firstSlot == 0 ? std::uint32_t(kSlotCount - 1) : firstSlot - 1;
    QCOMPARE(log.RecordTime(0), firstSlot);
    QCOMPARE(log.RecordTime(log.Count() - 1), lastSlot);
    // Consecutive times must differ by one modulo kSlotCount. This proves the loader rotated the
    // ring without dropping or repeating a slot.
    for (int i = 1; i < log.Count(); ++i) {
        if (log.RecordTime(i) != (log.RecordTime(i - 1) + 1) % kSlotCount)
            QFAIL(qPrintable(QStringLiteral("ring order broken at %1").arg(i)));
    }
}

void TestDatalogLoader::damagedSlotDropped_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    // Each row changes one byte of a slot: offsets 0..39 are record data and 40..41 the CRC. The
    // final row writes 0xFF to the type byte, which marks the slot as erased. Every row must drop
    // exactly that slot.
    QTest::newRow("type byte") << 0 << 0x01;
    QTest::newRow("time stamp") << 3 << 0x77;
    QTest::newRow("payload") << 20 << 0x10;
    QTest::newRow("last payload byte") << 39 << 0x01;
    QTest::newRow("CRC low byte") << 40 << 0x00;
    QTest::newRow("CRC high byte") << 41 << 0x00;
    QTest::newRow("erased mark") << 0 << 0xFF;
}

void TestDatalogLoader::damagedSlotDropped()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    DatalogImageBuilder b;
    // Starting at slot 10, the five records fill slots 10..14, so slot 12 holds time 1002.
    b.SetRingPosition(42 * 10);
    for (std::uint32_t t = 0; t < 5; ++t) {
        LogMeasurement m;
        m.CH4 = std::uint16_t(100 + t);
        b.Append(logrec::Measurement(1000 + t, m));
    }
    std::uint8_t *slot = b.Slot(12); // the third record
    // When the byte already has the target value, flipping the top bit still guarantees a change.
    if (slot[offset] == std::uint8_t(value))
        slot[offset] ^= 0x80; // make sure the byte really changes
    else
        slot[offset] = std::uint8_t(value);

    const LogLoadResult r = LoadDatalogImage(b.FileImage());
    // Only the damaged record is missing. The loader keeps reading past it, so 1003 and 1004 still
    // follow in order.
    QCOMPARE(r.Log->Count(), 4);
    const std::uint32_t expected[] = {1000, 1001, 1003, 1004};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(r.Log->RecordTime(i), expected[i]);
}

void TestDatalogLoader::shortFileCountsAsErased()
{
    DatalogImageBuilder b;
    for (std::uint32_t t = 0; t < 100; ++t)
        b.Append(logrec::Event(lrSettingMenu, t));
    // Two data blocks end inside slot 48 (2048 / 42 = 48.76): slots 0..47 are whole.
    const QString path = FDir.filePath(QStringLiteral("short.kvt"));
    QVERIFY(b.WriteFile(path, 2));
    // The file holds the version byte, the 256-byte header and two data blocks, so records 48..99
    // are cut off.
    QCOMPARE(QFileInfo(path).size(), qint64(1 + 256 + 2048));
    const LogLoadResult r = LoadDatalogFile(path);
    QCOMPARE(int(r.Status), int(lsOk));
    // The truncated slot 48 counts as erased, leaving 48 whole records with times 0..47.
    QCOMPARE(r.Log->Count(), 48);
    QCOMPARE(r.Log->RecordTime(47), std::uint32_t(47));

    // Only the version byte and part of the header: a log without records.
    const LogLoadResult headerOnly = LoadDatalogImage(b.FileImage(0).left(100));
    QCOMPARE(int(headerOnly.Status), int(lsOk));
    QCOMPARE(headerOnly.Log->Count(), 0);
}

void TestDatalogLoader::builderWrapsFullRing()
{
    DatalogImageBuilder b;
    b.SetRingPosition(42 * 7);
    // Three more records than slots: the oldest three are overwritten, and the ring position moves
    // from slot 7 to slot 10.
    for (std::uint32_t k = 0; k < kSlotCount + 3; ++k)
        b.Append(logrec::Event(lrPumpOn, k));
    QCOMPARE(std::size_t(b.Count()), kSlotCount);
    // The three newest records replaced the three oldest.
    QCOMPARE(b.Header().RingPosition, std::uint32_t(42 * 10));
    QCOMPARE(b.FirstAddress(), std::uint32_t(42 * 10));
    // The newest record, time kSlotCount + 2, lies in slot 9, just behind the new start.
    QCOMPARE(b.LastAddress(), std::uint32_t(42 * 9));
    QCOMPARE(b.FirstTime(), std::uint32_t(3));
    QCOMPARE(b.LastTime(), std::uint32_t(kSlotCount + 2));
    const LogLoadResult r = LoadDatalogImage(b.FileImage());
    QCOMPARE(std::size_t(r.Log->Count()), kSlotCount);
    QCOMPARE(r.Log->RecordTime(0), std::uint32_t(3));
    QCOMPARE(r.Log->RecordTime(r.Log->Count() - 1), std::uint32_t(kSlotCount + 2));
}

void TestDatalogLoader::builderBlocks()
{
    DatalogImageBuilder b;
    b.SetDeviceNumber(1234);
    // An empty builder has equal first and last addresses and a first time of 0.
    QCOMPARE(b.FirstAddress(), b.LastAddress());
    QCOMPARE(b.FirstTime(), std::uint32_t(0));
    b.Append(logrec::Event(lrLogErased, 5));
    b.Append(logrec::Event(lrPumpOn, 6));
    // With no ring position set, writing starts at address 0, so the second record sits at 42.
    QCOMPARE(b.LastAddress(), std::uint32_t(42));
    QCOMPARE(b.FirstTime(), std::uint32_t(5));
    QCOMPARE(b.LastTime(), std::uint32_t(6));
    // Block 0 is the 256-byte header. Blocks from 1 up are 1024-byte data blocks.
    QCOMPARE(b.DownloadBlock(0).size(), qsizetype(256));
    QCOMPARE(b.DownloadBlock(0), QByteArrayView(b.HeaderImage()));
    QCOMPARE(b.DownloadBlock(1).size(), qsizetype(1024));
    // Byte 42 of block 1 is the type byte of the second record.
    QCOMPARE(std::uint8_t(b.DownloadBlock(1)[42]), std::uint8_t(lrPumpOn));
    // 8192 is the last valid block. Higher and negative indexes return nothing.
    QCOMPARE(b.DownloadBlock(8192).size(), qsizetype(1024));
    QVERIFY(b.DownloadBlock(8193).isEmpty());
    QVERIFY(b.DownloadBlock(-1).isEmpty());
    // A download that ended after k data blocks: 1 + 256 + 1024 k bytes.
    QCOMPARE(b.FileImage(3).size(), qsizetype(1 + 256 + 3 * 1024));
    // Asking for more blocks than exist stops at kMaxFileSize.
    QCOMPARE(b.FileImage(9000).size(), qsizetype(kMaxFileSize));
}

QTEST_GUILESS_MAIN(TestDatalogLoader)
#include "tst_datalog_loader.moc"
