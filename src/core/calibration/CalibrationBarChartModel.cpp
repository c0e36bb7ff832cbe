/*
 * Holds the state of the calibration bar chart: a vector of bars, each a stack of coloured
 * segments, with an axis label list kept in step by index. The layout methods (createBar, the span
 * layouts, setZeroLayout) shape a bar's segments, and showChannel then fills in values, colours
 * and marks from a detector record and a sample. A bar with three or more segments is the zero
 * layout, where segment channelNums - 1 - c belongs to channel c. A shorter bar is a span bar:
 * segment 0 is the reading and segment 1 the rest up to the target. Every mutator that changes a
 * bar ends in touch(), which bumps the revision and emits changed().
 */
#include "CalibrationBarChartModel.h"

#include "CalibrationChannel.h"
#include "CalibrationRecordFile.h"
#include "model/Rounding.h"
#include "shell/TSoftStatus.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace kvt {

namespace {

// Translates under the "CalibrationBarChartModel" context, so every mark and title here uses one
// translation context.
QString Tr(const char *text) { return QCoreApplication::translate("CalibrationBarChartModel", text); }

const QString kNumberSign = QStringLiteral("\u2116 ");

// Share of the axis that keeps a near-zero reading visible.
constexpr double kLiftShare = 0.06;

// Configured colours come as 0x00BBGGRR while segments store 0x00RRGGBB, so the constructor and
// setColours pass each status colour through this.
std::uint32_t FromBgr(std::uint32_t bgr) { return BgrToRgb(bgr); }

// A segment added to a bar shows its mark only when it is the first one.
CalibrationBarSegment AddedSegment(std::size_t position, double value, std::uint32_t color, const QString &mark)
{
    // Aggregate order follows CalibrationBarSegment: Value, Color, Mark, MarkVisible.
    return {value, color, mark, position == 0};
}

} // namespace

// Until setColours and setBackground are called, the model uses the TSoftStatus default colours
// and a fixed background.
CalibrationBarChartModel::CalibrationBarChartModel(QObject *parent)
    : QObject(parent)
    , m_under(FromBgr(TSoftStatus::kDefaultColorUnder))
    , m_over(FromBgr(TSoftStatus::kDefaultColorOver))
    , m_ignored(FromBgr(TSoftStatus::kDefaultColorIgnored))
    , m_background(0xF0F0F0)
{
}

// Only the stored colours change; segments already built keep their copied colours until a layout
// call or showChannel rewrites them.
void CalibrationBarChartModel::setColours(const TSoftStatus &status)
{
    m_under = FromBgr(status.ColorUnder);
    m_over = FromBgr(status.ColorOver);
    m_ignored = FromBgr(status.ColorIgnored);
    touch();
}

void CalibrationBarChartModel::setBackground(std::uint32_t rgb)
{
    m_background = rgb;
    touch();
}

// An out-of-range index returns a shared default bar with an empty title and no segments, so a
// read never fails.
const CalibrationBar &CalibrationBarChartModel::bar(int index) const
{
    static const CalibrationBar kNone;
    if (index < 0 || index >= count())
        return kNone;
    return m_bars[static_cast<std::size_t>(index)];
}

// Returns nullptr out of range; every mutator below returns early on it, so a bad index is ignored
// without a signal.
CalibrationBar *CalibrationBarChartModel::barAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    return &m_bars[static_cast<std::size_t>(index)];
}

double CalibrationBarChartModel::axisMaximum() const
{
    double top = 1.0;
    for (const CalibrationBar &b : m_bars) {
        double stack = 0.0;
        for (const CalibrationBarSegment &s : b.Segments)
            stack += std::max(0.0, s.Value);
        top = std::max(top, stack);
    }
    return top;
}

QString CalibrationBarChartModel::NewBarTitle(const QString &deviceNumberCell)
{
    if (deviceNumberCell.isEmpty())
        return Tr("Disabled");
    return kNumberSign + deviceNumberCell;
}

// Stops at kCount even when channelNums is larger, and a code missing from GasTableV1 becomes "?",
// so no channel is dropped from the list.
QStringList CalibrationBarChartModel::ZeroLayoutGasNames(const TAllInfo &record, int channelNums)
{
    QStringList names;
    for (int c = 0; c < channelNums && c < CalibrationChannel::kCount; ++c) {
        const GasDescriptor *gas = CalibrationChannel::GasV1(record, c);
        names.append(gas ? gas->name() : QStringLiteral("?"));
    }
    return names;
}

QString CalibrationBarChartModel::StateTitle(const QString &deviceNumberCell, const QString &state)
{
    return kNumberSign + deviceNumberCell + QStringLiteral(": ") + state;
}

// A new bar is a full 100 segment in the ignored colour marked "Disabled", then an empty
// background segment. With two segments it counts as the span layout. Its label is appended so
// labels stay index-aligned with m_bars.
void CalibrationBarChartModel::createBar(const QString &deviceNumberCell)
{
    CalibrationBar b;
    b.Title = NewBarTitle(deviceNumberCell);
    b.Segments.push_back(AddedSegment(0, 100.0, m_ignored, Tr("Disabled")));
    b.Segments.push_back(AddedSegment(1, 0.0, m_background, QString()));
    m_bars.push_back(b);
    m_axisLabels.append(b.Title);
    touch();
}

// Erasing shifts later bars down, so the labels are rebuilt from the remaining titles instead of
// erasing one entry.
void CalibrationBarChartModel::removeBar(int index)
{
    if (!barAt(index))
        return;
    m_bars.erase(m_bars.begin() + index);
    m_axisLabels.clear();
    for (const CalibrationBar &b : m_bars)
        m_axisLabels.append(b.Title);
    touch();
}

void CalibrationBarChartModel::clear()
{
    m_bars.clear();
    m_axisLabels.clear();
    touch();
}

// The number is zero-padded to six digits: 123 gives "000123". The axis label at the same index is
// updated too. With no segments, only the title and label change.
void CalibrationBarChartModel::setDeviceReady(int index, std::uint16_t deviceNum)
{
    CalibrationBar *b = barAt(index);
    if (!b)
        return;
    b->Title = kNumberSign + QStringLiteral("%1").arg(deviceNum, 6, 10, QLatin1Char('0'));
    m_axisLabels[index] = b->Title;
    if (!b->Segments.empty()) {
        b->Segments[0].Mark = Tr("Ready");
        b->Segments[0].Color = m_under;
    }
    touch();
}

// Changes the title only; the axis label at this index keeps its old text.
void CalibrationBarChartModel::setTitle(int index, const QString &title)
{
    CalibrationBar *b = barAt(index);
    if (!b)
        return;
    b->Title = title;
    touch();
}

void CalibrationBarChartModel::setSpanLayoutForCalibrate(int index, double conc)
{
    CalibrationBar *b = barAt(index);
    if (!b)
        return;
    b->Segments = {AddedSegment(0, 0.0, m_under, QString()), AddedSegment(1, conc, m_background, QString())};
    b->MarksAtTop = true;
    touch();
}

// Unlike the Calibrate layout, MarksAtTop is left as it was and both marks are hidden.
void CalibrationBarChartModel::setSpanLayoutForChannel(int index, double conc)
{
    CalibrationBar *b = barAt(index);
    if (!b)
        return;
    b->Segments = {AddedSegment(0, 0.0, m_under, QString()), AddedSegment(1, conc, m_background, QString())};
    b->Segments[0].MarkVisible = false;
    b->Segments[1].MarkVisible = false;
    touch();
}

void CalibrationBarChartModel::setSpanValues(int index, double conc)
{
    CalibrationBar *b = barAt(index);
    if (!b)
        return;
    if (b->isZeroLayout()) {
        // After a zero the bar goes back to the span layout: "&Get" shows one channel.
        b->Segments = {AddedSegment(0, 0.0, m_under, QString()), AddedSegment(1, conc, m_background, QString())};
        b->MarksAtTop = false;
    }
    // Pads a bar with fewer than two segments, for example one left empty by setZeroLayout with no
    // names, so indexes 0 and 1 exist.
    while (b->Segments.size() < 2)
        b->Segments.push_back(AddedSegment(b->Segments.size(), 0.0, m_background, QString()));
    b->Segments[0].Value = 0.0;
    b->Segments[1].Value = conc;
    touch();
}

void CalibrationBarChartModel::setZeroLayout(int index, const QStringList &gasNames)
{
    CalibrationBar *b = barAt(index);
    if (!b)
        return;
    const int channelNums = int(gasNames.size());
    b->Segments.clear();
    b->MarksAtTop = false;
    for (int position = 0; position < channelNums; ++position) {
        // Segments are pushed from the last channel down: with three names, position 0 gets
        // gasNames[2] and position 2 gets gasNames[0]. Fewer than three names leave a bar that
        // isZeroLayout() reads as span.
        const int c = channelNums - 1 - position;
        // Each segment starts at 1.0 in the under colour; showChannel replaces the value for its
        // channel.
        CalibrationBarSegment s = AddedSegment(std::size_t(position), 1.0, m_under, gasNames[c]);
        // Every channel names itself on its own segment.
        s.MarkVisible = true;
        b->Segments.push_back(s);
    }
    touch();
}

ShowChannelResult CalibrationBarChartModel::showChannel(int index, const ShowChannelInput &input)
{
    ShowChannelResult result;
    CalibrationBar *b = barAt(index);
    const int c = input.ChannelIndex;
    // Any missing piece returns a result with Done false and leaves the bar and revision
    // untouched.
    if (!b || !input.Record || !input.Sample || !CalibrationChannel::IsValidIndex(c))
        return result;
    const TAllInfo &record = *input.Record;
    const TDbgShort4 &sample = *input.Sample;

    const GasDescriptor *gas = CalibrationChannel::Gas(record, c);
    const std::uint16_t raw = CalibrationChannel::ShownReading(record, sample, c);
    const QString gasName = gas ? gas->name() : QStringLiteral("?");

    double factor = 1.0;
    if (gas && CalibrationChannel::SecondUnit(record, c))
        factor = gas->UnitFactor;
    // The factor is used only when the record selects the second unit. Unit2 is then chosen by the
    // factor differing from 1, so a second unit whose factor is exactly 1 still reports Unit1.
    const bool unit2 = factor != 1.0;
    const GasUnit unit = gas ? (unit2 ? gas->Unit2 : gas->Unit1) : guPpm;
    const QString unitText = gas ? GasUnitName(unit) : QString();
    const bool mismatch = CalibrationChannel::GasCode(record, c) != input.CalbGas;
    if (gas && unit == guMgM3) {
        // Converts from 20 °C to the sample temperature: 20 °C gives a ratio of 1, and 30 °C gives
        // 293.15 / 303.15 ≈ 0.967.
        const double ratio = 293.15 / (double(sample.Temp) + 273.15);
        factor = factor * ratio;
    }
    const int digits = gas ? gas->Digits : 0;
    // Example: raw 1234, factor 1 and Digits 1 give 123.4.
    const double value = RoundToDecimals(double(raw) * factor / PowerOfTen(digits), digits);

    const double top = axisMaximum();
    // A reading below 6% of the axis maximum is drawn raised by that share so it stays visible,
    // while its label keeps the true value. Example: top 100 and value 2 give lift 6, drawn as 8.
    const double lift = value < kLiftShare * top ? kLiftShare * top : 0.0;
    const bool zeroLayout = b->isZeroLayout();
    // Needs a known gas and a raw value at or below kMaxValid. A gas code other than the panel's
    // hides the reading in the span layout but not in the zero layout.
    const bool shown = gas && raw <= CalibrationChannel::kMaxValid && (!mismatch || zeroLayout);
    const QString label = gasName + QStringLiteral(": ") + QString::number(value, 'g', QLocale::FloatingPointShortest)
        + QLatin1Char(' ') + unitText;
    const double conc = input.CalbConc;

    const int channelNums = int(b->Segments.size());
    // Matches setZeroLayout's order. A channel beyond the segment count gives a negative position
    // and leaves the segments as they are.
    const int zeroPosition = channelNums - 1 - c;
    if (shown) {
        if (zeroLayout) {
            if (zeroPosition >= 0) {
                CalibrationBarSegment &s = b->Segments[std::size_t(zeroPosition)];
                s.Value = value + lift;
                s.Mark = label;
            }
        } else {
            while (b->Segments.size() < 2)
                b->Segments.push_back(AddedSegment(b->Segments.size(), 0.0, m_background, QString()));
            CalibrationBarSegment &s0 = b->Segments[0];
            CalibrationBarSegment &s1 = b->Segments[1];
            // Above target, segment 0 fills to conc in the under colour and segment 1 carries the
            // excess in the over colour with the label. Example: conc 50 and value 60 give 50 +
            // 10.
            if (value > conc) {
                s0.Value = conc;
                s0.Color = m_under;
                s1.Value = value - conc;
                s1.Color = m_over;
                s1.Mark = label;
                s1.MarkVisible = true;
                s0.MarkVisible = false;
            } else {
                // At or below target, segment 0 is the lifted reading and segment 1 the remainder
                // in background, so the stack still totals conc.
                s0.Value = value + lift;
                s0.Color = m_under;
                s1.Value = conc - value - lift;
                s1.Color = m_background;
                // In the final span check, a raw reading of 0 is marked "Skip" instead of with its
                // value.
                s0.Mark = raw == 0 && input.FinalSpanCheck ? gasName + QStringLiteral(": ") + Tr("Skip") : label;
                s0.MarkVisible = true;
                s1.MarkVisible = false;
            }
        }
    } else {
        const QString off = gasName + QStringLiteral(": ") + Tr("Off");
        if (zeroLayout) {
            if (zeroPosition >= 0) {
                CalibrationBarSegment &s = b->Segments[std::size_t(zeroPosition)];
                // An off channel in the zero layout keeps a stub of kLiftShare of the axis in the
                // ignored colour.
                s.Value = kLiftShare * top;
                s.Color = m_ignored;
                s.Mark = off;
            }
        } else {
            while (b->Segments.size() < 2)
                b->Segments.push_back(AddedSegment(b->Segments.size(), 0.0, m_background, QString()));
            CalibrationBarSegment &s0 = b->Segments[0];
            CalibrationBarSegment &s1 = b->Segments[1];
            // An off span bar fills to conc in the ignored colour with the mark on segment 0, and
            // segment 1 drops to 0.
            s0.Value = conc;
            s0.Color = m_ignored;
            s1.Value = 0.0;
            s0.Mark = off;
            s0.MarkVisible = true;
            s1.MarkVisible = false;
        }
    }
    // The title is rebuilt from the input's cell, so it replaces any title set by setDeviceReady
    // or setTitle.
    b->Title = StateTitle(input.DeviceNumberCell, shown ? Tr("Ready") : Tr("Off"));
    touch();

    result.Done = true;
    result.Shown = shown;
    result.Raw = raw;
    result.Value = value;
    result.Digits = digits;
    result.ValueField = CalibrationRecordFile::ValueField(raw, value, digits);
    return result;
}

// Counting changes lets a reader compare revision() with its last value to tell whether anything
// changed.
void CalibrationBarChartModel::touch()
{
    ++m_revision;
    Q_EMIT changed();
}

} // namespace kvt
