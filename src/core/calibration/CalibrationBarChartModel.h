#pragma once

#include "model/kvt_mirvane_const.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kvt {

struct TSoftStatus;

// One segment of a self-stacked bar.
struct CalibrationBarSegment {
    double Value = 0.0;
    std::uint32_t Color = 0; // 0x00RRGGBB, as QColor::fromRgb takes it
    QString Mark;        // text label drawn on the segment
    bool MarkVisible = false;
};

struct CalibrationBar {
    QString Title;
    std::vector<CalibrationBarSegment> Segments;
    bool MarksAtTop = false; // span layout built by "Calibrate": marks at the segment's top end

    // Fewer than three segments: span layout; three or more: zero layout.
    bool isZeroLayout() const { return Segments.size() >= 3; }
};

// What one "show channel" step needs from the slot.
struct ShowChannelInput {
    const TAllInfo *Record = nullptr;
    const TDbgShort4 *Sample = nullptr;
    int ChannelIndex = 0;
    std::uint8_t CalbGas = 0;      // panel's gas code for the channel
    float CalbConc = 0.0f;         // target of the channel being handled
    QString DeviceNumberCell;      // discovery table cell: six digits or empty
    bool FinalSpanCheck = false;   // UpdatePhase 6 with AccumMode 2
};

// What the step computed, for the record file.
struct ShowChannelResult {
    bool Done = false;     // false when the slot or channel was out of range
    bool Shown = false;    // "Ready" (true) or "Off"
    std::uint16_t Raw = 0;
    double Value = 0.0;    // unit factor, temperature and rounding applied
    int Digits = 0;
    QString ValueField;    // the record file's field ("---" above 65530)
};

// The widget-free state of the calibration bar chart: one bar per device
// slot, each a list of coloured segments with marks, plus the bottom axis
// labels. A chart widget redraws from it whenever changed() is emitted.
class CalibrationBarChartModel : public QObject {
    Q_OBJECT
public:
    explicit CalibrationBarChartModel(QObject *parent = nullptr);

    // Colours from the configuration (0x00BBGGRR values).
    void setColours(const TSoftStatus &status);
    // The window panels' colour (0x00RRGGBB), used for the empty part of a span bar.
    void setBackground(std::uint32_t rgb);
    std::uint32_t colorUnder() const { return m_under; }
    std::uint32_t colorOver() const { return m_over; }
    std::uint32_t colorIgnored() const { return m_ignored; }
    std::uint32_t background() const { return m_background; }

    int count() const { return int(m_bars.size()); }
    const CalibrationBar &bar(int index) const;
    const std::vector<CalibrationBar> &bars() const { return m_bars; }
    QStringList axisLabels() const { return m_axisLabels; }
    // The left axis maximum: the highest stack (at least 1).
    double axisMaximum() const;
    // Counts every change.
    std::uint64_t revision() const { return m_revision; }

    // "№ <cell>", or "Disabled" for an empty cell.
    static QString NewBarTitle(const QString &deviceNumberCell);
    // Names, in GasTableV1, of the detector's gases on channel indexes
    // 0 .. channelNums - 1, as setZeroLayout() takes them.
    static QStringList ZeroLayoutGasNames(const TAllInfo &record, int channelNums);
    // "№ " + cell + ": " + state.
    static QString StateTitle(const QString &deviceNumberCell, const QString &state);

    // Appends a bar in the new-bar layout with its title and axis label.
    void createBar(const QString &deviceNumberCell);
    // Removes a bar and relabels the axis with the remaining titles.
    void removeBar(int index);
    void clear();

    // The detector's record arrived: title and label "№ 000123", mark 0
    // "Ready", segment 0 in ColorUnder.
    void setDeviceReady(int index, std::uint16_t deviceNum);
    // Title only (reply states such as "№ 000123: Ok").
    void setTitle(int index, const QString &title);

    // "Calibrate": two segments 0 and conc, ColorUnder and background,
    // marks at the top, empty texts, mark 0 shown, mark 1 hidden.
    void setSpanLayoutForCalibrate(int index, double conc);
    // Start of a span channel: segments 0 and conc, both marks hidden.
    void setSpanLayoutForChannel(int index, double conc);
    // "&Get": segment 0 = 0, segment 1 = conc, nothing else changes; a bar
    // still in the zero layout is rebuilt in the span layout first.
    void setSpanValues(int index, double conc);
    // "Set Zero": one segment per served channel, 1.0 high, the gas name
    // of channel index c (gasNames[c]) on segment channelNums - 1 - c.
    void setZeroLayout(int index, const QStringList &gasNames);

    // One channel of one slot at the end of a poll round.
    ShowChannelResult showChannel(int index, const ShowChannelInput &input);

Q_SIGNALS:
    void changed();

private:
    void touch();
    CalibrationBar *barAt(int index);

    std::vector<CalibrationBar> m_bars;
    QStringList m_axisLabels;
    std::uint32_t m_under;
    std::uint32_t m_over;
    std::uint32_t m_ignored;
    std::uint32_t m_background;
    std::uint64_t m_revision = 0;
};

} // namespace kvt
