/*
 * Runs the main window: the MDI frame that holds the discovery, device, calibration and other
 * child windows, the menus that act on them, the language switch and the history recorder. Each
 * child is tagged with a TChildKind property when added. The arrangement helpers work on the kinds
 * in creation order and return indices that are applied back to that same list. Placement is
 * restored in the constructor and saved on close and before a language restart. Closing first
 * closes the children, with discovery last, and any refusal keeps the program running.
 */
#include "MainUnit.h"

#include "MaximizedChildButtonsHider.h"
#include "WindowListMenu.h"
#include "ui_MainUnit.h"

#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "shell/FileFilter.h"
#include "shell/FilePicker.h"
#include "shell/Language.h"
#include "shell/Notifier.h"
#include "shell/ProgramVersion.h"
#include "shell/TSoftStatus.h"
#include "shell/UserSettings.h"
#include "shell/WindowPlacement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>

using kvt::TChildKind;
namespace Arrangement = kvt::WindowArrangement;

namespace {

// A dynamic property on each MDI child that holds its TChildKind as an int.
constexpr char kChildKindProperty[] = "kvtChildKind";

// The default restarter; setRestarter falls back to it when given an empty function.
bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace

TMainForm::TMainForm(const kvt::TShellEnvironment &environment, QWidget *parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TMainForm>()),
      m_environment(environment),
      m_restarter(startDetached),
      m_programArguments(QCoreApplication::arguments().mid(1))
{
    ui->setupUi(this);
    // The design client height plus the menu bar's height, so the MDI area starts at the design
    // size.
    resize(kDesignClientSize.width(), kDesignClientSize.height() + menuBar()->sizeHint().height());
    new MaximizedChildButtonsHider(ui->MainMenu);
    // Lets eventFilter see mouse clicks on the empty MDI area.
    ui->MDIClient->viewport()->installEventFilter(this);

    connect(ui->ActionExit, &QAction::triggered, this, &TMainForm::ActionExitExecute);
    connect(ui->ActionOpen, &QAction::triggered, this, &TMainForm::ActionOpenExecute);
    connect(ui->ActionCascade, &QAction::triggered, this, &TMainForm::ActionCascadeExecute);
    connect(ui->ActionTileHorizontally, &QAction::triggered, this, &TMainForm::ActionTileHorizontallyExecute);
    connect(ui->ActionMinimizeAll, &QAction::triggered, this, &TMainForm::ActionMinimizeAllExecute);
    connect(ui->ActionArrange, &QAction::triggered, this, &TMainForm::ActionArrangeExecute);
    // Stays disabled until setDatalogOpener supplies an opener; the History action works the same
    // way with setHistoryOpener.
    ui->ActionOpen->setEnabled(false);
    connect(ui->ActionHistory, &QAction::triggered, this, &TMainForm::ActionHistoryExecute);
    ui->ActionHistory->setEnabled(false);
    connect(ui->ActionAbout, &QAction::triggered, this, &TMainForm::ActionAboutExecute);
    new TWindowListMenu(ui->MenuWindow, ui->MDIClient);

    // The language in use is ticked; choosing one (even the same) restarts.
    // When that fails the tick goes back to the language in use.
    auto *languages = new QActionGroup(this);
    const struct {
        QAction *action;
        const char *code;
    } languageActions[] = {{ui->ActionEnglish, kvt::Language::kEnglish},
                           {ui->ActionPolish, kvt::Language::kPolish},
                           {ui->ActionRussian, kvt::Language::kRussian}};
    // This code is compared with each language action to tick the one in use.
    const QString current = kvt::Language::Chosen(m_environment.Settings, QLocale::system());
    for (const auto &entry : languageActions) {
        const QString code = QString::fromLatin1(entry.code);
        languages->addAction(entry.action);
        entry.action->setChecked(code == current);
        connect(entry.action, &QAction::triggered, this, [this, code, current, languages] {
            // The revert compares each action's data, set just below, with the code captured when
            // the window was built.
            if (!SetLanguage(code)) {
                for (QAction *action : languages->actions())
                    action->setChecked(action->data().toString() == current);
            }
        });
        entry.action->setData(code);
    }

    RestorePlacement();
    // Problems found while preparing folders and configuration are reported, but they do not stop
    // the window from opening.
    const auto prepared = m_environment.PrepareSoftStatus(kvt::SoftStatus());
    for (const QString &folder : prepared.FailedFolders)
        kvt::Notifier::current().error(tr("Unable to create folder %1").arg(folder));
    if (!prepared.Config.Ok)
        kvt::Notifier::current().error(prepared.Config.ErrorText);
    ApplyAccessLevel();
    StartHistory();
}

TMainForm::~TMainForm()
{
    // This also runs after closeEvent has already stopped the history, and the recorder is then
    // flushed a second time.
    StopHistory();
}

TMainForm *TMainForm::of(const QWidget *widget)
{
    // Works for any widget inside the main window, because window() returns its top-level window;
    // a null widget or a different top-level window gives null.
    return widget ? qobject_cast<TMainForm *>(widget->window()) : nullptr;
}

QMdiArea *TMainForm::mdiArea() const
{
    return ui->MDIClient;
}

QMdiSubWindow *TMainForm::addChildWindow(QWidget *widget, TChildKind kind)
{
    // The MDI area wraps the widget in a new frame, and that frame is what carries the kind
    // property.
    QMdiSubWindow *child = ui->MDIClient->addSubWindow(widget);
    setChildKind(child, kind);
    return child;
}

void TMainForm::setChildKind(QMdiSubWindow *child, TChildKind kind)
{
    if (child)
        child->setProperty(kChildKindProperty, int(kind));
}

TChildKind TMainForm::childKind(const QMdiSubWindow *child)
{
    if (!child)
        return TChildKind::Other;
    return TChildKind(child->property(kChildKindProperty).toInt());
}

QList<QMdiSubWindow *> TMainForm::childWindows() const
{
    // Creation order gives the indices that the arrangement functions return and that
    // ApplyArrangement uses.
    return ui->MDIClient->subWindowList(QMdiArea::CreationOrder);
}

QMdiSubWindow *TMainForm::discoveryWindow() const
{
    // Returns the first child tagged Discovery.
    for (QMdiSubWindow *child : childWindows()) {
        if (childKind(child) == TChildKind::Discovery)
            return child;
    }
    return nullptr;
}

void TMainForm::setDeviceWindowDesignSize(QSize size)
{
    // An invalid size clears the design size, so cascading runs without one.
    if (size.isValid())
        m_deviceDesignSize = Arrangement::TSize{size.width(), size.height()};
    else
        m_deviceDesignSize.reset();
}

void TMainForm::setDatalogOpener(TDatalogOpener opener)
{
    m_datalogOpener = std::move(opener);
    ui->ActionOpen->setEnabled(bool(m_datalogOpener));
}

bool TMainForm::OpenDatalog(const QString &path)
{
    if (!m_datalogOpener)
        return false;
    // The opener's own result is not reported; true means only that an opener was set.
    m_datalogOpener(path);
    return true;
}

void TMainForm::StartHistory()
{
    // The history never stops the program: a database that cannot be used is
    // reported once and the program goes on without it.
    m_historyUrl = kvt::history::databaseUrl(kvt::SoftStatus().Database, m_environment.DataBaseDir);
    // The recorder is parented to the window, so it is destroyed along with the window.
    m_historyRecorder = new kvt::history::HistoryRecorder(this);
    connect(m_historyRecorder, &kvt::history::HistoryRecorder::unavailable, this,
            &TMainForm::ShowHistoryUnavailable);
    m_historyRecorder->start(m_historyUrl);
    // It is published globally only after start, and StopHistory withdraws it.
    kvt::history::HistoryRecorder::setInstance(m_historyRecorder);
}

void TMainForm::ShowHistoryUnavailable(const QString &text)
{
    // Only the first unavailability report gets a label; later reports are dropped.
    if (m_historyStatus)
        return;
    m_historyStatus = new QLabel(this);
    m_historyStatus->setObjectName(QStringLiteral("HistoryStatus"));
    m_historyStatus->setText(text);
    m_historyStatus->setToolTip(m_historyStatus->text());
    // A stretch of 1 lets the label take the free width of the status bar.
    statusBar()->addWidget(m_historyStatus, 1);
}

void TMainForm::StopHistory()
{
    if (!m_historyRecorder)
        return;
    m_historyRecorder->flush();
    // The global instance is cleared only while it still points at this recorder, so an instance
    // set elsewhere is left alone.
    if (kvt::history::HistoryRecorder::instance() == m_historyRecorder)
        kvt::history::HistoryRecorder::setInstance(nullptr);
}

void TMainForm::setHistoryOpener(THistoryOpener opener)
{
    m_historyOpener = std::move(opener);
    ui->ActionHistory->setEnabled(bool(m_historyOpener));
}

void TMainForm::ActionHistoryExecute()
{
    if (m_historyOpener)
        m_historyOpener();
}

void TMainForm::setProgramArguments(const QStringList &arguments)
{
    m_programArguments = arguments;
}

void TMainForm::setRestarter(TRestarter restarter)
{
    m_restarter = restarter ? std::move(restarter) : TRestarter(startDetached);
}

bool TMainForm::SetLanguage(const QString &code)
{
    QSettings *settings = m_environment.Settings;
    // Storing fails when there is no settings object; the message then names the default user
    // settings file instead.
    if (!settings || !kvt::Language::Store(*settings, code)) {
        const QString where = settings ? settings->fileName()
                                       : QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                                   QLatin1String(kvt::UserSettings::kOrganization),
                                                   QLatin1String(kvt::UserSettings::kApplication))
                                             .fileName();
        kvt::Notifier::current().show(kvt::Notifier::Kind::Error, tr("Unable to create registry key ") + where,
                                      kvt::Notifier::Ok | kvt::Notifier::Cancel);
        return false;
    }
    // A window that refuses to close (work in progress) keeps this instance;
    // the stored choice then applies at the next start.
    if (!closeChildWindows())
        return false;
    // The new instance reads the placement as it starts.
    SavePlacement();
    // The program starts again with the same arguments; this window closes only after the new
    // process has been launched.
    if (!m_restarter(QCoreApplication::applicationFilePath(), m_programArguments)) {
        kvt::Notifier::current().error(tr("Unable to start the program again. "
                                          "The language changes at the next start."));
        return false;
    }
    close();
    return true;
}

void TMainForm::ActionExitExecute()
{
    close();
}

void TMainForm::ActionOpenExecute()
{
    if (!m_datalogOpener)
        return;
    const QString path = kvt::FilePicker::current().openFileName(
        tr("Open"), kvt::SoftStatus().LogDir, kvt::QtFileFilter(tr("KVT datalog|*.kvt|All files|*.*")));
    if (!path.isEmpty())
        m_datalogOpener(path);
}

std::vector<TChildKind> TMainForm::childKinds(const QList<QMdiSubWindow *> &children) const
{
    std::vector<TChildKind> kinds;
    kinds.reserve(std::size_t(children.size()));
    for (const QMdiSubWindow *child : children)
        kinds.push_back(childKind(child));
    return kinds;
}

int TMainForm::activeChildIndex(const QList<QMdiSubWindow *> &children) const
{
    // This is -1 when no child is active.
    return int(children.indexOf(ui->MDIClient->activeSubWindow()));
}

void TMainForm::ApplyArrangement(const Arrangement::TArrangement &arrangement,
                                 const QList<QMdiSubWindow *> &children)
{
    // Back to normal size first, so a maximised child takes its new bounds
    // instead of restoring its old ones afterwards.
    for (int index : arrangement.Restore) {
        QMdiSubWindow *child = children[index];
        child->showNormal();
        child->raise();
    }
    for (const Arrangement::TChildBounds &bounds : arrangement.Bounds) {
        QMdiSubWindow *child = children[bounds.Index];
        // Bounds without a size only move the child and keep its current size.
        if (bounds.Size)
            child->setGeometry(bounds.Left, bounds.Top, bounds.Size->Width, bounds.Size->Height);
        else
            child->move(bounds.Left, bounds.Top);
    }
    if (arrangement.SendDiscoveryBack) {
        if (QMdiSubWindow *discovery = discoveryWindow())
            discovery->lower();
    }
}

void TMainForm::ActionCascadeExecute()
{
    const QList<QMdiSubWindow *> children = childWindows();
    ApplyArrangement(Arrangement::Cascade(childKinds(children), activeChildIndex(children), m_deviceDesignSize),
                     children);
}

void TMainForm::ActionTileHorizontallyExecute()
{
    const QList<QMdiSubWindow *> children = childWindows();
    // Tiling uses the main window's outer frame size, including its border.
    const QRect frame = frameGeometry();
    ApplyArrangement(Arrangement::TileHorizontally(childKinds(children), activeChildIndex(children), frame.width(),
                                                   frame.height()),
                     children);
}

void TMainForm::ActionMinimizeAllExecute()
{
    const QList<QMdiSubWindow *> children = childWindows();
    // The discovery window stays as it is, and every other child is minimised.
    for (int index : Arrangement::AllButDiscovery(childKinds(children)))
        children[index]->showMinimized();
}

void TMainForm::ActionArrangeExecute()
{
    const QList<QMdiSubWindow *> children = childWindows();
    for (int index : Arrangement::AllButDiscovery(childKinds(children)))
        children[index]->showNormal();
}

void TMainForm::ApplyAccessLevel()
{
    const bool calibrationOnly = kvt::SoftStatus().Level == kvt::slCalb;
    ui->MenuFile->menuAction()->setVisible(!calibrationOnly);
    ui->MenuWindow->menuAction()->setVisible(!calibrationOnly);
    ui->MenuHelp->menuAction()->setVisible(!calibrationOnly);
}

bool TMainForm::SavePlacement()
{
    QSettings *settings = m_environment.Settings;
    if (!settings)
        return false;
    kvt::TWindowPlacement placement;
    const Qt::WindowStates states = windowState();
    // Minimised wins when both flags are set; with neither, the placement keeps its default state.
    if (states & Qt::WindowMinimized)
        placement.WindowState = kvt::TWindowPlacement::Minimized;
    else if (states & Qt::WindowMaximized)
        placement.WindowState = kvt::TWindowPlacement::Maximized;
    // While maximised the normal bounds are kept, so that un-maximising after
    // the next start gives a normal-sized window.
    const QRect bounds = (states & Qt::WindowMaximized) ? normalGeometry() : geometry();
    placement.Left = bounds.x();
    placement.Top = bounds.y();
    placement.Width = bounds.width();
    placement.Height = bounds.height();
    // RestorePlacement reads the same settings name at the next start.
    return kvt::TWindowPlacement::Save(*settings, QString::fromLatin1(kPlacementName), placement);
}

bool TMainForm::RestorePlacement()
{
    QSettings *settings = m_environment.Settings;
    if (!settings)
        return false;
    const auto placement = kvt::TWindowPlacement::Restore(*settings, QString::fromLatin1(kPlacementName));
    // A missing saved placement is not an error: this returns true but leaves m_placementRestored
    // false, so ShowAtStartup maximises the window.
    if (!placement)
        return true;
    m_placementRestored = true;
    // Geometry is set before the state, so a maximised window keeps these values as its normal
    // bounds.
    setGeometry(placement->Left, placement->Top, placement->Width, placement->Height);
    switch (placement->WindowState) {
    case kvt::TWindowPlacement::Maximized:
        setWindowState(Qt::WindowMaximized);
        break;
    case kvt::TWindowPlacement::Minimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case kvt::TWindowPlacement::Normal:
        setWindowState(Qt::WindowNoState);
        break;
    }
    return true;
}

void TMainForm::ShowAtStartup()
{
    // show() keeps whatever window state RestorePlacement set.
    if (m_placementRestored)
        show();
    else
        showMaximized();
}

QString TMainForm::AboutText()
{
    return tr("KvtTool %1\n"
              "Service tool for the portable multi-gas detector and its USB cradle.\n\n"
              "Qt %2\nhidapi %3\nlibudev %4")
        .arg(kvt::ProgramVersion::Number(), kvt::ProgramVersion::Qt(), kvt::ProgramVersion::Hidapi(),
             kvt::ProgramVersion::Libudev());
}

void TMainForm::ActionAboutExecute()
{
    kvt::Notifier::current().information(AboutText());
}

bool TMainForm::closeChildWindows()
{
    // Windows that borrow a cradle's link go before the discovery window that
    // owns the links.
    for (QMdiSubWindow *child : childWindows()) {
        // Children close in creation order, and the first refusal stops the loop, leaving that
        // window and all later ones open.
        if (childKind(child) != TChildKind::Discovery && !child->close())
            return false;
    }
    if (QMdiSubWindow *discovery = discoveryWindow(); discovery && !discovery->close())
        return false;
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // On a refusal the main window and every child still open stay as they are, and the placement
    // is not saved.
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    SavePlacement();
    StopHistory();
    QMainWindow::closeEvent(event);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the empty frame area opens a datalog, like File > Open.
    if (watched == ui->MDIClient->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Only a left-button click on a point with no child widget counts; a click on a child
            // frame does not.
            const bool onEmptyArea = mouse->button() == Qt::LeftButton
                                     && !ui->MDIClient->viewport()->childAt(mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonPress) {
                // The press is remembered so that a release over the empty area opens a datalog
                // only when the press was there too. A drag that starts on a child does nothing.
                m_emptyFramePressed = onEmptyArea;
            } else if (m_emptyFramePressed && onEmptyArea) {
                m_emptyFramePressed = false;
                ActionOpenExecute();
            }
        }
    }
    // The event is never consumed here, so the viewport still handles it as usual.
    return QMainWindow::eventFilter(watched, event);
}
