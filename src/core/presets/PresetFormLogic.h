#pragma once

#include "PresetFormView.h"

#include "model/kvt_mirvane_const.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kvt {

// The preset window's logic on its view-state: the opening read, showing a
// record, unit changes, the threshold check and the default coefficients.
namespace PresetFormLogic {

// Factors from the base unit to the other one.
inline constexpr double kCH4LelFactor = 22.73;
inline constexpr double kCOMgFactor = 1.1644;
inline constexpr double kH2SMgFactor = 1.4167;
inline constexpr int kMaxDeviceNum = 65000;

// Row names of the coefficient grids.
const QStringList &ChemRowNames(); // 14 rows: CO, H2S, CHEM3
const QStringList &O2RowNames();   // 19 rows

// Amplifier codes of the amplifier list positions 0-7.
std::uint8_t AmplifierCode(int position);
// The list position of a code; 0 for a code not in the list.
int AmplifierPosition(std::uint8_t code);
// Bias word: bit n for list position n (bit 0 beyond 13), plus 0x4000 when negative.
std::uint16_t BiasMask(int position, bool negative);
// The list position shown for a bias word (its lowest bit of 0-13; 0 when none).
int BiasPosition(std::uint16_t mask);

// A fresh window: limits of the base units, production date `now`, grids of zeros.
PresetFormView InitialView(const QDateTime &now);

struct OpenedRecord {
    TAllInfo EE{};
    bool H2S_mode = true;
};
// The reply to cmdGetAll: the current record (685 or 645), or the older one
// (201) spread over `before`; nothing for an unusable reply.
std::optional<OpenedRecord> ReadRecord(const std::uint8_t *packet, std::uint16_t dataSize, const TAllInfo &before);

// Shows the record in the view.
void Show(const TAllInfo &ee, bool h2sMode, PresetFormView &view);

// Unit lists: `index` is the new selection (-1 keeps the previous one).
void ChangeCH4Dim(PresetFormView &view, int index);
void ChangeCODim(PresetFormView &view, int index);
void ChangeH2SDim(PresetFormView &view, int index);

// "Alarm2 threshold cannot be below Alarm1" when the order is wrong, else empty.
QString Validate(const PresetFormView &view);
QString AlarmOrderMessage();

// The default coefficient buttons.
enum DefaultCoef { dcCO_COAF, dcCO_MV4CO, dcCO_MV4DT, dcH2S_MV4DT, dcO2_4OXV, dcO2_O2A3, dcO2_S4OX, dcCount };
QString DefaultCoefButtonText(DefaultCoef which);
QStringList DefaultCoefValues(DefaultCoef which);
void ApplyDefaultCoef(PresetFormView &view, DefaultCoef which);

// After "Done": the next device number when "autoincrement" is checked.
void AdvanceDeviceNumber(PresetFormView &view);

// A coefficient as the grids show it: up to 15 significant digits, the
// given decimal separator.
QString CoefText(float value, QChar decimalPoint);

} // namespace PresetFormLogic

} // namespace kvt
