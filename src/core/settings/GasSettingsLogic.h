#pragma once

#include "GasSettingsView.h"
#include "SettingsRequest.h"
#include "model/GasChannelLists.h"
#include "model/GasDescriptor.h"
#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kvt {

// The logic of the "Gas settings" group: filling it from the detector's
// record, the reactions to gas, unit, range, alarm and enable changes, and
// building the gas settings that "Set" sends. Works on a GasSettingsView and
// on the window's record EE, whose float alarms mirror the thresholds in
// the shown unit between a fill and a set.
class GasSettingsLogic {
    Q_DECLARE_TR_FUNCTIONS(GasSettingsLogic)

public:
    // rootAccess: the full service view (access level slRoot); any other
    // level gets the reduced page.
    GasSettingsLogic(TAllInfo &ee, bool rootAccess);

    GasSettingsView &view() { return m_view; }
    const GasSettingsView &view() const { return m_view; }

    // After a record was read: corrects the edition of EE's gas settings and
    // shows them.
    void Fill();

    // Handlers; the window has already written the user's change into the view.
    void GasChanged(GasChannel channel);   // a gas selector's item index
    void UnitChanged(GasChannel channel);  // a unit selector's item index
    void RangeChanged();                   // ComboBoxRangeCO
    void AlarmChanged(GasChannel channel, int alarmNumber); // alarm input 1 or 2
    void EnableChanged(GasChannel channel);

    // The view was filled from outside (a preset): the channels take the
    // gases and units now selected, with their unit lists, decimals and
    // limits, and EE's float alarms the shown thresholds. Shown values stay
    // (within the new limits); nothing is reset to defaults.
    void ViewLoaded();

    // "Set": validates and builds cmdSetGasSettings (160 bytes when the
    // edition has float alarms, else 120). The built record is kept until
    // the detector answers.
    SettingsRequest Set();
    // The detector accepted it: the record becomes EE's and the group is refilled.
    void SetAccepted();
    const std::optional<TGasSettings1> &pendingRecord() const { return m_pending; }

    // The edition in use (EE's Version after the last fill).
    std::uint8_t version() const { return m_version; }
    // The gas the channel's inputs are scaled for.
    const GasDescriptor &channelGas(GasChannel channel) const;
    // Code behind the gas selector's selection (channel #5: always H2S).
    std::optional<std::uint8_t> selectedGasCode(GasChannel channel) const;
    // The gases the selector offers, item by item.
    const std::vector<OfferedGasEntry> &offeredGases(GasChannel channel) const;

    // Picking O2 on channel #2 (true) or another gas (false): the Metrology
    // page hides or shows row 18 of the channel #2 grid and refills it.
    std::function<void(bool o2Cell)> OnChannel2CellChanged;

    static QString EnabledCaption(bool checked);

private:
    void applyAccessLevel();
    void fillCaptions();
    void fillChannel(GasChannel channel);
    void fillChannelH2S();
    void loadThresholds(GasChannel channel);
    void applyGasLimits(GasChannel channel);
    void setEnableBox(GasChannel channel, bool checked);
    void writeAlarm(GasChannel channel, int alarmNumber, double value, bool mirrorToRecord);
    void setChannel2Inputs(bool o2Cell);
    bool coHighRange() const;
    const GasDescriptor &gasOf(std::uint8_t code) const;
    std::optional<SettingsMessage> validateOrder();

    static int index(GasChannel channel) { return GasChannelNumber(channel) - 1; }

    TAllInfo &m_ee;
    GasSettingsView m_view;
    bool m_root;
    std::uint8_t m_version = 1;         // edition in use
    std::uint8_t m_detectorVersion = 1; // as the detector reported it
    int m_langMode = 1;
    std::array<int, 5> m_unitMarker{};
    std::array<std::uint8_t, 5> m_code{};
    std::array<std::vector<OfferedGasEntry>, 5> m_offered;
    std::optional<TGasSettings1> m_pending;
};

} // namespace kvt
