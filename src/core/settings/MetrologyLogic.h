#pragma once

#include "MetrologyView.h"
#include "SettingsRequest.h"
#include "model/GasChannel.h"
#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>

#include <optional>

namespace kvt {

class GasSettingsLogic;

// Row layouts of a coefficient grid.
enum class CoefLayout {
    Chem, // TAICoefCHEM
    O2,   // TAICoefO2, row 18 hidden
    PID,  // TAICoefCHEM bytes with the PID labels
};

// The logic of the "Metrology" page: shows the sensor coefficient records
// of the detector's record in the five grids, builds the coefficient and
// multiplier commands from them, fills in default coefficients, and shows
// or hides the groups as the Settings page's channels say. Grids hold text
// until a set button converts it; nothing is written back into the record.
class MetrologyLogic {
    Q_DECLARE_TR_FUNCTIONS(MetrologyLogic)

public:
    explicit MetrologyLogic(const TAllInfo &ee);

    MetrologyView &view() { return m_view; }
    const MetrologyView &view() const { return m_view; }

    // After a record was read (the Settings page has been filled first).
    void Fill() { Fill(m_ee, m_view); }
    // The grids and multipliers as a read of `record` shows them.
    static void Fill(const TAllInfo &record, MetrologyView &view);

    // The user switched to the page: groups, captions and buttons follow the
    // Settings page's enable boxes and gas selectors.
    void PageShown(const GasSettingsLogic &settings);

    // Channel #2's cell changed on the Settings page (O2 or another gas):
    // row 18 is hidden or shown and the values are refilled from the record.
    void Channel2CellChanged(bool o2Cell);

    // A group's set button (group 1 to 5): the coefficient command, or for
    // a sensor module on channel #3 or #4 the pass-through command of its
    // command line. "Conversion error!" when a cell does not convert.
    SettingsRequest SetButton(int group);
    SettingsRequest Set(MetrologyAction action);
    // "Set Mult" of channel #3 (CO2) or #4 (CH4).
    SettingsRequest SetMult(GasChannel channel);
    // "Default" of a group: the default coefficients of the gas selected on
    // the Settings page (channel #5: always H2S).
    void Default(GasChannel channel, const GasSettingsLogic &settings);
    void Default(GasChannel channel, std::optional<std::uint8_t> gasCode);

    // The answer line of a sensor module (channel #3 or #4).
    void ShowSensorAnswer(GasChannel channel, const QString &text);

    CoefGridState &grid(GasChannel channel);
    static CoefGridState &grid(MetrologyView &view, GasChannel channel);
    static const CoefGridState &grid(const MetrologyView &view, GasChannel channel);

    // A cell as the page prints a single: general format, up to 15
    // significant digits, "." as decimal separator.
    static QString FormatCoef(double value);
    // The layout's row labels (24 for PID, 19 otherwise).
    static QString RowLabel(CoefLayout layout, int row);
    // Record single behind a grid row (rows 0 to 18).
    static int RecordIndexOfRow(int row);

    // Firmware gates: 4.80 / 5+ (PID labels) and 3.91 / 5.09 / 6+ (multipliers).
    static bool FirmwareHasPidLayout(const TAllInfo &record);
    static bool FirmwareHasMultipliers(const TAllInfo &record);
    // Hardware 4 on firmware 5 or newer keeps a second PID polynomial.
    static bool PidSecondPolynomial(const TAllInfo &record);

private:
    static void fillGrid(CoefGridState &grid, const float *singles, int count, CoefLayout layout);
    static void setLabels(CoefGridState &grid, CoefLayout layout);
    static void fillChannel2(const TAllInfo &record, MetrologyView &view, bool o2Cell);
    static void fillChannel4(const TAllInfo &record, MetrologyView &view);
    void showModuleGroup(GasChannel channel, bool enabled, const QString &gasText);
    SettingsRequest coefRequest(std::uint8_t code, const CoefGridState &grid, int singles, bool o2Layout);
    SettingsRequest sensorCommand(GasChannel channel);

    const TAllInfo &m_ee;
    MetrologyView m_view;
};

} // namespace kvt
