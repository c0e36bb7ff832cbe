/*
 * Decides which gas codes each channel's selector offers, from the fixed code lists in the header
 * and the detector's hardware major and firmware version. IsGasOffered first checks list
 * membership, then passes the code to one gate function per list, each built from the reached and
 * major3Minor helpers. OfferedGasEntries runs that test over every list position and keeps each
 * offered code with its full-list position and a label from the gas tables. SelectGasAfterRead
 * maps a code read from the detector back to a list position, forcing position 0 on older
 * hardware. No state is shared: every function depends only on its arguments and the constexpr
 * lists.
 */
#include "GasChannelLists.h"

#include "GasTables.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace kvt {

namespace {

// Firmware version as major.minor, built in IsGasOffered from the detector's software version
// bytes.
struct Firmware {
    int major;
    int minor;
};

// One threshold for reached(): the firmware must have exactly this major and at least this minor.
struct FirmwareStep {
    int major;
    int minMinor;
};

// True when the firmware has reached one of the steps (a given major with at
// least a given minor) or any major from fromMajor on. "3.70 / 4.88 / 5+" is
// reached(fw, {{3, 70}, {4, 88}}, 5).
bool reached(Firmware fw, std::initializer_list<FirmwareStep> steps, int fromMajor)
{
    // Any major at or above fromMajor passes whatever its minor is.
    if (fw.major >= fromMajor)
        return true;
    // A lower major must match a step's major exactly. With steps {{3, 91}, {5, 9}} and fromMajor
    // 6, firmware 4.99 matches no step and fails, 5.5 fails on its minor, and 5.9 passes.
    return std::any_of(steps.begin(), steps.end(), [fw](FirmwareStep s) {
        return fw.major == s.major && fw.minor >= s.minMinor;
    });
}

// "M >= 3 and (m >= minor or M >= 5)"
bool major3Minor(Firmware fw, int minor)
{
    // The minor is compared the same way on majors 3 and 4, so 4.30 passes minor 24 and 3.20 fails
    // it; from major 5 on, the minor is ignored.
    return fw.major >= 3 && (fw.minor >= minor || fw.major >= 5);
}

// Inclusive range 32..82; list codes outside it are handled by the per-code cases.
bool inChemRange(std::uint8_t code) { return code >= 32 && code <= 82; }

// Firmware minor from which the gases 13 to 20 appear (0 for the others).
int earlyGasMinor(std::uint8_t code)
{
    // Code 14 and unlisted codes return 0, which callers read as "no early-gas rule applies".
    switch (code) {
    case 13: return 24;
    case 15: return 40;
    case 16:
    case 17: return 41;
    case 18: return 51;
    case 19: return 52;
    case 20: return 53;
    default: return 0;
    }
}

bool isOneOf(std::uint8_t code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Chem-cell gases of channel #1; channel #2 applies the same firmware steps
// without the major-3 floor.
bool chemCellGate(std::uint8_t code, Firmware fw, bool needMajor3)
{
    // Codes 5 to 11 are offered on every firmware, before the major-3 floor is checked.
    if (code >= 5 && code <= 11)
        return true;
    // On channel #1, firmware major below 3 offers nothing beyond codes 5 to 11.
    if (needMajor3 && fw.major < 3)
        return false;
    // Only the minor is compared here, so without the major-3 floor firmware 2.60 passes code 18
    // (60 >= 51).
    if (const int minor = earlyGasMinor(code))
        return fw.minor >= minor || fw.major >= 5;
    switch (code) {
    case 29: return reached(fw, {{3, 70}, {4, 88}}, 5);
    case 31: return reached(fw, {{3, 73}, {4, 91}}, 5);
    case 84: return reached(fw, {{3, 91}, {5, 9}}, 6);
    // Any other code outside 32..82 is refused.
    default: return inChemRange(code) && reached(fw, {{3, 81}, {4, 93}}, 5);
    }
}

// Codes 94 to 96 are shared by the CO2 and CH4 lists; any other code reaching here is refused.
bool newestFuelsGate(std::uint8_t code, Firmware fw)
{
    if (code == 94)
        return reached(fw, {{3, 95}, {5, 13}}, 6);
    if (code == 95 || code == 96)
        return fw.major >= 6;
    return false;
}

bool gateCO2(std::uint8_t code, Firmware fw, int hwMajor)
{
    // Codes 0 to 3 are offered on any hardware and firmware.
    if (code <= 3)
        return true;
    // Hardware major below 2 offers nothing else from this list.
    if (hwMajor < 2)
        return false;
    if (code >= 5 && code <= 11)
        return true;
    if (const int minor = earlyGasMinor(code))
        return major3Minor(fw, minor);
    switch (code) {
    case 27: return reached(fw, {{3, 67}, {4, 84}}, 5);
    case 29:
    case 31: return reached(fw, {{3, 70}, {4, 88}}, 5);
    default: break;
    }
    if (inChemRange(code))
        return reached(fw, {{3, 81}, {4, 93}}, 5);
    // These codes share the 3.91 / 5.9 / 6+ steps.
    if (isOneOf(code, {83, 84, 87, 89, 91, 92, 93}))
        return reached(fw, {{3, 91}, {5, 9}}, 6);
    return newestFuelsGate(code, fw);
}

// Uses the same codes as channel #3 but through major3Minor and without a hardware check. For
// example, code 27 on firmware 4.70 passes here (70 >= 67) but fails gateCO2, which needs 4.84 on
// major 4.
bool gateCH4Hw3(std::uint8_t code, Firmware fw)
{
    if (code <= 3 || (code >= 5 && code <= 11))
        return true;
    if (const int minor = earlyGasMinor(code))
        return major3Minor(fw, minor);
    switch (code) {
    case 27: return major3Minor(fw, 67);
    case 29: return major3Minor(fw, 70);
    case 31: return major3Minor(fw, 73);
    default: break;
    }
    if (inChemRange(code))
        return major3Minor(fw, 81);
    if (isOneOf(code, {83, 84, 87, 89, 91, 92, 93}))
        return fw.major >= 3 && reached(fw, {{3, 91}, {5, 9}}, 6);
    return newestFuelsGate(code, fw);
}

// Codes 0 to 3 and 12 are always offered and code 14 from 4.05; apart from 94 to 96, every other
// code needs 4.41 or major 5 plus a per-code minor on major 4.
bool gateCH4Hw4(std::uint8_t code, Firmware fw)
{
    if (code <= 3 || code == 12)
        return true;
    if (code == 14)
        return reached(fw, {{4, 5}}, 5);
    // Checked before the 4.41 floor, so firmware 3.95 to 3.99 offers code 94 while skipping every
    // code after the PID entries, which is the gap the header describes.
    if (code == 94 || code == 95 || code == 96)
        return newestFuelsGate(code, fw);
    // Every later gas needs firmware 4.41 first.
    if (!reached(fw, {{4, 41}}, 5))
        return false;
    // On major 4 the minor must reach the given value; major 5 and up always pass.
    const auto since4 = [fw](int minor) { return reached(fw, {{4, minor}}, 5); };
    switch (code) {
    // Codes 16 and 17 need only the 4.41 floor.
    case 16:
    case 17: return true;
    case 19: return since4(52);
    case 21: return since4(55);
    case 22:
    case 23: return since4(61);
    case 24:
    case 25: return since4(66);
    case 26:
    case 27: return since4(84);
    case 28: return since4(86);
    case 30: return since4(90);
    default: break;
    }
    if (inChemRange(code))
        return since4(93);
    // Codes 83 and up need 5.9 or major 6, so major 4 never offers them.
    return code >= 83 && reached(fw, {{5, 9}}, 6);
}

bool listContains(GasListId list, std::uint8_t code)
{
    const auto codes = GasListCodes(list);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

// The spans view constexpr arrays, so they stay valid for the whole program. CH4Hw3 views the same
// array as CO2, and a value outside the enum gets an empty span.
std::span<const std::uint8_t> GasListCodes(GasListId list)
{
    switch (list) {
    case GasListId::CO: return GasListCO;
    case GasListId::O2: return GasListO2;
    case GasListId::CO2: return GasListCO2;
    case GasListId::CH4Hw3: return GasListCH4Hw3;
    case GasListId::CH4Hw4: return GasListCH4Hw4;
    }
    return {};
}

std::optional<GasListId> GasListForChannel(GasChannel channel, std::uint8_t hwMajor)
{
    switch (channel) {
    case GasChannel::CO: return GasListId::CO;
    case GasChannel::O2: return GasListId::O2;
    case GasChannel::CO2: return GasListId::CO2;
    // Every hardware major from 4 up uses the hardware-4 list.
    case GasChannel::CH4: return hwMajor >= 4 ? GasListId::CH4Hw4 : GasListId::CH4Hw3;
    case GasChannel::H2S: return std::nullopt;
    }
    return std::nullopt;
}

QString GasListLabel(GasListId list, std::uint8_t code)
{
    // Codes below kGasTableV0Size are looked up in the first edition and the rest in the second; a
    // code past both gives null.
    const GasDescriptor *gas = code < kGasTableV0Size ? FindGas(GasTableV0, code)
                                                      : FindGas(GasTableV1, code);
    if (!gas)
        return {};
    QString label = gas->name();
    // The " (PID)" suffix is added only in the hardware-4 list, where PID and non-PID rows of one
    // formula appear together.
    if (list == GasListId::CH4Hw4 && gas->SensorKind == gkPID)
        label += QCoreApplication::translate("Gas", " (PID)");
    return label;
}

bool IsGasOffered(GasListId list, std::uint8_t code, std::uint8_t hwMajor, std::uint8_t swMajor,
                  std::uint8_t swMinor)
{
    // The membership test runs first, so the gate functions only see codes from their own list.
    if (!listContains(list, code))
        return false;
    const Firmware fw{swMajor, swMinor};
    switch (list) {
    case GasListId::CO: return chemCellGate(code, fw, true);
    // O2 is offered on every hardware; other codes need hardware major 3 and pass the channel #1
    // gate without its major-3 floor.
    case GasListId::O2: return code == kGasCodeO2 || (hwMajor >= 3 && chemCellGate(code, fw, false));
    case GasListId::CO2: return gateCO2(code, fw, hwMajor);
    case GasListId::CH4Hw3: return gateCH4Hw3(code, fw);
    case GasListId::CH4Hw4: return gateCH4Hw4(code, fw);
    }
    return false;
}

std::vector<OfferedGasEntry> OfferedGasEntries(GasListId list, std::uint8_t hwMajor,
                                               std::uint8_t swMajor, std::uint8_t swMinor)
{
    std::vector<OfferedGasEntry> entries;
    const auto codes = GasListCodes(list);
    // pos is the full-list position the entry keeps, which differs from its index in entries once
    // an earlier code has been skipped.
    for (std::size_t pos = 0; pos < codes.size(); ++pos) {
        if (IsGasOffered(list, codes[pos], hwMajor, swMajor, swMinor))
            entries.push_back({static_cast<int>(pos), codes[pos], GasListLabel(list, codes[pos])});
    }
    return entries;
}

QStringList OfferedGasLabels(const std::vector<OfferedGasEntry> &entries)
{
    QStringList labels;
    labels.reserve(static_cast<qsizetype>(entries.size()));
    for (const OfferedGasEntry &entry : entries)
        labels.append(entry.Label);
    return labels;
}

int OfferedIndexOfPosition(const std::vector<OfferedGasEntry> &entries, int position)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [position](const OfferedGasEntry &e) { return e.Position == position; });
    // Returns -1 when no entry has that position, for example when the stored gas is not offered
    // on this firmware.
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

int GasListPosition(GasListId list, int code)
{
    const auto codes = GasListCodes(list);
    const auto it = std::find_if(codes.begin(), codes.end(), [code](std::uint8_t c) { return c == code; });
    // A miss gives 0, so an unknown code falls back to the first entry and looks the same as a
    // code that really is first.
    return it == codes.end() ? 0 : static_cast<int>(it - codes.begin());
}

GasSelection SelectGasAfterRead(GasChannel channel, std::uint8_t hwMajor, std::uint8_t storedCode)
{
    const auto list = GasListForChannel(channel, hwMajor);
    // The H2S channel has no list and gets position 0, code H2S and no reset.
    if (!list)
        return {0, kGasCodeH2S, false};
    const auto codes = GasListCodes(*list);
    GasSelection selection;
    selection.Position = GasListPosition(*list, storedCode);
    // Pinned channels go to position 0 without flagging a reset.
    const bool pinned = (channel == GasChannel::CO2 && hwMajor < 2)
                        || (channel == GasChannel::O2 && hwMajor < 3);
    if (pinned)
        selection.Position = 0;
    // On CH4 below hardware 3, a code above 3 is moved to position 0 (code 0) and flagged so the
    // record's byte is rewritten. Codes 0 to 3 keep their position.
    if (channel == GasChannel::CH4 && hwMajor < 3 && codes[static_cast<std::size_t>(selection.Position)] > 3) {
        selection.Position = 0;
        selection.StoredCodeReset = true;
    }
    // Position is within the list here, because GasListPosition returns an in-range index or 0 and
    // every list is non-empty.
    selection.Code = codes[static_cast<std::size_t>(selection.Position)];
    return selection;
}

} // namespace kvt
