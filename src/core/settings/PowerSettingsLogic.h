#pragma once

#include "PowerSettingsView.h"
#include "SettingsRequest.h"
#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>

#include <optional>

namespace kvt {

// Vibration motor power and power flags. The rows of the newer flags are
// shown only for gas settings editions that know them (4 and 5 on).
class PowerSettingsLogic {
    Q_DECLARE_TR_FUNCTIONS(PowerSettingsLogic)

public:
    explicit PowerSettingsLogic(TAllInfo &ee);

    PowerSettingsView &view() { return m_view; }
    const PowerSettingsView &view() const { return m_view; }

    void Fill();
    // "Default": 8 % and all flags clear, in the rows the edition shows.
    void Default();
    // cmdSetPowerSettings from the grid; "Conversion error!" or "Incorrect
    // Vibro power value" when a cell cannot be sent.
    SettingsRequest Set();
    // The detector accepted: the record's PS becomes the sent pair.
    void SetAccepted();
    const std::optional<TPowerSettings> &pending() const { return m_pending; }

    // Lowest edition that shows the row.
    static int RowMinimumVersion(int row);

private:
    int version() const;
    void showRow(int row, const QString &value);
    void clearRow(int row);

    TAllInfo &m_ee;
    PowerSettingsView m_view;
    std::optional<TPowerSettings> m_pending;
};

} // namespace kvt
