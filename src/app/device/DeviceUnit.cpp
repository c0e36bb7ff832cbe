#include "DeviceUnit.h"

#include "ui_DeviceUnit.h"

#include "DatalogPage.h"

#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "shell/FindUnit.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

TDeviceForm::TDeviceForm(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TDeviceForm>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Smaller than the design size the pages keep their size and scroll.
    ui->PageControl->setMinimumSize(kDesignSize - QSize(20, 60));

    m_summary = new QLabel(ui->TabSettings);
    m_summary->setObjectName(QStringLiteral("DeviceSummary"));
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *settingsLayout = new QVBoxLayout(ui->TabSettings);
    settingsLayout->addWidget(m_summary);

    m_datalogPage = new TDatalogPage(m_session, ui->TabDatalog);
    auto *datalogLayout = new QVBoxLayout(ui->TabDatalog);
    datalogLayout->setContentsMargins(0, 0, 0, 0);
    datalogLayout->addWidget(m_datalogPage);
    connect(&m_session, &kvt::DeviceSession::datalogReady, m_datalogPage, &TDatalogPage::OpenDownloadedLog);

    connect(ui->ActionGetSettings, &QAction::triggered, this, &TDeviceForm::ActionGetSettingsExecute);
    connect(ui->ActionReboot, &QAction::triggered, this, &TDeviceForm::ActionRebootExecute);

    connect(&m_session, &kvt::DeviceSession::statusReported, this, &TDeviceForm::OnStatusReported);
    connect(&m_session, &kvt::DeviceSession::recordReady, this, &TDeviceForm::OnRecordReady);
    connect(&m_session, &kvt::DeviceSession::captionChanged, this, &TDeviceForm::setCaption);
    connect(&m_session, &kvt::DeviceSession::unsupportedFirmware, this,
            [](const QString &message) { kvt::Notifier::current().error(message); });
    connect(&m_session, &kvt::DeviceSession::closeRequested, this, &TDeviceForm::CloseNow, Qt::QueuedConnection);
    m_session.setStatusFollowUp(kvt::cmdSetNum, [this] { OnSetNumAccepted(); });

    ApplyAccessLevel();
}

TDeviceForm::~TDeviceForm()
{
    closeSession();
}

void TDeviceForm::closeSession()
{
    m_datalogPage->StopTransfer();
    m_session.Close();
}

void TDeviceForm::ApplyAccessLevel()
{
    const kvt::TSoftLevel level = kvt::SoftStatus().Level;
    const auto hideTab = [this](QWidget *tab) {
        const int index = ui->PageControl->indexOf(tab);
        if (index >= 0)
            ui->PageControl->removeTab(index);
    };
    if (level == kvt::slUser) {
        hideTab(ui->TabMetrology);
        hideTab(ui->TabDebug);
    } else if (level == kvt::slCalb) {
        hideTab(ui->TabDebug);
    }
}

QWidget *TDeviceForm::frame() const
{
    return parentWidget() && qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : const_cast<TDeviceForm *>(this);
}

void TDeviceForm::OpenDevice(kvt::TConnectInfo *entry, TFindForm *findForm)
{
    m_findForm = findForm;
    if (QWidget *f = frame(); f != this)
        f->installEventFilter(this);
    frame()->show();
    m_session.OpenDevice(entry, this);
}

void TDeviceForm::RefreshDevice(kvt::TConnectInfo *entry)
{
    m_session.RefreshDevice(entry);
}

void TDeviceForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (QWidget *f = frame(); f != this)
        f->setWindowTitle(caption);
}

void TDeviceForm::OnStatusReported(std::uint8_t, bool ok, const QString &message)
{
    if (ok)
        kvt::Notifier::current().confirmation(message);
    else
        kvt::Notifier::current().error(message);
}

void TDeviceForm::OnSetNumAccepted()
{
    // The page that sends the number knows it; the record keeps the last one asked for.
    if (kvt::TConnectInfo *entry = m_session.entry()) {
        if (m_findForm)
            m_findForm->RefreshDeviceNum(m_findForm->CI().indexOf(entry), m_session.EE().DeviceNum);
        setCaption(m_session.Caption());
    }
}

void TDeviceForm::OnRecordReady()
{
    ShowRecordSummary();
}

void TDeviceForm::ShowRecordSummary()
{
    using namespace kvt::Conversion;
    const kvt::TAllInfo &ee = m_session.EE();
    const QString rows[][2] = {
        {tr("Device number:"), QStringLiteral("%1").arg(ee.DeviceNum, 6, 10, QLatin1Char('0'))},
        {tr("Firmware:"), QStringLiteral("SW %1.%2").arg(ee.SWversionH).arg(ee.SWversionL, 2, 10, QLatin1Char('0'))},
        {tr("Hardware:"), QStringLiteral("HW %1.%2").arg(ee.HWversionH).arg(ee.HWversionL)},
        {tr("CPU id:"), CPUidToStr(ee.CPUid)},
        {tr("Clock:"), DateTimeToStrShort(DevTimeToDateTime(ee.Time))},
        {tr("Production date:"), DateToStrShort(DevTimeToDateTime(ee.DeviceManufDate))},
        {tr("Log period:"), QString::number(ee.LogPeriod)},
    };
    QString html = QStringLiteral("<table>");
    for (const auto &row : rows)
        html += QStringLiteral("<tr><td>%1&nbsp;</td><td><b>%2</b></td></tr>").arg(row[0].toHtmlEscaped(), row[1].toHtmlEscaped());
    html += QStringLiteral("</table>");
    m_summary->setText(html);
}

void TDeviceForm::CloseNow()
{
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
    QMainWindow::closeEvent(event);
}

bool TDeviceForm::eventFilter(QObject *watched, QEvent *event)
{
    // A minimised device window drops its minimise and maximise buttons.
    if (watched == frame() && event->type() == QEvent::WindowStateChange) {
        QWidget *f = frame();
        const bool minimized = f->isMinimized();
        const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        const Qt::WindowFlags flags = minimized ? (f->windowFlags() & ~buttons) : (f->windowFlags() | buttons);
        if (flags != f->windowFlags()) {
            f->setWindowFlags(flags);
            f->show();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
