#pragma once

#include "settings/SimulationLogic.h"

#include <QGroupBox>

#include <memory>

namespace Ui {
class TSimulationGroup;
}
namespace kvt {
class DeviceSession;
class SettingsBinder;
}

// The "Simulation" group beside the power settings on the "Other settings"
// sub-page: fixed concentrations for the detector to report. The rows are
// refreshed from the Settings page every time the group is shown; the
// logic is kvt::SimulationLogic.
class TSimulationGroup : public QGroupBox {
    Q_OBJECT
public:
    TSimulationGroup(kvt::SettingsBinder &binder, kvt::DeviceSession &session, QWidget *parent = nullptr);
    ~TSimulationGroup() override;

    Ui::TSimulationGroup &UI() { return *ui; }
    kvt::SimulationLogic &Logic() { return m_logic; }

    // The view as it stands, copied into the controls.
    void ShowSimulation();
    // The sub-page came into view: rows from the Settings page, values back to 0.
    void PageShown();
    // "Set": sends the concentrations, or reports why it cannot. True when sent.
    bool BtSimSetClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TSimulationGroup> ui;
    kvt::DeviceSession &m_session;
    kvt::SimulationLogic m_logic;
};
