/*
 * Binds the Metrology page's widgets to the binder's MetrologyView in both directions. User edits
 * go straight into the view: grid value cells through GridCellChanged, and command lines and
 * multiplier spin edits through lambdas that hold a reference to the view. The buttons call the
 * binder. The binder's metrologyChanged signal makes ShowMetrology copy the whole view back into
 * the widgets, with grid writes done under a signal blocker so they are not taken for user edits.
 */
#include "MetrologyPage.h"

#include "ui_MetrologyPage.h"

#include "settings/MetrologyBinder.h"
#include "widgets/ShowState.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
// Widths in pixels. The grid's fixed width is 62 + 136 plus both frames plus a scroll bar's width,
// so both columns fit even when the vertical scroll bar is shown.
constexpr int kLabelColumnWidth = 62;
constexpr int kValueColumnWidth = 136;

} // namespace

TMetrologyPage::TMetrologyPage(kvt::MetrologyBinder &binder, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TMetrologyPage>()), m_binder(binder)
{
    ui->setupUi(this);
    for (kvt::GasChannel channel : kvt::kGasChannels) {
        QTableWidget *grid = gridWidget(channel);
        // Every grid gets kMaxRows rows once, here. showGrid only hides and shows them, so rows
        // are never added or removed later.
        grid->setRowCount(kvt::CoefGridState::kMaxRows);
        for (int row = 0; row < grid->rowCount(); ++row) {
            auto *label = new QTableWidgetItem;
            // With only ItemIsEnabled the label cell can be neither edited nor selected.
            label->setFlags(Qt::ItemIsEnabled); // the fixed label column
            label->setBackground(palette().button());
            grid->setItem(row, kLabelColumn, label);
            auto *value = new QTableWidgetItem;
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, kValueColumn, value);
        }
        grid->setWordWrap(false);
        // The row height is the font's line height plus 4 px.
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
        grid->setColumnWidth(kLabelColumn, kLabelColumnWidth);
        grid->setColumnWidth(kValueColumn, kValueColumnWidth);
        grid->setFixedWidth(kLabelColumnWidth + kValueColumnWidth + 2 * grid->frameWidth()
                            + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // The channel is captured, so a single slot serves all five grids.
        connect(grid, &QTableWidget::cellChanged, this,
                [this, channel](int row, int column) { GridCellChanged(channel, row, column); });
    }

    // Without a grid the command line and the buttons stay at the top.
    for (QBoxLayout *layout : {ui->GroupBoxCoefCOLayout, ui->GroupBoxCoefO2Layout, ui->GroupBoxCoefCHEM3Layout,
                               ui->GroupBoxCoefCHEM4Layout, ui->GroupBoxCoefH2SLayout})
        layout->addStretch();

    using kvt::GasChannel;
    // The button numbers 1 to 5 are passed to the binder exactly as written.
    connect(ui->BitBtnSet1, &QPushButton::clicked, this, [this] { m_binder.SetButton(1); });
    connect(ui->BitBtnSet2, &QPushButton::clicked, this, [this] { m_binder.SetButton(2); });
    connect(ui->BitBtnSet3, &QPushButton::clicked, this, [this] { m_binder.SetButton(3); });
    connect(ui->BitBtnSet4, &QPushButton::clicked, this, [this] { m_binder.SetButton(4); });
    connect(ui->BitBtnSet5, &QPushButton::clicked, this, [this] { m_binder.SetButton(5); });
    connect(ui->BtCODefs, &QPushButton::clicked, this, [this] { m_binder.Default(GasChannel::CO); });
    connect(ui->BtO2Defs, &QPushButton::clicked, this, [this] { m_binder.Default(GasChannel::O2); });
    connect(ui->BtCO2Defs, &QPushButton::clicked, this, [this] { m_binder.Default(GasChannel::CO2); });
    connect(ui->BtCH4Defs, &QPushButton::clicked, this, [this] { m_binder.Default(GasChannel::CH4); });
    connect(ui->BtH2SDefs, &QPushButton::clicked, this, [this] { m_binder.Default(GasChannel::H2S); });
    connect(ui->BitBtnSetMultCO2, &QPushButton::clicked, this, [this] { m_binder.SetMult(GasChannel::CO2); });
    connect(ui->BitBtnSetMultCH4, &QPushButton::clicked, this, [this] { m_binder.SetMult(GasChannel::CH4); });

    // The lambdas below keep a reference to this view, so the view must outlive the page's
    // connections.
    kvt::MetrologyView &v = m_binder.metrology().view();
    // textEdited fires only on user typing, not on setText, so ShowMetrology writing the view back
    // never loops into it.
    connect(ui->EditSnsCmd1, &QLineEdit::textEdited, this, [&v](const QString &text) { v.EditSnsCmd1.text = text; });
    connect(ui->EditSnsCmd2, &QLineEdit::textEdited, this, [&v](const QString &text) { v.EditSnsCmd2.text = text; });
    connect(ui->FSpinEditMultCO2, &TFSpinEdit::edited, this,
            [this, &v] { v.FSpinEditMultCO2 = ui->FSpinEditMultCO2->state(); });
    connect(ui->FSpinEditMultCH4, &TFSpinEdit::edited, this,
            [this, &v] { v.FSpinEditMultCH4 = ui->FSpinEditMultCH4->state(); });

    connect(&m_binder, &kvt::MetrologyBinder::metrologyChanged, this, &TMetrologyPage::ShowMetrology);
    // Fills the widgets from the view before any metrologyChanged arrives.
    ShowMetrology();
}

TMetrologyPage::~TMetrologyPage()
{
    // An open cell editor closing must not reach a half-destroyed page.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

QTableWidget *TMetrologyPage::gridWidget(kvt::GasChannel channel) const
{
    // CO2 and CH4 use the CHEM3 and CHEM4 grids. H2S, and any value outside the listed cases,
    // reaches the H2S grid after the switch.
    switch (channel) {
    case kvt::GasChannel::CO: return ui->StringGridCO;
    case kvt::GasChannel::O2: return ui->StringGridO2;
    case kvt::GasChannel::CO2: return ui->StringGridCHEM3;
    case kvt::GasChannel::CH4: return ui->StringGridCHEM4;
    case kvt::GasChannel::H2S: break;
    }
    return ui->StringGridH2S;
}

void TMetrologyPage::showGrid(QTableWidget *grid, const kvt::CoefGridState &state)
{
    {
        // Blocks cellChanged while the view's texts are written in, otherwise each setText would
        // be written back through GridCellChanged.
        const QSignalBlocker blocker(grid);
        for (int row = 0; row < grid->rowCount(); ++row) {
            grid->item(row, kLabelColumn)->setText(state.label(row));
            grid->item(row, kValueColumn)->setText(state.value(row));
            // Example: with rowCount 6, rows 6 and above are hidden. Rows below 6 are hidden only
            // if flagged in rowHidden.
            grid->setRowHidden(row, row >= state.rowCount || state.rowHidden[std::size_t(row)]);
        }
    }
    // A window smaller than the page still reaches every row.
    grid->setVerticalScrollBarPolicy(state.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Visibility and enabled state are applied after the contents, outside the blocker, because
    // they do not emit cellChanged.
    grid->setVisible(state.visible);
    grid->setEnabled(state.enabled);
}

void TMetrologyPage::ShowMetrology()
{
    const kvt::MetrologyView &v = m_binder.metrology().view();
    // The grid state for each channel comes from MetrologyLogic::grid over the same view, so the
    // five grids always show the view as it stands.
    for (kvt::GasChannel channel : kvt::kGasChannels)
        showGrid(gridWidget(channel), kvt::MetrologyLogic::grid(v, channel));

    ShowState(ui->GroupBoxCoefCO, v.GroupBoxCoefCO);
    ShowState(ui->GroupBoxCoefO2, v.GroupBoxCoefO2);
    ShowState(ui->GroupBoxCoefCHEM3, v.GroupBoxCoefCHEM3);
    ShowState(ui->GroupBoxCoefCHEM4, v.GroupBoxCoefCHEM4);
    ShowState(ui->GroupBoxCoefH2S, v.GroupBoxCoefH2S);

    ShowState(ui->BitBtnSet1, v.BitBtnSet1);
    ShowState(ui->BitBtnSet2, v.BitBtnSet2);
    ShowState(ui->BitBtnSet3, v.BitBtnSet3);
    ShowState(ui->BitBtnSet4, v.BitBtnSet4);
    ShowState(ui->BitBtnSet5, v.BitBtnSet5);
    // Only the third and fourth Set buttons take their tooltips from the view.
    ui->BitBtnSet3->setToolTip(v.BitBtnSet3Hint);
    ui->BitBtnSet4->setToolTip(v.BitBtnSet4Hint);
    ShowState(ui->BtCODefs, v.BtCODefs);
    ShowState(ui->BtO2Defs, v.BtO2Defs);
    ShowState(ui->BtCO2Defs, v.BtCO2Defs);
    ShowState(ui->BtCH4Defs, v.BtCH4Defs);
    ShowState(ui->BtH2SDefs, v.BtH2SDefs);

    ShowState(ui->LabelSnsCmd1, v.LabelSnsCmd1);
    ShowState(ui->LabelSnsAnsw1, v.LabelSnsAnsw1);
    ShowState(ui->LabelSnsCmd2, v.LabelSnsCmd2);
    ShowState(ui->LabelSnsAnsw2, v.LabelSnsAnsw2);
    ShowState(ui->EditSnsCmd1, v.EditSnsCmd1);
    ShowState(ui->EditSnsCmd2, v.EditSnsCmd2);
    // The answer lines are read-only, never greyed out.
    ui->EditSnsAnsw1->setText(v.EditSnsAnsw1.text);
    ui->EditSnsAnsw1->setVisible(v.EditSnsAnsw1.visible);
    ui->EditSnsAnsw2->setText(v.EditSnsAnsw2.text);
    ui->EditSnsAnsw2->setVisible(v.EditSnsAnsw2.visible);

    ShowState(ui->LabelMultCO2, v.LabelMultCO2);
    ShowState(ui->LabelMultCH4, v.LabelMultCH4);
    ShowState(ui->FSpinEditMultCO2, v.FSpinEditMultCO2);
    ShowState(ui->FSpinEditMultCH4, v.FSpinEditMultCH4);
    ShowState(ui->BitBtnSetMultCO2, v.BitBtnSetMultCO2);
    ShowState(ui->BitBtnSetMultCH4, v.BitBtnSetMultCH4);
}

void TMetrologyPage::GridCellChanged(kvt::GasChannel channel, int row, int column)
{
    // cellChanged fires for any column. Only the value column is written back; the label column is
    // left alone.
    if (column != kValueColumn)
        return;
    kvt::CoefGridState &state = kvt::MetrologyLogic::grid(m_binder.metrology().view(), channel);
    // The typed text goes straight into that channel's grid state in the view, where ShowMetrology
    // later reads it back.
    state.value(row) = gridWidget(channel)->item(row, column)->text();
}
