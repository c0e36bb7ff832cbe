#pragma once

#include "presets/PresetSession.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TPresetForm;
}
class QLabel;
class QTableWidget;
class TFSpinEdit;

// The "Manufacturing" window: reads one cradle's detector, lets the user
// edit what production writes, saves and opens the preset subset and runs
// "Start". Every rule lives in kvt::PresetSession; this only binds controls.
class TPresetForm : public QWidget {
    Q_OBJECT
public:
    explicit TPresetForm(QWidget *parent = nullptr);
    ~TPresetForm() override;

    Ui::TPresetForm &UI() { return *ui; }
    kvt::PresetSession &Session() { return m_session; }
    // The HID path of the cradle it works with.
    QString UID() const;

    void OpenDevice(kvt::TConnectInfo *info);
    // After the discovery table was re-sorted.
    void RefreshDevice(kvt::TConnectInfo *info);

    // The view copied into the controls, and back.
    void ShowView();
    void ReadView();

    void ActionOpenPresetExecute();
    void ActionSavePresetExecute();
    void ButtonStartClick();
    QString StatusPanel(int index) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void bindAlarms(TFSpinEdit *alarm1, TFSpinEdit *alarm2, const kvt::PresetFormView::Alarms &alarms, int decimals,
                    double step1, double step2);
    void showEnableText();
    void dimChanged(void (*change)(kvt::PresetFormView &, int), int index);
    void defaultCoef(int which);
    void showStatus(const QString &panel0, const QString &panel1);

    std::unique_ptr<Ui::TPresetForm> ui;
    kvt::PresetSession m_session;
    QLabel *m_panel0 = nullptr;
    QLabel *m_panel1 = nullptr;
    bool m_showing = false;
};
