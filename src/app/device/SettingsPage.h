#pragma once

#include "model/GasChannel.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace Ui {
class TSettingsPage;
}
namespace kvt {
class SettingsBinder;
}

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TFSpinEdit;

// The "Settings" page of the device window: the gas settings of the five
// channels, "Manufacturing", " Device info", "Production date" and "Reboot".
// The logic is the binder's; this page copies its views into the widgets
// after every change and hands the user's edits back to it.
class TSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit TSettingsPage(kvt::SettingsBinder &binder, QWidget *parent = nullptr);
    ~TSettingsPage() override;

    Ui::TSettingsPage &UI() { return *ui; }

    // The views as they stand, copied into the widgets.
    void ShowGasSettings();
    void ShowManufacturing();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The widgets every channel row has (null where a channel has none).
    struct ChannelWidgets {
        QGroupBox *group;
        QCheckBox *enableBox;
        QComboBox *gasType;
        QComboBox *dimension;
        TFSpinEdit *alarm1;
        TFSpinEdit *alarm2;
        TFSpinEdit *zeroLevel;
        QSpinBox *zeroLevelFilter;
    };
    ChannelWidgets channelWidgets(kvt::GasChannel channel) const;

    // One column of the channel rows under its heading; a row without a
    // control there holds an empty cell of the same width.
    struct Column {
        QLabel *heading;
        std::array<QWidget *, 5> cells;
    };

    void bindGasSettings();
    void bindManufacturing();
    void buildColumns();
    void alignColumns();
    void updateColumns();

    std::unique_ptr<Ui::TSettingsPage> ui;
    kvt::SettingsBinder &m_binder;
    std::vector<Column> m_columns;
    std::vector<QWidget *> m_emptyCells;
    std::vector<QWidget *> m_groupedCells; // cells holding several controls
};
