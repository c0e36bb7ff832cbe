#pragma once

#include "session/FirmwareUpdate.h"
#include "session/RemainingTime.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TFirmwarePage;
}

class QLabel;

namespace kvt {
class CradleTable;
class DeviceSession;
}

// The "Firmware" page of a device window: the loaded firmware file, the
// upload's progress and its status. The update itself is kvt::FirmwareUpdate;
// the page shows its view and asks its questions.
class TFirmwarePage : public QWidget {
    Q_OBJECT
public:
    explicit TFirmwarePage(kvt::DeviceSession &session, QWidget *parent = nullptr);
    ~TFirmwarePage() override;

    kvt::FirmwareUpdate &Update() { return m_update; }
    Ui::TFirmwarePage &UI() { return *ui; }
    void setCradleTable(kvt::CradleTable *table) { m_update.setCradleTable(table); }

    void ActionOpenExecute();
    void ActionUploadExecute() { m_update.Upload(); }
    // The discovery window's update of all detectors; false when the file was refused.
    bool FWUpdate(const QString &fileName) { return m_update.FWUpdate(fileName); }
    // The window closes.
    void StopUpdate() { m_update.Stop(); }
    // The clock of the remaining-time estimate (tests pin it).
    void setProgressClock(kvt::RemainingTime::Clock clock) { m_remaining = kvt::RemainingTime(std::move(clock)); }

private:
    void ShowView();
    void AskForManualStart(const QString &question);

    std::unique_ptr<Ui::TFirmwarePage> ui;
    kvt::FirmwareUpdate m_update;
    kvt::RemainingTime m_remaining;
    QLabel *m_statePanel = nullptr;
    QLabel *m_detailPanel = nullptr;
};
