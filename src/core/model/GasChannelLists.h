#pragma once

#include "GasChannel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kvt {

// Gas codes a channel's gas selector can hold, in selector order. The
// selector's item position maps to a code through these lists.
inline constexpr std::array<std::uint8_t, 25> GasListCO{
    5, 6, 7, 8, 9, 10, 11, 13, 15, 18, 20, 29, 31, 32, 34, 35, 36, 38, 39, 41, 42, 43, 47, 52, 84};

inline constexpr std::array<std::uint8_t, 26> GasListO2 = [] {
    std::array<std::uint8_t, 26> list{4};
    for (std::size_t i = 0; i < GasListCO.size(); ++i)
        list[i + 1] = GasListCO[i];
    return list;
}();

inline constexpr std::array<std::uint8_t, 60> GasListCO2{
    0,  1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 13, 15, 16, 17, 18, 19, 20, 27, 29,
    31, 32, 34, 35, 36, 38, 39, 41, 42, 43, 46, 47, 49, 52, 54, 56, 62, 63, 64, 67,
    69, 70, 73, 76, 77, 78, 79, 80, 81, 82, 83, 84, 87, 89, 91, 92, 93, 94, 95, 96};

// Channel #4 on hardware major 1 to 3 offers the same gases as channel #3.
inline constexpr const std::array<std::uint8_t, 60> &GasListCH4Hw3 = GasListCO2;

inline constexpr std::array<std::uint8_t, 71> GasListCH4Hw4{
    0,  1,  2,  3,  12, 14, 16, 17, 19, 21, 22, 23, 24, 25, 26, 27, 28, 30, 33, 37,
    40, 44, 45, 46, 48, 49, 50, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 85,
    86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96};

enum class GasListId : std::uint8_t { CO, O2, CO2, CH4Hw3, CH4Hw4 };

std::span<const std::uint8_t> GasListCodes(GasListId list);

// The list of a channel's gas selector; channel #5 has none. Channel #4
// uses the hardware-4 list on every hardware major from 4 up.
std::optional<GasListId> GasListForChannel(GasChannel channel, std::uint8_t hwMajor);

// Selector text of a list entry: the GasTableV0 name below code 83, the
// GasTableV1 name from 83 on; PID gases in the hardware-4 list carry
// " (PID)". Empty for a code outside both tables.
QString GasListLabel(GasListId list, std::uint8_t code);

// Whether a detector with this hardware and firmware is offered the code in
// this list (false for codes not in the list).
bool IsGasOffered(GasListId list, std::uint8_t code, std::uint8_t hwMajor, std::uint8_t swMajor,
                  std::uint8_t swMinor);

struct OfferedGasEntry {
    int Position;      // position in the full list
    std::uint8_t Code;
    QString Label;
};

// The entries a selector shows, in list order. Usually a leading part of the
// list, but not always (hardware 4 with firmware 3.95 to 3.99 skips from the
// PID entry to code 94), so map a picked item through its entry's Code, not
// through the item index.
std::vector<OfferedGasEntry> OfferedGasEntries(GasListId list, std::uint8_t hwMajor,
                                               std::uint8_t swMajor, std::uint8_t swMinor);
QStringList OfferedGasLabels(const std::vector<OfferedGasEntry> &entries);

// Item index of the entry at a full-list position, -1 when not offered.
int OfferedIndexOfPosition(const std::vector<OfferedGasEntry> &entries, int position);

// First position of code in the list; 0 when the code is not in it.
int GasListPosition(GasListId list, int code);

struct GasSelection {
    int Position = 0;          // position in the channel's full list
    std::uint8_t Code = 0;     // code at that position
    bool StoredCodeReset = false; // the record's gas byte must be set to Code
};

// Which entry a channel's selector takes for the gas code read from the
// detector. Older hardware pins channels to their first entry: channel #4
// below hardware 3 to a code up to 3 (the record's CH4 byte is reset then),
// channel #3 below hardware 2, channel #2 below hardware 3. Channel #5
// always reads as H2S.
GasSelection SelectGasAfterRead(GasChannel channel, std::uint8_t hwMajor, std::uint8_t storedCode);

} // namespace kvt
