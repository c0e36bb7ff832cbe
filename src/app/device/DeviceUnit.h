#pragma once

#include "session/DeviceSession.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <memory>

namespace Ui {
class TDeviceForm;
}

namespace kvt {
class DevicePresetBinder;
class SettingsBinder;
class MetrologyBinder;
}

class TCrossPage;
class TDatalogPage;
class TDebugBattPage;
class TDebugSensorsPage;
class TFindForm;
class TFirmwarePage;
class TMetrologyPage;
class TMipexTerminalPage;
class TPowerSettingsPage;
class TSensorsPage;
class TSettingsPage;
class TSimulationGroup;

// A device window: one session with one detector. The logic lives in
// kvt::DeviceSession; this window shows its pages and its messages.
class TDeviceForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kDesignSize{760, 560};

    explicit TDeviceForm(QWidget *parent = nullptr);
    ~TDeviceForm() override;

    void OpenDevice(kvt::TConnectInfo *entry, TFindForm *findForm);
    void RefreshDevice(kvt::TConnectInfo *entry);
    void Frost() { m_session.Frost(); }
    void Defrost() { m_session.Defrost(); }
    // Closes at once: the session gives the link up before anything else.
    void CloseNow();
    // The detector's cradle went away: tells what broke off, then closes.
    void DeviceRemoved();

    kvt::DeviceSession &Session() { return m_session; }
    Ui::TDeviceForm &UI() { return *ui; }
    kvt::SettingsBinder &Settings() { return *m_settings; }
    TSettingsPage *SettingsPage() const { return m_settingsPage; }
    TPowerSettingsPage *PowerSettingsPage() const { return m_powerSettingsPage; }
    TDatalogPage &DatalogPage() { return *m_datalogPage; }
    TFirmwarePage &FirmwarePage() { return *m_firmwarePage; }

    // The discovery window's update of all detectors: loads the file and, if
    // it was taken, shows the Firmware page and starts the upload shortly after.
    bool FWUpdate(const QString &fileName);
    TSensorsPage &SensorsPage() { return *m_sensorsPage; }
    TDebugSensorsPage &DebugSensorsPage() { return *m_debugSensorsPage; }
    kvt::MetrologyBinder &Metrology() { return *m_metrology; }
    TMetrologyPage &MetrologyPage() { return *m_metrologyPage; }
    TMipexTerminalPage &MipexTerminalPage() { return *m_mipexTerminalPage; }
    TCrossPage &CrossPage() { return *m_crossPage; }
    TDebugBattPage &DebugBattPage() { return *m_debugBattPage; }
    TSimulationGroup &SimulationGroup() { return *m_simulationGroup; }

    void ActionGetSettingsExecute() { m_session.GetSettings(); }
    void ActionRebootExecute() { m_session.Reboot(); }
    void ActionLoadPresetExecute();
    void ActionSavePresetExecute();
    kvt::DevicePresetBinder &Presets() { return *m_presets; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyAccessLevel();
    void OnStatusReported(std::uint8_t code, bool ok, const QString &message);
    void CreateSettingsPages();
    void CreateMetrologyPages();
    // The page or the "Debug" sub-page changed.
    void PageControlChange();
    void CreatePresetActions();
    void FitPageControl();
    void setCaption(const QString &caption);
    // A running download is told to stop while the link is still ours.
    void closeSession();
    QWidget *frame() const;

    std::unique_ptr<Ui::TDeviceForm> ui;
    kvt::DeviceSession m_session;
    QPointer<TFindForm> m_findForm;
    kvt::SettingsBinder *m_settings = nullptr;
    TSettingsPage *m_settingsPage = nullptr;
    TPowerSettingsPage *m_powerSettingsPage = nullptr;
    TDatalogPage *m_datalogPage = nullptr;
    TFirmwarePage *m_firmwarePage = nullptr;
    TSensorsPage *m_sensorsPage = nullptr;
    TDebugSensorsPage *m_debugSensorsPage = nullptr;
    kvt::MetrologyBinder *m_metrology = nullptr;
    TMetrologyPage *m_metrologyPage = nullptr;
    TMipexTerminalPage *m_mipexTerminalPage = nullptr;
    TCrossPage *m_crossPage = nullptr;
    TDebugBattPage *m_debugBattPage = nullptr;
    TSimulationGroup *m_simulationGroup = nullptr;
    bool m_closing = false;
    kvt::DevicePresetBinder *m_presets = nullptr;
};
