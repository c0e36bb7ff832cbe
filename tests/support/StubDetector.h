#pragma once

// A detector behind an in-memory cradle ("mem:<name>"), for tests: joins the
// tool's reports into frames and answers each data frame through a handler.
// Header-only; needs kvtcore.

#include "hid/MemoryHidDevice.h"
#include "link/FrameAssembler.h"
#include "link/LinkFrames.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>
#include <functional>
#include <mutex>

class StubDetector {
public:
    // Gets the request (command byte first) and returns the reply packets to
    // send back (command byte first); none to stay silent.
    using Handler = std::function<QList<QByteArray>(const QByteArray &request)>;

    explicit StubDetector(const QString &name) : m_device(name)
    {
        m_device.setKeepOutput(false);
        m_device.setOnOutput([this](const kvt::HidReport &report) { onReport(report); });
    }
    ~StubDetector() { m_device.setOnOutput(nullptr); }

    QString path() const { return m_device.path(); }
    kvt::MemoryHidDevice &device() { return m_device; }

    void setHandler(Handler handler)
    {
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }
    QList<QByteArray> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // The detector's side of a frame: a data frame of any length it may send.
    void send(const QByteArray &packet)
    {
        const QByteArray frame =
            kvt::BuildDataFrame(std::uint8_t(packet.at(0)), packet.constData() + 1, std::uint16_t(packet.size() - 1),
                                kvt::link::kReceiveBufferSize);
        for (const kvt::LinkReport &report : kvt::SplitIntoReports(frame))
            m_device.pushInput(report.data(), report.size());
    }

    template <typename Record>
    static QByteArray packet(std::uint8_t code, const Record &record, int size = int(sizeof(Record)))
    {
        QByteArray p(1 + size, '\0');
        p[0] = char(code);
        std::memcpy(p.data() + 1, &record, std::size_t(std::min<int>(size, int(sizeof(Record)))));
        return p;
    }

private:
    void onReport(const kvt::HidReport &report)
    {
        QList<QByteArray> replies;
        {
            std::lock_guard lock(m_mutex);
            if (m_assembler.Feed(report.data(), report.size()) != kvt::FrameAssembler::Result::GoodFrame)
                return;
            const int size = m_assembler.frameSize();
            const std::uint8_t *frame = m_assembler.frame();
            if (size < 8 || frame[5] != kvt::link::kFrameTypeData)
                return; // the tool's acknowledgements
            const QByteArray request(reinterpret_cast<const char *>(frame + 6), size - 8);
            m_requests << request;
            if (m_handler)
                replies = m_handler(request);
        }
        for (const QByteArray &reply : std::as_const(replies))
            send(reply);
    }

    kvt::MemoryHidDevice m_device;
    mutable std::mutex m_mutex;
    kvt::FrameAssembler m_assembler;
    Handler m_handler;
    QList<QByteArray> m_requests;
};
