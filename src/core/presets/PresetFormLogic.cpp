/*
 * Holds the preset form's logic without widgets. PresetFormView carries the shown values, and free
 * functions fill it from a device record, switch gas units, check alarm order and load built-in
 * coefficient sets. ReadRecord decodes a packet into a TAllInfo in one of two layouts, and Show
 * then spreads that record over the view: flags into check boxes, scaled alarms into base units
 * and then into the units the record selects, packed option bytes into list positions, and
 * coefficient floats into text cells. Limits come from the gas table by gas code, and a change of
 * unit recomputes them from the table.
 */
#include "PresetFormLogic.h"

#include "PresetValueText.h"

#include "model/CommandSet.h"
#include "model/GasTables.h"
#include "model/Rounding.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <cstring>

namespace kvt::PresetFormLogic {

namespace {

// List position i of the amplifier selector stands for code kAmplifierCodes[i]; for example
// position 3 gives code 4.
constexpr std::array<std::uint8_t, 8> kAmplifierCodes{0, 1, 2, 4, 16, 32, 64, 128};
// Bias is one-hot in bits 0 to 13 of a 16-bit value, with kBiasNegative (bit 14) set for the
// negative direction.
constexpr int kBiasPositions = 14;
constexpr std::uint16_t kBiasNegative = 0x4000;

constexpr int kGasCodeCH4 = 0;
constexpr int kGasCodeCO2 = 3;
constexpr int kGasCodeO2 = 4;
constexpr int kGasCodeCO = 5;
constexpr int kGasCodeH2S = 9;

// Bits of the Units option byte; kOptionAutoZero is bit 0 of the Options byte instead.
constexpr std::uint8_t kUnitCOMg = 1u << 1;
constexpr std::uint8_t kUnitH2SMg = 1u << 2;
constexpr std::uint8_t kUnitCH4Alt = 1u << 6;
constexpr std::uint8_t kUnitCombo = 1u << 7;
constexpr std::uint8_t kOptionAutoZero = 1u << 0;

// Min and Max of the gas with that code in GasTableV1; an unknown code leaves Alarms' defaults.
// The alarm values themselves are not touched.
PresetFormView::Alarms BaseLimits(int code)
{
    PresetFormView::Alarms alarms;
    if (const GasDescriptor *gas = FindGas(GasTableV1, code)) {
        alarms.Min = gas->MinValue;
        alarms.Max = gas->MaxValue;
    }
    return alarms;
}

void SetBaseLimits(PresetFormView::Alarms &alarms, int code)
{
    const PresetFormView::Alarms base = BaseLimits(code);
    alarms.Min = base.Min;
    alarms.Max = base.Max;
}

// memcpy reads the four bytes at any alignment, which dereferencing a float pointer into a packed
// record would not allow.
float Field(const std::uint8_t *bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The record's floats are read by copy: the packed fields may be misaligned.
template <typename Record>
float FloatAt(const Record &record, std::size_t offset)
{
    return Field(reinterpret_cast<const std::uint8_t *>(&record) + offset);
}

// Cells follow ChemRowNames: TarOfs, TarAmp, InitOfs, InitAmp and dT, then A0-A1 from CoefD, T0-T3
// from CoefT and B0-B2 from CoefB, each array element four bytes past the previous, 14 cells in
// all.
QStringList ChemCells(const TAICoefCHEM &c)
{
    // The cells use the locale's decimal separator; under a comma locale, 1.5 is shown as 1,5.
    const QChar dp = QLocale().decimalPoint().front();
    auto at = [&](std::size_t offset) { return CoefText(FloatAt(c, offset), dp); };
    return {at(offsetof(TAICoefCHEM, TarOfs)),     at(offsetof(TAICoefCHEM, TarAmp)),
            at(offsetof(TAICoefCHEM, InitOfs)),    at(offsetof(TAICoefCHEM, InitAmp)),
            at(offsetof(TAICoefCHEM, dT)),         at(offsetof(TAICoefCHEM, CoefD)),
            at(offsetof(TAICoefCHEM, CoefD) + 4),  at(offsetof(TAICoefCHEM, CoefT)),
            at(offsetof(TAICoefCHEM, CoefT) + 4),  at(offsetof(TAICoefCHEM, CoefT) + 8),
            at(offsetof(TAICoefCHEM, CoefT) + 12), at(offsetof(TAICoefCHEM, CoefB)),
            at(offsetof(TAICoefCHEM, CoefB) + 4),  at(offsetof(TAICoefCHEM, CoefB) + 8)};
}

// The record yields 18 cells, TarOfs through P3; p4 fills the nineteenth, P4, from whatever the
// caller passes.
QStringList O2Cells(const TAICoefO2 &c, const QString &p4)
{
    const QChar dp = QLocale().decimalPoint().front();
    auto at = [&](std::size_t offset) { return CoefText(FloatAt(c, offset), dp); };
    // P0-P2 go up with 0.1 on the way to the detector; shown whole.
    auto whole = [&](std::size_t offset) { return QString::number(std::trunc(double(FloatAt(c, offset))), 'f', 0); };
    return {at(offsetof(TAICoefO2, TarOfs)),     at(offsetof(TAICoefO2, TarAmp)),
            at(offsetof(TAICoefO2, InitOfs)),    at(offsetof(TAICoefO2, InitAmp)),
            at(offsetof(TAICoefO2, dT)),         at(offsetof(TAICoefO2, CoefD)),
            at(offsetof(TAICoefO2, CoefD) + 4),  at(offsetof(TAICoefO2, CoefD) + 8),
            at(offsetof(TAICoefO2, CoefD) + 12), at(offsetof(TAICoefO2, CoefT)),
            at(offsetof(TAICoefO2, CoefT) + 4),  at(offsetof(TAICoefO2, CoefT) + 8),
            at(offsetof(TAICoefO2, CoefT) + 12), at(offsetof(TAICoefO2, dPRS)),
            whole(offsetof(TAICoefO2, CoefP)),   whole(offsetof(TAICoefO2, CoefP) + 4),
            whole(offsetof(TAICoefO2, CoefP) + 8), at(offsetof(TAICoefO2, CoefP) + 12),
            p4};
}

// Moves both alarms and the limits between the base unit and the other one.
void ConvertUnit(PresetFormView::Alarms &alarms, int code, bool toOther, double factor, bool whole)
{
    // Rounding happens only when whole is true, which ChangeCODim sets; CH4 and H2S keep
    // fractions.
    auto round = [whole](double v) { return whole ? RoundHalfEven(v) : v; };
    // Going to the other unit multiplies the alarms and the table limits by factor. Going back
    // divides the alarms and restores the table limits, so the limits never build up rounding.
    // Example with factor 1.25 and whole set: alarm 20 becomes 25, and 25 goes back to 20.
    if (toOther) {
        alarms.Alarm1 = round(alarms.Alarm1 * factor);
        alarms.Alarm2 = round(alarms.Alarm2 * factor);
        const PresetFormView::Alarms base = BaseLimits(code);
        alarms.Min = round(base.Min * factor);
        alarms.Max = round(base.Max * factor);
    } else {
        alarms.Alarm1 = round(alarms.Alarm1 / factor);
        alarms.Alarm2 = round(alarms.Alarm2 / factor);
        SetBaseLimits(alarms, code);
    }
}

void ChangeDim(PresetFormView::Alarms &alarms, int &current, int index, int code, double factor, bool whole)
{
    // Only indexes 0 and 1 exist; picking the index already current does nothing, so a value is
    // never converted twice.
    if (index < 0 || index > 1 || index == current)
        return; // an emptied list keeps its previous selection
    ConvertUnit(alarms, code, index == 1, factor, whole);
    current = index;
}

} // namespace

// Fourteen names, one per cell that ChemCells fills and in the same order; InitialView sizes the
// CO, H2S and CHEM3 lists by this count.
const QStringList &ChemRowNames()
{
    static const QStringList names{QStringLiteral("TarOfs"),  QStringLiteral("TarAmp"), QStringLiteral("InitOfs"),
                                   QStringLiteral("InitAmp"), QStringLiteral("dT"),     QStringLiteral("A0"),
                                   QStringLiteral("A1"),      QStringLiteral("T0"),     QStringLiteral("T1"),
                                   QStringLiteral("T2"),      QStringLiteral("T3"),     QStringLiteral("B0"),
                                   QStringLiteral("B1"),      QStringLiteral("B2")};
    return names;
}

// Nineteen names, matching the 18 cells O2Cells reads from the record plus P4.
const QStringList &O2RowNames()
{
    static const QStringList names{QStringLiteral("TarOfs"), QStringLiteral("TarAmp"), QStringLiteral("InitOfs"),
                                   QStringLiteral("InitAmp"), QStringLiteral("dT"),    QStringLiteral("A0"),
                                   QStringLiteral("A1"),     QStringLiteral("A2"),     QStringLiteral("A3"),
                                   QStringLiteral("T0"),     QStringLiteral("T1"),     QStringLiteral("T2"),
                                   QStringLiteral("T3"),     QStringLiteral("dPRS"),   QStringLiteral("P0"),
                                   QStringLiteral("P1"),     QStringLiteral("P2"),     QStringLiteral("P3"),
                                   QStringLiteral("P4")};
    return names;
}

std::uint8_t AmplifierCode(int position)
{
    // Positions outside 0 to 7 fall back to code 0, the same as position 0.
    if (position < 0 || position >= int(kAmplifierCodes.size()))
        return 0;
    return kAmplifierCodes[std::size_t(position)];
}

// The inverse of AmplifierCode; a code not in the table gives position 0.
int AmplifierPosition(std::uint8_t code)
{
    for (std::size_t i = 0; i < kAmplifierCodes.size(); ++i) {
        if (kAmplifierCodes[i] == code)
            return int(i);
    }
    return 0;
}

std::uint16_t BiasMask(int position, bool negative)
{
    // Example: position 3, negative, gives 0x0008 | 0x4000 = 0x4008. A position outside 0 to 13
    // uses bit 0.
    const int bit = (position >= 0 && position < kBiasPositions) ? position : 0;
    return std::uint16_t((1u << bit) | (negative ? kBiasNegative : 0u));
}

int BiasPosition(std::uint16_t mask)
{
    // The lowest set bit among 0 to 13 wins. Bit 14, the negative flag, is never taken as a
    // position, and a mask with none of these bits gives 0.
    for (int bit = 0; bit < kBiasPositions; ++bit) {
        if (mask & (1u << bit))
            return bit;
    }
    return 0;
}

// Each gas gets its table limits while its alarms keep their defaults, and each coefficient list
// gets one "0" per row name, so the grids start at full size.
PresetFormView InitialView(const QDateTime &now)
{
    PresetFormView view;
    SetBaseLimits(view.CH4, kGasCodeCH4);
    SetBaseLimits(view.CO2, kGasCodeCO2);
    SetBaseLimits(view.O2, kGasCodeO2);
    SetBaseLimits(view.H2S, kGasCodeH2S);
    SetBaseLimits(view.CO, kGasCodeCO);
    view.ProductionDate = now;
    const QString zero = QStringLiteral("0");
    for (int i = 0; i < ChemRowNames().size(); ++i) {
        view.CoefCO.append(zero);
        view.CoefH2S.append(zero);
        view.CoefCHEM3.append(zero);
    }
    for (int i = 0; i < O2RowNames().size(); ++i)
        view.CoefO2.append(zero);
    return view;
}

std::optional<OpenedRecord> ReadRecord(const std::uint8_t *packet, std::uint16_t dataSize, const TAllInfo &before)
{
    OpenedRecord opened;
    // Any data size other than kAllInfoDataSizeOld is taken as the newer layout. The old layout is
    // decoded together with the before record.
    opened.H2S_mode = dataSize != kAllInfoDataSizeOld;
    const std::optional<TAllInfo> info = opened.H2S_mode ? CommandSet::DecodeAllInfo(packet, dataSize)
                                                         : CommandSet::DecodeOldAllInfo(packet, dataSize, before);
    // A failed decode gives nothing and leaves no partial record.
    if (!info)
        return std::nullopt;
    opened.EE = *info;
    return opened;
}

void Show(const TAllInfo &ee, bool h2sMode, PresetFormView &view)
{
    const TGasSettings &gs = ee.GasSettings;
    const std::uint32_t flags = gs.Flags;
    const std::uint8_t units = gs.OptionFlags[OptionByte::Units];
    const std::uint8_t options = gs.OptionFlags[OptionByte::Options];

    // Device numbers above kMaxDeviceNum show as the maximum, and Language values above 2 show as
    // 0.
    view.DeviceNum = std::min<int>(ee.DeviceNum, kMaxDeviceNum);
    view.LogInterval = ee.LogPeriod;
    view.Language = ee.LangMode <= 2 ? int(ee.LangMode) : 0;

    view.EnableCH4 = flags & GasFlag::EnableCH4;
    view.EnableCO2 = flags & GasFlag::EnableCO2;
    view.EnableO2 = flags & GasFlag::EnableO2;
    view.EnableCO = flags & GasFlag::EnableCO;
    // In the old layout the EnableH2S bit carries the CO range, so H2S is shown off and that bit
    // picks COrange.
    if (h2sMode) {
        view.EnableH2S = flags & GasFlag::EnableH2S;
        view.COrange = (flags & GasFlag::RangeCOHigh) ? 1 : 0;
    } else {
        view.EnableH2S = false;
        view.COrange = (flags & GasFlag::EnableH2S) ? 1 : 0; // the older layout's range bit
    }
    view.CO2Sensor = (flags & GasFlag::Chem3Cell) ? 1 : 0;

    // Alarms in the base units first, then moved to the shown units.
    const TAIAlarm a1 = gs.Alarm1;
    const TAIAlarm a2 = gs.Alarm2;
    // Alarms are stored scaled: CH4 and CO2 in hundredths, O2 and H2S in tenths, CO whole. For
    // example, a stored CH4 alarm of 150 shows as 1.5.
    auto base = [](PresetFormView::Alarms &alarms, int code, double v1, double v2) {
        SetBaseLimits(alarms, code);
        alarms.Alarm1 = v1;
        alarms.Alarm2 = v2;
    };
    base(view.CH4, kGasCodeCH4, a1.CH4 / 100.0, a2.CH4 / 100.0);
    base(view.CO2, kGasCodeCO2, a1.CO2 / 100.0, a2.CO2 / 100.0);
    base(view.O2, kGasCodeO2, a1.O2 / 10.0, a2.O2 / 10.0);
    base(view.CO, kGasCodeCO, a1.CO, a2.CO);
    base(view.H2S, kGasCodeH2S, a1.H2S / 10.0, a2.H2S / 10.0);
    // The units are reset to the base first so that ChangeDim always converts from base values.
    // Without the reset, an index equal to the previous one would skip the conversion and leave
    // base values under the other unit.
    view.CH4Dim = 0;
    view.CODim = 0;
    view.H2SDim = 0;
    ChangeCH4Dim(view, (units & kUnitCH4Alt) ? 1 : 0);
    ChangeCODim(view, (units & kUnitCOMg) ? 1 : 0);
    ChangeH2SDim(view, (units & kUnitH2SMg) ? 1 : 0);

    // CH4 types above 2 show as -1.
    view.CH4Type = gs.Gases.CH4 <= 2 ? int(gs.Gases.CH4) : -1;
    view.CO2Amp = AmplifierPosition(gs.OptionFlags[OptionByte::AmpCHEM3]);
    view.H2SAmp = AmplifierPosition(gs.OptionFlags[OptionByte::AmpH2S]);
    // Each bias is a little-endian 16-bit value kept in two consecutive option bytes; for example,
    // bytes 0x08 and 0x40 give 0x4008.
    const std::uint16_t biasH2S = std::uint16_t(gs.OptionFlags[OptionByte::BiasH2S]
                                                | (gs.OptionFlags[OptionByte::BiasH2S + 1] << 8));
    const std::uint16_t biasCHEM3 = std::uint16_t(gs.OptionFlags[OptionByte::BiasCHEM3]
                                                  | (gs.OptionFlags[OptionByte::BiasCHEM3 + 1] << 8));
    view.H2SBias = BiasPosition(biasH2S);
    view.H2SBiasNeg = biasH2S & kBiasNegative;
    view.CO2Bias = BiasPosition(biasCHEM3);
    view.CO2BiasNeg = biasCHEM3 & kBiasNegative;
    view.SensorAutoZero = options & kOptionAutoZero;
    view.ComboSensor = units & kUnitCombo;
    view.DisplayModel2 = ee.FlagsSys & SysFlag::DisplayModel2;

    view.CoefCO = ChemCells(ee.CoefCO);
    view.CoefH2S = ChemCells(ee.CoefH2S);
    view.CoefCHEM3 = ChemCells(ee.CoefCHEM3);
    // P4 keeps the view's previous last O2 cell when the list holds its full 19 entries, and is
    // "0" otherwise.
    const QString p4 = view.CoefO2.size() == O2RowNames().size() ? view.CoefO2.last() : QStringLiteral("0");
    view.CoefO2 = O2Cells(ee.CoefO2, p4);
}

void ChangeCH4Dim(PresetFormView &view, int index)
{
    ChangeDim(view.CH4, view.CH4Dim, index, kGasCodeCH4, kCH4LelFactor, false);
}

void ChangeCODim(PresetFormView &view, int index)
{
    ChangeDim(view.CO, view.CODim, index, kGasCodeCO, kCOMgFactor, true);
}

void ChangeH2SDim(PresetFormView &view, int index)
{
    ChangeDim(view.H2S, view.H2SDim, index, kGasCodeH2S, kH2SMgFactor, false);
}

QString AlarmOrderMessage()
{
    return QCoreApplication::translate("PresetForm", "Alarm2 threshold cannot be below Alarm1");
}

QString Validate(const PresetFormView &view)
{
    // Alarm2 must be at least Alarm1 for CH4, CO, CO2 and H2S; equal values pass.
    const bool ordered = view.CH4.Alarm2 >= view.CH4.Alarm1 && view.CO.Alarm2 >= view.CO.Alarm1
                         && view.CO2.Alarm2 >= view.CO2.Alarm1 && view.H2S.Alarm2 >= view.H2S.Alarm1;
    // Russian detectors order the O2 pair their own way.
    const bool o2Ordered = view.Language > 1 || view.O2.Alarm2 <= view.O2.Alarm1;
    return ordered && o2Ordered ? QString() : AlarmOrderMessage();
}

QString DefaultCoefButtonText(DefaultCoef which)
{
    // dcCount translates the empty text.
    const char *text = "";
    switch (which) {
    case dcCO_COAF: text = QT_TRANSLATE_NOOP("PresetForm", "Set default CO coef. (COAF)"); break;
    case dcCO_MV4CO: text = QT_TRANSLATE_NOOP("PresetForm", "Set default CO coef. (MV+4CO)"); break;
    case dcCO_MV4DT: text = QT_TRANSLATE_NOOP("PresetForm", "Set default CO coef. (MV+4DT)"); break;
    case dcH2S_MV4DT: text = QT_TRANSLATE_NOOP("PresetForm", "Set default H2S coef.  (MV+4DT)"); break;
    case dcO2_4OXV: text = QT_TRANSLATE_NOOP("PresetForm", "Set default O2 coef. (4OXV)"); break;
    case dcO2_O2A3: text = QT_TRANSLATE_NOOP("PresetForm", "Set default O2 coef. (O2-A3)"); break;
    case dcO2_S4OX: text = QT_TRANSLATE_NOOP("PresetForm", "Set default O2 coef. (S+4OX)"); break;
    case dcCount: break;
    }
    return QCoreApplication::translate("PresetForm", text);
}

QStringList DefaultCoefValues(DefaultCoef which)
{
    // Values are space-separated with '.' as the decimal point whatever the locale: 14 for the CO
    // and H2S sets and 19 for the O2 sets, matching the row names. dcCount gives an empty list.
    const char *values = "";
    switch (which) {
    case dcCO_COAF:
        values = "0 1 0 1 4.40000009536743 -808.231994628906 1.58167004585266 1.07820999622345 "
                 "-0.00484191998839378 4.09585009037983E-5 0 1.00637996196747 -0.0145153002813458 "
                 "-0.00174914998933673";
        break;
    case dcCO_MV4CO:
        values = "0 1 0 1 6.5 -988.039001464844 1.93808996677399 1.07820999622345 -0.00484191998839378 "
                 "4.09585009037983E-5 0 1.00637996196747 -0.0145153002813458 -0.00174914998933673";
        break;
    case dcCO_MV4DT:
        values = "0 1 0 1 6.5 -1210 2.31 1.268 -0.02171 0.0005492 -5.62E-6 3.111 -0.2282 0.005304";
        break;
    case dcH2S_MV4DT:
        values = "0 1 0 1 5.4 -97.2 0.19 1.123 -0.008903 0.000169 -0.000002197 -0.3486 0.01061 0.0001326";
        break;
    case dcO2_4OXV:
        values = "0 1 0 1 0.77703732252121 -0.23121652007103 0.0144705157727003 -1.0582739378151E-6 "
                 "3.63133030589768E-11 1.04209804534912 -0.00235551921650767 1.10931923700264E-5 0 14 180 4 3 "
                 "1.6 0";
        break;
    case dcO2_O2A3:
        values = "0 1 0 1 0.77703732252121 -0.5771 0.016 0 0 1.096 -0.004 4.0E-5 0 14 180 4 3 1.6 0";
        break;
    case dcO2_S4OX:
        values = "0 1 0 1 0.77703732252121 -0.37 0.0152 -1E-6 0 1.05 -0.00312 0.000022 0 14 20 4 3 1.6 0";
        break;
    case dcCount:
        break;
    }
    return QString::fromLatin1(values).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void ApplyDefaultCoef(PresetFormView &view, DefaultCoef which)
{
    // Replaces the whole list of the matching channel; no set here fills CHEM3.
    switch (which) {
    case dcCO_COAF:
    case dcCO_MV4CO:
    case dcCO_MV4DT:
        view.CoefCO = DefaultCoefValues(which);
        return;
    case dcH2S_MV4DT:
        view.CoefH2S = DefaultCoefValues(which);
        return;
    case dcO2_4OXV:
    case dcO2_O2A3:
    case dcO2_S4OX:
        view.CoefO2 = DefaultCoefValues(which);
        return;
    case dcCount:
        return;
    }
}

void AdvanceDeviceNumber(PresetFormView &view)
{
    // Acts only while AutoIncrement is on, and stops at kMaxDeviceNum instead of wrapping.
    if (view.AutoIncrement)
        view.DeviceNum = std::min(view.DeviceNum + 1, kMaxDeviceNum);
}

QString CoefText(float value, QChar decimalPoint)
{
    // ChemCells and O2Cells pass the locale's separator, so the text matches what the grid shows.
    return PresetValueText::Number(value, QString(decimalPoint));
}

} // namespace kvt::PresetFormLogic
