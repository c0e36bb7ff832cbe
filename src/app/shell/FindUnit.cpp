/*
 * Builds the Device Discovery window and routes cradle table events to the windows that depend on
 * the table's entries. The watcher reports arrivals and removals by UID into kvt::CradleTable. The
 * table's signals then tell the calibration, device and Manufacturing windows about entries that
 * were added, removed or reordered, and the grid grows as rows arrive. Device, calibration and
 * preset windows are made by factories set from outside. A device window is found through its
 * entry's hWin, preset windows through a list of guarded pointers, and the calibration window
 * through one guarded pointer.
 */
#include "FindUnit.h"

#include "calibration/CalbUnit.h"
#include "device/DeviceUnit.h"
#include "presets/PresetForm.h"
#include "shell/FileFilter.h"
#include "shell/FilePicker.h"
#include "shell/MainUnit.h"
#include "shell/TSoftStatus.h"

#include <QAction>

#include <algorithm>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Design widths in pixels, indexed by table column; the constructor reads one entry for each
// column up to CradleTable::ColumnCount.
constexpr int kColumnWidths[] = {40, 83, 170};
// growForNewRows makes the frame this many pixels taller per call, and only while the frame's
// bottom stays kBottomMargin pixels clear of the main window's height.
constexpr int kGrowStep = 8;
constexpr int kBottomMargin = 100;
} // namespace

TFindForm::TFindForm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("Device Discovery"));
    setObjectName(QStringLiteral("FindForm"));

    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_actionRefresh = m_toolBar->addAction(tr("&Refresh"));
    m_actionRefresh->setObjectName(QStringLiteral("ActionRefresh"));
    connect(m_actionRefresh, &QAction::triggered, this, &TFindForm::ActionRefreshExecute);
    m_actionCalibration = m_toolBar->addAction(tr("&Calibration"));
    m_actionCalibration->setObjectName(QStringLiteral("ActionCalibration"));
    connect(m_actionCalibration, &QAction::triggered, this, &TFindForm::ActionCalibrationExecute);
    m_actionFirmware = m_toolBar->addAction(tr("&Firmware"));
    m_actionFirmware->setObjectName(QStringLiteral("ActionFirmware"));
    m_actionFirmware->setVisible(kvt::SoftStatus().Level == kvt::slRoot);
    connect(m_actionFirmware, &QAction::triggered, this, &TFindForm::ActionFirmwareExecute);
    m_actionManufacturing = new QAction(tr("&Manufacturing"), this);
    m_actionManufacturing->setObjectName(QStringLiteral("ActionManufacturing"));
    m_actionManufacturing->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    // The shortcut works only while focus is in this window or one of its children, which is why
    // the action is added to the widget itself below.
    m_actionManufacturing->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_actionManufacturing); // the window's own: no menu or toolbar shows it
    connect(m_actionManufacturing, &QAction::triggered, this, &TFindForm::ActionManufacturingExecute);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("CradleGrid"));
    m_grid->setModel(&m_table);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // The design widths, widened where a translated heading would be cut.
    for (int c = 0; c < kvt::CradleTable::ColumnCount; ++c)
        m_grid->setColumnWidth(c, std::max(kColumnWidths[c], m_grid->horizontalHeader()->sectionSizeHint(c)));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { OpenRow(index.row()); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFindForm::CradleGridHeaderClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid);
    // Example: with three columns left at their design widths (40 + 83 + 170 = 293) and a frame
    // width of 1, columnsWidth is 295, so the window opens at 301 by 230.
    int columnsWidth = 2 * m_grid->frameWidth();
    for (int c = 0; c < kvt::CradleTable::ColumnCount; ++c)
        columnsWidth += m_grid->columnWidth(c);
    resize(std::max(301, columnsWidth), 230);

    connect(&m_table, &kvt::CradleTable::entryAboutToBeRemoved, this, &TFindForm::onEntryAboutToBeRemoved);
    connect(&m_table, &kvt::CradleTable::entriesReordered, this, &TFindForm::onEntriesReordered);
    // The calibration window follows the table; it takes a new cradle before
    // the table asks for its record, so that reply reaches it.
    connect(&m_table, &kvt::CradleTable::entryAdded, this, [this](int index) {
        if (TCalbForm *calb = CalbForm())
            calb->DevAdd(index);
    });
    // raiseCalbForm acts only at slCalb, so at other levels these row changes leave the window
    // order alone.
    connect(&m_table, &QAbstractItemModel::rowsInserted, this, &TFindForm::raiseCalbForm);
    connect(&m_table, &QAbstractItemModel::rowsRemoved, this, &TFindForm::raiseCalbForm);
}

TFindForm::~TFindForm()
{
    // The watcher is destroyed first, so none of its arrival or removal callbacks, which capture
    // this, can run while the windows below are being closed.
    m_watcher.reset();
    // Device windows lose their entries with the table.
    for (int i = 0; i < m_table.count(); ++i) {
        // CloseNow runs while the table still holds the entry that the window refers to; the table
        // member is destroyed only after this body.
        if (TDeviceForm *form = DeviceWindowOf(*m_table.entry(i)))
            form->CloseNow();
    }
    // So do Manufacturing windows: their sessions let go of the links now.
    for (const QPointer<TPresetForm> &preset : m_presetWindows) {
        if (preset)
            preset->Session().Close();
    }
}

TDeviceForm *TFindForm::DeviceWindowOf(const kvt::TConnectInfo &info)
{
    // qobject_cast gives null when hWin is empty or holds a window that is not a TDeviceForm.
    return qobject_cast<TDeviceForm *>(info.hWin.data());
}

namespace {
QStringList uidsOf(const kvt::TQZHIDNotifyInfoList &devices)
{
    QStringList uids;
    for (const kvt::TQZHIDNotifyInfo &d : devices)
        uids << d.UID;
    return uids;
}
} // namespace

void TFindForm::StartWatcher(kvt::TQZHIDNotify::Sources sources, const QString &simDirectory)
{
    m_watcher = std::make_unique<kvt::TQZHIDNotify>(nullptr, sources);
    m_watcher->Filter = kvt::TQZHIDNotifyFilter::Cradles();
    if (!simDirectory.isEmpty())
        m_watcher->setSimDirectory(simDirectory);
    m_watcher->OnDeviceArrival = [this](kvt::TQZHIDNotify *, const kvt::TQZHIDNotifyInfoList &hids) {
        DeviceArrival(uidsOf(hids));
    };
    m_watcher->OnDeviceRemove = [this](kvt::TQZHIDNotify *, const kvt::TQZHIDNotifyInfoList &hids) {
        DeviceRemove(uidsOf(hids));
    };
    // The handler runs through Activated, which CreateDiscoveryWindow wires to the MDI frame's
    // activation.
    setOnActivated([this] { m_watcher->Enumerate(); });
    m_watcher->Enumerate();
}

void TFindForm::DeviceArrival(const QStringList &uids)
{
    // Comparing the row count before and after means the window grows only when the table actually
    // gained rows, not on every arrival report.
    const int before = m_table.count();
    m_table.DeviceArrival(uids);
    if (m_table.count() > before)
        growForNewRows();
}

void TFindForm::DeviceRemove(const QStringList &uids)
{
    // The caption stays empty from the first removal on.
    if (QMdiSubWindow *child = qobject_cast<QMdiSubWindow *>(parentWidget()))
        child->setWindowTitle(QString());
    setWindowTitle(QString());
    m_table.DeviceRemove(uids);
}

void TFindForm::onEntryAboutToBeRemoved(int index, kvt::TConnectInfo *info)
{
    if (TCalbForm *calb = CalbForm())
        calb->DevRemove(index);
    // Gone before the entry's link is freed.
    if (TDeviceForm *form = DeviceWindowOf(*info))
        form->DeviceRemoved();
    // Every Manufacturing window bound to the leaving entry drops its link and closes before the
    // entry goes away.
    for (const QPointer<TPresetForm> &preset : m_presetWindows) {
        if (preset && preset->Session().entry() == info) {
            preset->Session().Close();
            preset->close();
        }
    }
}

void TFindForm::onEntriesReordered()
{
    // After a sort the entries sit at new positions, so each open device or preset window is
    // handed its entry again, and the calibration window is told the new count.
    for (int i = 0; i < m_table.count(); ++i) {
        kvt::TConnectInfo *info = m_table.entry(i);
        if (TDeviceForm *form = DeviceWindowOf(*info))
            form->RefreshDevice(info);
        if (TPresetForm *preset = PresetWindowOf(info->UID))
            preset->RefreshDevice(info);
    }
    if (TCalbForm *calb = CalbForm())
        calb->Refresh(m_table.count());
}

void TFindForm::growForNewRows()
{
    // Inside the main window this widget sits in an MDI frame, and that frame is what gets
    // resized.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    const int needed = m_toolBar->sizeHint().height() + m_grid->horizontalHeader()->height()
        + m_grid->verticalHeader()->length() + 2 * m_grid->frameWidth();
    const TMainForm *main = TMainForm::of(this);
    const int limit = main ? main->height() : INT_MAX;
    // Example: a window 230 pixels high whose contents need 225 grows, since 230 - 10 < 225. Its
    // frame gets 8 pixels taller only if the frame's bottom plus 8 plus 100 stays below the main
    // window's height. There is one step per call, so one arrival batch adds at most 8 pixels.
    if (height() - 10 < needed && frame->geometry().bottom() + kGrowStep + kBottomMargin < limit)
        frame->resize(frame->width(), frame->height() + kGrowStep);
}

void TFindForm::ActionFirmwareExecute()
{
    // Nothing happens below slRoot, with an empty table, or while the table reports an upload.
    if (kvt::SoftStatus().Level != kvt::slRoot || m_table.count() == 0 || m_table.anyUploaded())
        return;
    // Guarded pointers are used so that a device window destroyed before the update loop reaches
    // it is skipped.
    std::vector<QPointer<TDeviceForm>> forms;
    for (int i = 0; i < m_table.count(); ++i)
        if (TDeviceForm *form = DeviceWindowOf(*m_table.entry(i)))
            forms.emplace_back(form);
    if (forms.empty())
        return;
    const QString path = kvt::FilePicker::current().openFileName(tr("Open firmware"), {},
                                                                 kvt::QtFileFilter(tr("KVT firmware|*.mbin")));
    if (path.isEmpty())
        return;
    // The calibration window is closed before any device update begins.
    if (TCalbForm *calb = CalbForm()) {
        QWidget *frame = calb->parentWidget() ? calb->parentWidget() : calb;
        frame->close();
    }
    for (const QPointer<TDeviceForm> &form : forms) {
        if (!form)
            continue;
        form->Frost();
        form->FWUpdate(path);
    }
}

void TFindForm::ActionCalibrationExecute()
{
    const bool calbLevel = kvt::SoftStatus().Level == kvt::slCalb;
    if (!calbLevel && m_table.count() == 0)
        return;
    // Only one calibration window is allowed at a time. None opens during an upload or when no
    // factory has been set to make it.
    if (CalbForm() || m_table.anyUploaded() || !m_calbWindowFactory)
        return;
    bool established = false;
    for (int i = 0; i < m_table.count(); ++i)
        established = established || m_table.entry(i)->Established;
    // Outside slCalb, at least one detector must have answered. At slCalb the window opens even
    // with an empty table, which is how CreateDiscoveryWindow opens it at start.
    if (!calbLevel && !established)
        return;
    TCalbForm *calb = m_calbWindowFactory(this);
    m_calbWidget = calb;
    if (calb)
        connect(calb, &TCalbForm::closed, this, [this] { m_calbWidget.clear(); });
}

TCalbForm *TFindForm::CalbForm() const
{
    return qobject_cast<TCalbForm *>(m_calbWidget.data());
}

void TFindForm::raiseCalbForm()
{
    TCalbForm *calb = CalbForm();
    if (!calb || kvt::SoftStatus().Level != kvt::slCalb)
        return;
    QWidget *frame = calb->parentWidget() ? calb->parentWidget() : calb;
    frame->raise();
    frame->activateWindow();
}

void TFindForm::ActionRefreshExecute()
{
    m_table.Refresh();
}

void TFindForm::CradleGridHeaderClick(int section)
{
    if (section == kvt::CradleTable::ColumnDeviceNumber)
        m_table.SortByDeviceNum();
}

void TFindForm::OpenRow(int row)
{
    kvt::TConnectInfo *info = m_table.entry(row);
    // An entry that is null or not yet established is ignored.
    if (!info || !info->Established)
        return;
    if (TDeviceForm *form = DeviceWindowOf(*info)) {
        QWidget *frame = form->parentWidget() ? form->parentWidget() : form;
        if (frame->isMinimized())
            frame->showNormal();
        frame->raise();
        frame->activateWindow();
        frame->setFocus();
        return;
    }
    TDeviceForm *form = m_deviceWindowFactory ? m_deviceWindowFactory(this) : nullptr;
    if (form)
        form->OpenDevice(info, this);
}

void TFindForm::Activated()
{
    if (m_onActivated)
        m_onActivated();
}

TPresetForm *TFindForm::PresetWindowOf(const QString &uid) const
{
    for (const QPointer<TPresetForm> &preset : m_presetWindows) {
        // Windows that are already destroyed, or whose session holds no entry, do not count, so
        // such a cradle can get a new preset window.
        if (preset && preset->Session().entry() && preset->UID() == uid)
            return preset;
    }
    return nullptr;
}

void TFindForm::ActionManufacturingExecute()
{
    if (kvt::SoftStatus().Level != kvt::slRoot)
        return;
    const QModelIndex current = m_grid->currentIndex();
    kvt::TConnectInfo *info = current.isValid() ? m_table.entry(current.row()) : nullptr;
    if (!info || !info->Established)
        return;
    if (TPresetForm *preset = PresetWindowOf(info->UID)) {
        QWidget *frame = preset->parentWidget() ? preset->parentWidget() : preset;
        if (frame->isMinimized())
            frame->showNormal();
        frame->raise();
        frame->activateWindow();
        return;
    }
    // With no factory set, the form is created without a parent.
    TPresetForm *preset = m_presetWindowFactory ? m_presetWindowFactory(this) : new TPresetForm;
    if (!preset)
        return;
    // Pointers to windows that are already destroyed are pruned first, so the list holds only live
    // windows plus the new one.
    m_presetWindows.removeAll(nullptr);
    m_presetWindows.append(preset);
    preset->OpenDevice(info);
}
