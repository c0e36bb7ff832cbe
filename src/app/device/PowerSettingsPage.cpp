/*
 * Binds the power settings grid and its two buttons to the binder's PowerSettingsView. Value-cell
 * edits go straight into the view, Set asks the binder to apply it, and Default resets the view
 * and then redraws. The binder's powerSettingsChanged signal also redraws. ShowPowerSettings sizes
 * the grid to exactly its visible rows each time, so the grid never scrolls.
 */
#include "PowerSettingsPage.h"

#include "ui_PowerSettingsPage.h"

#include "settings/SettingsBinder.h"
#include "widgets/ShowState.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kValueColumnWidth = 80;

} // namespace

TPowerSettingsPage::TPowerSettingsPage(kvt::SettingsBinder &binder, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TPowerSettingsPage>()), m_binder(binder)
{
    ui->setupUi(this);
    QTableWidget *grid = ui->StringGridPS;
    // The row count comes from the form. Items are created once here, and ShowPowerSettings only
    // changes their texts.
    for (int row = 0; row < grid->rowCount(); ++row) {
        auto *label = new QTableWidgetItem;
        label->setFlags(Qt::ItemIsEnabled);
        grid->setItem(row, kLabelColumn, label);
        auto *value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, kValueColumn, value);
    }
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Sized to its cells below: it never scrolls.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setColumnWidth(kValueColumn, kValueColumnWidth);

    // Filled before cellChanged is connected, so the first texts never reach the view.
    ShowPowerSettings();

    connect(grid, &QTableWidget::cellChanged, this, &TPowerSettingsPage::StringGridPSCellChanged);
    connect(ui->SetButton, &QPushButton::clicked, this, [this] { m_binder.SetPowerSettings(); });
    connect(ui->DefaultButton, &QPushButton::clicked, this, [this] {
        m_binder.power().Default();
        // The page redraws itself right after the reset, without waiting for a signal from the
        // binder.
        ShowPowerSettings();
    });
    connect(&m_binder, &kvt::SettingsBinder::powerSettingsChanged, this, &TPowerSettingsPage::ShowPowerSettings);
}

TPowerSettingsPage::~TPowerSettingsPage()
{
    // An open cell editor closing must not reach a half-destroyed page.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void TPowerSettingsPage::ShowPowerSettings()
{
    const kvt::PowerSettingsView &v = m_binder.power().view();
    QTableWidget *grid = ui->StringGridPS;
    {
        const QSignalBlocker blocker(grid);
        // Loops to the view's kRows, so the form's grid needs at least that many rows for item()
        // to return cells.
        for (int row = 0; row < kvt::PowerSettingsView::kRows; ++row) {
            const QString &label = v.StringGridPS.cell(std::size_t(row), kLabelColumn);
            grid->item(row, kLabelColumn)->setText(label);
            grid->item(row, kValueColumn)->setText(v.value(row));
            // A row the detector's edition does not know has no label: nothing to edit there.
            grid->setRowHidden(row, label.isEmpty());
        }
    }
    grid->setEnabled(v.StringGridPS.enabled);
    grid->setVisible(v.StringGridPS.visible);
    // Only the label column follows its contents. The value column keeps its fixed 80 px.
    grid->resizeColumnToContents(kLabelColumn);
    // Example: with a 1 px frame and three visible rows of 24 px, the height is 2 + 72 = 74.
    // Hidden rows add nothing.
    int height = 2 * grid->frameWidth();
    for (int row = 0; row < grid->rowCount(); ++row)
        height += grid->isRowHidden(row) ? 0 : grid->rowHeight(row);
    grid->setFixedSize(grid->columnWidth(kLabelColumn) + kValueColumnWidth + 2 * grid->frameWidth(), height);

    ShowState(ui->SetButton, v.SetButton);
    ShowState(ui->DefaultButton, v.DefaultButton);
}

void TPowerSettingsPage::AddGroupBeside(QWidget *group)
{
    // Cell row 0, column 1 of the page's grid layout, kept at its top-left corner.
    ui->PageLayout->addWidget(group, 0, 1, Qt::AlignLeft | Qt::AlignTop);
}

void TPowerSettingsPage::StringGridPSCellChanged(int row, int column)
{
    // Label cells are not editable, and changes in any column but the value column are ignored.
    if (column == kValueColumn)
        m_binder.power().view().value(row) = ui->StringGridPS->item(row, column)->text();
}
