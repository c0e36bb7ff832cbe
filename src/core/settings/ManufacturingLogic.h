#pragma once

#include "ManufacturingView.h"
#include "SettingsRequest.h"
#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>
#include <QDateTime>

#include <optional>

namespace kvt {

// Log interval, display language, device number, clock, production date
// and system flags: filled from the record, each sent by its own "Set".
class ManufacturingLogic {
    Q_DECLARE_TR_FUNCTIONS(ManufacturingLogic)

public:
    // rootAccess: access level slRoot (the others get the reduced page);
    // now: the moment the window opens, for the calendar.
    ManufacturingLogic(TAllInfo &ee, bool rootAccess, const QDateTime &now);

    ManufacturingView &view() { return m_view; }
    const ManufacturingView &view() const { return m_view; }

    void Fill();

    SettingsRequest SetLogPeriod();                  // cmdSetPeriod
    SettingsRequest SetLanguage();                   // cmdSetLang
    SettingsRequest SetDeviceNum();                  // cmdSetNum
    SettingsRequest SetTime(const QDateTime &now);   // cmdSetTime; TimeEdit shows now
    SettingsRequest SetManufDate();                  // cmdSetManufDate
    SettingsRequest SetSysFlags();                   // cmdSetSysFlags

    // The detector accepted the language: the record takes it.
    void LanguageAccepted();
    // The detector accepted the number: the number that was sent.
    std::optional<std::uint16_t> DeviceNumAccepted();
    // The power settings of the record changed: "Motion detect" can be
    // changed only while the accelerometer is not disabled.
    void PowerSettingsChanged();

    // Firmware that knows the option.
    static bool MotionDetectSupported(const TAllInfo &info);
    static bool HideClockSupported(const TAllInfo &info); // also "Hide temperature"
    // "SW 3.95   HW 3.1"
    static QString VersionText(const TAllInfo &info);
    // The system flags word built from the boxes (hidden boxes count as they stand).
    std::uint16_t SysFlagsWord() const;

private:
    TAllInfo &m_ee;
    ManufacturingView m_view;
    std::optional<std::uint8_t> m_sentLanguage;
    std::optional<std::uint16_t> m_sentDeviceNum;
};

} // namespace kvt
