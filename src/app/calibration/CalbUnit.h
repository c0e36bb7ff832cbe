#pragma once

#include "calibration/CalibrationSession.h"
#include "calibration/CradleCalibrationDevices.h"
#include "calibration/QtCalibrationClock.h"

#include <QMainWindow>

#include <array>
#include <memory>

namespace Ui {
class TCalbForm;
}
namespace kvt {
class CradleTable;
}
class CalbBarChart;
class CertificateBatch;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class TFSpinEdit;

// The calibration window: the channel panel, the "Devices" bar chart, the
// status bar and (at slRoot) the toolbar, bound to one calibration session
// over every cradle of the discovery table.
class TCalbForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TCalbForm(kvt::CradleTable &table, QWidget *parent = nullptr);
    ~TCalbForm() override;

    Ui::TCalbForm &UI() { return *ui; }
    kvt::CalibrationSession &Session() { return *m_session; }
    CalbBarChart *Chart() const { return m_chart; }
    QLabel *StatusText() const { return m_statusText; }
    QProgressBar *Progress() const { return m_progress; }
    // What became of the certificates of the last procedures.
    QLabel *CertificateStatus() const { return m_certificateStatus; }
    CertificateBatch *Certificates() const { return m_certificates; }

    // The discovery table's calls.
    void Refresh(int nums) { m_session->Refresh(nums); }
    void DevAdd(int num) { m_session->DevAdd(num); }
    void DevRemove(int num) { m_session->DevRemove(num); }

    // The window (its frame in the main window) became active or inactive.
    void FormActivate();
    void FormDeactivate();

    // Reflects the session's view in the controls.
    void ShowView();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct ChannelControls {
        QGroupBox *group;
        QCheckBox *check;
        TFSpinEdit *edit;
        QComboBox *units;
    };
    void bindChannel(int c);
    void frostDeviceWindows(bool frost);
    int mainChildCount() const;
    QWidget *frame();

    std::unique_ptr<Ui::TCalbForm> ui;
    kvt::CradleTable &m_table;
    kvt::QtCalibrationClock m_clock;
    kvt::CradleCalibrationDevices m_devices;
    std::unique_ptr<kvt::CalibrationSession> m_session;
    CalbBarChart *m_chart = nullptr;
    QLabel *m_statusText = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_certificateStatus = nullptr;
    CertificateBatch *m_certificates = nullptr;
    std::array<ChannelControls, 5> m_channels{};
    bool m_closed = false;
};
