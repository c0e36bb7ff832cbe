#pragma once

#include "settings/CrossSettingsLogic.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TCrossPage;
}
namespace kvt {
class DeviceSession;
}
class QTableWidget;

// The "CH4 vs C3H8" page of a device window: the cross-sensitivity tables,
// read from the detector, written back in three parts, loaded from and saved
// to cross files. The grids are bound to kvt::CrossSettingsLogic's view.
class TCrossPage : public QWidget {
    Q_OBJECT
public:
    explicit TCrossPage(kvt::DeviceSession &session, QWidget *parent = nullptr);
    ~TCrossPage() override;

    Ui::TCrossPage &UI() { return *ui; }
    kvt::CrossSettingsLogic &Logic() { return m_logic; }

    void ActionGetCrossExecute();
    void ActionLoadExecute();
    void ActionSaveExecute();
    void ButtonSetCH4CrossClick() { send(m_logic.SetCH4Cross()); }
    void ButtonSetC3H8CrossClick() { send(m_logic.SetC3H8Cross()); }
    void ButtonSetScaleClick() { send(m_logic.SetScale()); }

    // The view as it stands, copied into the grids.
    void ShowCross();

private:
    template <std::size_t Rows, std::size_t Columns>
    void bindGrid(QTableWidget *grid, kvt::TextGridState<Rows, Columns> &state, int fixedRows, int fixedColumns);
    // Fixed size: every column, and visibleRows rows (the rest scroll).
    static void fitGrid(QTableWidget *grid, int valueColumnWidth, int visibleRows);
    template <std::size_t Rows, std::size_t Columns>
    void showGrid(QTableWidget *grid, const kvt::TextGridState<Rows, Columns> &state);
    void send(const kvt::SettingsRequest &request);
    void OnCrossData(const std::uint8_t *packet, std::uint16_t dataSize);

    std::unique_ptr<Ui::TCrossPage> ui;
    kvt::DeviceSession &m_session;
    kvt::CrossSettingsLogic m_logic;
};
