#pragma once

#include "session/DatalogDownload.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class TDatalogPage;
}

class QLabel;

namespace kvt {
class DeviceSession;
}

// The "Datalog" page of a device window: how much the detector's log holds,
// the download into the logs folder with its progress figures, and the erase.
// The transfer itself is kvt::DatalogDownload; the page binds its controls to
// the controller's view and shows its messages.
class TDatalogPage : public QWidget {
    Q_OBJECT
public:
    explicit TDatalogPage(kvt::DeviceSession &session, QWidget *parent = nullptr);
    ~TDatalogPage() override;

    kvt::DatalogDownload &Download() { return m_download; }
    Ui::TDatalogPage &UI() { return *ui; }

    void ActionLogUserEraseExecute();
    void ActionLogUserDownloadExecute();
    void ActionLogUserDownloadRecExecute();
    void ActionLogUserCancelExecute();
    void ActionLogMotionExecute();

    // The "Data: " group from the session's current record.
    void ShowLogData();
    // The finished download in a log viewer of the main window; false when
    // there is none to open it.
    bool OpenDownloadedLog();
    // The window closes: a running transfer is cancelled while the detector
    // can still be told.
    void StopTransfer();
    // The detector was pulled out: a running transfer ends, and the user is
    // told once the window is gone.
    void DeviceLost();

    // Filter groups ticked in the "Filter: " group (bit g = kvt::TLogEventGroup g).
    std::uint32_t FilterGroups() const;

private:
    void ShowView();

    std::unique_ptr<Ui::TDatalogPage> ui;
    kvt::DeviceSession &m_session;
    kvt::DatalogDownload m_download;
    QLabel *m_statusPanel = nullptr;
};
