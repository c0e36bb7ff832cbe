#pragma once

#include "GasSettingsLogic.h"
#include "ManufacturingLogic.h"
#include "PowerSettingsLogic.h"
#include "SettingsMessage.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>

namespace kvt {

class CradleTable;
class DeviceSession;

// Wires the Settings page logic (gas settings, manufacturing, power
// settings) to a device session: fills the views when a record is ready,
// sends what the "Set" buttons build, and applies the detector's
// confirmations (gas settings, device number, language, power settings).
// The window binds its widgets to the three views and re-applies a view
// whenever its signal says it changed.
class SettingsBinder : public QObject {
    Q_OBJECT
public:
    // rootAccess: access level slRoot. table: the discovery table that shows
    // the new device number (may be null).
    SettingsBinder(DeviceSession &session, bool rootAccess, CradleTable *table = nullptr,
                   QObject *parent = nullptr);
    ~SettingsBinder() override;

    GasSettingsLogic &gas() { return m_gas; }
    ManufacturingLogic &manufacturing() { return m_manufacturing; }
    PowerSettingsLogic &power() { return m_power; }

    // The PC clock used by "Set time" (tests pass a fixed one).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Fills every group from the session's record.
    void Fill();

    // Buttons: true when a command went out; a refused build raises its message.
    bool SetGasSettings();
    bool SetLogPeriod();
    bool SetLanguage();
    bool SetDeviceNum();
    bool SetTime();
    bool SetManufDate();
    bool SetSysFlags();
    bool SetPowerSettings();
    bool Reboot();

Q_SIGNALS:
    void messageRaised(const kvt::SettingsMessage &message);
    void gasSettingsChanged();
    void manufacturingChanged();
    void powerSettingsChanged();
    // "№: " and the confirmed device number.
    void captionChanged(const QString &caption);

private:
    bool submit(const SettingsRequest &request);
    void deviceNumAccepted();

    QPointer<DeviceSession> m_session;
    QPointer<CradleTable> m_table;
    GasSettingsLogic m_gas;
    ManufacturingLogic m_manufacturing;
    PowerSettingsLogic m_power;
    std::function<QDateTime()> m_clock;
};

} // namespace kvt
