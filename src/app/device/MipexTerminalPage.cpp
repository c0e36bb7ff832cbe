/*
 * A terminal page that works through a kvt::MipexTerminalLogic view. Before a command is sent,
 * readInputs copies the command, the period, the radio buttons and the check boxes into the view.
 * The logic then acts, and ShowTerminal redraws everything from the view. ShowTerminal also runs
 * on every changed signal, while Clear and Save go straight to the logic.
 */
#include "MipexTerminalPage.h"

#include "ui_MipexTerminalPage.h"

#include "settings/MipexTerminalLogic.h"
#include "shell/FileFilter.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"
#include "widgets/ShowState.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QSignalBlocker>

TMipexTerminalPage::TMipexTerminalPage(kvt::MipexTerminalLogic &logic, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TMipexTerminalPage>()), m_logic(logic)
{
    ui->setupUi(this);
    // A module command is short; the controls keep to the left.
    ui->EditTermCmd->setMaximumWidth(ui->EditTermCmd->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20);
    ui->CommandLayout->addStretch();
    ui->ButtonsLayout->addStretch();
    connect(ui->BtTermCmd, &QPushButton::clicked, this, [this] {
        // The inputs are read first so the logic works on what is on screen. The redraw follows
        // whether or not the logic emits changed.
        readInputs();
        m_logic.BtTermCmdClick();
        ShowTerminal();
    });
    connect(ui->BtTermSave, &QPushButton::clicked, this, &TMipexTerminalPage::BtTermSaveClick);
    connect(ui->BtTermClear, &QPushButton::clicked, this, [this] { m_logic.Clear(); });
    connect(&m_logic, &kvt::MipexTerminalLogic::changed, this, &TMipexTerminalPage::ShowTerminal);
    ShowTerminal();
}

TMipexTerminalPage::~TMipexTerminalPage() = default;

void TMipexTerminalPage::readInputs()
{
    kvt::MipexTerminalView &v = m_logic.view();
    v.EditTermCmd.text = ui->EditTermCmd->text();
    v.EditTermTime.setValue(ui->EditTermTime->value());
    v.RBtCH4.checked = ui->RBtCH4->isChecked();
    v.RBtCO2.checked = ui->RBtCO2->isChecked();
    v.CBoxR.checked = ui->CBoxR->isChecked();
    v.CBoxN.checked = ui->CBoxN->isChecked();
}

void TMipexTerminalPage::ShowTerminal()
{
    const kvt::MipexTerminalView &v = m_logic.view();
    ShowState(ui->LabelTermCmd, v.LabelTermCmd);
    // Only the enabled state is shown here, never the view's text, so a redraw does not overwrite
    // what the user is typing.
    ui->EditTermCmd->setEnabled(v.EditTermCmd.enabled);
    ShowState(ui->LabelTermTime, v.LabelTermTime);
    ShowState(ui->EditTermTime, v.EditTermTime);
    {
        // Blocks the signals that setChecked would emit while the view's state is copied into the
        // radio buttons.
        const QSignalBlocker b1(ui->RBtCH4), b2(ui->RBtCO2);
        ui->RBtCH4->setText(v.RBtCH4.caption);
        ui->RBtCO2->setText(v.RBtCO2.caption);
        ui->RBtCH4->setChecked(v.RBtCH4.checked);
        ui->RBtCO2->setChecked(v.RBtCO2.checked);
        ui->RBtCH4->setEnabled(v.RBtCH4.enabled);
        ui->RBtCO2->setEnabled(v.RBtCO2.enabled);
    }
    ShowState(ui->CBoxR, v.CBoxR);
    ShowState(ui->CBoxN, v.CBoxN);
    ShowState(ui->BtTermCmd, v.BtTermCmd);
    ShowState(ui->BtTermSave, v.BtTermSave);
    ShowState(ui->BtTermClear, v.BtTermClear);
    const QString text = v.MemoTermLines.join(QLatin1Char('\n'));
    // The memo is rewritten only when the text differs. Only then does it jump to the bottom so
    // the newest answer is in view, which leaves the user's scroll position alone otherwise.
    if (ui->MemoTerm->toPlainText() != text) {
        ui->MemoTerm->setPlainText(text);
        ui->MemoTerm->verticalScrollBar()->setValue(ui->MemoTerm->verticalScrollBar()->maximum());
    }
    ui->MemoTerm->setEnabled(v.MemoTerm.enabled);
}

void TMipexTerminalPage::BtTermSaveClick()
{
    QString path = kvt::FilePicker::current().saveFileName(
        tr("Save log"), kvt::SoftStatus().PresetDir, kvt::QtFileFilter(tr("Mipex log") + QStringLiteral("|*.log")));
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".log": "run" becomes "run.log", while "run.txt" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".log");
    // Save returns an error only on failure, and its text is shown to the user.
    if (const auto error = m_logic.Save(path))
        kvt::Notifier::current().error(error->text);
}
