/*
 * Builds a detector log image in memory: a header buffer kept in step with a LogHeader, and a ring
 * of fixed-size record slots, both starting as erased bytes. Every header setter changes FHeader
 * and then serializes it again into FHeaderImage, so the bytes always match the fields. Records
 * are placed from FStartSlot on, with FCount counting filled slots. Once the ring is full, each
 * append overwrites the oldest slot and moves both the start slot and the header's ring position
 * on. The image is read out as download blocks or as a file image that opens with a version byte.
 */
#include "DatalogImageBuilder.h"

#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace kvt {

using namespace datalog;

DatalogImageBuilder::DatalogImageBuilder()
    : FHeaderImage(qsizetype(kHeaderSize), char(kErasedByte))
    , FRing(qsizetype(kRingSize), char(kErasedByte))
{
    // Byte 0 is set to 0 before the first sync, so it differs from the erased byte unless WriteTo
    // writes over it.
    FHeaderImage[0] = 0;
    SyncHeaderImage();
}

void DatalogImageBuilder::SyncHeaderImage()
{
    FHeader.WriteTo(reinterpret_cast<std::uint8_t *>(FHeaderImage.data()));
}

void DatalogImageBuilder::SetLogVersion(std::uint16_t version)
{
    FHeader.LogVersion = version;
    SyncHeaderImage();
}

void DatalogImageBuilder::SetDeviceNumber(std::uint16_t number)
{
    FHeader.DeviceNumber = number;
    SyncHeaderImage();
}

void DatalogImageBuilder::SetCpuId(const LogCpuId &cpuId)
{
    FHeader.CpuId = cpuId;
    SyncHeaderImage();
}

void DatalogImageBuilder::SetGases(const TGas_Type &gases)
{
    FHeader.Gases = gases;
    SyncHeaderImage();
}

void DatalogImageBuilder::SetRingPosition(std::uint32_t offset)
{
    FHeader.RingPosition = offset;
    // The slot rounds down: with 42-byte records, offsets 84 and 85 both give slot 2, while
    // RingPosition keeps the exact value given.
    const std::uint32_t slot = offset / kRecordSize;
    FStartSlot = slot < kSlotCount ? slot : 0;
    SyncHeaderImage();
    // Records already written would lie at the wrong places relative to the new start, so the ring
    // is erased and the count reset.
    Clear();
}

void DatalogImageBuilder::Clear()
{
    FRing.fill(char(kErasedByte));
    FCount = 0;
}

std::uint8_t *DatalogImageBuilder::Slot(std::uint32_t slot)
{
    // The modulo keeps any slot number inside the ring.
    return reinterpret_cast<std::uint8_t *>(FRing.data()) + std::size_t(slot % kSlotCount) * kRecordSize;
}

void DatalogImageBuilder::Append(const LogRecordBytes &record)
{
    std::uint32_t slot;
    // While slots are free, the record goes FCount slots after the start, wrapping past the ring's
    // end.
    if (std::size_t(FCount) < kSlotCount) {
        slot = std::uint32_t((FStartSlot + std::size_t(FCount)) % kSlotCount);
        ++FCount;
    } else {
        // On a full ring the oldest slot is reused. For example, with the start at slot 5, the
        // record goes to slot 5, the start moves to 6 and RingPosition becomes 6 * kRecordSize.
        slot = FStartSlot;
        FStartSlot = std::uint32_t((FStartSlot + 1) % kSlotCount);
        FHeader.RingPosition = FStartSlot * std::uint32_t(kRecordSize);
        SyncHeaderImage();
    }
    std::memcpy(Slot(slot), record.data(), kRecordSize);
}

void DatalogImageBuilder::Append(const std::vector<LogRecordBytes> &records)
{
    for (const LogRecordBytes &r : records)
        Append(r);
}

std::uint32_t DatalogImageBuilder::FirstAddress() const
{
    return FStartSlot * std::uint32_t(kRecordSize);
}

std::uint32_t DatalogImageBuilder::LastAddress() const
{
    if (FCount == 0)
        return FirstAddress();
    // The newest slot wraps. For example, with the start at kSlotCount - 1 and 2 records, it is
    // slot 0, at address 0.
    return std::uint32_t((FStartSlot + std::size_t(FCount) - 1) % kSlotCount * kRecordSize);
}

std::uint32_t DatalogImageBuilder::FirstTime() const
{
    if (FCount == 0)
        return 0;
    // The time stamp is read from the kRecTime field of the record at that address.
    return ReadU32(reinterpret_cast<const std::uint8_t *>(FRing.constData()) + FirstAddress() + kRecTime);
}

std::uint32_t DatalogImageBuilder::LastTime() const
{
    if (FCount == 0)
        return 0;
    return ReadU32(reinterpret_cast<const std::uint8_t *>(FRing.constData()) + LastAddress() + kRecTime);
}

QByteArrayView DatalogImageBuilder::DownloadBlock(int index) const
{
    // Index 0 is the header and indices outside 1..kDataBlocks give an empty view; block 1 covers
    // ring bytes 0 to 1023.
    if (index == 0)
        return FHeaderImage;
    if (index < 1 || index > kDataBlocks)
        return {};
    return QByteArrayView(FRing).sliced(qsizetype(index - 1) * kBlockSize, kBlockSize);
}

QByteArray DatalogImageBuilder::FileImage(int dataBlocks) const
{
    // Counts are clamped, so 0 or a negative count gives only the version byte and the header.
    const qsizetype blocks = std::clamp(dataBlocks, 0, kDataBlocks);
    QByteArray image;
    image.reserve(1 + qsizetype(kHeaderSize) + blocks * kBlockSize);
    image.append(char(FFileVersion));
    image.append(FHeaderImage);
    image.append(FRing.constData(), blocks * kBlockSize);
    return image;
}

bool DatalogImageBuilder::WriteFile(const QString &path, int dataBlocks) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray image = FileImage(dataBlocks);
    // A short write is treated as failure and the temporary file is discarded.
    if (file.write(image) != image.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kvt
