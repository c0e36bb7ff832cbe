/*
 * Converts between LogHeader fields and the header image at the offsets of LogFormat.h. Integers
 * go little-endian through ReadU16/ReadU32 and WriteU16/WriteU32; the CPU id and the gas bytes are
 * copied as they are. Parse and WriteTo use the same offsets, so reading a header and writing it
 * back keeps these fields.
 */
#include "LogHeader.h"

#include <algorithm>
#include <cstring>

namespace kvt {

using namespace datalog;

LogHeader LogHeader::Parse(const std::uint8_t *header)
{
    LogHeader h;
    h.LogVersion = ReadU16(header + kHdrLogVersion);
    h.RingPosition = ReadU32(header + kHdrRingPosition);
    h.DeviceNumber = ReadU16(header + kHdrDeviceNumber);
    std::copy_n(header + kHdrCpuId, kCpuIdSize, h.CpuId.begin());
    // The gas codes are copied in the struct's own byte layout, sizeof h.Gases bytes.
    std::memcpy(&h.Gases, header + kHdrGases, sizeof h.Gases);
    return h;
}

void LogHeader::WriteTo(std::uint8_t *header) const
{
    WriteU16(header + kHdrLogVersion, LogVersion);
    WriteU32(header + kHdrRingPosition, RingPosition);
    WriteU16(header + kHdrDeviceNumber, DeviceNumber);
    std::copy(CpuId.begin(), CpuId.end(), header + kHdrCpuId);
    std::memcpy(header + kHdrGases, &Gases, sizeof Gases);
}

} // namespace kvt
