/*
 * Turns a finished calibration session into history records and formats their fields. Records
 * walks each slot that took part and has a settings record. For each checked panel channel, it
 * combines the slot's ChannelResult, coefficients and gas through ResultText, DisplayValue and
 * DisplayStep. WrittenCoefficients reads back the numbers a CalibrationWrite payload carries.
 * Readings above kMaxValid become NaN rather than numbers.
 */
#include "CalibrationHistory.h"

#include "CalibrationChannel.h"
#include "history/HistoryLocation.h"
#include "model/GasUnits.h"
#include "model/Rounding.h"
#include "session/HistoryEvents.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace kvt::CalibrationHistory {

namespace {

// NaN keeps a missing reading apart from a real zero in the stored record.
constexpr double kNoReading = std::numeric_limits<double>::quiet_NaN();

int DisplayDecimals(const GasDescriptor &gas, int channel)
{
    // Channel #5 reads in tenths whatever gas its slot names.
    return channel == 4 ? 1 : gas.Digits;
}

} // namespace

// Any mode other than amZero is named "span".
QString ProcedureName(int accumMode)
{
    return accumMode == CalibrationSession::amZero ? QStringLiteral("zero") : QStringLiteral("span");
}

QString ResultText(const CalibrationSession::ChannelResult &result, bool gasMismatch)
{
    using Outcome = CalibrationSession::Outcome;
    // Every outcome but Skipped and None returns directly; those two fall through to the checks
    // below.
    switch (result.outcome) {
    case Outcome::Ok:
        return QStringLiteral("Ok");
    case Outcome::Error:
    case Outcome::NoAnswer:
    case Outcome::NotReady:
    case Outcome::Pending:
        return QStringLiteral("Error");
    case Outcome::Skipped:
    case Outcome::None:
        break;
    }
    // A skipped or untouched channel reads "Off" when its gas differed or its before reading had
    // no value, otherwise "Skip".
    if (gasMismatch || result.before > CalibrationChannel::kMaxValid)
        return QStringLiteral("Off");
    return QStringLiteral("Skip");
}

QVector<double> WrittenCoefficients(const CalibrationWrite &write)
{
    QVector<double> out;
    if (!write.sent())
        return out;
    if (write.SensorText) {
        // Selector byte, then "ZERO2\r" or "CALB 0nnn\r".
        const QByteArray text = write.Payload.mid(1).trimmed();
        // A "CALB" text yields the number after the keyword: "CALB 0150" gives 150. Any other
        // text, such as the zero command, gives 0.
        if (text.startsWith("CALB"))
            out << text.mid(4).trimmed().toDouble();
        else
            out << 0.0;
        return out;
    }
    // Both coefficient layouts start with InitOfs, InitAmp, TarOfs, TarAmp.
    if (write.Payload.size() < qsizetype(4 * sizeof(float)))
        return out;
    float trim[4];
    // Only the first four floats are returned; any further coefficients in the payload are not
    // read.
    std::memcpy(trim, write.Payload.constData(), sizeof trim);
    for (float value : trim)
        out << double(value);
    return out;
}

double DisplayValue(std::uint16_t raw, const GasDescriptor &gas, int channel, bool secondUnit, float temperature)
{
    // Anything above kMaxValid, including the no-value codes, becomes NaN.
    if (raw > CalibrationChannel::kMaxValid)
        return kNoReading;
    // Example: raw 250 on a gas with Digits 1 in the first unit gives 25.0. On channel #5 the
    // divisor is 10 whatever Digits says.
    double factor = secondUnit ? double(gas.UnitFactor) : 1.0;
    const GasUnit unit = secondUnit ? gas.Unit2 : gas.Unit1;
    // A sample without a sensible temperature keeps the 20 °C factor.
    if (unit == guMgM3 && std::isfinite(temperature) && temperature > -273.15f && temperature < 200.0f)
        factor *= 293.15 / (double(temperature) + 273.15);
    const int decimals = DisplayDecimals(gas, channel);
    return RoundToDecimals(double(raw) * factor / PowerOfTen(decimals), decimals);
}

double DisplayStep(const GasDescriptor &gas, int channel)
{
    return 1.0 / PowerOfTen(DisplayDecimals(gas, channel));
}

QVector<history::CalibrationRecord> Records(const CalibrationSession &session, const QString &procedure,
                                            const QDateTime &time)
{
    QVector<history::CalibrationRecord> records;
    // The procedure name decides both whether gas codes are compared and how the unit is chosen.
    const bool span = procedure == QLatin1String("span");
    const CalibrationView &view = session.view();
    for (const CalibrationSession::Slot &slot : session.slots()) {
        // Slots outside the procedure or without a settings record produce no record.
        if (!slot.inProcedure || !slot.hasRecord)
            continue;
        history::CalibrationRecord record;
        record.time = time;
        record.station = history::stationName();
        record.operatorName = history::operatorName();
        record.detector = HistoryEvents::Identity(slot.EE);
        record.procedure = procedure;
        bool handled = false;
        for (int c = 0; c < session.ChannelNums(); ++c) {
            const CalibrationChannelView &panel = view.channels[std::size_t(c)];
            if (!panel.checked)
                continue;
            const CalibrationSession::ChannelResult &result = slot.results[std::size_t(c)];
            // Becomes true once any checked channel has an outcome; a detector whose checked
            // channels all stayed None is dropped at the end.
            handled = handled || result.outcome != CalibrationSession::Outcome::None;
            const GasDescriptor *gas = CalibrationChannel::Gas(slot.EE, c);
            // A zero never compares gas codes, so its channels are always treated as matching.
            const bool mismatch = span && CalibrationChannel::GasCode(slot.EE, c) != session.CalbGas()[std::size_t(c)];
            history::CalibrationChannelRecord channel;
            channel.channel = c;
            channel.result = ResultText(result, mismatch);
            channel.coefficients = slot.coefficients[std::size_t(c)];
            if (!gas) {
                // A code outside the tables: the code is all that is known.
                channel.gas = QString::number(CalibrationChannel::GasCode(slot.EE, c));
            } else {
                // A span's readings are given in the unit its reference was entered in.
                const bool secondUnit = span ? panel.unitIndex > 0 && gas->hasTwoUnits()
                                             : CalibrationChannel::SecondUnit(slot.EE, c);
                channel.gas = gas->name();
                channel.unit = GasUnitName(secondUnit ? gas->Unit2 : gas->Unit1);
                channel.displayStep = DisplayStep(*gas, c);
                channel.before = DisplayValue(result.before, *gas, c, secondUnit, slot.DevConc.Temp);
                channel.after = DisplayValue(result.after, *gas, c, secondUnit, slot.DevConc.Temp);
            }
            // A zero's reference is always 0.
            channel.reference = span ? panel.concentration : 0.0;
            record.channels << channel;
        }
        if (handled && !record.channels.isEmpty())
            records << record;
    }
    return records;
}

} // namespace kvt::CalibrationHistory
