/*
 * Drives the device window's Datalog page from a kvt::DatalogDownload controller. The buttons call
 * the controller, and its viewChanged signal makes ShowView copy the view's texts, progress and
 * enabled states into the widgets. Its failed and warning signals go to the notifier. The
 * session's recordReady signal refreshes the summary of the detector's log. The page also turns
 * the Filter check boxes into a bit mask, opens a finished download through the main window, and
 * reacts to the window closing and the device being lost.
 */
#include "DatalogPage.h"

#include "ui_DatalogPage.h"

#include "datalog/LogDataSummary.h"
#include "session/DeviceSession.h"
#include "shell/MainUnit.h"
#include "shell/Notifier.h"
#include "session/RemainingTime.h"
#include "shell/TSoftStatus.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <utility>

TDatalogPage::TDatalogPage(kvt::DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TDatalogPage>())
    , m_session(session)
    , m_download(session, kvt::SoftStatus().LogDir)
{
    ui->setupUi(this);

    // One panel that keeps its text: a temporary status message would give
    // way to every tool button's hint.
    m_statusPanel = new QLabel(ui->LogStatusBar);
    m_statusPanel->setObjectName(QStringLiteral("LogStatusPanel"));
    ui->LogStatusBar->addWidget(m_statusPanel, 1);

    // The end-time row is visible only at the slRoot and slCalb levels.
    const bool endTimeShown = kvt::SoftStatus().Level == kvt::slRoot || kvt::SoftStatus().Level == kvt::slCalb;
    ui->LabelEndTime->setVisible(endTimeShown);
    ui->ValueEndTime->setVisible(endTimeShown);

    connect(ui->ActionLogUserErase, &QAction::triggered, this, &TDatalogPage::ActionLogUserEraseExecute);
    connect(ui->ActionLogUserDownload, &QAction::triggered, this, &TDatalogPage::ActionLogUserDownloadExecute);
    connect(ui->ActionLogUserDownloadRec, &QAction::triggered, this, &TDatalogPage::ActionLogUserDownloadRecExecute);
    connect(ui->ActionLogUserCancel, &QAction::triggered, this, &TDatalogPage::ActionLogUserCancelExecute);
    connect(ui->ActionLogMotion, &QAction::triggered, this, &TDatalogPage::ActionLogMotionExecute);

    connect(&m_download, &kvt::DatalogDownload::viewChanged, this, &TDatalogPage::ShowView);
    connect(&m_download, &kvt::DatalogDownload::failed, this,
            [](const QString &message) { kvt::Notifier::current().error(message); });
    connect(&m_download, &kvt::DatalogDownload::warning, this,
            [](const QString &message) { kvt::Notifier::current().warning(message); });
    connect(&session, &kvt::DeviceSession::recordReady, this, &TDatalogPage::ShowLogData);

    // The view is always shown at once. The log summary is filled now only if the session already
    // holds a record; otherwise recordReady fills it later.
    ShowView();
    if (session.recordShown())
        ShowLogData();
}

TDatalogPage::~TDatalogPage() = default;

void TDatalogPage::ShowView()
{
    const kvt::DatalogDownloadView &v = m_download.view();
    ui->ValueTotalBlocks->setText(v.TotalBlocks);
    ui->ValueBlock->setText(v.Block);
    ui->ValueStart->setText(v.Start);
    ui->ValueElapsed->setText(v.Elapsed);
    ui->ValueRemaining->setText(v.Remaining);
    ui->ValueEnd->setText(v.End);

    ui->LogProgressBar->setRange(v.ProgressMinimum, v.ProgressMaximum);
    ui->LogProgressBar->setValue(v.ProgressPosition);
    ui->LogProgressBar->setVisible(v.ProgressVisible);
    // The bar tells the percentage and, once blocks arrive, the time left.
    ui->LogProgressBar->setTextVisible(true);
    // The remaining time joins the bar text only while transferring and after at least one block
    // has arrived; otherwise BarFormat gets an empty string.
    ui->LogProgressBar->setFormat(kvt::RemainingTime::BarFormat(
        m_download.transferring() && m_download.BlockCounter() > 0 ? v.Remaining : QString()));

    m_statusPanel->setText(v.StatusText);
    ui->LogStatusBar->setVisible(v.StatusVisible);

    ui->ActionLogUserCancel->setEnabled(v.CancelEnabled);
    ui->ActionLogMotion->setEnabled(v.MotionEnabled);
}

void TDatalogPage::ShowLogData()
{
    // The summary is built from a copy of the log info held in the session's settings.
    const kvt::TLogInfo log = m_session.EE().GasSettings.Log;
    const kvt::LogDataSummary summary = kvt::LogDataSummary::From(log);
    ui->ValueTotalRecords->setText(summary.TotalRecords);
    ui->ValueStartTime->setText(summary.StartTime);
    ui->ValueEndTime->setText(summary.EndTime);
}

void TDatalogPage::ActionLogUserEraseExecute()
{
    // Erase runs only after a Yes answer; any other answer leaves the log untouched.
    if (kvt::Notifier::current().question(kvt::DatalogDownload::EraseQuestion()) == kvt::Notifier::Yes)
        m_download.Erase();
}

void TDatalogPage::ActionLogUserDownloadExecute()
{
    m_download.DownloadAll();
}

void TDatalogPage::ActionLogUserDownloadRecExecute()
{
    m_download.DownloadFiltered(FilterGroups());
}

void TDatalogPage::ActionLogUserCancelExecute()
{
    m_download.Cancel();
}

void TDatalogPage::ActionLogMotionExecute()
{
    m_download.Motion();
}

std::uint32_t TDatalogPage::FilterGroups() const
{
    // Each box is paired with the group whose bit it sets, so ticking only the box of group 3
    // yields 1u << 3 = 8, and no ticked boxes yield 0.
    const std::pair<const QCheckBox *, kvt::TLogEventGroup> boxes[] = {
        {ui->FiletrMeasurement, kvt::egMeasurement},
        {ui->FilterBatteryEmpty, kvt::egBatteryEmpty},
        {ui->FilterChangePC, kvt::egChangeFromPC},
        {ui->FilterFlashlight, kvt::egFlashlight},
        {ui->FilterSetTime, kvt::egSetTime},
        {ui->FilterCharge, kvt::egCharge},
        {ui->FilterPowerONOFF, kvt::egPowerOnOff},
        {ui->FilterUnlock, kvt::egUnlock},
        {ui->FilterInvalidPassword, kvt::egInvalidPassword},
        {ui->FilterChangingPassword, kvt::egChangingPassword},
        {ui->FilterSettingMenu, kvt::egSettingMenu},
        {ui->FilterConnectingPC, kvt::egConnectingPC},
        {ui->FilterCalibration, kvt::egCalibration},
        {ui->FilterChangingRange, kvt::egChangingRange},
        {ui->FilterChangingAlarms, kvt::egChangingAlarms},
        {ui->FilterPump, kvt::egPump},
        {ui->FilterLogErased, kvt::egLogErased},
    };
    std::uint32_t groups = 0;
    for (const auto &[box, group] : boxes) {
        if (box->isChecked())
            groups |= 1u << group;
    }
    return groups;
}

bool TDatalogPage::OpenDownloadedLog()
{
    // An empty name means there is no finished download, so the main window is not asked.
    const QString path = m_download.FinishedFileName();
    if (path.isEmpty())
        return false;
    TMainForm *mainForm = TMainForm::of(this);
    // The result is also false when the page is not inside a main window or when OpenDatalog
    // fails.
    return mainForm && mainForm->OpenDatalog(path);
}

void TDatalogPage::DeviceLost()
{
    // The controller ends the transfer and returns a message only when there is something to
    // report.
    const QString message = m_download.DeviceLost();
    if (message.isEmpty())
        return;
    // Not from inside the removal: a message box would run its own loop there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [message] { kvt::Notifier::current().error(message); }, Qt::QueuedConnection);
}

void TDatalogPage::StopTransfer()
{
    // Only a running transfer is cancelled, so closing an idle window sends nothing to the
    // detector.
    if (m_download.transferring())
        m_download.Cancel();
}
