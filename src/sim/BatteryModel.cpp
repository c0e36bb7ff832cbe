/*
 * Simulates the detector's battery as a capacity in mAh that advance moves through detector time
 * in steps of at most one second. Each step follows one of three cases: discharging out of the
 * cradle, charging with a taper near full, or resting in "Charge done" with a small drain until a
 * top-up is due. The step also updates the current and a smoothed average current. flags and
 * record read this state without changing it; record packs it into the 20-byte battery record,
 * with the flags in its first byte.
 */
#include "BatteryModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvt::sim {

namespace {
constexpr double kPowerOnSeconds = 10.0; // PORF stays set this long after start
constexpr double kRestSeconds = 60.0;    // "Charge done" before the next top-up
constexpr double kTopUpLevel = 0.95;
constexpr double kChargeCurrent = 0.45;  // A
constexpr double kRunCurrent = -0.06;    // A
} // namespace

// Starting capacity is the profile level clamped to 0..1 times the real capacity, with a capacity
// below 1 treated as 1 so no level is ever divided by zero; level 0.5 and 2000 mAh start at 1000
// mAh.
BatteryModel::BatteryModel(const BatteryProfile &profile)
    : m_profile(profile),
      m_capacity(std::clamp(profile.level, 0.0, 1.0) * std::max(1, profile.realCapacity))
{
}

void BatteryModel::advance(std::int64_t nowMs, bool charging)
{
    // The first call only fixes the time origin and runs a zero-length step, so state and current
    // match the charging flag from the start.
    if (m_lastMs < 0) {
        m_lastMs = nowMs;
        step(0.0, charging);
        return;
    }
    // Times at or before the last one are ignored, which keeps detector time from running
    // backwards.
    if (nowMs <= m_lastMs)
        return;
    double seconds = double(nowMs - m_lastMs) / 1000.0;
    m_lastMs = nowMs;
    // Whole seconds first so long gaps pass through every state on the way.
    seconds = std::min(seconds, 7.0 * 24 * 3600);
    // A 2.5 s gap runs steps of 1 s, 1 s and 0.5 s; a gap of exactly 1 s runs as the final step
    // alone.
    while (seconds > 1.0) {
        step(1.0, charging);
        seconds -= 1.0;
    }
    step(seconds, charging);
}

void BatteryModel::step(double seconds, bool charging)
{
    const double full = std::max(1, m_profile.realCapacity);
    // The level is taken before this step changes the capacity, so the charging branches decide on
    // the level at the start of the step.
    const double level = m_capacity / full;
    m_elapsedSeconds += seconds;
    if (charging) {
        if (m_state == ChargeDone) {
            m_restSeconds += seconds;
            m_current = 0.0;
            m_capacity = std::max(0.0, m_capacity - 0.02 * m_profile.rate * seconds);
            // m_restSeconds is reset only on entering "Charge done", so the 60 s rest is counted
            // afresh after each full charge.
            if (m_restSeconds >= kRestSeconds && level < kTopUpLevel)
                m_state = Charge;
        } else if (level >= 1.0) {
            m_capacity = full;
            m_state = ChargeDone;
            m_restSeconds = 0.0;
            // Clearing learning here turns LEARNF off after the first full charge.
            m_learning = false;
            m_current = 0.0;
        } else {
            m_state = Charge;
            // Constant current, then tapering off near full.
            const double taper = level > 0.9 ? std::max(0.15, (1.0 - level) * 10.0) : 1.0;
            m_current = kChargeCurrent * taper;
            m_capacity = std::min(full, m_capacity + m_profile.rate * taper * seconds);
        }
    } else {
        m_current = kRunCurrent;
        m_capacity = std::max(0.0, m_capacity - m_profile.rate * seconds);
        const double now = m_capacity / full;
        // The state follows the level after the drain: below 3 % empty, below 15 % low.
        m_state = now < 0.03 ? BattEmpty : now < 0.15 ? BattLow : Discharge;
    }
    // Exponential smoothing: a 1 s step moves the average 1/28 of the way to the current, and the
    // zero-length first step leaves it unchanged.
    const double weight = std::min(1.0, seconds / 28.0);
    m_averageCurrent += (m_current - m_averageCurrent) * weight;
}

std::uint8_t BatteryModel::flags() const
{
    const double level = m_capacity / std::max(1, m_profile.realCapacity);
    // Voltage runs linearly from 3.3 V empty to 4.2 V full, so UVF is set below a level of about
    // 0.056.
    const double volt = 3.3 + 0.9 * level;
    std::uint8_t f = 0;
    if (m_state == ChargeDone)
        f |= CHGTF;
    if (level < 0.05)
        f |= AEF;
    if (level < 0.10)
        f |= SEF;
    if (m_learning)
        f |= LEARNF;
    if (volt < 3.35)
        f |= UVF;
    // PORF marks the first 10 s of detector time counted by step.
    if (m_elapsedSeconds < kPowerOnSeconds)
        f |= PORF;
    return f;
}

std::array<std::uint8_t, BatteryModel::kRecordSize> BatteryModel::record() const
{
    std::array<std::uint8_t, kRecordSize> r{};
    const double level = m_capacity / std::max(1, m_profile.realCapacity);
    // Only the reported voltage gets the 0.08 V charging rise; flags uses the plain value.
    const float volt = float(3.3 + 0.9 * level + (m_state == Charge ? 0.08 : 0.0));
    const float curr = float(m_current);
    const float average = float(m_averageCurrent);
    // Values are capped at the int16 and uint16 limits before narrowing; work time is the
    // profile's value plus whole minutes elapsed.
    const std::int16_t cap = std::int16_t(std::lround(std::min(m_capacity, 32767.0)));
    const std::int16_t realCap = std::int16_t(std::min(m_profile.realCapacity, 32767));
    const std::uint16_t workTime =
        std::uint16_t(std::min<double>(65535.0, m_profile.workTime + std::floor(m_elapsedSeconds / 60.0)));
    // Layout: flags, then voltage, current and average as 4-byte floats, then capacity, real
    // capacity and work time as 2-byte integers, then the state in byte 19, all in the host's byte
    // order.
    r[0] = flags();
    std::memcpy(&r[1], &volt, 4);
    std::memcpy(&r[5], &curr, 4);
    std::memcpy(&r[9], &average, 4);
    std::memcpy(&r[13], &cap, 2);
    std::memcpy(&r[15], &realCap, 2);
    std::memcpy(&r[17], &workTime, 2);
    r[19] = m_state;
    return r;
}

} // namespace kvt::sim
