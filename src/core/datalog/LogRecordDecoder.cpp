/*
 * Decodes 42-byte log records into table cell texts, chart values and information strings. A
 * per-type table pairs each record type with its event text, the layout of its information text,
 * and the decimals and divisor for float fields. The constructor resolves the gas scaling for each
 * channel from the log's header and translates every fixed text once. After that, each cell can be
 * built by appending cached strings and formatted numbers. Measurement records fill the per-column
 * cells. Every other type fills only lcInfo, using the layout its table entry names.
 */
#include "LogRecordDecoder.h"

#include "LogColumns.h"
#include "LogTextFormat.h"
#include "TLogRecordType.h"
#include "model/Conversion.h"

#include <QCoreApplication>
#include <QLocale>

namespace kvt {

using namespace datalog;

namespace {

// Selects which payload layout AppendInfo decodes for a record type.
enum InfoForm : std::uint8_t {
    ifNone,
    ifChangeFromPC,
    ifSetTime,
    ifBattery,
    ifEntered,
    ifPassword,
    ifCalibration,
    ifRangeLow,
    ifRangeHigh,
    ifWarningAlarm,
    ifDangerAlarm,
    ifZeroChanged,
    ifPressure,
};

// The decimals field is passed to FloatToStrPoint. The stored thresholds of alarm changes are
// divided by divisor before they are formatted.
struct TypeInfo {
    const char *event;
    InfoForm form;
    std::uint8_t decimals;
    std::uint8_t divisor;
};

// Texts are marked in place so that lupdate finds them.
const TypeInfo kTypes[kLastRecordType + 1] = {
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Measurement"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Battery empty"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change settings"), ifChangeFromPC, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Flashlight ON"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Flashlight OFF"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Setting the time"), ifSetTime, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Charge start"), ifBattery, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Charge done"), ifBattery, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Charge break"), ifBattery, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Switching on"), ifBattery, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Switching off"), ifBattery, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Unlocking device"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Invalid password"), ifEntered, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Changing the password"), ifPassword, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Setting menu"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Connecting to a PC"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration CH4"), ifCalibration, 2, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration CO2"), ifCalibration, 2, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration CH4"), ifCalibration, 2, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration CO2"), ifCalibration, 2, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration CO"), ifCalibration, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration CO"), ifCalibration, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration O2"), ifCalibration, 1, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration O2"), ifCalibration, 1, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change range"), ifRangeLow, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change range"), ifRangeHigh, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm CH4"), ifWarningAlarm, 2, 100},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm CO2"), ifWarningAlarm, 2, 100},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm CO"), ifWarningAlarm, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm O2"), ifWarningAlarm, 1, 10},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm CH4"), ifDangerAlarm, 2, 100},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm CO2"), ifDangerAlarm, 2, 100},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm CO"), ifDangerAlarm, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm O2"), ifDangerAlarm, 1, 10},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm H2S"), ifDangerAlarm, 1, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Change alarm H2S"), ifWarningAlarm, 1, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration H2S"), ifCalibration, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Calibration H2S"), ifCalibration, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Sensors Zero Changed"), ifZeroChanged, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Pump ON"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Pump OFF"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Log erased"), ifNone, 0, 1},
    {QT_TRANSLATE_NOOP("LogRecordDecoder", "Pressure compensation"), ifPressure, 0, 1},
};

// Entry b names bit b of a sensor state byte. Each text ends with a blank, so texts concatenated
// by AppendStates stay separated.
const char *const kStateBits[8] = {
    QT_TRANSLATE_NOOP("LogRecordDecoder", "Self-test "),
    QT_TRANSLATE_NOOP("LogRecordDecoder", "Sharp change "),
    QT_TRANSLATE_NOOP("LogRecordDecoder", "Levels below "),
    QT_TRANSLATE_NOOP("LogRecordDecoder", "Non-static mode "),
    QT_TRANSLATE_NOOP("LogRecordDecoder", "Dynamic mode "),
    QT_TRANSLATE_NOOP("LogRecordDecoder", "The sharp drop "),
    QT_TRANSLATE_NOOP("LogRecordDecoder", "Exceeding the boundaries "),
    QT_TRANSLATE_NOOP("LogRecordDecoder", "Failure "),
};

// Uses the same context as the QT_TRANSLATE_NOOP marks, so the stored source texts find their
// translations.
QString Tr(const char *text)
{
    return QCoreApplication::translate("LogRecordDecoder", text);
}

// Where a channel's raw value lies in a measurement and when it is off scale;
// indexed by GasSlot().
struct RawGasField {
    // Byte offset of the channel's raw uint16 in a measurement record.
    std::size_t offset;
    // Off-scale bound in whole units. It is multiplied by 10^Digits before it is compared with the
    // raw value.
    int limit;
};
// Ordered by slot (CH4, CO2, O2, CO, H2S), not by record position, which is why O2 at byte 11
// comes before CO at byte 9.
constexpr RawGasField kRawGasFields[kGasSlotCount] = {
    {5, 100},   // CH4
    {7, 100},   // CO2
    {11, 1000}, // O2
    {9, 10000}, // CO
    {13, 200},  // H2S, always tenths of ppm
};
constexpr int kH2SDigits = 1;

// Exact integer power of ten, for example Pow10(2) = 100. Zero or a negative n gives 1.
constexpr std::int64_t Pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Gas scaling comes from the header's gas types. H2S is then forced to Known with one digit, so it
// is shown even when the header gives no usable code for it. All texts are translated here once,
// so decoding a cell never calls the translator.
LogRecordDecoder::LogRecordDecoder(const TGas_Type &gases)
{
    for (GasChannel channel : kGasChannels)
        FGas[std::size_t(GasSlot(channel))] = LogGasInfo::Of(GasCodeOf(gases, channel));
    // H2S is scaled by fixed tenths whatever the header says.
    LogGasInfo &h2s = FGas[std::size_t(GasSlot(GasChannel::H2S))];
    h2s.Known = true;
    h2s.Digits = kH2SDigits;

    // FEvents and kTypes both have kLastRecordType + 1 entries, so every index in this loop is
    // valid.
    for (int t = 0; t <= kLastRecordType; ++t)
        FEvents[std::size_t(t)] = Tr(kTypes[t].event);
    for (int b = 0; b < 8; ++b)
        FStates[std::size_t(b)] = Tr(kStateBits[b]);
    FUnknown = QStringLiteral("---");
    FDecimalPoint = QLocale::system().decimalPoint();

    FCap = QCoreApplication::translate("LogRecordDecoder", " Cap: ");
    FVolt = QCoreApplication::translate("LogRecordDecoder", "   Volt: ");
    FBattTime = QCoreApplication::translate("LogRecordDecoder", "   Time: ");
    FMeas = QCoreApplication::translate("LogRecordDecoder", "Meas: ");
    FPoint = QCoreApplication::translate("LogRecordDecoder", "  Point: ");
    FOk = QCoreApplication::translate("LogRecordDecoder", "  OK");
    FError = QCoreApplication::translate("LogRecordDecoder", "  Error!");
    FOld = QCoreApplication::translate("LogRecordDecoder", "Old: ");
    FNew = QCoreApplication::translate("LogRecordDecoder", "    New: ");
    FWarning = QCoreApplication::translate("LogRecordDecoder", "Warning alarm ");
    FDanger = QCoreApplication::translate("LogRecordDecoder", "Danger alarm ");
    FEntered = QCoreApplication::translate("LogRecordDecoder", "Entered: ");
    FDisabled = QCoreApplication::translate("LogRecordDecoder", "DISABLED");
    FNewCode = QCoreApplication::translate("LogRecordDecoder", "New: ");
    FRangeLow = QCoreApplication::translate("LogRecordDecoder", "Set range to LOW");
    FRangeHigh = QCoreApplication::translate("LogRecordDecoder", "Set range to HIGH");
    FChangeFromPC = QCoreApplication::translate("LogRecordDecoder", "Change gas settings from PC");
    FO2Diff = QCoreApplication::translate("LogRecordDecoder", "O2Diff=");
    FCODiff = QCoreApplication::translate("LogRecordDecoder", "; COdiff=");
    FH2SDiff = QCoreApplication::translate("LogRecordDecoder", "; H2Sdiff=");
    FDiff = QCoreApplication::translate("LogRecordDecoder", "Diff = ");
}

// Date, time and event apply to every record. The gas, voltage and state columns are filled only
// for lrMeasurement. Other records with a known type fill only lcInfo, and their remaining columns
// stay empty.
void LogRecordDecoder::AppendCell(QString &out, const std::uint8_t *record, int column) const
{
    const int type = record[kRecType];
    switch (column) {
    case lcDate:
        AppendDate(out, ReadU32(record + kRecTime));
        return;
    case lcTime:
        AppendTime(out, ReadU32(record + kRecTime));
        return;
    case lcEvent:
        // The type is an unsigned byte, so only the upper bound needs a check.
        out.append(type <= kLastRecordType ? FEvents[std::size_t(type)] : FUnknown);
        return;
    default:
        break;
    }
    if (type == lrMeasurement)
        AppendMeasurementCell(out, record, column);
    else if (column == lcInfo && HasInfoSpan(type))
        AppendInfo(out, record);
}

QString LogRecordDecoder::Cell(const std::uint8_t *record, int column) const
{
    QString text;
    AppendCell(text, record, column);
    return text;
}

// Calls Cell once per column, so column 0 comes out empty because AppendCell has no case for it.
QStringList LogRecordDecoder::Row(const std::uint8_t *record, int columnCount) const
{
    QStringList cells;
    cells.reserve(columnCount);
    for (int c = 0; c < columnCount; ++c)
        cells.append(Cell(record, c));
    return cells;
}

QString LogRecordDecoder::EventText(int recordType) const
{
    if (recordType >= 0 && recordType <= kLastRecordType)
        return FEvents[std::size_t(recordType)];
    return FUnknown;
}

// Shares AppendInfo with the table's lcInfo cell, so the two texts are identical.
QString LogRecordDecoder::InfoText(const std::uint8_t *record) const
{
    QString text;
    if (HasInfoSpan(record[kRecType]))
        AppendInfo(text, record);
    return text;
}

QString LogRecordDecoder::StateText(std::uint8_t flags) const
{
    QString text;
    AppendStates(text, flags);
    return text;
}

// Uses the same scaling and off-scale test as AppendGasCell. For example, CH4 with 2 digits and
// raw 250 gives 2.5. The limit is 100 × 100 = 10000, so a raw value of 10001 is OverLimit. A
// channel whose gas is unknown returns Known = false and Value 0.
LogRecordDecoder::GasValue LogRecordDecoder::MeasurementValue(const std::uint8_t *record, GasChannel channel) const
{
    GasValue v;
    const auto slot = std::size_t(GasSlot(channel));
    const LogGasInfo &gas = FGas[slot];
    if (!gas.Known)
        return v;
    const RawGasField &field = kRawGasFields[slot];
    const std::int64_t raw = ReadU16(record + field.offset);
    v.Known = true;
    v.OverLimit = raw > field.limit * Pow10(gas.Digits);
    v.Value = double(raw) / double(Pow10(gas.Digits));
    return v;
}

// A channel whose gas is unknown adds nothing to the cell. A value above limit × 10^Digits shows
// "---". Otherwise AppendScaled gets the channel's digits both as the scale and as the number of
// decimals.
void LogRecordDecoder::AppendGasCell(QString &out, const std::uint8_t *record, GasChannel channel) const
{
    const auto slot = std::size_t(GasSlot(channel));
    const LogGasInfo &gas = FGas[slot];
    if (!gas.Known)
        return;
    const RawGasField &field = kRawGasFields[slot];
    const std::int64_t raw = ReadU16(record + field.offset);
    if (raw > field.limit * Pow10(gas.Digits))
        out.append(FUnknown);
    else
        AppendScaled(out, raw, gas.Digits, gas.Digits);
}

// Appends from the lowest bit up. For example, flags 0x05 give "Self-test Levels below ", trailing
// blank included.
void LogRecordDecoder::AppendStates(QString &out, std::uint8_t flags) const
{
    for (int b = 0; b < 8; ++b) {
        if ((flags >> b) & 1u)
            out.append(FStates[std::size_t(b)]);
    }
}

// The byte offsets are the ones logrec::Measurement writes. Temperature is read signed, so values
// below zero come out negative.
void LogRecordDecoder::AppendMeasurementCell(QString &out, const std::uint8_t *r, int column) const
{
    switch (column) {
    case lcTemperature:
        AppendScaled(out, ReadI16(r + 17), 1, 1);
        break;
    case lcPressure:
        // The value is stored in Pa. A scale of 3 shows it in kPa with two decimals.
        AppendScaled(out, ReadU32(r + 22), 3, 2);
        break;
    case lcCH4:
        AppendGasCell(out, r, GasChannel::CH4);
        break;
    case lcCO2:
        AppendGasCell(out, r, GasChannel::CO2);
        break;
    case lcCO:
        AppendGasCell(out, r, GasChannel::CO);
        break;
    case lcO2:
        AppendGasCell(out, r, GasChannel::O2);
        break;
    case lcH2S:
        AppendGasCell(out, r, GasChannel::H2S);
        break;
    case lcStateCH4:
        AppendStates(out, r[26]);
        break;
    case lcStateCO2:
        AppendStates(out, r[27]);
        break;
    // Hours are not wrapped, and minutes always take two digits. For example, 125 minutes give
    // "2:05", and 6000 give "100:00".
    case lcWorkTime: {
        const unsigned minutes = ReadU16(r + 15);
        AppendUInt(out, minutes / 60);
        out.append(QLatin1Char(':'));
        const char mm[2] = {char('0' + minutes % 60 / 10), char('0' + minutes % 10)};
        out.append(QLatin1StringView(mm, 2));
        break;
    }
    case lcVoltage:
        // The stored code is offset by 200 hundredths of a volt, so code 170 gives 370, i.e. 3.70
        // V. The table shows it with one decimal, while the battery information text uses two.
        AppendScaled(out, std::int64_t(r[21]) + 200, 2, 1);
        break;
    case lcCapacity:
        AppendInt(out, ReadI16(r + 19));
        break;
    case lcVoltCH4:
        AppendScaled(out, ReadU16(r + 36), 2, 2);
        break;
    case lcVoltCO2:
        AppendScaled(out, ReadU16(r + 34), 2, 2);
        break;
    case lcVoltCO:
        AppendScaled(out, ReadU16(r + 30), 2, 2);
        break;
    case lcVoltO2:
        AppendScaled(out, ReadU16(r + 32), 2, 2);
        break;
    case lcVoltH2S:
        AppendScaled(out, ReadU16(r + 38), 2, 2);
        break;
    default:
        break;
    }
}

// Values from 0 to 100 are tenths shown as they are: 37 gives "3.7". A value of 105 gives "-0.5".
void LogRecordDecoder::AppendOffset(QString &out, std::uint16_t w) const
{
    // Above 100 the value counts downwards from zero in tenths.
    if (w > 100) {
        out.append(QLatin1Char('-'));
        out.append(GeneralFormat((w - 100) / 10.0, FDecimalPoint));
    } else {
        out.append(GeneralFormat(w / 10.0, FDecimalPoint));
    }
}

// Callers pass only records whose type passes HasInfoSpan, because kTypes is indexed by the type
// byte without a bound check.
void LogRecordDecoder::AppendInfo(QString &out, const std::uint8_t *r) const
{
    const TypeInfo &info = kTypes[r[kRecType]];
    switch (info.form) {
    case ifNone:
        break;
    case ifChangeFromPC:
        out.append(FChangeFromPC);
        break;
    case ifSetTime:
        AppendDateTime(out, ReadU32(r + 5));
        break;
    case ifBattery:
        out.append(FCap);
        AppendInt(out, ReadI16(r + 9));
        out.append(FVolt);
        // Same code + 200 hundredths as the voltage column, but with two decimals here.
        AppendScaled(out, std::int64_t(r[11]) + 200, 2, 2);
        out.append(FBattTime);
        AppendUInt(out, ReadU16(r + 12));
        break;
    case ifEntered:
        out.append(FEntered);
        AppendUInt(out, ReadU16(r + 5));
        break;
    case ifPassword: {
        const std::uint16_t code = ReadU16(r + 5);
        // A new code of 0 means the password was turned off.
        if (code == 0) {
            out.append(FDisabled);
        } else {
            out.append(FNewCode);
            AppendUInt(out, code);
        }
        break;
    }
    case ifCalibration:
        out.append(FMeas);
        // The decimals come from the type: 2 for CH4 and CO2, 1 for O2, and 0 for CO and H2S.
        out.append(Conversion::FloatToStrPoint(ReadF32(r + 5), info.decimals));
        out.append(FPoint);
        out.append(Conversion::FloatToStrPoint(ReadF32(r + 9), info.decimals));
        // Only a zero byte counts as success. Any other value shows the error text.
        out.append(r[13] == 0 ? FOk : FError);
        break;
    case ifRangeLow:
        out.append(FRangeLow);
        break;
    case ifRangeHigh:
        out.append(FRangeHigh);
        break;
    case ifWarningAlarm:
    case ifDangerAlarm:
        out.append(info.form == ifWarningAlarm ? FWarning : FDanger);
        out.append(FOld);
        // The stored value is divided first. A CH4 threshold stored as 150 with divisor 100 shows
        // "1.50". An O2 threshold stored as 195 with divisor 10 shows "19.5".
        out.append(Conversion::FloatToStrPoint(double(ReadF32(r + 5)) / info.divisor, info.decimals));
        out.append(FNew);
        out.append(Conversion::FloatToStrPoint(double(ReadF32(r + 9)) / info.divisor, info.decimals));
        break;
    // O2 is at bytes 11–12 and uses the offset form. CO at 9–10 and H2S at 13–14 are shown as
    // plain unsigned numbers, and the text ends with ';'.
    case ifZeroChanged:
        out.append(FO2Diff);
        AppendOffset(out, ReadU16(r + 11));
        out.append(FCODiff);
        AppendUInt(out, ReadU16(r + 9));
        out.append(FH2SDiff);
        AppendUInt(out, ReadU16(r + 13));
        out.append(QLatin1Char(';'));
        break;
    // Uses the same offset form and byte position as the O2 difference above.
    case ifPressure:
        out.append(FDiff);
        AppendOffset(out, ReadU16(r + 11));
        break;
    }
}

} // namespace kvt
