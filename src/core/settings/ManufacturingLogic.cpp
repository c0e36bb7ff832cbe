/*
 * Drives the manufacturing page. The constructor sets captions and hides root-only controls, and
 * Fill copies the record EE into the view. The Set* methods check inputs and build the command
 * requests. Language and device number are held in optionals from their Set call until the
 * matching Accepted call applies or returns them and clears them. The system-flag word is built
 * from a table of checkbox members and bits, so Fill's reads and SysFlagsWord's writes must use
 * the same bits.
 */
#include "ManufacturingLogic.h"

#include "model/CommandSet.h"
#include "model/Conversion.h"

#include <QCoreApplication>

#include <utility>

namespace kvt {

namespace {

// Builds the refusal text, e.g. "Log interval must lie between 1 and 60.".
QString outOfRange(const QString &field, int low, int high)
{
    return ManufacturingLogic::tr("%1 must lie between %2 and %3.").arg(field).arg(low).arg(high);
}

// Turns the detector's seconds count into a QDateTime through Conversion.
QDateTime deviceTime(std::uint32_t seconds) { return Conversion::DevTimeToDateTime(seconds); }

// Pairs a pointer-to-member checkbox with its flag bit, so SysFlagsWord can loop over the table
// instead of naming each box.
struct FlagBox {
    CheckBoxState ManufacturingView::*box;
    std::uint16_t bit;
};

// Boxes and their FlagsSys bits; bit 4 is not the tool's and is always sent as 0.
constexpr FlagBox kFlagBoxes[] = {
    {&ManufacturingView::BeepOffCheckBox, SysFlag::BeepOff},
    {&ManufacturingView::DebugCheckBox, SysFlag::Debug},
    {&ManufacturingView::PumpCheckBox, SysFlag::Pump},
    {&ManufacturingView::DisplayType, SysFlag::DisplayModel2},
    {&ManufacturingView::CheckBoxBlockO2, SysFlag::BlockValueO2},
    {&ManufacturingView::MotionCheckBox, SysFlag::MotionDetect},
    {&ManufacturingView::ClockCheckBox, SysFlag::HideClock},
    {&ManufacturingView::TermCheckBox, SysFlag::HideTemperature},
};

} // namespace

// The production-date picker starts at now until the user picks another date.
ManufacturingLogic::ManufacturingLogic(TAllInfo &ee, bool rootAccess, const QDateTime &now) : m_ee(ee)
{
    ManufacturingView &v = m_view;
    v.LangComboBox.setItems({tr("Polish"), tr("English"), tr("Russian")});
    for (ControlState *button : {&v.SetLogPeriodButton, &v.SetLangButton, &v.SetNumButton, &v.SetTimeButton,
                                 &v.SetSysFlagsButton, &v.SetManufDateButton})
        button->text = tr("Set");
    v.LabelNumEdit.text = tr("№ device:");
    v.RebootButton.text = tr("Reboot");
    v.GroupProductionDate.text = tr("Production date");
    v.ManufDateTimeLabel.text = QStringLiteral("-");
    v.DevelopCalendar = now;

    v.chkBattCapacity.caption = tr("Set Battery Capacity 1850mAh");
    v.DisplayType.caption = tr("Display Model 2");
    v.DebugCheckBox.caption = tr("Debug");
    v.PumpCheckBox.caption = tr("Pump");
    v.BeepOffCheckBox.caption = tr("Beep off");
    v.CheckBoxBlockO2.caption = tr("Block value O2");
    v.MotionCheckBox.caption = tr("Motion detect");
    v.ClockCheckBox.caption = tr("Hide clock");
    v.TermCheckBox.caption = tr("Hide temperature");
    // Shown once the firmware is known to have them.
    v.MotionCheckBox.visible = false;
    v.ClockCheckBox.visible = false;
    v.TermCheckBox.visible = false;

    // Without root, the device number and display-model controls are both hidden and disabled; the
    // other service controls are only hidden.
    if (!rootAccess) {
        v.LabelNumEdit.visible = false;
        v.NumEdit.visible = false;
        v.NumEdit.enabled = false;
        v.SetNumButton.visible = false;
        v.SetNumButton.enabled = false;
        v.chkBattCapacity.visible = false;
        v.DisplayType.visible = false;
        v.DisplayType.enabled = false;
        v.PumpCheckBox.visible = false;
        v.CheckBoxBlockO2.visible = false;
        v.DebugCheckBox.visible = false;
        v.BeepOffCheckBox.visible = false;
        v.GroupProductionDate.visible = false;
        v.RebootButton.visible = false;
    }
}

bool ManufacturingLogic::MotionDetectSupported(const TAllInfo &info)
{
    const int hw = info.HWversionH, major = info.SWversionH, minor = info.SWversionL;
    // Example: HW 4 with SW 5.08 passes, HW 4 with SW 5.07 fails, HW 3 with SW 4.00 passes, and
    // any SW 6.x passes whatever the hardware.
    return (hw >= 4 && major >= 5 && minor >= 8) || (hw == 3 && major == 3 && minor >= 90)
           || (hw == 3 && major >= 4) || major >= 6;
}

bool ManufacturingLogic::HideClockSupported(const TAllInfo &info)
{
    const int hw = info.HWversionH, major = info.SWversionH, minor = info.SWversionL;
    // Example: HW 4 with SW 5.15 passes, HW 3 with SW 3.97 passes, and HW 3 with SW 3.96 fails.
    return (hw >= 4 && major >= 5 && minor >= 15) || (hw == 3 && major >= 3 && minor >= 97)
           || (hw == 3 && major >= 4) || major >= 6;
}

QString ManufacturingLogic::VersionText(const TAllInfo &info)
{
    // The minor software number is padded to two digits, so SW 5, 8 with HW 4, 1 gives "SW 5.08
    // HW 4.1".
    return QStringLiteral("SW %1.%2   HW %3.%4")
        .arg(info.SWversionH)
        .arg(info.SWversionL, 2, 10, QLatin1Char('0'))
        .arg(info.HWversionH)
        .arg(info.HWversionL);
}

void ManufacturingLogic::Fill()
{
    ManufacturingView &v = m_view;
    v.LogPeriodEdit.setValue(m_ee.LogPeriod);
    v.LangComboBox.select(m_ee.LangMode);
    v.NumEdit.setValue(m_ee.DeviceNum);
    v.TimeEdit.text = Conversion::DateTimeToStrShort(deviceTime(m_ee.Time));

    v.IDEdit.text = Conversion::CPUidToStr(m_ee.CPUid);
    v.VerEdit.text = VersionText(m_ee);
    // The manufacturing date is shown twice: as a year in the edit and as a short date in the
    // label.
    v.ManufDateEdit.text = Conversion::YearToStr(deviceTime(m_ee.DeviceManufDate));
    v.CurrentPwd.text = QString::number(m_ee.TarPassword);
    v.ManufDateTimeLabel.text = Conversion::DateToStrShort(deviceTime(m_ee.DeviceManufDate));

    const std::uint16_t flags = m_ee.FlagsSys;
    v.BeepOffCheckBox.checked = flags & SysFlag::BeepOff;
    v.DebugCheckBox.checked = flags & SysFlag::Debug;
    v.PumpCheckBox.checked = flags & SysFlag::Pump;
    v.DisplayType.checked = flags & SysFlag::DisplayModel2;
    v.CheckBoxBlockO2.checked = flags & SysFlag::BlockValueO2;

    // Boxes the firmware does not know stay hidden and keep their state.
    v.MotionCheckBox.visible = MotionDetectSupported(m_ee);
    if (v.MotionCheckBox.visible) {
        v.MotionCheckBox.checked = flags & SysFlag::MotionDetect;
        // The enable state follows EE's power settings and is refreshed only while the box is
        // shown.
        PowerSettingsChanged();
    }
    const bool hideOptions = HideClockSupported(m_ee);
    v.ClockCheckBox.visible = hideOptions;
    v.TermCheckBox.visible = hideOptions;
    if (hideOptions) {
        v.ClockCheckBox.checked = flags & SysFlag::HideClock;
        v.TermCheckBox.checked = flags & SysFlag::HideTemperature;
    }
}

void ManufacturingLogic::PowerSettingsChanged()
{
    // The box is greyed out while the power flags disable the accelerometer; call this again
    // whenever EE.PS changes.
    m_view.MotionCheckBox.enabled = !(m_ee.PS.Flags & PowerFlag::SensorAccelDisable);
}

SettingsRequest ManufacturingLogic::SetLogPeriod()
{
    const SpinBoxState &input = m_view.LogPeriodEdit;
    // Accepts 1 to 60 inclusive; 0 or 61 is refused before anything is sent.
    if (input.value < 1 || input.value > 60)
        return SettingsRequest::Refused(outOfRange(tr("Log interval"), 1, 60));
    return SettingsRequest::Command(cmdSetPeriod, CommandSet::PeriodPayload(std::uint16_t(input.value)));
}

SettingsRequest ManufacturingLogic::SetLanguage()
{
    if (!m_view.LangComboBox.hasSelection())
        return SettingsRequest::Refused(tr("Choose the detector's language first."));
    // The sent code is the combo's item index, so the item order set in the constructor must match
    // the detector's language codes.
    m_sentLanguage = std::uint8_t(m_view.LangComboBox.itemIndex);
    return SettingsRequest::Command(cmdSetLang, CommandSet::LangPayload(*m_sentLanguage));
}

SettingsRequest ManufacturingLogic::SetDeviceNum()
{
    const SpinBoxState &input = m_view.NumEdit;
    if (input.value < 0 || input.value > 65000)
        return SettingsRequest::Refused(outOfRange(tr("Device number"), 0, 65000));
    // Kept until DeviceNumAccepted; a second Set before the answer replaces it.
    m_sentDeviceNum = std::uint16_t(input.value);
    return SettingsRequest::Command(cmdSetNum, CommandSet::DeviceNumPayload(*m_sentDeviceNum));
}

SettingsRequest ManufacturingLogic::SetTime(const QDateTime &now)
{
    // The shown time changes to now even when the payload is refused below.
    m_view.TimeEdit.text = Conversion::DateTimeToStrShort(now);
    const auto payload = CommandSet::TimePayload(now);
    if (!payload)
        return SettingsRequest::Refused(tr("The date and time do not fit the detector's clock."));
    return SettingsRequest::Command(cmdSetTime, *payload);
}

SettingsRequest ManufacturingLogic::SetManufDate()
{
    // Uses the calendar's date, which is initially the construction time, not the value read from
    // the detector.
    const auto payload = CommandSet::TimePayload(m_view.DevelopCalendar);
    if (!payload)
        return SettingsRequest::Refused(tr("The date does not fit the detector's clock."));
    return SettingsRequest::Command(cmdSetManufDate, *payload);
}

std::uint16_t ManufacturingLogic::SysFlagsWord() const
{
    std::uint16_t word = 0;
    // Hidden boxes still contribute the state Fill left them with, and bits no table entry has
    // stay 0.
    for (const FlagBox &f : kFlagBoxes) {
        if ((m_view.*f.box).checked)
            word |= f.bit;
    }
    return word;
}

SettingsRequest ManufacturingLogic::SetSysFlags()
{
    // The battery-capacity box is not a flag bit and travels as its own payload argument.
    return SettingsRequest::Command(cmdSetSysFlags,
                                    CommandSet::SysFlagsPayload(SysFlagsWord(), m_view.chkBattCapacity.checked));
}

void ManufacturingLogic::LanguageAccepted()
{
    // Only a language actually sent is written to EE; the reset makes a repeated accept a no-op.
    if (m_sentLanguage)
        m_ee.LangMode = *m_sentLanguage;
    m_sentLanguage.reset();
}

std::optional<std::uint16_t> ManufacturingLogic::DeviceNumAccepted()
{
    // Hands the sent number to the caller and clears it; nullopt if nothing was pending.
    return std::exchange(m_sentDeviceNum, std::nullopt);
}

} // namespace kvt
