/*
 * A device window's firmware page that passes user actions to a kvt::FirmwareUpdate and redraws
 * itself from that update's state. The constructor connects the two actions, the update's
 * viewChanged and manualStartRequired signals and the session's recordReady to the page's slots.
 * ShowView reads every field afresh, so it can run any number of times and in any order. The
 * remaining-time estimate is fed only from ShowView, each time progress is drawn.
 */
#include "FirmwarePage.h"

#include "ui_FirmwarePage.h"

#include "session/DeviceSession.h"
#include "shell/FileFilter.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"

#include <QLabel>

TFirmwarePage::TFirmwarePage(kvt::DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFirmwarePage>())
    , m_update(session)
{
    ui->setupUi(this);
    // Two panels that keep their texts: the state and its detail.
    m_statePanel = new QLabel(ui->FWStatusBar);
    m_statePanel->setObjectName(QStringLiteral("FWStatePanel"));
    m_statePanel->setMinimumWidth(120);
    ui->FWStatusBar->addWidget(m_statePanel);
    m_detailPanel = new QLabel(ui->FWStatusBar);
    m_detailPanel->setObjectName(QStringLiteral("FWDetailPanel"));
    ui->FWStatusBar->addWidget(m_detailPanel, 1);
    addAction(ui->ActionOpen);
    addAction(ui->ActionUpload);

    connect(ui->ActionOpen, &QAction::triggered, this, &TFirmwarePage::ActionOpenExecute);
    connect(ui->ActionUpload, &QAction::triggered, this, &TFirmwarePage::ActionUploadExecute);
    connect(&m_update, &kvt::FirmwareUpdate::viewChanged, this, &TFirmwarePage::ShowView);
    connect(&m_update, &kvt::FirmwareUpdate::manualStartRequired, this, &TFirmwarePage::AskForManualStart);
    // The toolbar opens once the record is shown.
    connect(&session, &kvt::DeviceSession::recordReady, this, &TFirmwarePage::ShowView, Qt::QueuedConnection);
    // Draws the state as it is at construction, before any signal has arrived.
    ShowView();
}

TFirmwarePage::~TFirmwarePage() = default;

void TFirmwarePage::ActionOpenExecute()
{
    // The guard holds even when the action is triggered while it is shown disabled, so a running
    // update is never handed a new file.
    if (!m_update.canOpen())
        return;
    const QString path = kvt::FilePicker::current().openFileName(tr("Open firmware"), {},
                                                                 kvt::QtFileFilter(tr("KVT firmware|*.mbin")));
    // An empty path means the dialog was cancelled, and nothing is loaded.
    if (!path.isEmpty())
        m_update.LoadFile(path);
}

void TFirmwarePage::AskForManualStart(const QString &question)
{
    // The question is only acknowledged. ManualStartConfirmed follows whatever the notifier
    // returns.
    kvt::Notifier::current().show(kvt::Notifier::Kind::Confirmation, question, kvt::Notifier::Ok);
    m_update.ManualStartConfirmed();
}

void TFirmwarePage::ShowView()
{
    // Without a loaded file the version fields are blanked instead of showing the update's
    // numbers.
    const bool fileShown = !m_update.FileName().isEmpty();
    ui->EditMajor->setText(fileShown ? QString::number(m_update.Major()) : QString());
    ui->EditMinor->setText(fileShown ? QString::number(m_update.Minor()) : QString());
    ui->EditBuild->setText(fileShown ? QString::number(m_update.Build()) : QString());
    ui->EditFile->setText(m_update.FileName());
    // Resetting the memo on every redraw would lose its scroll position and cursor, so it is
    // rewritten only when the text differs.
    if (ui->MemoInfo->toPlainText() != m_update.Info())
        ui->MemoInfo->setPlainText(m_update.Info());
    // With a maximum of 0 the range would be 0..0, which QProgressBar draws as a busy indicator.
    // Clamping it to at least 1 gives 0..1 instead.
    ui->FWProgressBar->setRange(0, std::max(m_update.ProgressMax(), 1));
    ui->FWProgressBar->setValue(m_update.Progress());
    m_remaining.Update(m_update.Progress(), m_update.ProgressMax());
    // Example: with canOpen false, progress 50 of 200 and a non-negative estimate, the bar shows
    // the remaining time. At 200 of 200, or at 0, it shows none.
    const qint64 left = m_remaining.RemainingMs();
    // A stopped or failed update keeps its bar but has no time left to tell.
    const bool running = !m_update.canOpen() && m_update.Progress() > 0 && m_update.Progress() < m_update.ProgressMax()
                         && left >= 0;
    ui->FWProgressBar->setFormat(kvt::RemainingTime::BarFormat(running ? kvt::RemainingTime::Text(left) : QString()));
    m_statePanel->setText(m_update.StatusState());
    m_detailPanel->setText(m_update.StatusDetail());
    ui->ActionOpen->setEnabled(m_update.canOpen());
    ui->ActionUpload->setEnabled(m_update.canUpload());
}
