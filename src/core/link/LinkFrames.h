#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace kvt {

// Framing constants of the link between the tool, the cradle and the detector.
namespace link {
constexpr std::uint8_t kFrameStart = 0x55;
constexpr std::uint8_t kBootStart = 0xA5;
constexpr std::uint8_t kBootLockAnswer = 0xA3;
constexpr std::uint8_t kFrameTypeAck = 1;
constexpr std::uint8_t kFrameTypeData = 2;
constexpr std::uint8_t kFrameTypeCancel = 7;

constexpr std::uint8_t kReportFramePiece = 1;
constexpr std::uint8_t kReportCradleCommand = 3;
constexpr std::uint8_t kReportCradle = 4;

constexpr int kReportSize = 64;
constexpr int kPieceHeader = 4;
constexpr int kPieceData = 60;
constexpr int kCradleData = 62;
constexpr int kSendBufferSize = 550;
constexpr int kMaxDataPayload = kSendBufferSize - 9; // 541
constexpr int kMaxBootPayload = kSendBufferSize - 6; // 544
constexpr int kReceiveBufferSize = 1500;
} // namespace link

using LinkReport = std::array<std::uint8_t, link::kReportSize>;

// Data frame: 55, L (big-endian, 1 + payload), FF FF, 02, cmd, payload, CRC lo/hi.
// Returns an empty array when the payload is longer than maxPayload (the tool's
// send buffer; the detector's own frames may be longer, up to the receive buffer).
QByteArray BuildDataFrame(std::uint8_t cmd, const void *data, std::uint16_t size,
                          int maxPayload = link::kMaxDataPayload);
// 55 00 00 FF FF 01 + CRC.
QByteArray BuildAckFrame();
// 55 00 00 FF FF 07 + CRC.
QByteArray BuildCancelFrame();
// Boot frame: A5, L (little-endian), cmd, payload, CRC lo/hi.
QByteArray BuildBootFrame(std::uint8_t cmd, const void *data, std::uint16_t size);

// Number of 60-byte pieces a frame of this length takes.
constexpr int PieceCount(int frameLength) { return (frameLength + link::kPieceData - 1) / link::kPieceData; }

// Splits a frame into output reports (1, count, index, length, bytes...).
std::vector<LinkReport> SplitIntoReports(const QByteArray &frame, std::uint8_t reportNumber = link::kReportFramePiece);
// Cradle output report: 3, cmd, up to 62 data bytes (longer data is cut).
LinkReport BuildCradleReport(std::uint8_t cmd, const void *data, std::uint16_t size);

// True when the CRC over the whole frame (including its CRC bytes) is 0.
bool FrameCrcOk(const std::uint8_t *frame, int length);

} // namespace kvt
