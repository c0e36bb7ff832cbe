/*
 * Shows and edits the simulation rows, one per gas channel, as a mirror of the
 * kvt::SimulationLogic view: ShowSimulation copies the view into the controls, and the slots copy
 * edits back. PageShown lets the logic refresh the view, then redraws. It runs on each
 * non-spontaneous show and on each new record while the group is visible. Set builds a request
 * from the logic and sends it through the session.
 */
#include "SimulationGroup.h"

#include "ui_SimulationGroup.h"

#include "session/DeviceSession.h"
#include "settings/SettingsBinder.h"
#include "shell/Notifier.h"
#include "widgets/ShowState.h"
#include "widgets/TFSpinEdit.h"

#include <QShowEvent>

namespace {

struct RowWidgets {
    QComboBox *gasType;
    QComboBox *dimension;
    TFSpinEdit *concentration;
};

RowWidgets Widgets(Ui::TSimulationGroup &ui, kvt::GasChannel channel)
{
    switch (channel) {
    case kvt::GasChannel::CO: return {ui.SimCOGasType, ui.SimCODim, ui.SimCOConc};
    case kvt::GasChannel::O2: return {ui.SimO2GasType, ui.SimO2Dim, ui.SimO2Conc};
    case kvt::GasChannel::CO2: return {ui.SimCO2GasType, ui.SimCO2Dim, ui.SimCO2Conc};
    case kvt::GasChannel::CH4: return {ui.SimCH4GasType, ui.SimCH4Dim, ui.SimCH4Conc};
    case kvt::GasChannel::H2S: return {ui.SimH2SGasType, ui.SimH2SDim, ui.SimH2SConc};
    }
    // Falls back to the CO row for a value outside the five channels.
    return Widgets(ui, kvt::GasChannel::CO);
}

} // namespace

TSimulationGroup::TSimulationGroup(kvt::SettingsBinder &binder, kvt::DeviceSession &session, QWidget *parent)
    : QGroupBox(parent), ui(std::make_unique<Ui::TSimulationGroup>()), m_session(session),
      m_logic(session.EE(), binder.gas())
{
    ui->setupUi(this);
    ShowSimulation();
    for (kvt::GasChannel channel : kvt::kGasChannels) {
        TFSpinEdit *edit = Widgets(*ui, channel).concentration;
        kvt::FSpinEditState *state = m_logic.view().row(channel).concentration;
        // Only the typed text is copied into the view; no redraw follows.
        connect(edit, &TFSpinEdit::edited, this, [edit, state] { state->setText(edit->state().text()); });
    }
    connect(ui->SimEnabled, &QCheckBox::toggled, this, [this](bool on) { m_logic.view().SimEnabled.checked = on; });
    connect(ui->BtSimSet, &QPushButton::clicked, this, &TSimulationGroup::BtSimSetClick);
    // A record read while the group is in view refreshes the rows at once.
    connect(&session, &kvt::DeviceSession::recordReady, this, [this] {
        // A hidden group is left alone here and is refreshed on its next show instead.
        if (isVisible())
            PageShown();
    });
}

TSimulationGroup::~TSimulationGroup() = default;

void TSimulationGroup::ShowSimulation()
{
    const kvt::SimulationView &v = m_logic.view();
    setTitle(v.GBoxSim.text);
    ShowState(ui->HeadingGas, v.HeadingGas);
    ShowState(ui->HeadingDimension, v.HeadingDimension);
    ShowState(ui->HeadingVolume, v.HeadingVolume);
    for (kvt::GasChannel channel : kvt::kGasChannels) {
        const RowWidgets w = Widgets(*ui, channel);
        // row() is reached through a non-const reference, though the rows are only read here.
        kvt::SimulationView::Row row = const_cast<kvt::SimulationView &>(v).row(channel);
        ShowState(w.gasType, *row.gasType);
        ShowState(w.dimension, *row.dimension);
        ShowState(w.concentration, *row.concentration);
    }
    ShowState(ui->SimEnabled, v.SimEnabled);
    ui->SimEnabled->setToolTip(v.SimEnabledHint);
    ShowState(ui->BtSimSet, v.BtSimSet);
}

void TSimulationGroup::PageShown()
{
    m_logic.PageShown();
    ShowSimulation();
}

bool TSimulationGroup::BtSimSetClick()
{
    const kvt::SettingsRequest request = m_logic.Set();
    // A request that fails carries its message in Error. That message goes to the notifier and
    // nothing is sent.
    if (!request.ok()) {
        kvt::Notifier::current().error(request.Error->text);
        return false;
    }
    return m_session.SendPacket(request.Code, request.Payload);
}

void TSimulationGroup::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only
    // shows the application causes reset the rows.
    if (!event->spontaneous())
        PageShown();
}
