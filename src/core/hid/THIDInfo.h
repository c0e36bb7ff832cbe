#pragma once

#include <QString>

#include <cstdint>

namespace kvt {

// What is known about an opened HID device.
struct THIDInfo {
    QString HIDname;
    std::uint16_t VendorID = 0;
    std::uint16_t ProductID = 0;
    std::uint16_t VersionNumber = 0;
    QString ManufacturerString = QStringLiteral(" ");
    QString ProductString = QStringLiteral(" ");
    QString SerialNumberString = QStringLiteral(" ");
    // Both lengths count the leading report-number byte.
    std::uint16_t InputReportByteLength = 0;
    std::uint16_t OutputReportByteLength = 0;
};

// Result codes of TQZhid::Open and TQZhid::SendBuf.
namespace HidResult {
constexpr std::uint8_t Ok = 0;
constexpr std::uint8_t NotConnected = 1;      // SendBuf
constexpr std::uint8_t OpenFailed = 2;        // Open
constexpr std::uint8_t InvalidWriteHandle = 3; // SendBuf
constexpr std::uint8_t WriteFailed = 4;       // SendBuf
constexpr std::uint8_t AttributesFailed = 5;  // Open
constexpr std::uint8_t CapsFailed = 6;        // Open
} // namespace HidResult

// The link layer builds its reports in 64-byte buffers.
constexpr int kHidReportSize = 64;

} // namespace kvt
