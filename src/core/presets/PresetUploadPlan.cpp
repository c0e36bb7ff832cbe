/*
 * Turns the preset form into the ordered list of command and payload steps that an upload sends,
 * and checks every value before anything is sent. Build first range-checks the scalar fields and
 * appends their steps. It then adds the gas block, in the new or the older layout depending on
 * h2sMode, followed by the coefficient records. Those records are parsed from grid cells into
 * record fields through offset tables. The plan ends with the time and log-erase steps, whose
 * payloads are empty. Any value that fails returns nothing, with a message that names the field or
 * the grid cell.
 */
#include "PresetUploadPlan.h"

#include "PresetFormLogic.h"

#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "model/Rounding.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>

namespace kvt {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("PresetUpload", text);
}

// A row past the end of the list, a cell that does not parse, or a magnitude above the float
// maximum gives nothing. So "1e39" is rejected instead of becoming infinity.
std::optional<float> CellValue(const QStringList &cells, int row)
{
    if (row >= cells.size())
        return std::nullopt;
    const std::optional<double> value = Conversion::StrToFloatPoint(cells.at(row));
    if (!value || std::fabs(*value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(*value);
}

// Copies the float's raw bytes at the byte offset into the record. Each offset must therefore
// leave four bytes inside Record, and the "+4", "+8" entries in the tables address consecutive
// floats of an array field.
template <typename Record>
void SetFloat(Record &record, std::size_t offset, float value)
{
    std::memcpy(reinterpret_cast<std::uint8_t *>(&record) + offset, &value, sizeof value);
}

// The value passes through RoundHalfEven and must then lie in 0..65535. NaN, infinities, negatives
// and anything above 65535 give nothing.
std::optional<std::uint16_t> DeviceUnits(double value)
{
    const double rounded = RoundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < 0 || rounded > 65535)
        return std::nullopt;
    return std::uint16_t(rounded);
}

template <typename Record>
QByteArray Bytes(const Record &record)
{
    return CommandSet::RecordPayload(record);
}

// Low byte first: 300 gives the bytes 0x2C, 0x01.
QByteArray U16(std::uint16_t v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char(v >> 8);
    return b;
}

} // namespace

QString PresetUploadPlan::ConversionErrorText()
{
    return Tr("Conversion error!");
}

// There are 14 rows. The row index also indexes ChemRowNames, so that list must name at least 14
// rows in the same order. Only the first row that fails is reported in badRow.
std::optional<TAICoefCHEM> PresetUploadPlan::ChemCoefficients(const QStringList &cells, QString *badRow)
{
    // Grid rows in the order of their names, each to the field of its name.
    static constexpr std::size_t kOffsets[] = {
        offsetof(TAICoefCHEM, TarOfs),     offsetof(TAICoefCHEM, TarAmp),     offsetof(TAICoefCHEM, InitOfs),
        offsetof(TAICoefCHEM, InitAmp),    offsetof(TAICoefCHEM, dT),         offsetof(TAICoefCHEM, CoefD),
        offsetof(TAICoefCHEM, CoefD) + 4,  offsetof(TAICoefCHEM, CoefT),      offsetof(TAICoefCHEM, CoefT) + 4,
        offsetof(TAICoefCHEM, CoefT) + 8,  offsetof(TAICoefCHEM, CoefT) + 12, offsetof(TAICoefCHEM, CoefB),
        offsetof(TAICoefCHEM, CoefB) + 4,  offsetof(TAICoefCHEM, CoefB) + 8};
    TAICoefCHEM coef{};
    for (int row = 0; row < int(std::size(kOffsets)); ++row) {
        const std::optional<float> value = CellValue(cells, row);
        if (!value) {
            if (badRow)
                *badRow = PresetFormLogic::ChemRowNames().at(row);
            return std::nullopt;
        }
        SetFloat(coef, kOffsets[row], *value);
    }
    return coef;
}

std::optional<TAICoefO2> PresetUploadPlan::O2Coefficients(const QStringList &cells, QString *badRow)
{
    // There are 18 rows, each in the same order as O2RowNames.
    static constexpr std::size_t kOffsets[] = {
        offsetof(TAICoefO2, TarOfs),     offsetof(TAICoefO2, TarAmp),    offsetof(TAICoefO2, InitOfs),
        offsetof(TAICoefO2, InitAmp),    offsetof(TAICoefO2, dT),        offsetof(TAICoefO2, CoefD),
        offsetof(TAICoefO2, CoefD) + 4,  offsetof(TAICoefO2, CoefD) + 8, offsetof(TAICoefO2, CoefD) + 12,
        offsetof(TAICoefO2, CoefT),      offsetof(TAICoefO2, CoefT) + 4, offsetof(TAICoefO2, CoefT) + 8,
        offsetof(TAICoefO2, CoefT) + 12, offsetof(TAICoefO2, dPRS),      offsetof(TAICoefO2, CoefP),
        offsetof(TAICoefO2, CoefP) + 4,  offsetof(TAICoefO2, CoefP) + 8, offsetof(TAICoefO2, CoefP) + 12};
    // These are indices into kOffsets, not record offsets.
    constexpr int kRowDPRS = 13;
    constexpr int kRowP0 = 14;
    constexpr int kRowP2 = 16;
    TAICoefO2 coef{};
    // P4 (row 18) has no field in the record and is not sent.
    for (int row = 0; row < int(std::size(kOffsets)); ++row) {
        std::optional<float> value;
        if (row >= cells.size()) {
            value = std::nullopt;
        } else if (const std::optional<double> v = Conversion::StrToFloatPoint(cells.at(row))) {
            double d = *v;
            // dPRS is rounded before narrowing. P0..P2 (rows 14–16) have 0.1 added, so a cell "5"
            // is stored as 5.1f. Row 17 is stored as read.
            if (row == kRowDPRS)
                d = RoundHalfEven(d);
            else if (row >= kRowP0 && row <= kRowP2)
                d += 0.1;
            // A value beyond the float range leaves value empty, and the row is reported as bad.
            if (std::fabs(d) <= double(std::numeric_limits<float>::max()))
                value = float(d);
        }
        if (!value) {
            if (badRow)
                *badRow = PresetFormLogic::O2RowNames().at(row);
            return std::nullopt;
        }
        SetFloat(coef, kOffsets[row], *value);
    }
    return coef;
}

// Scales each gas's threshold into device units. CH4 is divided by kCH4LelFactor when CH4Dim is 1
// and then multiplied by 100, so 1.25 with CH4Dim 0 gives 125. CO2 is multiplied by 100, O2 by 10
// (19.5 gives 195) and H2S by 10. The fields array is in TAIAlarm's member order, and its CO2
// entry is labelled "Custom". The first field that does not fit is named with "Alarm1" or
// "Alarm2".
std::optional<TAIAlarm> PresetUploadPlan::DeviceAlarms(const PresetFormView &view, bool second, QString *badField)
{
    auto pick = [second](const PresetFormView::Alarms &a) { return second ? a.Alarm2 : a.Alarm1; };
    const double ch4 = pick(view.CH4) / (view.CH4Dim == 1 ? PresetFormLogic::kCH4LelFactor : 1.0) * 100.0;
    const double co = pick(view.CO) / (view.CODim == 1 ? PresetFormLogic::kCOMgFactor : 1.0);
    const double h2s = pick(view.H2S) / (view.H2SDim == 1 ? PresetFormLogic::kH2SMgFactor : 1.0) * 10.0;
    const struct {
        double value;
        const char *name;
    } fields[] = {{ch4, "CH4"}, {pick(view.CO2) * 100.0, "Custom"}, {pick(view.O2) * 10.0, "O2"}, {co, "CO"},
                  {h2s, "H2S"}};
    std::uint16_t units[5] = {};
    for (int i = 0; i < 5; ++i) {
        const std::optional<std::uint16_t> u = DeviceUnits(fields[i].value);
        if (!u) {
            if (badField)
                *badField = QString::fromLatin1(fields[i].name) + QLatin1Char(' ')
                            + (second ? Tr("Alarm2") : Tr("Alarm1"));
            return std::nullopt;
        }
        units[i] = *u;
    }
    return TAIAlarm{units[0], units[1], units[2], units[3], units[4]};
}

// Each enabled checkbox sets its own bit, and CO2Sensor 1 sets Chem3Cell. In H2S mode, the H2S
// checkbox and the high CO range have separate bits. Otherwise the H2S checkbox is ignored, and a
// high CO range sets the EnableH2S bit.
std::uint32_t PresetUploadPlan::GasFlags(const PresetFormView &view, bool h2sMode)
{
    std::uint32_t flags = 0;
    if (view.EnableCH4)
        flags |= GasFlag::EnableCH4;
    if (view.EnableCO2)
        flags |= GasFlag::EnableCO2;
    if (view.EnableO2)
        flags |= GasFlag::EnableO2;
    if (view.EnableCO)
        flags |= GasFlag::EnableCO;
    if (view.CO2Sensor == 1) // "NO"
        flags |= GasFlag::Chem3Cell;
    const bool coHigh = view.COrange == 1;
    if (h2sMode) {
        if (view.EnableH2S)
            flags |= GasFlag::EnableH2S;
        if (coHigh)
            flags |= GasFlag::RangeCOHigh;
    } else if (coHigh) {
        flags |= GasFlag::EnableH2S; // the older layout keeps the CO range here
    }
    return flags;
}

// Starts from the device's current block, so every field the form does not set keeps the value
// that was read. Both alarm sets must convert, and badField names the first one that fails.
std::optional<TGasSettings> PresetUploadPlan::GasSettings(const PresetFormView &view, const TGasSettings &current,
                                                          QString *badField)
{
    const std::optional<TAIAlarm> a1 = DeviceAlarms(view, false, badField);
    if (!a1)
        return std::nullopt;
    const std::optional<TAIAlarm> a2 = DeviceAlarms(view, true, badField);
    if (!a2)
        return std::nullopt;
    TGasSettings gs = current;
    gs.Alarm1 = *a1;
    gs.Alarm2 = *a2;
    gs.Flags = GasFlags(view, true);
    std::uint8_t *of = gs.OptionFlags;
    // An amplifier byte is written only when its gas is enabled; otherwise the current byte is
    // kept. With CO2 enabled but CO2Sensor not 1, the byte becomes 0.
    if (view.EnableCO2)
        of[OptionByte::AmpCHEM3] = view.CO2Sensor == 1 ? PresetFormLogic::AmplifierCode(view.CO2Amp) : 0;
    if (view.EnableH2S)
        of[OptionByte::AmpH2S] = PresetFormLogic::AmplifierCode(view.H2SAmp);
    // Sets or clears one bit and leaves the others in the byte as read.
    auto setBit = [](std::uint8_t &byte, int bit, bool on) {
        byte = std::uint8_t(on ? (byte | (1u << bit)) : (byte & ~(1u << bit)));
    };
    setBit(of[OptionByte::Units], 1, view.CODim == 1);
    setBit(of[OptionByte::Units], 2, view.H2SDim == 1);
    setBit(of[OptionByte::Units], 7, view.ComboSensor);
    setBit(of[OptionByte::Options], 0, view.SensorAutoZero);
    // Each 16-bit bias mask is stored low byte first in two consecutive option bytes.
    const std::uint16_t biasH2S = PresetFormLogic::BiasMask(view.H2SBias, view.H2SBiasNeg);
    const std::uint16_t biasCHEM3 = PresetFormLogic::BiasMask(view.CO2Bias, view.CO2BiasNeg);
    of[OptionByte::BiasH2S] = std::uint8_t(biasH2S & 0xFF);
    of[OptionByte::BiasH2S + 1] = std::uint8_t(biasH2S >> 8);
    of[OptionByte::BiasCHEM3] = std::uint8_t(biasCHEM3 & 0xFF);
    of[OptionByte::BiasCHEM3 + 1] = std::uint8_t(biasCHEM3 >> 8);
    // A negative CH4Type, such as a list with no selection, is stored as 0.
    gs.Gases.CH4 = std::uint8_t(view.CH4Type >= 0 ? view.CH4Type : 0);
    if (view.CH4Dim == 0)
        gs.ChemType ^= 0x40; // CH4 in "% VOL"
    return gs;
}

// Starts from a zeroed record, not from the device's block. Only four thresholds per alarm set are
// copied, so the H2S threshold is computed and checked but not sent.
std::optional<TGasSettingsOld> PresetUploadPlan::OldGasSettings(const PresetFormView &view, QString *badField)
{
    const std::optional<TAIAlarm> a1 = DeviceAlarms(view, false, badField);
    if (!a1)
        return std::nullopt;
    const std::optional<TAIAlarm> a2 = DeviceAlarms(view, true, badField);
    if (!a2)
        return std::nullopt;
    TGasSettingsOld old{};
    const std::uint16_t first[4] = {a1->CH4, a1->CO2, a1->O2, a1->CO};
    const std::uint16_t second[4] = {a2->CH4, a2->CO2, a2->O2, a2->CO};
    std::memcpy(old.Alarm1, first, sizeof first);
    std::memcpy(old.Alarm2, second, sizeof second);
    old.Flags = GasFlags(view, false);
    return old;
}

// Each step is appended only after its payload converts. A failure therefore returns no plan at
// all, rather than a partial one.
std::optional<PresetUploadPlan> PresetUploadPlan::Build(const PresetFormView &view, const TAllInfo &ee,
                                                        bool h2sMode, Failure *failure)
{
    // The message is "Conversion error!", a newline, and then what failed.
    auto fail = [failure](const QString &what) -> std::optional<PresetUploadPlan> {
        if (failure)
            failure->message = ConversionErrorText() + QLatin1Char('\n') + what;
        return std::nullopt;
    };
    // Finds the row by name in the O2 or chemical row list and quotes that cell's text. The quote
    // is empty when the row is not found or the cell is missing.
    auto cell = [](const QString &grid, const QString &row, const QStringList &cells) {
        const int index = (grid == QLatin1String("O2") ? PresetFormLogic::O2RowNames()
                                                        : PresetFormLogic::ChemRowNames())
                              .indexOf(row);
        const QString text = index >= 0 && index < cells.size() ? cells.at(index) : QString();
        return Tr("Coef. %1, row %2: \"%3\"").arg(grid, row, text);
    };

    PresetUploadPlan plan;
    // The log interval must fit U16, and the language must be 0..2. Both are checked before any
    // step is added.
    if (view.LogInterval < 0 || view.LogInterval > 0xFFFF)
        return fail(Tr("Log interval, sec.:") + QLatin1Char(' ') + QString::number(view.LogInterval));
    if (view.Language < 0 || view.Language > 2)
        return fail(Tr("Language:"));
    if (view.DeviceNum < 0 || view.DeviceNum > PresetFormLogic::kMaxDeviceNum)
        return fail(Tr("Start № device:") + QLatin1Char(' ') + QString::number(view.DeviceNum));
    const std::optional<std::array<std::uint8_t, 4>> manuf = Conversion::DateTimeToDevTime(view.ProductionDate);
    if (!manuf)
        return fail(Tr("Production date:"));

    // The order of the appends is the order of sending, and it follows TSendSteps. ssSendCoefH2S
    // is present only in H2S mode.
    plan.steps.push_back({ssSendLog, cmdSetPeriod, U16(std::uint16_t(view.LogInterval))});
    plan.steps.push_back({ssSendLang, cmdSetLang, QByteArray(1, char(view.Language))});
    plan.steps.push_back(
        {ssSendManuf, cmdSetManufDate, QByteArray(reinterpret_cast<const char *>(manuf->data()), 4)});
    plan.steps.push_back({ssSendNum, cmdSetNum, U16(std::uint16_t(view.DeviceNum))});

    // bad is shared by every builder below. Each one writes it only when it fails, so it always
    // names the current failure.
    QString bad;
    if (h2sMode) {
        const std::optional<TGasSettings> gs = GasSettings(view, ee.GasSettings, &bad);
        if (!gs)
            return fail(bad);
        plan.steps.push_back({ssSendGas, cmdSetGasSettings, Bytes(*gs)});
    } else {
        const std::optional<TGasSettingsOld> gs = OldGasSettings(view, &bad);
        if (!gs)
            return fail(bad);
        plan.steps.push_back({ssSendGas, cmdSetGasSettings, Bytes(*gs)});
    }

    const std::optional<TAICoefO2> o2 = O2Coefficients(view.CoefO2, &bad);
    if (!o2)
        return fail(cell(QStringLiteral("O2"), bad, view.CoefO2));
    plan.steps.push_back({ssSendCoefO2, cmdSetCoefO2, Bytes(*o2)});

    const std::optional<TAICoefCHEM> co = ChemCoefficients(view.CoefCO, &bad);
    if (!co)
        return fail(cell(QStringLiteral("CO"), bad, view.CoefCO));
    plan.steps.push_back({ssSendCoefCO, cmdSetCoefCO, Bytes(*co)});

    if (h2sMode) {
        const std::optional<TAICoefCHEM> h2s = ChemCoefficients(view.CoefH2S, &bad);
        if (!h2s)
            return fail(cell(QStringLiteral("H2S"), bad, view.CoefH2S));
        plan.steps.push_back({ssSendCoefH2S, cmdSetCoefH2S, Bytes(*h2s)});
    }

    const std::optional<TAICoefCHEM> chem3 = ChemCoefficients(view.CoefCHEM3, &bad);
    if (!chem3)
        return fail(cell(QStringLiteral("CHEM3"), bad, view.CoefCHEM3));
    plan.steps.push_back({ssSendCoefCHEM3, cmdSetCoefCHEM3, Bytes(*chem3)});

    // The time step's payload is left empty here. The erase-log command carries no payload.
    plan.steps.push_back({ssSendTime, cmdSetTime, {}});
    plan.steps.push_back({ssSendEraseLog, cmdLogErase, {}});
    return plan;
}

} // namespace kvt
