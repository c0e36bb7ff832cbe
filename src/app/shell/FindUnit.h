#pragma once

#include "hid/TQZHIDNotify.h"
#include "session/CradleTable.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QTableView;
class QToolBar;
class TDeviceForm;
class TCalbForm;
class TPresetForm;

// The Device Discovery window: the table of connected cradles. It owns one
// entry and one link per cradle (through kvt::CradleTable), keeps device
// numbers and charge states current and opens device windows.
class TFindForm : public QWidget {
    Q_OBJECT
public:
    // Creates the window a device is opened in (the main window adds it as a child).
    using TDeviceWindowFactory = std::function<TDeviceForm *(TFindForm *)>;
    // Creates the calibration window (the main window adds it as a child).
    using TCalbWindowFactory = std::function<TCalbForm *(TFindForm *)>;
    // Creates the preset ("Manufacturing") window; without one it is a window of its own.
    using TPresetWindowFactory = std::function<TPresetForm *(TFindForm *)>;

    explicit TFindForm(QWidget *parent = nullptr);
    ~TFindForm() override;

    kvt::CradleTable &CI() { return m_table; }
    QTableView *CradleGrid() const { return m_grid; }
    QAction *ActionRefresh() const { return m_actionRefresh; }
    QAction *ActionFirmware() const { return m_actionFirmware; }
    QAction *ActionCalibration() const { return m_actionCalibration; }
    // In no menu or toolbar: runs from its shortcut (Ctrl+Shift+M) at slRoot.
    QAction *ActionManufacturing() const { return m_actionManufacturing; }

    // Watcher events (UIDs in the watcher's order).
    void DeviceArrival(const QStringList &uids);
    void DeviceRemove(const QStringList &uids);
    // Each time the window becomes active the watcher re-reports every
    // present cradle; whoever owns the watcher calls this then.
    void Activated();
    void setOnActivated(std::function<void()> handler) { m_onActivated = std::move(handler); }

    void RefreshDeviceNum(int linkId, std::uint16_t deviceNum) { m_table.RefreshDeviceNum(linkId, deviceNum); }
    void RefreshDeviceState(int linkId, const QString &text) { m_table.RefreshDeviceState(linkId, text); }

    // Creates the one watcher of the program and reports every present
    // cradle. An empty folder keeps the watcher's default simulator folder.
    void StartWatcher(kvt::TQZHIDNotify::Sources sources, const QString &simDirectory = {});
    kvt::TQZHIDNotify *HIDNotify() const { return m_watcher.get(); }

    // Double-click on a row: opens (or raises) the detector's device window.
    void OpenRow(int row);
    void setDeviceWindowFactory(TDeviceWindowFactory factory) { m_deviceWindowFactory = std::move(factory); }
    // The device window showing this entry, if any.
    static TDeviceForm *DeviceWindowOf(const kvt::TConnectInfo &info);

    void ActionRefreshExecute();
    // Opens the calibration window: none open yet, no firmware update
    // running, and a detector that answered (at slCalb also without one).
    void ActionCalibrationExecute();
    void setCalbWindowFactory(TCalbWindowFactory factory) { m_calbWindowFactory = std::move(factory); }
    TCalbForm *CalbForm() const;
    // Updates the firmware of every detector that has a device window open.
    void ActionFirmwareExecute();
    void CradleGridHeaderClick(int section);
    // Opens (or raises) the preset window of the selected detector.
    void ActionManufacturingExecute();
    void setPresetWindowFactory(TPresetWindowFactory factory) { m_presetWindowFactory = std::move(factory); }
    // The preset window working with this cradle, if any.
    TPresetForm *PresetWindowOf(const QString &uid) const;

private:
    void onEntryAboutToBeRemoved(int index, kvt::TConnectInfo *info);
    void onEntriesReordered();
    void growForNewRows();
    void raiseCalbForm();

    kvt::CradleTable m_table;
    QToolBar *m_toolBar = nullptr;
    QAction *m_actionRefresh = nullptr;
    QAction *m_actionFirmware = nullptr;
    QAction *m_actionCalibration = nullptr;
    TCalbWindowFactory m_calbWindowFactory;
    QPointer<QWidget> m_calbWidget; // the calibration window, while open
    QAction *m_actionManufacturing = nullptr;
    QList<QPointer<TPresetForm>> m_presetWindows;
    TPresetWindowFactory m_presetWindowFactory;
    QTableView *m_grid = nullptr;
    std::unique_ptr<kvt::TQZHIDNotify> m_watcher;
    TDeviceWindowFactory m_deviceWindowFactory;
    std::function<void()> m_onActivated;
};
