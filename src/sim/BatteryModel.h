#pragma once

#include "SimProfile.h"

#include <array>
#include <cstdint>

namespace kvt::sim {

// The detector's battery monitor: the 20-byte record of cmdGetBattery,
// evolving with the detector's time. In a charging cradle the battery
// charges, reports "Charge done" when full, and after a rest is topped up
// again; out of the cradle (or with a charge fault) it discharges.
class BatteryModel {
public:
    static constexpr int kRecordSize = 20;

    // Charge states of the record.
    enum ChargeState : std::uint8_t { BattEmpty = 0, BattLow = 1, Discharge = 2, Charge = 3, ChargeDone = 4 };
    // Flag bits of the record.
    static constexpr std::uint8_t PORF = 1u << 1, UVF = 1u << 2, LEARNF = 1u << 4, SEF = 1u << 5, AEF = 1u << 6,
                                  CHGTF = 1u << 7;

    explicit BatteryModel(const BatteryProfile &profile);

    // Advances to nowMs (detector milliseconds; never goes back).
    void advance(std::int64_t nowMs, bool charging);
    std::array<std::uint8_t, kRecordSize> record() const;

    double capacity() const { return m_capacity; }
    ChargeState chargeState() const { return m_state; }
    std::uint8_t flags() const;

private:
    void step(double seconds, bool charging);

    BatteryProfile m_profile;
    double m_capacity;            // mAh
    double m_current = 0.0;       // A, positive while charging
    double m_averageCurrent = 0.0;
    double m_restSeconds = 0.0;   // time spent in "Charge done"
    double m_elapsedSeconds = 0.0;
    bool m_learning = true;       // until the first full charge
    ChargeState m_state = Discharge;
    std::int64_t m_lastMs = -1;
};

} // namespace kvt::sim
