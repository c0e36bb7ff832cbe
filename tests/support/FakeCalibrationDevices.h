/*
 * Fake detectors for the calibration sequence, answering through a FakeCalibrationClock. Each
 * FakeCalibrationDetector holds the record, sample and status it replies with, and logs every
 * request it gets. FakeCalibrationDevices keeps them in table order and is addressed by position;
 * send logs the request and, unless the detector is silent, schedules the answer latencyMs ahead
 * on the clock. When the clock reaches it, deliver finds the detector by its stable id and passes
 * the packet to onReply with its current position, so a detector moved or removed in between is
 * followed or dropped.
 */
#pragma once

// Detectors for the calibration sequence on a fake clock: each answers its
// requests after a short delay (or never), and remembers what it was sent.
#include "FakeCalibrationClock.h"
#include "calibration/CalibrationDevices.h"
#include "model/GasChannel.h"
#include "model/SlotAccess.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>
#include <QList>

#include <cstring>
#include <memory>
#include <vector>

namespace kvt::test {

struct FakeCalibrationDetector {
    // Assigned by add from 1 upward and never reused, unlike the position in the table.
    int id = 0;
    QString uid;
    bool established = true;
    std::uint16_t deviceNum = 1;
    bool silent = false;
    bool sensorsSilent = false;   // answers everything but the sample requests
    std::uint8_t status = 0;      // answer to set-commands
    int latencyMs = 5;
    TAllInfo record{};
    TDbgShort4 sample{};
    QList<QByteArray> requests;   // command byte + payload
    // Answer to cmdGetAll when not empty (other sizes).
    QByteArray recordReply;

    // Counts logged requests whose first byte is cmd; empty entries are skipped.
    int count(std::uint8_t cmd) const
    {
        int n = 0;
        for (const QByteArray &r : requests)
            n += !r.isEmpty() && std::uint8_t(r[0]) == cmd;
        return n;
    }
    // Every request other than cmdGetAll and cmdGetSensors; entries are never empty here, since
    // send always prepends the command byte.
    QList<QByteArray> writes() const
    {
        QList<QByteArray> result;
        for (const QByteArray &r : requests) {
            const std::uint8_t cmd = std::uint8_t(r[0]);
            if (cmd != cmdGetAll && cmd != cmdGetSensors)
                result << r;
        }
        return result;
    }
};

// A current detector: every channel enabled, the standard gases, neutral
// coefficients, gas settings edition 5.
inline TAllInfo CalibrationRecord(std::uint16_t deviceNum, std::uint8_t cpuSeed)
{
    TAllInfo r{};
    // CPU id bytes run cpuSeed, cpuSeed + 1 and so on; add passes 0x10 * id, so detector 1 gets
    // 0x10..0x1B and detector 2 gets 0x20..0x2B, and the byte wraps from id 16 on.
    for (int i = 0; i < 12; ++i)
        r.CPUid[i] = std::uint8_t(cpuSeed + i);
    r.SWversionH = 5;
    r.SWversionL = 20;
    r.HWversionH = 4;
    r.HWversionL = 1;
    r.DeviceNum = deviceNum;
    r.GasSettings.Version = 5;
    r.GasSettings.Flags = GasFlag::EnableCO | GasFlag::EnableO2 | GasFlag::EnableCO2 | GasFlag::EnableCH4
                          | GasFlag::EnableH2S | GasFlag::Chem3Cell;
    for (GasChannel ch : kGasChannels)
        SetSlotValue(r.GasSettings.Gases, ch, DefaultGasCode(ch));
    // Offsets 0 and amplitudes 1 for each of the six chemical coefficient blocks.
    const auto neutral = [](auto &coef) {
        coef.InitOfs = 0.0f;
        coef.InitAmp = 1.0f;
        coef.TarOfs = 0.0f;
        coef.TarAmp = 1.0f;
    };
    neutral(r.CoefCO);
    neutral(r.CoefO2);
    neutral(r.CoefH2S);
    neutral(r.CoefCHEM2);
    neutral(r.CoefCHEM3);
    neutral(r.CoefCHEM4);
    return r;
}

inline TDbgShort4 CalibrationSample(std::uint16_t co, std::uint16_t o2, std::uint16_t co2, std::uint16_t ch4,
                                    std::uint16_t h2s)
{
    TDbgShort4 s{};
    s.Temp = 20.0f;
    s.ValueCO = co;
    s.ValueO2 = o2;
    s.ValueCO2 = co2;
    s.ValueCH4 = ch4;
    s.ValueH2S = h2s;
    return s;
}

class FakeCalibrationDevices final : public CalibrationDevices {
public:
    explicit FakeCalibrationDevices(FakeCalibrationClock &clock) : m_clock(clock) {}

    FakeCalibrationDetector &add(std::uint16_t deviceNum)
    {
        auto d = std::make_unique<FakeCalibrationDetector>();
        d->id = ++m_nextId;
        d->uid = QStringLiteral("mem:cradle%1").arg(d->id);
        d->deviceNum = deviceNum;
        d->record = CalibrationRecord(deviceNum, std::uint8_t(0x10 * d->id));
        // New detectors report raw O2 209 and zero on the other channels.
        d->sample = CalibrationSample(0, 209, 0, 0, 0);
        m_detectors.push_back(std::move(d));
        return *m_detectors.back();
    }
    void remove(int index) { m_detectors.erase(m_detectors.begin() + index); }
    FakeCalibrationDetector &at(int index) { return *m_detectors[std::size_t(index)]; }
    // Moves detector `from` to position `to` (a re-sorted table).
    void move(int from, int to)
    {
        auto d = std::move(m_detectors[std::size_t(from)]);
        m_detectors.erase(m_detectors.begin() + from);
        m_detectors.insert(m_detectors.begin() + to, std::move(d));
    }

    int count() const override { return int(m_detectors.size()); }
    QString uid(int index) const override { return valid(index) ? m_detectors[std::size_t(index)]->uid : QString(); }
    bool established(int index) const override { return valid(index) && m_detectors[std::size_t(index)]->established; }
    std::uint16_t deviceNum(int index) const override
    {
        // An invalid index reads as device number 0xFFFF.
        return valid(index) ? m_detectors[std::size_t(index)]->deviceNum : 0xFFFF;
    }
    void take(int index) override { taken << index; }
    void releaseAll() override { ++releases; }

    bool send(int index, std::uint8_t cmd, const QByteArray &payload) override
    {
        // An invalid index is refused without logging anything; a valid one is recorded as taken,
        // as take() would do.
        if (!valid(index))
            return false;
        taken << index;
        FakeCalibrationDetector &d = *m_detectors[std::size_t(index)];
        d.requests << (QByteArray(1, char(cmd)) + payload);
        // A silent detector still logs the request but never answers.
        if (d.silent || (cmd == cmdGetSensors && d.sensorsSilent))
            return true;
        QByteArray answer(1, char(cmd));
        if (cmd == cmdGetAll) {
            // Replies echo the command byte first; for cmdGetAll the payload is the raw record
            // followed by two zero bytes, unless recordReply replaces it.
            answer += d.recordReply.isEmpty()
                          ? QByteArray(reinterpret_cast<const char *>(&d.record), sizeof d.record) + QByteArray(2, '\0')
                          : d.recordReply;
        } else if (cmd == cmdGetSensors) {
            answer += QByteArray(reinterpret_cast<const char *>(&d.sample), sizeof d.sample);
        } else {
            answer += char(d.status);
        }
        const int id = d.id;
        // The id, not the index, is captured, because the table may be re-sorted or shrunk before
        // the clock fires.
        m_clock.schedule(d.latencyMs, [this, id, answer] { deliver(id, answer); });
        return true;
    }

    // Delivers a packet from the detector with this id, if it is still present.
    void deliver(int id, const QByteArray &packet)
    {
        for (int i = 0; i < count(); ++i) {
            if (m_detectors[std::size_t(i)]->id == id && onReply)
                onReply(i, reinterpret_cast<const std::uint8_t *>(packet.constData()), std::uint16_t(packet.size()));
        }
    }

    QList<int> taken;
    int releases = 0;

private:
    bool valid(int index) const { return index >= 0 && index < count(); }

    FakeCalibrationClock &m_clock;
    std::vector<std::unique_ptr<FakeCalibrationDetector>> m_detectors;
    int m_nextId = 0;
};

} // namespace kvt::test
