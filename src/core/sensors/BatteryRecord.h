#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kvt {

// The battery monitor's record, the answer to cmdGetBattery: 20 bytes,
// little-endian, packed. Currents are kept as the detector sends them (A).
struct BatteryRecord {
    static constexpr int kSize = 20;
    static constexpr std::uint16_t kDataSize = kSize + 1; // with the command byte

    std::uint8_t flags = 0;
    float volt = 0.0f;
    float curr = 0.0f;
    float averCurr = 0.0f;
    std::int16_t cap = 0;
    std::int16_t realCap = 0;
    std::uint16_t workTime = 0;
    std::uint8_t chargeState = 0;

    // The reply packet (command byte first); nothing unless DataSize is 21.
    static std::optional<BatteryRecord> Decode(const std::uint8_t *packet, std::uint16_t dataSize);
    // The 20 bytes as the detector sends them.
    std::array<std::uint8_t, kSize> Encode() const;

    // The currents as the page shows and plots them (x 1000).
    double currShown() const { return double(curr) * 1000.0; }
    double averCurrShown() const { return double(averCurr) * 1000.0; }
};

// One of the six status flags the page shows.
struct BatteryFlag {
    const char *label; // "CHGTF" ...
    int bit;
    const char *hint;  // source text; BatteryFlagHint() gives it translated
};
inline constexpr int kBatteryFlagCount = 6;
// In the order of the page and of the table's letters: CHGTF, AEF, SEF, LEARNF, UVF, PORF.
const std::array<BatteryFlag, kBatteryFlagCount> &BatteryFlags();
QString BatteryFlagLabel(int index);
QString BatteryFlagHint(int index);
bool BatteryFlagSet(std::uint8_t flags, int index);

// "Batt Empty", "Batt Low", "Discharge", "Charge", "Charge done", else "Undefined".
QString ChargeStateText(int chargeState);
// Six letters C A S L U P, upper case where the bit is set ("CaSlUp" for 0xA4).
QString BatteryFlagsText(std::uint8_t flags);
// N (N div 60:N mod 60), e.g. "125 (2:5)".
QString WorkTimeText(std::uint16_t workTime);

} // namespace kvt
