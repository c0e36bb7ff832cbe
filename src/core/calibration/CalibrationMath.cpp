/*
 * Computes calibration corrections for one channel of a detector record and builds the write that
 * sends them. Zero and Span take the sample's raw reading and usually adjust the four trim floats
 * (InitOfs, InitAmp, TarOfs, TarAmp) at the start of the channel's coefficient record. They write
 * those floats back into the caller's record and return the whole record as the payload. For
 * channels #3 and #4 on volume sensors, they send a text command to the sensor instead. PlaceOf
 * picks the record and command. Estimate evaluates the channel's polynomial model from its voltage
 * when the reading is zero. A default CalibrationWrite means nothing is to be sent.
 */
#include "CalibrationMath.h"

#include "CalibrationChannel.h"
#include "model/GasTables.h"
#include "model/Rounding.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace kvt::CalibrationMath {

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("CalibrationMath", text); }

// Where a channel's coefficient record sits in TAllInfo and how it is sent.
struct RecordPlace {
    // Byte offset of the channel's coefficient record inside TAllInfo.
    std::size_t Offset;
    // Number of bytes sent as the payload.
    std::size_t Size;
    std::uint8_t Command;
};

RecordPlace PlaceOf(const TAllInfo &record, int index)
{
    switch (index) {
    case 0: return {offsetof(TAllInfo, CoefCO), sizeof(TAICoefCHEM), cmdSetCoefCO};
    case 1:
        // Channel #2 uses the O2 layout only when its gas code is 4; any other code uses the CHEM
        // layout at CoefCHEM2.
        if (CalibrationChannel::GasCode(record, 1) == 4)
            return {offsetof(TAllInfo, CoefO2), sizeof(TAICoefO2), cmdSetCoefO2};
        return {offsetof(TAllInfo, CoefCHEM2), sizeof(TAICoefCHEM), cmdSetCoefCHEM2};
    case 2: return {offsetof(TAllInfo, CoefCHEM3), sizeof(TAICoefCHEM), cmdSetCoefCHEM3};
    case 3: return {offsetof(TAllInfo, CoefCHEM4), sizeof(TAICoefCHEM), cmdSetCoefCHEM4};
    // Every other index, including out-of-range ones, maps to H2S, so callers check the index
    // first.
    default: return {offsetof(TAllInfo, CoefH2S), sizeof(TAICoefCHEM), cmdSetCoefH2S};
    }
}

// The four leading floats both coefficient layouts share.
struct Trim {
    float InitOfs = 0.0f;
    float InitAmp = 0.0f;
    float TarOfs = 0.0f;
    float TarAmp = 0.0f;
};
// Trim values are read and written at the same offsets for both layouts; this assertion ties the
// two layouts together.
static_assert(offsetof(TAICoefCHEM, TarAmp) == 12 && offsetof(TAICoefO2, TarAmp) == 12);

Trim ReadTrim(const TAllInfo &record, const RecordPlace &place)
{
    std::array<float, 4> f{};
    // Copying from the byte offset avoids forming a float pointer into the record.
    std::memcpy(f.data(), reinterpret_cast<const char *>(&record) + place.Offset, sizeof f);
    return {f[0], f[1], f[2], f[3]};
}

void WriteTrim(TAllInfo &record, const RecordPlace &place, const Trim &trim)
{
    const std::array<float, 4> f{trim.InitOfs, trim.InitAmp, trim.TarOfs, trim.TarAmp};
    std::memcpy(reinterpret_cast<char *>(&record) + place.Offset, f.data(), sizeof f);
}

// Float array of a packed record, copied out so no pointer into it is formed.
template <std::size_t N>
std::array<float, N> Floats(const void *at)
{
    std::array<float, N> out{};
    std::memcpy(out.data(), at, sizeof out);
    return out;
}

float PowerOfTenF(int digits) { return static_cast<float>(PowerOfTen(digits)); }

// Tries GasTableV0 first and falls back to GasTableV1 only for codes V0 lacks.
bool IsChemOnChannel4(std::uint8_t code)
{
    const GasDescriptor *gas = FindGas(GasTableV0, code);
    if (!gas) // codes the older table never had
        gas = FindGas(GasTableV1, code);
    return gas && gas->SensorKind == gkChem;
}

// Computes (D0 + D1·x − B(t)) · T(t), where B and T are six-coefficient polynomials of the
// corrected temperature.
float ChemTerm(const TAICoefCHEM &c, float x, float t)
{
    const auto d = Floats<2>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefCHEM, CoefD));
    const auto ct = Floats<6>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefCHEM, CoefT));
    const auto b = Floats<6>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefCHEM, CoefB));
    const float diff = Poly(d.data(), 2, x) - Poly(b.data(), 6, t);
    return diff * Poly(ct.data(), 6, t);
}

float PidTerm(const TAICoefCHEM &c, const TGasSettings &gs, float x, float t)
{
    const auto coef = Floats<5>(reinterpret_cast<const char *>(&gs) + offsetof(TGasSettings, Coef));
    // The four floats from CoefD on: CoefD[0], CoefD[1], CoefT[0], CoefT[1].
    const auto low = Floats<4>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefCHEM, CoefD));
    const auto ct = Floats<6>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefCHEM, CoefT));
    const auto b = Floats<6>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefCHEM, CoefB));
    // x above coef[4] uses the gas-settings cubic Coef[0..3]; at or below it, the record's four
    // floats are used.
    const std::array<float, 4> a = x > coef[4] ? std::array<float, 4>{coef[0], coef[1], coef[2], coef[3]} : low;
    // Unlike ChemTerm, B and T use only their first five coefficients here.
    const float diff = Poly(a.data(), 4, x) - Poly(b.data(), 5, t);
    return diff * Poly(ct.data(), 5, t);
}

float O2Term(const TAICoefO2 &c, float x, float t)
{
    const auto d = Floats<4>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefO2, CoefD));
    const auto ct = Floats<4>(reinterpret_cast<const char *>(&c) + offsetof(TAICoefO2, CoefT));
    return Poly(d.data(), 4, x) * Poly(ct.data(), 4, t);
}

CalibrationWrite Failed(int index, const QString &reason)
{
    CalibrationWrite w;
    w.State = CalibrationWriteState::Failed;
    w.StatusText = StatusText(index);
    w.Reason = reason;
    return w;
}

CalibrationWrite RecordSent(const TAllInfo &record, int index)
{
    CalibrationWrite w;
    w.State = CalibrationWriteState::Sent;
    const RecordWrite rw = ChannelRecord(record, index);
    w.Command = rw.Command;
    w.Payload = rw.Payload;
    w.StatusText = StatusText(index);
    return w;
}

CalibrationWrite SensorSent(int index, std::uint16_t target)
{
    CalibrationWrite w;
    w.State = CalibrationWriteState::Sent;
    w.Command = cmdSnsCmd;
    w.SensorText = true;
    w.Payload.append(static_cast<char>(SensorNumber(index)));
    w.Payload.append(SensorText(target));
    w.StatusText = StatusText(index);
    return w;
}

void StoreTarget(CalibrationTargets &targets, int index, std::uint16_t value)
{
    if (index == 2)
        targets.CalbConcCO2 = value;
    else if (index == 3)
        targets.CalbConcCH4 = value;
}

bool AllFinite(const Trim &t)
{
    return std::isfinite(t.InitOfs) && std::isfinite(t.InitAmp) && std::isfinite(t.TarOfs)
        && std::isfinite(t.TarAmp);
}

} // namespace

// Returns a[0] + a[1]·v + … + a[n−1]·v^(n−1), built from running powers in float. Example: a = {1,
// 2, 3} and v = 2 give 1 + 4 + 12 = 17. A count of n ≤ 0 gives 0.
float Poly(const float *a, int n, float v)
{
    if (n <= 0)
        return 0.0f;
    float sum = a[0];
    float power = 1.0f;
    for (int k = 1; k < n; ++k) {
        power = power * v;
        const float term = a[k] * power;
        sum = sum + term;
    }
    return sum;
}

float Estimate(const TAllInfo &record, int index, float millivolts, float temperature)
{
    if (!CalibrationChannel::IsValidIndex(index))
        return 0.0f;
    const RecordPlace place = PlaceOf(record, index);
    const char *at = reinterpret_cast<const char *>(&record) + place.Offset;
    const bool o2 = place.Command == cmdSetCoefO2;
    const std::size_t coefD = o2 ? offsetof(TAICoefO2, CoefD) : offsetof(TAICoefCHEM, CoefD);
    const std::size_t dTAt = o2 ? offsetof(TAICoefO2, dT) : offsetof(TAICoefCHEM, dT);
    // A first CoefD of 0 returns 0 without evaluating the model.
    if (Floats<1>(at + coefD)[0] == 0.0f)
        return 0.0f;
    // The model runs on the temperature less the record's dT offset.
    const float t = temperature - Floats<1>(at + dTAt)[0];

    float s = 0.0f;
    if (o2) {
        TAICoefO2 c;
        std::memcpy(&c, at, sizeof c);
        s = O2Term(c, millivolts, t);
    } else {
        TAICoefCHEM c;
        std::memcpy(&c, at, sizeof c);
        // Channel #4 with a gas that is not chemical in either table uses PidTerm, which also
        // takes the gas-settings coefficients.
        if (index == 3 && !IsChemOnChannel4(CalibrationChannel::GasCode(record, 3))) {
            TGasSettings gs;
            std::memcpy(&gs, &record.GasSettings, sizeof gs);
            s = PidTerm(c, gs, millivolts, t);
        } else {
            s = ChemTerm(c, millivolts, t);
        }
    }
    const Trim trim = ReadTrim(record, place);
    // Applies the trim in two stages, ((s + InitOfs) · InitAmp + TarOfs) · TarAmp. Zero and Span
    // work this chain backwards.
    const float c1 = (s + trim.InitOfs) * trim.InitAmp;
    return (c1 + trim.TarOfs) * trim.TarAmp;
}

RecordWrite ChannelRecord(const TAllInfo &record, int index)
{
    if (!CalibrationChannel::IsValidIndex(index))
        return {};
    const RecordPlace place = PlaceOf(record, index);
    RecordWrite w;
    w.Command = place.Command;
    // The payload copies the record as it stands now, so Zero and Span write the new trim before
    // calling this.
    w.Payload = QByteArray(reinterpret_cast<const char *>(&record) + place.Offset, qsizetype(place.Size));
    return w;
}

bool UsesSensorText(const TAllInfo &record, int index)
{
    // Only channels #3 and #4 can use sensor text, and only when their GasTableV1 gas is a volume
    // sensor.
    if (index != 2 && index != 3)
        return false;
    const GasDescriptor *gas = CalibrationChannel::GasV1(record, index);
    return gas && gas->SensorKind == gkVolume;
}

std::uint8_t SensorNumber(int index)
{
    // Any index other than 2 gets the CH4 selector.
    return index == 2 ? kSensorSelectorCO2 : kSensorSelectorCH4;
}

QByteArray SensorText(std::uint16_t target)
{
    // The target is padded to four digits after "CALB ". For example, 7 gives "CALB 0007\r" and
    // 150 gives "CALB 0150\r". A target of 1000 or more gets no extra padding, so 1234 gives "CALB
    // 01234\r".
    QByteArray text;
    if (target == 0)
        text = "ZERO2";
    else if (target < 10)
        text = "CALB 000" + QByteArray::number(target);
    else if (target < 100)
        text = "CALB 00" + QByteArray::number(target);
    else
        text = "CALB 0" + QByteArray::number(target);
    text.append('\r');
    return text;
}

QString StatusText(int index)
{
    switch (index) {
    case 0: return Tr("Set coef. CO");
    case 1: return Tr("Set coef. O2");
    case 2: return Tr("Set Coef. CHEM3");
    case 3: return Tr("Set Coef. CHEM4");
    case 4: return Tr("Set coef. H2S");
    default: return {};
    }
}

// R is what the entered concentration is divided by: UnitFactor in the second unit, times 293.15 /
// (T + 273.15) for mg/m3. Example: factor 2 at 40 °C gives 2 · 0.9361 ≈ 1.872.
float UnitDivisor(const GasDescriptor &gas, int unitIndex, GasUnit selectedUnit, float temperature)
{
    float r = 1.0f;
    if (unitIndex != 0)
        r = gas.UnitFactor;
    if (selectedUnit == guMgM3) {
        // The ratio first, so that at 20 °C it is exactly 1 and R stays UnitFactor.
        const float ratio = 293.15f / (temperature + 273.15f);
        r = r * ratio;
    }
    return r;
}

CalibrationWrite Zero(TAllInfo &record, const TDbgShort4 &sample, int index, TSoftLevel level,
                      CalibrationTargets &targets)
{
    if (!CalibrationChannel::IsValidIndex(index))
        return Failed(index, Tr("No such channel"));
    const std::uint16_t raw = CalibrationChannel::Reading(sample, index);
    // A reading without a value returns a default write, so nothing is sent and the record stays
    // unchanged.
    if (raw >= CalibrationChannel::kNoValue)
        return {};

    // A sensor-text channel is zeroed by command and leaves the record untouched.
    if (UsesSensorText(record, index)) {
        StoreTarget(targets, index, 0);
        return SensorSent(index, 0);
    }
    const GasDescriptor *gas = CalibrationChannel::Gas(record, index);
    if (!gas)
        return Failed(index, Tr("Unknown gas code %1").arg(CalibrationChannel::GasCode(record, index)));

    const RecordPlace place = PlaceOf(record, index);
    Trim trim = ReadTrim(record, place);
    // TarAmp is a divisor below, and in root mode InitAmp is too, so zero values fail before any
    // arithmetic.
    if (trim.TarAmp == 0.0f)
        return Failed(index, Tr("TarAmp is 0"));
    if (level == slRoot && trim.InitAmp == 0.0f)
        return Failed(index, Tr("InitAmp is 0"));

    // Example: raw 35 with Digits 1 gives 3.5; channel #5 always divides by 10.
    const float divisor = index == 4 ? 10.0f : PowerOfTenF(gas->Digits);
    float w = static_cast<float>(raw) / divisor;
    // A zero reading is replaced by the model estimate from the sensor voltage in millivolts,
    // rounded to the gas's digits.
    if (w == 0.0f) {
        const float millivolts = CalibrationChannel::Voltage(sample, index) * 1000.0f;
        const float estimate = Estimate(record, index, millivolts, sample.Temp);
        w = static_cast<float>(RoundToDecimals(estimate, gas->Digits));
    }
    // Root mode carries the offset back through TarOfs and InitAmp into InitOfs and resets TarOfs
    // to 0 and TarAmp to 1. For example, w 3.5 with InitAmp 2 lowers InitOfs by 1.75. Other levels
    // only lower TarOfs: w 3.5 with TarAmp 1 and TarOfs 0 gives TarOfs −3.5.
    w = w / trim.TarAmp;
    if (level == slRoot) {
        w = (w - trim.TarOfs) / trim.InitAmp;
        trim.InitOfs = trim.InitOfs - w;
        trim.TarOfs = 0.0f;
        trim.TarAmp = 1.0f;
    } else {
        trim.TarOfs = trim.TarOfs - w;
    }
    // The check runs before WriteTrim, so a failed correction leaves the record as it was.
    if (!AllFinite(trim))
        return Failed(index, Tr("The corrected coefficients are not numbers"));

    WriteTrim(record, place, trim);
    StoreTarget(targets, index, 0);
    return RecordSent(record, index);
}

CalibrationWrite Span(TAllInfo &record, const TDbgShort4 &sample, int index, TSoftLevel level,
                      const SpanRequest &request, CalibrationTargets &targets)
{
    if (!CalibrationChannel::IsValidIndex(index))
        return Failed(index, Tr("No such channel"));
    const std::uint16_t raw = CalibrationChannel::Reading(sample, index);
    // Skips without a write on a zero or missing reading, or when the detector's gas code differs
    // from the panel's.
    if (raw == 0 || raw >= CalibrationChannel::kNoValue
        || CalibrationChannel::GasCode(record, index) != request.CalbGas)
        return {};

    const GasDescriptor *gas = CalibrationChannel::Gas(record, index);
    if (!gas)
        return Failed(index, Tr("Unknown gas code %1").arg(CalibrationChannel::GasCode(record, index)));

    const float r = UnitDivisor(*gas, request.UnitIndex, request.SelectedUnit, sample.Temp);
    if (!std::isfinite(r) || r <= 0.0f)
        return Failed(index, Tr("No unit factor at %1 °C").arg(double(sample.Temp)));
    // The target is in raw units: 50 entered with Digits 1 and R 1 gives 500.
    const float scaled = request.Concentration * PowerOfTenF(gas->Digits);
    const float target = scaled / r;

    if (index == 2 || index == 3) {
        // Channels #3 and #4 must round into 0..65535 on either path; the negated test also
        // rejects NaN.
        const double rounded = RoundHalfEven(target);
        if (!(rounded >= 0.0 && rounded <= 65535.0))
            return Failed(index, Tr("Span target %1 is out of the sensor's range").arg(double(target)));
        if (UsesSensorText(record, index)) {
            StoreTarget(targets, index, static_cast<std::uint16_t>(rounded));
            return SensorSent(index, static_cast<std::uint16_t>(rounded));
        }
    }

    const RecordPlace place = PlaceOf(record, index);
    Trim trim = ReadTrim(record, place);
    if (trim.TarAmp == 0.0f)
        return Failed(index, Tr("TarAmp is 0"));
    const float rawF = static_cast<float>(raw);
    // Root mode strips the target trim from the reading, d = raw / TarAmp − TarOfs, scales InitAmp
    // by target / d, then resets TarOfs to 0 and TarAmp to 1. Example: raw 480, TarAmp 1, TarOfs 0
    // and target 500 give a gain of about 1.042.
    if (level == slRoot) {
        if (trim.InitAmp == 0.0f)
            return Failed(index, Tr("InitAmp is 0"));
        const float q = rawF / trim.TarAmp;
        const float d = q - trim.TarOfs;
        if (d == 0.0f)
            return Failed(index, Tr("The reading without its trim offset is 0"));
        const float gain = target / d;
        trim.InitAmp = gain * trim.InitAmp;
        trim.TarOfs = 0.0f;
        trim.TarAmp = 1.0f;
    } else {
        // Other levels scale TarAmp by target / raw: TarAmp 1, target 500 and raw 480 give about
        // 1.042; raw is nonzero here.
        const float product = trim.TarAmp * target;
        trim.TarAmp = product / rawF;
    }
    if (!AllFinite(trim))
        return Failed(index, Tr("The corrected coefficients are not numbers"));

    WriteTrim(record, place, trim);
    // A record-based #3 or #4 also stores its rounded target, as the sensor path does.
    if (index == 2 || index == 3)
        StoreTarget(targets, index, static_cast<std::uint16_t>(RoundHalfEven(target)));
    return RecordSent(record, index);
}

} // namespace kvt::CalibrationMath
