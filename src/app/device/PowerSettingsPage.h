#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TPowerSettingsPage;
}
namespace kvt {
class SettingsBinder;
}

// "Power settings" on the "Other settings" sub-page of "Debug": the grid of
// vibration power and power flags with its "Set" and "Default" buttons,
// bound to the binder's power settings view.
class TPowerSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit TPowerSettingsPage(kvt::SettingsBinder &binder, QWidget *parent = nullptr);
    ~TPowerSettingsPage() override;

    Ui::TPowerSettingsPage &UI() { return *ui; }

    // The view as it stands, copied into the grid and the buttons.
    void ShowPowerSettings();
    // Another group of the sub-page, placed to the right of the power settings.
    void AddGroupBeside(QWidget *group);

private:
    void StringGridPSCellChanged(int row, int column);

    std::unique_ptr<Ui::TPowerSettingsPage> ui;
    kvt::SettingsBinder &m_binder;
};
