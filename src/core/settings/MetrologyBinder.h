#pragma once

#include "MetrologyLogic.h"
#include "MipexTerminalLogic.h"
#include "SettingsMessage.h"

#include <QObject>
#include <QPointer>

namespace kvt {

class DeviceSession;
class GasSettingsLogic;

// Wires the Metrology page and the sensor terminal to a device session:
// fills the grids when a record is ready (after the Settings page), sends
// what their buttons build, and routes the sensor modules' answers to the
// terminal log while the terminal is shown, else to the Metrology page.
class MetrologyBinder : public QObject {
    Q_OBJECT
public:
    // settings: the Settings page's gas logic, whose enable boxes and gas
    // selectors decide what the page shows. Construct after the Settings
    // page's binder so that its fill runs first.
    MetrologyBinder(DeviceSession &session, GasSettingsLogic &settings, QObject *parent = nullptr);
    ~MetrologyBinder() override;

    MetrologyLogic &metrology() { return m_metrology; }
    MipexTerminalLogic &terminal() { return m_terminal; }

    void Fill();
    // The "Metrology" tab became current.
    void PageShown();
    // Whether the "Debug" page shows its "Mipex Terminal" sub-page; leaving
    // it stops the terminal's repeat.
    void setTerminalShown(bool shown);
    bool terminalShown() const { return m_terminalShown; }

    // Buttons: true when a command went out; a refused build raises its message.
    bool SetButton(int group);
    bool SetMult(GasChannel channel);
    void Default(GasChannel channel);

    // Reply 24.
    void OnSensorAnswer(const std::uint8_t *packet, std::uint16_t dataSize);

Q_SIGNALS:
    void messageRaised(const kvt::SettingsMessage &message);
    void metrologyChanged();

private:
    bool submit(const SettingsRequest &request);

    QPointer<DeviceSession> m_session;
    GasSettingsLogic &m_settings;
    MetrologyLogic m_metrology;
    MipexTerminalLogic m_terminal;
    bool m_terminalShown = false;
};

} // namespace kvt
