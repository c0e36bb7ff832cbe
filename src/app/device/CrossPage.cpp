/*
 * Binds six QTableWidget grids to the text cells of kvt::CrossSettingsLogic's view. Edits flow
 * from a grid into the view through cellChanged, and ShowCross copies the view back into the grids
 * with their signals blocked, so the copy does not echo. The buttons turn the logic's requests
 * into session commands through send. The session's cmdGetCross replies reach OnCrossData, and
 * cross files are loaded into and saved from the view directly. bindGrid must run before fitGrid,
 * because fitGrid reads the item flags that bindGrid sets to tell label columns apart.
 */
#include "CrossPage.h"

#include "ui_CrossPage.h"

#include "presets/CrossFile.h"
#include "session/DeviceSession.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Used both as the fixed section height and in fitGrid's fixed widget height, so every row is
// exactly this tall.
constexpr int kRowHeight = 20;
constexpr int kLabelColumnWidth = 48;
constexpr int kWordColumnWidth = 52;    // up to 65535
constexpr int kNumberColumnWidth = 120; // a double's 15 significant digits
// Grids with more rows than this get a vertical scroll bar, and their height is fixed to this many
// rows.
constexpr int kTableVisibleRows = 11;

QString CrossFilter() { return TCrossPage::tr("Cross") + QStringLiteral(" (*.crs)"); }

} // namespace

TCrossPage::TCrossPage(kvt::DeviceSession &session, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TCrossPage>()), m_session(session)
{
    ui->setupUi(this);
    kvt::CrossView &v = m_logic.view();
    // The last two arguments are the leading rows and columns made read-only labels; only the
    // scale grid has a label row instead of a label column.
    bindGrid(ui->StringGridCoef22, v.StringGridCoef22, 0, 1);
    bindGrid(ui->StringGridCoef23, v.StringGridCoef23, 0, 1);
    bindGrid(ui->StringGridCoef33, v.StringGridCoef33, 0, 1);
    bindGrid(ui->StringGridCoef32, v.StringGridCoef32, 0, 1);
    bindGrid(ui->StringGridCoefScale, v.StringGridCoefScale, 1, 0);
    bindGrid(ui->StringGridUserScale, v.StringGridUserScale, 0, 1);
    fitGrid(ui->StringGridCoef22, kNumberColumnWidth, int(kvt::CrossView::kPolyRows));
    fitGrid(ui->StringGridCoef33, kNumberColumnWidth, int(kvt::CrossView::kPolyRows));
    fitGrid(ui->StringGridCoef23, kWordColumnWidth, kTableVisibleRows);
    fitGrid(ui->StringGridCoef32, kWordColumnWidth, kTableVisibleRows);
    fitGrid(ui->StringGridCoefScale, kWordColumnWidth + 8, int(kvt::CrossView::kScaleRows));
    fitGrid(ui->StringGridUserScale, kNumberColumnWidth, int(kvt::CrossView::kUserRows));
    // Fills the grids before the buttons are connected, so the page opens showing the logic's
    // current view.
    ShowCross();

    connect(ui->ButtonGetCross, &QToolButton::clicked, this, &TCrossPage::ActionGetCrossExecute);
    connect(ui->ButtonLoad, &QToolButton::clicked, this, &TCrossPage::ActionLoadExecute);
    connect(ui->ButtonSave, &QToolButton::clicked, this, &TCrossPage::ActionSaveExecute);
    connect(ui->ButtonSetCH4Cross, &QPushButton::clicked, this, &TCrossPage::ButtonSetCH4CrossClick);
    connect(ui->ButtonSetC3H8Cross, &QPushButton::clicked, this, &TCrossPage::ButtonSetC3H8CrossClick);
    connect(ui->ButtonSetScale, &QPushButton::clicked, this, &TCrossPage::ButtonSetScaleClick);
    connect(ui->ButtonDefaultCH4, &QPushButton::clicked, this, [this] {
        m_logic.DefaultCH4();
        ShowCross();
    });
    connect(ui->ButtonDefaultC3H8, &QPushButton::clicked, this, [this] {
        m_logic.DefaultC3H8();
        ShowCross();
    });
    connect(ui->ButtonDefaultScale, &QPushButton::clicked, this, [this] {
        m_logic.DefaultScale();
        ShowCross();
    });

    // Replies to the request sent by ActionGetCrossExecute come back through this handler.
    m_session.setReplyHandler(kvt::cmdGetCross, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnCrossData(packet, dataSize);
    });
}

TCrossPage::~TCrossPage()
{
    // The window's session goes before its pages: it is not touched here.
    // An open cell editor closing must not reach a half-destroyed page.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

template <std::size_t Rows, std::size_t Columns>
void TCrossPage::bindGrid(QTableWidget *grid, kvt::TextGridState<Rows, Columns> &state, int fixedRows,
                          int fixedColumns)
{
    // Each cell gets its own item. Label cells keep only ItemIsEnabled, so they cannot be edited
    // or selected, and value cells are right-aligned. For example, with fixedRows 0 and
    // fixedColumns 1, every cell of column 0 is a label.
    grid->setRowCount(int(Rows));
    grid->setColumnCount(int(Columns));
    for (int row = 0; row < int(Rows); ++row) {
        for (int column = 0; column < int(Columns); ++column) {
            auto *item = new QTableWidgetItem;
            if (row < fixedRows || column < fixedColumns)
                item->setFlags(Qt::ItemIsEnabled);
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, column, item);
        }
    }
    // The connection is made after the items are created, so filling them does not fire it; the
    // edited text is stored in the same cell of the view.
    connect(grid, &QTableWidget::cellChanged, this, [grid, &state](int row, int column) {
        state.cell(std::size_t(row), std::size_t(column)) = grid->item(row, column)->text();
    });
}

void TCrossPage::fitGrid(QTableWidget *grid, int valueColumnWidth, int visibleRows)
{
    grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // For example, a grid whose row count exceeds kTableVisibleRows (11) always shows the scroll
    // bar, and its width is reserved in the width calculation below.
    const bool scrolls = visibleRows < grid->rowCount();
    grid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Label columns are the ones that cannot be edited.
    int width = 2 * grid->frameWidth() + (scrolls ? grid->verticalScrollBar()->sizeHint().width() : 0);
    for (int column = 0; column < grid->columnCount(); ++column) {
        // Only row 1 is inspected. In a grid bound with (0, 1), column 0 gets 48 px. In the scale
        // grid bound with (1, 0), row 1 is editable everywhere, so every column gets
        // valueColumnWidth. A one-row grid treats all of its columns as value columns.
        const bool label = grid->rowCount() > 1 && !(grid->item(1, column)->flags() & Qt::ItemIsEditable);
        grid->setColumnWidth(column, label ? kLabelColumnWidth : valueColumnWidth);
        width += grid->columnWidth(column);
    }
    // With a 1 px frame and 11 visible rows, the height is 2 + 11 × 20 = 222 px.
    grid->setFixedSize(width, 2 * grid->frameWidth() + visibleRows * kRowHeight);
}

template <std::size_t Rows, std::size_t Columns>
void TCrossPage::showGrid(QTableWidget *grid, const kvt::TextGridState<Rows, Columns> &state)
{
    // This keeps the setText calls below from triggering bindGrid's cellChanged handler and
    // writing back into the view.
    const QSignalBlocker blocker(grid);
    for (int row = 0; row < int(Rows); ++row) {
        for (int column = 0; column < int(Columns); ++column)
            grid->item(row, column)->setText(state.cell(std::size_t(row), std::size_t(column)));
    }
}

void TCrossPage::ShowCross()
{
    const kvt::CrossView &v = m_logic.view();
    showGrid(ui->StringGridCoef22, v.StringGridCoef22);
    showGrid(ui->StringGridCoef23, v.StringGridCoef23);
    showGrid(ui->StringGridCoef33, v.StringGridCoef33);
    showGrid(ui->StringGridCoef32, v.StringGridCoef32);
    showGrid(ui->StringGridCoefScale, v.StringGridCoefScale);
    showGrid(ui->StringGridUserScale, v.StringGridUserScale);
}

void TCrossPage::send(const kvt::SettingsRequest &request)
{
    // When a request is not ok, only its error is shown and nothing reaches the session.
    if (!request.ok()) {
        kvt::Notifier::current().error(request.Error->text);
        return;
    }
    // A request without a payload goes out as a bare command; otherwise its payload is sent with
    // the code.
    if (request.Payload.isEmpty())
        m_session.SendCommand(request.Code);
    else
        m_session.SendPacket(request.Code, request.Payload);
}

void TCrossPage::ActionGetCrossExecute()
{
    // The grids are refreshed from the view that GetCross leaves before the request goes out; the
    // reply refreshes them again through OnCrossData.
    const kvt::SettingsRequest request = m_logic.GetCross();
    ShowCross();
    send(request);
}

void TCrossPage::OnCrossData(const std::uint8_t *packet, std::uint16_t dataSize)
{
    // The grids are redrawn only when the logic accepts the packet.
    if (m_logic.OnCrossData(packet, dataSize))
        ShowCross();
}

void TCrossPage::ActionLoadExecute()
{
    const QString path = kvt::FilePicker::current().openFileName(tr("Open cross"), kvt::SoftStatus().PresetDir,
                                                                 CrossFilter());
    if (path.isEmpty())
        return;
    const kvt::CrossFile::Result result = kvt::CrossFile::Load(path, m_logic.view());
    // What was copied before a missing part stays in the grids.
    ShowCross();
    if (!result.ok)
        kvt::Notifier::current().error(result.error);
}

void TCrossPage::ActionSaveExecute()
{
    QString path = kvt::FilePicker::current().saveFileName(tr("Save cross"), kvt::SoftStatus().PresetDir,
                                                           CrossFilter());
    if (path.isEmpty())
        return;
    // A suffix is added only when there is none, so "cross" becomes "cross.crs" while "cross.txt"
    // is saved as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".crs");
    const kvt::CrossFile::Result result = kvt::CrossFile::Save(m_logic.view(), path);
    if (!result.ok)
        kvt::Notifier::current().error(result.error);
}
