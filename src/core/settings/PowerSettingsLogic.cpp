/*
 * Maps the detector's power settings (PS) onto a six-row label and value grid: row 0 holds the
 * vibration power, and rows 1 to 5 each hold one bit of PS.Flags. The gas settings edition,
 * corrected by hardware and firmware versions, decides whether the grid is usable at all (edition
 * 3 on) and which flag rows appear. Set parses the cells into a TPowerSettings, keeps it as
 * pending and returns the command. SetAccepted copies it into the record once the detector
 * confirms, so the record changes only on confirmation.
 */
#include "PowerSettingsLogic.h"

#include "model/CommandSet.h"
#include "model/GasTables.h"

#include <QCoreApplication>

namespace kvt {

namespace {

constexpr int kMaxVibroPower = 100;
constexpr int kNoPowerSettingsBelowVersion = 3;
// Shown both for editions without power settings and by Default.
const char *const kDefaultVibroPower = "8";

// Indexed by row; the labels are only marked for translation here and are translated in showRow.
const char *const kRowLabels[PowerSettingsView::kRows] = {
    QT_TRANSLATE_NOOP("PowerSettingsLogic", "Vibro power, 0 - 100%"),
    QT_TRANSLATE_NOOP("PowerSettingsLogic", "Sensor Press Disable"),
    QT_TRANSLATE_NOOP("PowerSettingsLogic", "Sensor Accel Disable"),
    QT_TRANSLATE_NOOP("PowerSettingsLogic", "CO AVG Enable"),
    QT_TRANSLATE_NOOP("PowerSettingsLogic", "O2 Down Alarms"),
    QT_TRANSLATE_NOOP("PowerSettingsLogic", "O2 Pressure Ignore"),
};

// Bit of PS.Flags shown in each flag row (row 0 is the motor power).
constexpr std::uint8_t kRowBits[PowerSettingsView::kRows] = {
    0,
    PowerFlag::SensorPressDisable,
    PowerFlag::SensorAccelDisable,
    PowerFlag::COAvgEnable,
    PowerFlag::O2DownAlarms,
    PowerFlag::O2PressureIgnore,
};

// Base 10 after trimming; empty or non-numeric text gives nothing, so callers can report a
// conversion error.
std::optional<int> toInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Any set bit of the mask shows as "1".
QString bitText(std::uint8_t flags, std::uint8_t bit) { return flags & bit ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

PowerSettingsLogic::PowerSettingsLogic(TAllInfo &ee) : m_ee(ee)
{
    // Until the first Fill only rows 0 to 2 carry labels, all with empty values; rows 3 to 5 stay
    // blank.
    for (int row = PowerSettingsView::kRowVibroPower; row <= PowerSettingsView::kRowAccelDisable; ++row)
        showRow(row, QString());
    m_view.SetButton.text = tr("Set");
    m_view.DefaultButton.text = tr("Default");
}

// Rows 0 to 2 have no limit here; the whole grid is gated separately by
// kNoPowerSettingsBelowVersion.
int PowerSettingsLogic::RowMinimumVersion(int row)
{
    switch (row) {
    case PowerSettingsView::kRowCOAvgEnable:
    case PowerSettingsView::kRowO2DownAlarms: return 4;
    case PowerSettingsView::kRowO2PressureIgnore: return 5;
    default: return 0;
    }
}

int PowerSettingsLogic::version() const
{
    // Fill, Default and Set all read this corrected edition rather than the record's raw Version.
    return EffectiveGasSettingsVersion(m_ee.GasSettings.Version, m_ee.HWversionH, m_ee.SWversionH,
                                       m_ee.SWversionL);
}

void PowerSettingsLogic::showRow(int row, const QString &value)
{
    m_view.label(row) = tr(kRowLabels[row]);
    m_view.value(row) = value;
}

void PowerSettingsLogic::clearRow(int row)
{
    m_view.label(row).clear();
    m_view.value(row).clear();
}

void PowerSettingsLogic::Fill()
{
    const int edition = version();
    // Below edition 3 the grid and Set button are disabled and show fixed values; e.g. edition 2
    // shows 8, 0, 0 and three blank rows.
    const bool available = edition >= kNoPowerSettingsBelowVersion;
    m_view.StringGridPS.enabled = available;
    m_view.SetButton.enabled = available;
    if (!available) {
        showRow(PowerSettingsView::kRowVibroPower, QString::fromLatin1(kDefaultVibroPower));
        showRow(PowerSettingsView::kRowPressDisable, QStringLiteral("0"));
        showRow(PowerSettingsView::kRowAccelDisable, QStringLiteral("0"));
        for (int row = PowerSettingsView::kRowCOAvgEnable; row < PowerSettingsView::kRows; ++row)
            clearRow(row);
        return;
    }
    const TPowerSettings ps = m_ee.PS;
    showRow(PowerSettingsView::kRowVibroPower, QString::number(ps.VibroPower));
    // Edition 4 shows rows 1 to 4 and clears row 5; edition 5 or more shows all six.
    for (int row = PowerSettingsView::kRowPressDisable; row < PowerSettingsView::kRows; ++row) {
        if (edition >= RowMinimumVersion(row))
            showRow(row, bitText(ps.Flags, kRowBits[row]));
        else
            clearRow(row);
    }
}

void PowerSettingsLogic::Default()
{
    const int edition = version();
    showRow(PowerSettingsView::kRowVibroPower, QString::fromLatin1(kDefaultVibroPower));
    for (int row = PowerSettingsView::kRowPressDisable; row < PowerSettingsView::kRows; ++row) {
        // Rows the edition does not show are left untouched, which after Fill means blank; the
        // edition 3 gate of Fill is not applied here.
        if (edition >= RowMinimumVersion(row))
            showRow(row, QStringLiteral("0"));
    }
}

SettingsRequest PowerSettingsLogic::Set()
{
    // Set refuses below edition 3 on its own, whatever the button's enabled state.
    if (version() < kNoPowerSettingsBelowVersion)
        return SettingsRequest::Refused(tr("This detector has no power settings."));
    const auto power = toInt(m_view.value(PowerSettingsView::kRowVibroPower));
    if (!power)
        return SettingsRequest::Refused(tr("Conversion error!"));
    // Range 0 to 100; e.g. "101" converts but is refused, while "abc" gives a conversion error.
    if (*power < 0 || *power > kMaxVibroPower)
        return SettingsRequest::Refused(tr("Incorrect Vibro power value"));

    TPowerSettings ps{std::uint8_t(*power), 0};
    // The two oldest flags accept any integer, and only a positive one sets the bit; e.g. "2" sets
    // it, "0" or "-1" clears it, and a non-number refuses the whole request.
    for (int row : {PowerSettingsView::kRowPressDisable, PowerSettingsView::kRowAccelDisable}) {
        const auto value = toInt(m_view.value(row));
        if (!value)
            return SettingsRequest::Refused(tr("Conversion error!"));
        if (*value > 0)
            ps.Flags |= kRowBits[row];
    }
    // The newer flags are set only by the exact text "1"; anything else, including a blank hidden
    // row or " 1", leaves the bit clear.
    for (int row = PowerSettingsView::kRowCOAvgEnable; row < PowerSettingsView::kRows; ++row) {
        if (m_view.value(row) == QLatin1String("1"))
            ps.Flags |= kRowBits[row];
    }
    // Kept until the detector confirms; a later Set replaces it.
    m_pending = ps;
    return SettingsRequest::Command(cmdSetPowerSettings, CommandSet::PowerSettingsPayload(ps));
}

void PowerSettingsLogic::SetAccepted()
{
    // With nothing pending the record stays unchanged, and a pending value is applied at most
    // once.
    if (m_pending)
        m_ee.PS = *m_pending;
    m_pending.reset();
}

} // namespace kvt
