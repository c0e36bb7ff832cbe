#pragma once

#include "LogFormat.h"
#include "LogHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace kvt {

// The detector's log as bytes: the 256-byte header and the 8 MiB ring area,
// filled record by record the way the detector fills it. The simulated
// detector serves its download from it; tests write datalog files with it.
class DatalogImageBuilder
{
public:
    static constexpr int kBlockSize = 1024;
    static constexpr int kDataBlocks = int(datalog::kRingSize / kBlockSize); // 8192

    DatalogImageBuilder();

    void SetFileVersion(std::uint8_t version) { FFileVersion = version; }
    void SetLogVersion(std::uint16_t version);
    void SetDeviceNumber(std::uint16_t number);
    void SetCpuId(const LogCpuId &cpuId);
    void SetGases(const TGas_Type &gases);
    // Erases the ring and lets the oldest record start at this ring byte
    // offset (stored as given; records go to slot offset / 42, or slot 0 when
    // that lies beyond the ring).
    void SetRingPosition(std::uint32_t offset);

    // Appends after the newest record; on a full ring the oldest is
    // overwritten and the ring position moves on by one slot.
    void Append(const LogRecordBytes &record);
    void Append(const std::vector<LogRecordBytes> &records);
    // Erases every slot; the ring position stays.
    void Clear();

    int Count() const { return FCount; }
    const LogHeader &Header() const { return FHeader; }
    std::uint8_t FileVersion() const { return FFileVersion; }
    // Ring byte offsets of the oldest and the newest record (the detector's
    // AddrFirst and AddrLast); both equal the ring position when empty.
    std::uint32_t FirstAddress() const;
    std::uint32_t LastAddress() const;
    // Time stamps of the oldest and the newest record (TimeFirst, TimeLast); 0 when empty.
    std::uint32_t FirstTime() const;
    std::uint32_t LastTime() const;
    // Direct access to a slot (for damaging records in tests).
    std::uint8_t *Slot(std::uint32_t slot);

    QByteArray HeaderImage() const { return FHeaderImage; } // 256 bytes
    QByteArrayView RingImage() const { return FRing; }    // 8 MiB
    // Block `index` of a download: 0 is the header, 1..8192 the ring area.
    QByteArrayView DownloadBlock(int index) const;
    // A datalog file: version byte, header, and the first `dataBlocks` blocks
    // of the ring area (all of it by default).
    QByteArray FileImage(int dataBlocks = kDataBlocks) const;
    bool WriteFile(const QString &path, int dataBlocks = kDataBlocks) const;

private:
    void SyncHeaderImage();

    std::uint8_t FFileVersion = datalog::kFileVersion;
    LogHeader FHeader;
    QByteArray FHeaderImage;
    QByteArray FRing;
    std::uint32_t FStartSlot = 0;
    int FCount = 0;
};

} // namespace kvt
