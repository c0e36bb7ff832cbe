/*
 * Builds the calibration window and wires its controls to a CalibrationSession that holds the
 * procedure logic. The constructor creates the session over the cradle table's devices, places the
 * bar chart and status-bar widgets, binds the five channel panels and the actions to session
 * calls, and sends recorded procedures to a certificate batch. Input travels one way: widgets call
 * the session's setters and Execute methods, and the session's viewChanged signal brings ShowView,
 * which copies the whole view back into the widgets. Activation and closing freeze or release the
 * device windows so that only this window works with the detectors. The session's FormClose is
 * called once, from closeEvent or otherwise from the destructor.
 */
#include "CalbUnit.h"

#include "ui_CalbUnit.h"

#include "CalbBarChart.h"
#include "device/DeviceUnit.h"
#include "history/CertificateBatch.h"
#include "session/CradleTable.h"
#include "session/RemainingTime.h"
#include "shell/MainUnit.h"
#include "shell/TSoftStatus.h"
#include "widgets/TFSpinEdit.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSignalBlocker>

namespace {
// Fixed width in pixels, so the progress bar next to it does not shift as the status text changes.
constexpr int kStatusTextWidth = 150;
// Wide enough for the percentage and the time left.
constexpr int kProgressWidth = 220;

// The level, calibration time and folder are copied from the global status once, when the window
// is built.
kvt::CalibrationSession::Settings SessionSettings()
{
    const kvt::TSoftStatus &status = kvt::SoftStatus();
    kvt::CalibrationSession::Settings settings;
    settings.level = status.Level;
    settings.calbTimeSec = status.CalbTimeSec;
    settings.calbDir = status.CalbDir;
    return settings;
}
} // namespace

TCalbForm::TCalbForm(kvt::CradleTable &table, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TCalbForm>()), m_table(table), m_devices(table)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("CalbForm"));
    m_session = std::make_unique<kvt::CalibrationSession>(m_devices, m_clock, SessionSettings());
    m_session->bars().setColours(kvt::SoftStatus());
    // Masking keeps only the 24 RGB bits of the palette colour and drops its alpha byte.
    m_session->bars().setBackground(palette().button().color().rgb() & 0xFFFFFFu);

    // The chart reads the same bar model the session fills, so session changes reach it through
    // the model's changed signal.
    m_chart = new CalbBarChart(m_session->bars(), ui->GroupDevices);
    ui->LayoutDevices->addWidget(m_chart);

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_statusText->setFixedWidth(kStatusTextWidth);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setFixedWidth(kProgressWidth);
    m_progress->setTextVisible(true);
    ui->StatusBar->addWidget(m_statusText);
    ui->StatusBar->addWidget(m_progress);
    m_certificateStatus = new QLabel(this);
    m_certificateStatus->setObjectName(QStringLiteral("CertificateStatus"));
    // Stretch 1 lets the certificate label take the rest of the status bar's width.
    ui->StatusBar->addWidget(m_certificateStatus, 1);

    // The array position is the channel index c handed to the session: 0 CO, 1 O2, 2 CO2, 3 CH4, 4
    // H2S.
    m_channels = {ChannelControls{ui->GroupCO, ui->CheckBoxCO, ui->EditConcCO, ui->CBoxUnitCO},
                  ChannelControls{ui->GroupO2, ui->CheckBoxO2, ui->EditConcO2, ui->CBoxUnitO2},
                  ChannelControls{ui->GroupCO2, ui->CheckBoxCO2, ui->EditConcCO2, ui->CBoxUnitCO2},
                  ChannelControls{ui->GroupCH4, ui->CheckBoxCH4, ui->EditConcCH4, ui->CBoxUnitCH4},
                  ChannelControls{ui->GroupH2S, ui->CheckBoxH2S, ui->EditConcH2S, ui->CBoxUnitH2S}};
    for (int c = 0; c < 5; ++c)
        bindChannel(c);
    // The air channel is always on and cannot be switched off here.
    ui->CheckBoxAir->setChecked(true);
    ui->CheckBoxAir->setEnabled(false);
    ui->CheckBoxAir->setText(tr("Enabled"));

    // The buttons trigger the actions, so both paths run the same handler, and ShowView enables
    // both together.
    connect(ui->BtZero, &QPushButton::clicked, ui->ActionZero, &QAction::trigger);
    connect(ui->BtCalb, &QPushButton::clicked, ui->ActionCalb, &QAction::trigger);
    connect(ui->ActionZero, &QAction::triggered, this, [this] { m_session->ActionZeroExecute(); });
    connect(ui->ActionCalb, &QAction::triggered, this, [this] { m_session->ActionCalbExecute(); });
    connect(ui->ActionPoll, &QAction::triggered, this, [this] { m_session->ActionPollExecute(); });
    connect(ui->ActionWriteFile, &QAction::triggered, this, [this] { m_session->ActionWriteFileExecute(); });
    connect(ui->ActionCloseFile, &QAction::triggered, this, [this] { m_session->ActionCloseFileExecute(); });
    connect(m_session.get(), &kvt::CalibrationSession::viewChanged, this, &TCalbForm::ShowView);

    // One certificate per detector of every finished procedure, in the reports folder.
    m_certificates = new CertificateBatch(this);
    // Each recorded procedure is handed to the batch, which reports its progress and result
    // through the two connections below.
    connect(m_session.get(), &kvt::CalibrationSession::procedureRecorded, m_certificates, &CertificateBatch::add);
    connect(m_certificates, &CertificateBatch::progress, this, [this](int done, int total) {
        m_certificateStatus->setText(tr("Writing certificates: %1 of %2").arg(done).arg(total));
    });
    connect(m_certificates, &CertificateBatch::finished, this,
            [this](const QStringList &written, const QStringList &failures) {
                // The summary gives the count written and the failures, and the tooltip lists the
                // written paths one per line.
                m_certificateStatus->setText(CertificateBatch::summaryText(int(written.size()), failures));
                m_certificateStatus->setToolTip(written.join(QLatin1Char('\n')));
            });

    m_session->FormCreate();
    if (kvt::SoftStatus().Level == kvt::slCalb) {
        // The channel 5 group is gone; the big buttons move up with it.
        ui->GroupH2S->hide();
    }
    // ShowView runs after FormCreate, so the first view shown is the one the session has set up.
    ShowView();
}

TCalbForm::~TCalbForm()
{
    if (!m_closed)
        m_session->FormClose();
}

void TCalbForm::bindChannel(int c)
{
    const ChannelControls &controls = m_channels[std::size_t(c)];
    // c is captured by value. The controls are looked up again in m_channels each time the handler
    // runs.
    connect(controls.check, &QCheckBox::toggled, this, [this, c](bool checked) {
        m_channels[std::size_t(c)].check->setText(checked ? tr("Enabled") : tr("Disabled"));
        m_session->setChannelChecked(c, checked);
    });
    connect(controls.edit, &TFSpinEdit::edited, this,
            [this, c] { m_session->setConcentration(c, m_channels[std::size_t(c)].edit->value()); });
    connect(controls.units, &QComboBox::currentIndexChanged, this, [this, c](int index) {
        // Index -1, which a combo box reports when it is emptied, is not passed on.
        if (index >= 0)
            m_session->setUnitIndex(c, index);
    });
}

void TCalbForm::ShowView()
{
    const kvt::CalibrationView &view = m_session->view();
    setWindowTitle(view.caption);
    for (int c = 0; c < 5; ++c) {
        const kvt::CalibrationChannelView &channel = view.channels[std::size_t(c)];
        const ChannelControls &controls = m_channels[std::size_t(c)];
        controls.group->setTitle(channel.caption);
        // A group is only ever hidden here; nothing in ShowView shows it again.
        if (!channel.visible)
            controls.group->hide();
        {
            // Blocking keeps the toggled handler from sending the state straight back to the
            // session, so the text is set by hand below.
            const QSignalBlocker block(controls.check);
            controls.check->setChecked(channel.checked);
        }
        controls.check->setText(channel.checked ? tr("Enabled") : tr("Disabled"));
        // While the user is typing in the field, the session's value does not overwrite it.
        if (!controls.edit->hasFocus()) {
            kvt::FSpinEditState state(0.0, channel.maximum, channel.decimals, channel.step);
            state.setValue(channel.concentration);
            controls.edit->setState(state);
        }
        QStringList items;
        for (int i = 0; i < controls.units->count(); ++i)
            items << controls.units->itemText(i);
        // The list is rebuilt only when its texts differ, so an unchanged list keeps its selection
        // and emits nothing.
        if (items != channel.units) {
            const QSignalBlocker block(controls.units);
            controls.units->clear();
            controls.units->addItems(channel.units);
        }
        if (controls.units->currentIndex() != channel.unitIndex) {
            const QSignalBlocker block(controls.units);
            controls.units->setCurrentIndex(channel.unitIndex);
        }
    }
    ui->GroupChannels->setEnabled(view.panelEnabled);
    ui->ActionZero->setEnabled(view.zeroEnabled);
    ui->ActionCalb->setEnabled(view.calbEnabled);
    ui->BtZero->setEnabled(view.zeroEnabled);
    ui->BtCalb->setEnabled(view.calbEnabled);
    ui->ActionWriteFile->setEnabled(view.writeEnabled);
    ui->ActionCloseFile->setEnabled(view.closeEnabled);
    ui->ActionPoll->setChecked(m_session->polling());
    ui->ToolBar->setVisible(view.toolbarVisible);
    m_statusText->setText(view.status);
    // The maximum is at least 1: a maximum of 0 gives a 0 to 1 range with the position clamped
    // into it.
    m_progress->setMaximum(std::max(1, view.progressMaximum));
    m_progress->setValue(std::clamp(view.progressPosition, 0, std::max(1, view.progressMaximum)));
    // The bar counts seconds: what is left of it is the time left.
    const bool running = m_session->xCalbibration() && view.progressPosition > 0
                         && view.progressPosition < view.progressMaximum;
    m_progress->setFormat(kvt::RemainingTime::BarFormat(
        running ? kvt::RemainingTime::Text(qint64(view.progressMaximum - view.progressPosition) * 1000) : QString()));
}

QWidget *TCalbForm::frame()
{
    // Inside the main window the frame is the parent, the sub-window; standing alone the form is
    // its own frame.
    return parentWidget() ? parentWidget() : this;
}

int TCalbForm::mainChildCount() const
{
    // Outside a main window the count is 0, which makes activation, deactivation and closing leave
    // the device windows alone.
    const TMainForm *main = TMainForm::of(this);
    return main ? int(main->childWindows().size()) : 0;
}

void TCalbForm::frostDeviceWindows(bool frost)
{
    for (int i = 0; i < m_table.count(); ++i) {
        // Entries with no window, or whose window is not a device form, are skipped.
        if (auto *form = qobject_cast<TDeviceForm *>(m_table.entry(i)->hWin.data())) {
            if (frost)
                form->Frost();
            else
                form->Defrost();
        }
    }
}

void TCalbForm::FormActivate()
{
    // At slCalb the window is maximised on every activation.
    if (kvt::SoftStatus().Level == kvt::slCalb && !frame()->isMaximized())
        frame()->showMaximized();
    // With fewer than two child windows the session's FormActivate is not called either.
    if (mainChildCount() < 2)
        return;
    // Only this window talks to the detectors while it is active.
    frostDeviceWindows(true);
    m_session->FormActivate();
}

void TCalbForm::FormDeactivate()
{
    // While a calibration runs, deactivation does nothing, so the device windows stay frozen.
    if (m_session->xCalbibration())
        return;
    if (mainChildCount() > 2)
        frostDeviceWindows(false);
    m_session->FormDeactivate();
}

void TCalbForm::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        // The flag is set first, so the destructor will not call FormClose a second time.
        m_closed = true;
        m_session->FormClose();
        if (mainChildCount() >= 2)
            frostDeviceWindows(false);
        Q_EMIT closed();
    }
    QMainWindow::closeEvent(event);
}
