#pragma once

// A minimal detector behind an in-memory cradle: answers cmdGetAll with a
// record and cradleGetState with a state report. Enough for table and session
// tests without the simulator.
#include "hid/MemoryHidDevice.h"
#include "link/FrameAssembler.h"
#include "link/LinkFrames.h"
#include "model/kvt_cradle_const.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>
#include <QList>

#include <cstring>
#include <functional>
#include <memory>

namespace kvt::test {

class FakeDetector {
public:
    explicit FakeDetector(const QString &name, std::uint16_t deviceNum = 1, std::uint8_t cradleState = 0x03)
        : device(std::make_unique<MemoryHidDevice>(name))
    {
        record.DeviceNum = deviceNum;
        record.SWversionH = 3;
        record.SWversionL = 95;
        record.HWversionH = 3;
        state = cradleState;
        device->setOnOutput([this](const HidReport &r) { onOutput(r); });
    }
    ~FakeDetector() { device->setOnOutput({}); }

    QString path() const { return device->path(); }

    void reply(std::uint8_t cmd, const QByteArray &payload)
    {
        const QByteArray frame = BuildDataFrame(cmd, payload.constData(), std::uint16_t(payload.size()),
                                                link::kReceiveBufferSize);
        for (const auto &r : SplitIntoReports(frame))
            device->pushInput(r);
    }

    // Sees every good frame first (acknowledgements and cancel frames too,
    // from whichever thread writes them); true when it has dealt with it.
    std::function<bool(const QByteArray &frame)> onFrame;

    std::unique_ptr<MemoryHidDevice> device;
    TAllInfo record{};
    std::uint8_t state = 0;
    bool silent = false;
    int getAllRequests = 0;
    QList<QByteArray> requests; // every good frame received: command + payload
    std::uint8_t statusAnswer = 0;
    // When not empty, sent instead of the record (other sizes and layouts).
    QByteArray getAllPayload;

private:
    void onOutput(const HidReport &r)
    {
        if (silent)
            return;
        if (r[0] == link::kReportCradleCommand && r[1] == cradleGetState) {
            HidReport answer{};
            answer[0] = link::kReportCradle;
            answer[1] = cradleGetState;
            answer[1 + kCradleStateByte] = state;
            device->pushInput(answer);
            return;
        }
        if (assembler.Feed(r.data(), r.size()) != FrameAssembler::Result::GoodFrame)
            return;
        const QByteArray frame(reinterpret_cast<const char *>(assembler.frame()), assembler.frameSize());
        if (onFrame && onFrame(frame))
            return;
        if (frame.size() < 9 || quint8(frame[5]) != link::kFrameTypeData)
            return; // acknowledgements
        const std::uint8_t cmd = std::uint8_t(frame[6]);
        requests.append(frame.mid(6, frame.size() - 8));
        if (cmd == cmdGetAll) {
            ++getAllRequests;
            reply(cmdGetAll, getAllPayload.isEmpty() ? QByteArray(reinterpret_cast<const char *>(&record), sizeof(record))
                                                           + QByteArray(2, '\0')
                                                     : getAllPayload);
        } else {
            reply(cmd, QByteArray(1, char(statusAnswer)));
        }
    }

    FrameAssembler assembler;
};

} // namespace kvt::test
