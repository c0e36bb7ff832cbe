#include "LinkFrames.h"

#include "CRC16.h"

#include <algorithm>
#include <cstring>

namespace kvt {

namespace {

void appendCrc(QByteArray &frame)
{
    const std::uint16_t crc = CRC16(reinterpret_cast<const std::uint8_t *>(frame.constData()),
                                    static_cast<std::uint16_t>(frame.size()));
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
}

QByteArray shortFrame(std::uint8_t type)
{
    QByteArray frame;
    frame.reserve(8);
    frame.append(char(link::kFrameStart)).append('\0').append('\0');
    frame.append(char(0xFF)).append(char(0xFF)).append(char(type));
    appendCrc(frame);
    return frame;
}

} // namespace

QByteArray BuildDataFrame(std::uint8_t cmd, const void *data, std::uint16_t size, int maxPayload)
{
    if (size > maxPayload || size + 9 > link::kReceiveBufferSize || (size > 0 && !data))
        return {};
    const int l = 1 + size;
    QByteArray frame;
    frame.reserve(l + 8);
    frame.append(char(link::kFrameStart));
    frame.append(char((l >> 8) & 0xFF));
    frame.append(char(l & 0xFF));
    frame.append(char(0xFF)).append(char(0xFF));
    frame.append(char(link::kFrameTypeData));
    frame.append(char(cmd));
    if (size > 0)
        frame.append(static_cast<const char *>(data), size);
    appendCrc(frame);
    return frame;
}

QByteArray BuildAckFrame()
{
    return shortFrame(link::kFrameTypeAck);
}

QByteArray BuildCancelFrame()
{
    return shortFrame(link::kFrameTypeCancel);
}

QByteArray BuildBootFrame(std::uint8_t cmd, const void *data, std::uint16_t size)
{
    if (size > link::kMaxBootPayload || (size > 0 && !data))
        return {};
    const int l = 1 + size;
    QByteArray frame;
    frame.reserve(l + 5);
    frame.append(char(link::kBootStart));
    frame.append(char(l & 0xFF));
    frame.append(char((l >> 8) & 0xFF));
    frame.append(char(cmd));
    if (size > 0)
        frame.append(static_cast<const char *>(data), size);
    appendCrc(frame);
    return frame;
}

std::vector<LinkReport> SplitIntoReports(const QByteArray &frame, std::uint8_t reportNumber)
{
    std::vector<LinkReport> reports;
    const int count = PieceCount(int(frame.size()));
    reports.reserve(std::size_t(count));
    int offset = 0;
    for (int index = 0; offset < frame.size(); ++index) {
        const int chunk = std::min(int(frame.size()) - offset, link::kPieceData);
        LinkReport report{};
        report[0] = reportNumber;
        report[1] = std::uint8_t(count);
        report[2] = std::uint8_t(index);
        report[3] = std::uint8_t(chunk);
        std::memcpy(report.data() + link::kPieceHeader, frame.constData() + offset, std::size_t(chunk));
        reports.push_back(report);
        offset += chunk;
    }
    return reports;
}

LinkReport BuildCradleReport(std::uint8_t cmd, const void *data, std::uint16_t size)
{
    LinkReport report{};
    report[0] = link::kReportCradleCommand;
    report[1] = cmd;
    const std::size_t n = std::min<std::size_t>(size, link::kCradleData);
    if (n > 0 && data)
        std::memcpy(report.data() + 2, data, n);
    return report;
}

bool FrameCrcOk(const std::uint8_t *frame, int length)
{
    return length > 0 && CRC16Long(frame, std::size_t(length)) == 0;
}

} // namespace kvt
