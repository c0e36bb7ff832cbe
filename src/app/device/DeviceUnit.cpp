/*
 * Builds the device window around one kvt::DeviceSession. The settings binder comes first, the
 * metrology binder second because it takes the settings binder's gas logic, and the preset binder
 * last because it reads views from both. The data, firmware, sensor, debug and cross pages each
 * fill their tab and share the same session. Session signals drive captions, messages and closing,
 * and tab changes tell the metrology binder whether its page or the terminal is in front. The
 * access level hides preset actions and tabs. Closing stops transfers before the session closes,
 * and CloseNow is guarded against repeated calls.
 */
#include "DeviceUnit.h"

#include "ui_DeviceUnit.h"

#include "CrossPage.h"
#include "DatalogPage.h"
#include "DebugBattPage.h"
#include "DebugSensorsPage.h"
#include "FirmwarePage.h"
#include "MetrologyPage.h"
#include "MipexTerminalPage.h"
#include "PowerSettingsPage.h"
#include "SensorsPage.h"
#include "SettingsPage.h"
#include "settings/MetrologyBinder.h"
#include "SimulationGroup.h"
#include "presets/DevicePresetBinder.h"
#include "settings/MetrologyLogic.h"
#include "settings/SettingsBinder.h"
#include "shell/FindUnit.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Maps each kind one to one. A value outside the enum falls through to Error.
kvt::Notifier::Kind NotifierKind(kvt::SettingsMessage::Kind kind)
{
    switch (kind) {
    case kvt::SettingsMessage::Kind::Information: return kvt::Notifier::Kind::Information;
    case kvt::SettingsMessage::Kind::Confirmation: return kvt::Notifier::Kind::Confirmation;
    case kvt::SettingsMessage::Kind::Warning: return kvt::Notifier::Kind::Warning;
    case kvt::SettingsMessage::Kind::Error: return kvt::Notifier::Kind::Error;
    }
    return kvt::Notifier::Kind::Error;
}

// A page filling its tab.
void PlaceInTab(QWidget *tab, QWidget *page)
{
    auto *layout = new QVBoxLayout(tab);
    // Zero margins let the page fill its tab edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

TDeviceForm::TDeviceForm(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TDeviceForm>())
{
    ui->setupUi(this);
    // The window is deleted after it closes, so the destructor runs closeSession again.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: metrology needs m_settings->gas(), and the presets need both binders.
    CreateSettingsPages();
    CreateMetrologyPages();
    CreatePresetActions();

    m_datalogPage = new TDatalogPage(m_session, ui->TabDatalog);
    PlaceInTab(ui->TabDatalog, m_datalogPage);
    // A finished datalog download is opened in the Datalog page.
    connect(&m_session, &kvt::DeviceSession::datalogReady, m_datalogPage, &TDatalogPage::OpenDownloadedLog);
    m_firmwarePage = new TFirmwarePage(m_session, ui->TabFirmware);
    PlaceInTab(ui->TabFirmware, m_firmwarePage);

    m_sensorsPage = new TSensorsPage(m_session, ui->TabSensors);
    PlaceInTab(ui->TabSensors, m_sensorsPage);
    // The sensor poll asks this callback whether the Sensors tab is the current page.
    m_sensorsPage->Poll().setUserChartTarget([this] { return ui->PageControl->currentWidget() == ui->TabSensors; });
    m_debugSensorsPage = new TDebugSensorsPage(m_session, ui->TabDebugSensors);
    PlaceInTab(ui->TabDebugSensors, m_debugSensorsPage);
    // Debug samples from the sensor poll feed the debug sensors poll. With that poll as context,
    // the connection ends when the poll is destroyed.
    connect(&m_sensorsPage->Poll(), &kvt::SensorPoll::debugSample, &m_debugSensorsPage->Poll(),
            [this](const kvt::TDbgShort4 &sample) { m_debugSensorsPage->Poll().AddSample(sample); });
    // With a window titled "Device", opening log.csv gives "Device: Debug to log.csv". Closing
    // sets the session's caption again instead of cutting the suffix off.
    connect(m_debugSensorsPage, &TDebugSensorsPage::debugFileOpened, this, [this](const QString &fileName) {
        setCaption(windowTitle() + QStringLiteral(": ") + tr("Debug to") + QLatin1Char(' ') + fileName);
    });
    connect(m_debugSensorsPage, &TDebugSensorsPage::debugFileClosed, this,
            [this] { setCaption(m_session.Caption()); });
    m_crossPage = new TCrossPage(m_session, ui->TabCross);
    PlaceInTab(ui->TabCross, m_crossPage);
    m_debugBattPage = new TDebugBattPage(m_session, ui->TabDebugBatt);
    PlaceInTab(ui->TabDebugBatt, m_debugBattPage);

    // Smaller than the design size, or than what a page needs, the pages
    // keep their size and scroll.
    ui->PageControl->installEventFilter(this);
    FitPageControl();

    connect(ui->ActionGetSettings, &QAction::triggered, this, &TDeviceForm::ActionGetSettingsExecute);
    connect(ui->ActionReboot, &QAction::triggered, this, &TDeviceForm::ActionRebootExecute);

    connect(&m_session, &kvt::DeviceSession::statusReported, this, &TDeviceForm::OnStatusReported);
    connect(&m_session, &kvt::DeviceSession::captionChanged, this, &TDeviceForm::setCaption);
    connect(&m_session, &kvt::DeviceSession::unsupportedFirmware, this,
            [](const QString &message) { kvt::Notifier::current().error(message); });
    // Queued, so CloseNow runs from the event loop after the session's emitting code has returned.
    connect(&m_session, &kvt::DeviceSession::closeRequested, this, &TDeviceForm::CloseNow, Qt::QueuedConnection);

    // Runs after every tab exists, since it removes tabs it finds by index.
    ApplyAccessLevel();
}

TDeviceForm::~TDeviceForm()
{
    // Transfers are stopped and the session closed before any binder or page is deleted.
    closeSession();
    // The Metrology binder hooks into the Settings binder's gas logic: it
    // goes first, while that logic is still there.
    delete m_metrology;
    m_metrology = nullptr;
}

void TDeviceForm::closeSession()
{
    // Transfers are told to stop before Close, while the session still holds the link.
    m_datalogPage->StopTransfer();
    m_firmwarePage->StopUpdate();
    m_session.Close();
}

void TDeviceForm::CreateSettingsPages()
{
    // A child of the window, so it outlives the pages that hold on to it.
    m_settings = new kvt::SettingsBinder(m_session, kvt::SoftStatus().Level == kvt::slRoot, nullptr, this);
    connect(m_settings, &kvt::SettingsBinder::messageRaised, this, [](const kvt::SettingsMessage &message) {
        kvt::Notifier::current().show(NotifierKind(message.kind), message.text, kvt::Notifier::Ok);
    });
    connect(m_settings, &kvt::SettingsBinder::captionChanged, this, &TDeviceForm::setCaption);

    m_settingsPage = new TSettingsPage(*m_settings);
    PlaceInTab(ui->TabSettings, m_settingsPage);
    m_powerSettingsPage = new TPowerSettingsPage(*m_settings);
    PlaceInTab(ui->TabOtherSettings, m_powerSettingsPage);
    // The simulation group works on both the settings binder and the session, and sits beside the
    // power settings.
    m_simulationGroup = new TSimulationGroup(*m_settings, m_session);
    m_powerSettingsPage->AddGroupBeside(m_simulationGroup);
}

void TDeviceForm::CreateMetrologyPages()
{
    // After the Settings binder: its fill of a new record runs first.
    m_metrology = new kvt::MetrologyBinder(m_session, m_settings->gas(), this);
    connect(m_metrology, &kvt::MetrologyBinder::messageRaised, this, [](const kvt::SettingsMessage &message) {
        kvt::Notifier::current().show(NotifierKind(message.kind), message.text, kvt::Notifier::Ok);
    });
    m_metrologyPage = new TMetrologyPage(*m_metrology);
    // Five grids side by side are wider than the window: they scroll on their own.
    auto *metrologyScroll = new QScrollArea;
    metrologyScroll->setWidgetResizable(true);
    metrologyScroll->setFrameShape(QFrame::NoFrame);
    metrologyScroll->setWidget(m_metrologyPage);
    PlaceInTab(ui->TabMetrology, metrologyScroll);
    m_mipexTerminalPage = new TMipexTerminalPage(m_metrology->terminal());
    PlaceInTab(ui->TabMipexTerminal, m_mipexTerminalPage);
    // Both tab widgets lead to PageControlChange, so a switch at either level updates the terminal
    // flag.
    connect(ui->PageControl, &QTabWidget::currentChanged, this, &TDeviceForm::PageControlChange);
    // A record read while the page is in front is shown by its rules at once.
    connect(&m_session, &kvt::DeviceSession::recordReady, this, [this] {
        if (ui->PageControl->currentWidget() == ui->TabMetrology)
            m_metrology->PageShown();
    });
    connect(ui->DebugPageControl, &QTabWidget::currentChanged, this, &TDeviceForm::PageControlChange);
}

// The terminal counts as shown only when the outer tab is Debug and its inner tab is the MIPEX
// terminal, so switching either tab away turns it off. Each switch to the Metrology tab calls
// PageShown.
void TDeviceForm::PageControlChange()
{
    QWidget *page = ui->PageControl->currentWidget();
    m_metrology->setTerminalShown(page == ui->TabDebug
                                  && ui->DebugPageControl->currentWidget() == ui->TabMipexTerminal);
    if (page == ui->TabMetrology)
        m_metrology->PageShown();
}

void TDeviceForm::CreatePresetActions()
{
    // The binder reads and writes the gas logic and the views of manufacturing, power and
    // metrology data.
    m_presets = new kvt::DevicePresetBinder(m_settings->gas(), m_settings->manufacturing().view(),
                                            m_settings->power().view(), m_metrology->metrology().view(), this);
    // After a load, all four change signals fire so the pages show the loaded values.
    connect(m_presets, &kvt::DevicePresetBinder::loaded, this, [this] {
        Q_EMIT m_settings->gasSettingsChanged();
        Q_EMIT m_settings->manufacturingChanged();
        Q_EMIT m_settings->powerSettingsChanged();
        Q_EMIT m_metrology->metrologyChanged();
    });
    connect(ui->ActionLoadPreset, &QAction::triggered, this, &TDeviceForm::ActionLoadPresetExecute);
    connect(ui->ActionSavePreset, &QAction::triggered, this, &TDeviceForm::ActionSavePresetExecute);
}

void TDeviceForm::ActionLoadPresetExecute() { m_presets->LoadPreset(); }

void TDeviceForm::ActionSavePresetExecute() { m_presets->SavePreset(); }

void TDeviceForm::ApplyAccessLevel()
{
    // slUser loses Metrology, Debug and Cross, slCalb loses Debug and Cross, and slRoot keeps all
    // tabs. Any other level loses only Cross and, like slUser, gets no preset actions.
    const kvt::TSoftLevel level = kvt::SoftStatus().Level;
    ui->ActionLoadPreset->setVisible(level == kvt::slRoot || level == kvt::slCalb);
    ui->ActionSavePreset->setVisible(level == kvt::slRoot || level == kvt::slCalb);
    const auto hideTab = [this](QWidget *tab) {
        const int index = ui->PageControl->indexOf(tab);
        // A tab already gone has index -1 and is skipped.
        if (index >= 0)
            ui->PageControl->removeTab(index);
    };
    if (level == kvt::slUser) {
        hideTab(ui->TabMetrology);
        hideTab(ui->TabDebug);
    } else if (level == kvt::slCalb) {
        hideTab(ui->TabDebug);
    }
    if (level != kvt::slRoot)
        hideTab(ui->TabCross);
}

QWidget *TDeviceForm::frame() const
{
    // The enclosing MDI subwindow when there is one, otherwise the form itself. The const_cast
    // only lets this const method return the form.
    return parentWidget() && qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : const_cast<TDeviceForm *>(this);
}

void TDeviceForm::OpenDevice(kvt::TConnectInfo *entry, TFindForm *findForm)
{
    m_findForm = findForm;
    // Without a discovery window both pages get a null cradle table.
    m_settings->setCradleTable(findForm ? &findForm->CI() : nullptr);
    m_firmwarePage->setCradleTable(findForm ? &findForm->CI() : nullptr);
    // The subwindow is watched for the state changes eventFilter handles, and the frame is shown
    // before the session opens the device.
    if (QWidget *f = frame(); f != this)
        f->installEventFilter(this);
    frame()->show();
    m_session.OpenDevice(entry, this);
}

void TDeviceForm::RefreshDevice(kvt::TConnectInfo *entry)
{
    m_session.RefreshDevice(entry);
}

bool TDeviceForm::FWUpdate(const QString &fileName)
{
    // Switches to the Firmware tab only when the page accepted the file.
    if (!m_firmwarePage->FWUpdate(fileName))
        return false;
    ui->PageControl->setCurrentWidget(ui->TabFirmware);
    return true;
}

void TDeviceForm::setCaption(const QString &caption)
{
    // The title goes on the form and, inside an MDI area, on the subwindow as well.
    setWindowTitle(caption);
    if (QWidget *f = frame(); f != this)
        f->setWindowTitle(caption);
}

// The status code is ignored. Only the ok flag picks confirmation or error.
void TDeviceForm::OnStatusReported(std::uint8_t, bool ok, const QString &message)
{
    if (ok)
        kvt::Notifier::current().confirmation(message);
    else
        kvt::Notifier::current().error(message);
}

void TDeviceForm::DeviceRemoved()
{
    // The datalog page hears of the loss before the session is closed.
    m_datalogPage->DeviceLost();
    CloseNow();
}

void TDeviceForm::CloseNow()
{
    // The flag is never reset, so only the first call closes.
    if (m_closing)
        return;
    m_closing = true;
    closeSession();
    if (QWidget *f = frame(); f != this)
        f->close();
    else
        close();
}

void TDeviceForm::closeEvent(QCloseEvent *event)
{
    closeSession();
    // The session is closed before the base class handles the event, whichever path led to it.
    QMainWindow::closeEvent(event);
}

void TDeviceForm::FitPageControl()
{
    // The minimum is the design size less 20 by 60, that is 740 by 500, grown to the layout's hint
    // on either axis. A hint of 800 by 450 gives 800 by 500.
    ui->PageControl->setMinimumSize((kDesignSize - QSize(20, 60)).expandedTo(ui->PageControl->minimumSizeHint()));
}

bool TDeviceForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->PageControl && event->type() == QEvent::LayoutRequest)
        FitPageControl();
    // A minimised device window drops its minimise and maximise buttons.
    if (watched == frame() && event->type() == QEvent::WindowStateChange) {
        QWidget *f = frame();
        const bool minimized = f->isMinimized();
        const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        const Qt::WindowFlags flags = minimized ? (f->windowFlags() & ~buttons) : (f->windowFlags() | buttons);
        if (flags != f->windowFlags()) {
            // setWindowFlags hides a widget, so show() brings the frame back. Flags are changed
            // only when they differ, which keeps this from looping.
            f->setWindowFlags(flags);
            f->show();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
