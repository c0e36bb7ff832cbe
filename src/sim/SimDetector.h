#pragma once

#include "BatteryModel.h"
#include "IrModule.h"
#include "SimDatalog.h"
#include "SimProfile.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace kvt::sim {

// The detector behind a cradle: answers the link's data frames and, in its
// bootloader, boot frames. It knows nothing of sockets: frames go in, reply
// frames (some of them late) come out, and a running datalog transfer is
// pulled block by block by whoever sends. Not thread-safe; the cradle
// guards it. Times are the cradle's milliseconds.
class SimDetector {
public:
    struct Reply {
        QByteArray frame;
        int delayMs = 0;
    };

    explicit SimDetector(const CradleProfile &profile);

    // A frame from the tool whose CRC was good.
    void handleFrame(const std::uint8_t *frame, int size, std::int64_t nowMs, std::vector<Reply> &replies);

    // Datalog transfer: the next block reply, or nothing when none runs.
    bool streaming() const { return m_stream.active; }
    std::optional<QByteArray> nextStreamFrame(std::int64_t nowMs);
    int streamBlocksSent() const { return m_stream.sent; }
    void cancelStream() { m_stream.active = false; }

    // Unsolicited live values (reply 36), when the profile asks for them.
    int liveValuesPeriodMs() const { return m_profile.liveValuesPeriodMs; }
    QByteArray liveValuesFrame(std::int64_t nowMs);

    // --- state, for the host and the tests ---
    // The record as cmdGetAll would show it now.
    TAllInfo allInfo(std::int64_t nowMs);
    const TCrossSettings &cross() const { return m_cross; }
    TDbgShort4 sample(std::int64_t nowMs);
    std::array<std::uint8_t, BatteryModel::kRecordSize> battery(std::int64_t nowMs);
    SimDatalog &datalog(std::int64_t nowMs);
    // Concentration of a gas code, or of the gas a channel (#1..#5) measures, in its first unit.
    void setConcentration(std::uint8_t gasCode, double value) { m_environment[gasCode] = value; }
    bool setChannelConcentration(int channel, double value);
    double concentration(std::uint8_t gasCode) const;
    SimFaults &faults() { return m_faults; }
    const SimFaults &faults() const { return m_faults; }
    // Moves the detector's clock (and its battery) forward.
    void advanceClock(std::int64_t ms) { m_clockAdvanceMs += ms; }
    bool inBootloader(std::int64_t nowMs) const;
    // As if the user started the bootloader by hand.
    void startBootloader(std::int64_t nowMs);
    // Written firmware pages of the current bootloader session.
    int bootPagesWritten() const { return int(m_boot.pages.size()); }
    bool charging() const;
    void setCradleState(std::uint8_t bits) { m_cradleState = bits; }
    std::uint8_t cradleState() const { return m_cradleState; }

private:
    struct Stream {
        bool active = false;
        int next = 0;           // 0 the header block, then data blocks 1..8192
        int lastBlock = 0;      // block that carries the end word 0xFFFF, 0: none
        bool filtered = false;
        SimDatalog::Extract extract;
        int sent = 0;
    };
    struct Boot {
        std::int64_t readyAtMs = -1;  // bootloader running from then on; -1: firmware runs
        std::map<std::uint32_t, QByteArray> pages; // flash address -> 512 bytes
        std::uint32_t expected = 0;   // address the next page must have
        int pageCount = 0;            // pages received in this session
    };

    void handleData(std::uint8_t cmd, const std::uint8_t *data, int size, std::int64_t nowMs,
                    std::vector<Reply> &replies);
    void handleBoot(std::uint8_t cmd, const std::uint8_t *data, int size, std::int64_t nowMs,
                    std::vector<Reply> &replies);
    void startStream(bool filtered, std::uint64_t mask, std::int64_t nowMs);
    void finishBoot(std::int64_t nowMs);

    std::uint8_t setRecord(std::uint8_t cmd, const std::uint8_t *data, int size, std::int64_t nowMs);
    std::uint8_t setGasSettings(const std::uint8_t *data, int size);
    QByteArray sensorCommand(const std::uint8_t *data, int size, std::int64_t nowMs);
    QByteArray allInfoPayload(std::int64_t nowMs);

    // Live values.
    std::int64_t detectorMs(std::int64_t nowMs) const { return nowMs + m_clockAdvanceMs; }
    std::uint32_t detectorSeconds(std::int64_t nowMs) const;
    double trueConcentration(int slot, bool withNoise);
    double countsScale(int slot) const;
    double cellMillivolts(int slot, double concentration, float temperature) const;
    double readingFromCell(int slot, double millivolts, float temperature) const;
    std::uint16_t rawValue(int slot, float temperature, double *millivolts, std::int64_t nowMs);
    // Reading in counts without noise or rounding; NaN for a disabled channel.
    double cleanCounts(int slot, float temperature) const;
    std::array<double, kSlotCount> cleanReadings() const;
    // After a calibration write the readings approach the new calibration's
    // value from the old one instead of jumping.
    void startSettling(const std::array<double, kSlotCount> &before, std::int64_t nowMs);
    double settlingOffset(int slot, std::int64_t nowMs) const;
    bool channelEnabled(int slot) const;
    bool isInfrared(int slot) const;
    IrModule *moduleOfSelector(std::uint8_t selector);
    void logEvent(std::uint8_t type, std::int64_t nowMs, const std::uint8_t *payload35 = nullptr);

    DetectorProfile m_profile;
    TAllInfo m_info;
    TAllInfo m_factory; // the calibration the sensors were built to
    TCrossSettings m_cross;
    SimFaults m_faults;
    std::uint8_t m_cradleState;
    std::map<std::uint8_t, double> m_environment;
    std::int64_t m_clockAdvanceMs = 0;
    std::int64_t m_clockOffsetS = 0;
    std::int64_t m_silentUntilMs = -1;
    std::int64_t m_manualBootAtMs = -1;
    IrModule m_moduleCH4;
    IrModule m_moduleCO2;
    BatteryModel m_battery;
    std::unique_ptr<SimDatalog> m_datalog; // built on first use
    Stream m_stream;
    Boot m_boot;
    struct Settling {
        std::int64_t startMs = -1; // detector ms of the write; -1: settled
        double offset = 0.0;       // old minus new reading, in counts, at the write
    };
    std::array<Settling, kSlotCount> m_settling{};
    TAIAlarm m_simValues{};
    bool m_simOn = false;
    std::mt19937 m_random;
};

} // namespace kvt::sim
