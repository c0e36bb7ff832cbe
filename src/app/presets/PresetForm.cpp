/*
 * Implements the Manufacturing form, which edits a device preset and starts its upload through a
 * PresetSession. ShowView copies the session's PresetFormView into the widgets, and ReadView
 * copies the widgets back. Each change made through the preset logic, such as a unit change,
 * default coefficients or a preset file, reads the view first, changes it and shows it again. The
 * session's recordShown and viewChanged signals redraw the form, and the upload's status fills two
 * status panels. m_showing stops the unit handlers while ShowView sets the combo boxes. Closing or
 * destroying the form closes the session.
 */
#include "PresetForm.h"

#include "ui_PresetForm.h"

#include "presets/DevicePresetBinder.h"
#include "presets/PresetFormLogic.h"
#include "presets/PresetSubsetFile.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"
#include "widgets/TFSpinEdit.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

namespace {

namespace L = kvt::PresetFormLogic;

// Fills column 0 of each existing row and creates missing items; rows beyond the list are blanked
// and extra list entries are dropped, so the grid keeps its row count.
void ShowCells(QTableWidget *grid, const QStringList &cells)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        QTableWidgetItem *item = grid->item(row, 0);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(row, 0, item);
        }
        item->setText(row < cells.size() ? cells.at(row) : QString());
    }
}

// Gives one entry per row, empty for a row without an item, so the list length always equals the
// row count.
QStringList ReadCells(const QTableWidget *grid)
{
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem *item = grid->item(row, 0);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

void ReadAlarms(const TFSpinEdit *alarm1, const TFSpinEdit *alarm2, kvt::PresetFormView::Alarms &alarms)
{
    alarms.Alarm1 = alarm1->value();
    alarms.Alarm2 = alarm2->value();
}

} // namespace

TPresetForm::TPresetForm(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TPresetForm>())
{
    ui->setupUi(this);
    // The form deletes itself when closed, so the destructor closes the session once more after
    // closeEvent has done so.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Manufacturing"));

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(ui->ActionOpenPreset);
    toolBar->addAction(ui->ActionSavePreset);
    // The tool bar goes first in the layout and the status bar last.
    ui->FormLayout->insertWidget(0, toolBar);
    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_panel0 = new QLabel(statusBar);
    m_panel0->setObjectName(QStringLiteral("StatusPanel0"));
    m_panel0->setFixedWidth(200);
    m_panel1 = new QLabel(statusBar);
    m_panel1->setObjectName(QStringLiteral("StatusPanel1"));
    m_panel1->setFixedWidth(50);
    statusBar->addWidget(m_panel0);
    statusBar->addWidget(m_panel1);
    ui->FormLayout->addWidget(statusBar);

    for (QTableWidget *grid : {ui->StringGridCoefCO, ui->StringGridCoefH2S, ui->StringGridCoefCHEM3, ui->StringGridCoefO2})
        grid->horizontalHeader()->setStretchLastSection(true);

    connect(ui->ActionOpenPreset, &QAction::triggered, this, &TPresetForm::ActionOpenPresetExecute);
    connect(ui->ActionSavePreset, &QAction::triggered, this, &TPresetForm::ActionSavePresetExecute);
    connect(ui->ButtonStart, &QPushButton::clicked, this, &TPresetForm::ButtonStartClick);
    for (QCheckBox *box : {ui->CheckBoxCH4, ui->CheckBoxCO2, ui->CheckBoxCO, ui->CheckBoxO2, ui->CheckBoxH2S})
        connect(box, &QCheckBox::toggled, this, &TPresetForm::showEnableText);
    // Each unit combo goes through dimChanged with its own conversion from the preset logic, so a
    // unit change can also change the values that depend on it.
    connect(ui->ComboBoxCH4Dim, &QComboBox::currentIndexChanged, this,
            [this](int index) { dimChanged(&L::ChangeCH4Dim, index); });
    connect(ui->ComboBoxCODim, &QComboBox::currentIndexChanged, this,
            [this](int index) { dimChanged(&L::ChangeCODim, index); });
    connect(ui->ComboBoxH2SDim, &QComboBox::currentIndexChanged, this,
            [this](int index) { dimChanged(&L::ChangeH2SDim, index); });
    const std::pair<QPushButton *, L::DefaultCoef> defaults[] = {
        {ui->ButtonDefaultCOAF, L::dcCO_COAF},     {ui->ButtonDefaultMV4CO, L::dcCO_MV4CO},
        {ui->ButtonDefaultMV4DT, L::dcCO_MV4DT},   {ui->ButtonDefaultH2S, L::dcH2S_MV4DT},
        {ui->ButtonDefaultO2_4OXV, L::dcO2_4OXV},  {ui->ButtonDefaultO2_A3, L::dcO2_O2A3},
        {ui->ButtonDefaultO2_S4OX, L::dcO2_S4OX}};
    // Each default-coefficient button takes its caption from the logic, and its enum value is
    // captured by value through an init-capture.
    for (const auto &[button, which] : defaults) {
        button->setText(L::DefaultCoefButtonText(which));
        connect(button, &QPushButton::clicked, this, [this, which = which] { defaultCoef(which); });
    }

    connect(&m_session, &kvt::PresetSession::recordShown, this, &TPresetForm::ShowView);
    connect(&m_session, &kvt::PresetSession::viewChanged, this, &TPresetForm::ShowView);
    connect(&m_session.Upload(), &kvt::PresetUpload::statusChanged, this, &TPresetForm::showStatus);
    // The form shows the session's starting view before any device is opened.
    ShowView();
}

TPresetForm::~TPresetForm()
{
    m_session.Close();
}

QString TPresetForm::UID() const
{
    // Empty when the session has no entry.
    return m_session.entry() ? m_session.entry()->UID : QString();
}

void TPresetForm::OpenDevice(kvt::TConnectInfo *info)
{
    m_session.OpenDevice(info);
    show();
}

void TPresetForm::RefreshDevice(kvt::TConnectInfo *info)
{
    m_session.RefreshDevice(info);
}

void TPresetForm::closeEvent(QCloseEvent *event)
{
    // A running sequence is abandoned and the link goes back to its holder.
    m_session.Close();
    QWidget::closeEvent(event);
}

void TPresetForm::bindAlarms(TFSpinEdit *alarm1, TFSpinEdit *alarm2, const kvt::PresetFormView::Alarms &alarms,
                             int decimals, double step1, double step2)
{
    // Both alarms share the view's range and decimal places, but each has its own step; for
    // example, H2S has one decimal with a step of 1 for Alarm1 and 0.1 for Alarm2.
    kvt::FSpinEditState first(alarms.Min, alarms.Max, decimals, step1);
    first.setValue(alarms.Alarm1);
    alarm1->setState(first);
    kvt::FSpinEditState second(alarms.Min, alarms.Max, decimals, step2);
    second.setValue(alarms.Alarm2);
    alarm2->setState(second);
}

void TPresetForm::ShowView()
{
    // m_showing stays true while the widgets are set, so the unit combos' signals do not run
    // dimChanged and recurse into ReadView and ShowView.
    m_showing = true;
    const kvt::PresetFormView &v = m_session.View();
    ui->CheckBoxCH4->setChecked(v.EnableCH4);
    ui->CheckBoxCO2->setChecked(v.EnableCO2);
    ui->CheckBoxCO->setChecked(v.EnableCO);
    ui->CheckBoxO2->setChecked(v.EnableO2);
    ui->CheckBoxH2S->setChecked(v.EnableH2S);
    bindAlarms(ui->FSpinEditCH4Alarm1, ui->FSpinEditCH4Alarm2, v.CH4, 2, 0.05, 0.05);
    bindAlarms(ui->FSpinEditCO2Alarm1, ui->FSpinEditCO2Alarm2, v.CO2, 2, 0.01, 0.01);
    bindAlarms(ui->FSpinEditCOAlarm1, ui->FSpinEditCOAlarm2, v.CO, 0, 1, 1);
    bindAlarms(ui->FSpinEditO2Alarm1, ui->FSpinEditO2Alarm2, v.O2, 1, 0.1, 0.1);
    bindAlarms(ui->FSpinEditH2SAlarm1, ui->FSpinEditH2SAlarm2, v.H2S, 1, 1, 0.1);
    ui->ComboBoxCH4Dim->setCurrentIndex(v.CH4Dim);
    ui->ComboBoxCH4Type->setCurrentIndex(v.CH4Type);
    ui->ComboBoxCO2Sensor->setCurrentIndex(v.CO2Sensor);
    ui->ComboBoxCO2Amp->setCurrentIndex(v.CO2Amp);
    ui->ComboBoxCO2Bias->setCurrentIndex(v.CO2Bias);
    ui->CheckBoxCO2BiasNeg->setChecked(v.CO2BiasNeg);
    ui->ComboBoxCORange->setCurrentIndex(v.COrange);
    ui->ComboBoxCODim->setCurrentIndex(v.CODim);
    ui->ComboBoxCOTitle->setCurrentIndex(v.COTitle);
    ui->ComboBoxH2SAmp->setCurrentIndex(v.H2SAmp);
    ui->ComboBoxH2SDim->setCurrentIndex(v.H2SDim);
    ui->ComboBoxH2SBias->setCurrentIndex(v.H2SBias);
    ui->CheckBoxH2SBiasNeg->setChecked(v.H2SBiasNeg);
    ui->SpinEditLogInterval->setValue(v.LogInterval);
    ui->ComboBoxLanguage->setCurrentIndex(v.Language);
    ShowCells(ui->StringGridCoefCO, v.CoefCO);
    ShowCells(ui->StringGridCoefH2S, v.CoefH2S);
    ShowCells(ui->StringGridCoefCHEM3, v.CoefCHEM3);
    ShowCells(ui->StringGridCoefO2, v.CoefO2);
    ui->SpinEditDeviceNum->setValue(v.DeviceNum);
    ui->CheckBoxAutoIncrement->setChecked(v.AutoIncrement);
    ui->DateTimePickerProduction->setDate(v.ProductionDate.date());
    ui->CheckBoxCombo->setChecked(v.ComboSensor);
    ui->CheckBoxDisplay2->setChecked(v.DisplayModel2);
    ui->CheckBoxAutoZero->setChecked(v.SensorAutoZero);
    // The captions are refreshed directly, because setChecked emits toggled only when the state
    // actually changes.
    showEnableText();
    m_showing = false;
}

void TPresetForm::ReadView()
{
    kvt::PresetFormView &v = m_session.View();
    v.EnableCH4 = ui->CheckBoxCH4->isChecked();
    v.EnableCO2 = ui->CheckBoxCO2->isChecked();
    v.EnableCO = ui->CheckBoxCO->isChecked();
    v.EnableO2 = ui->CheckBoxO2->isChecked();
    v.EnableH2S = ui->CheckBoxH2S->isChecked();
    ReadAlarms(ui->FSpinEditCH4Alarm1, ui->FSpinEditCH4Alarm2, v.CH4);
    ReadAlarms(ui->FSpinEditCO2Alarm1, ui->FSpinEditCO2Alarm2, v.CO2);
    ReadAlarms(ui->FSpinEditCOAlarm1, ui->FSpinEditCOAlarm2, v.CO);
    ReadAlarms(ui->FSpinEditO2Alarm1, ui->FSpinEditO2Alarm2, v.O2);
    ReadAlarms(ui->FSpinEditH2SAlarm1, ui->FSpinEditH2SAlarm2, v.H2S);
    // The unit lists are the view's own: they change only through the unit logic.
    v.CH4Type = ui->ComboBoxCH4Type->currentIndex();
    v.CO2Sensor = ui->ComboBoxCO2Sensor->currentIndex();
    v.CO2Amp = ui->ComboBoxCO2Amp->currentIndex();
    v.CO2Bias = ui->ComboBoxCO2Bias->currentIndex();
    v.CO2BiasNeg = ui->CheckBoxCO2BiasNeg->isChecked();
    v.COrange = ui->ComboBoxCORange->currentIndex();
    v.COTitle = ui->ComboBoxCOTitle->currentIndex();
    v.H2SAmp = ui->ComboBoxH2SAmp->currentIndex();
    v.H2SBias = ui->ComboBoxH2SBias->currentIndex();
    v.H2SBiasNeg = ui->CheckBoxH2SBiasNeg->isChecked();
    v.LogInterval = ui->SpinEditLogInterval->value();
    v.Language = ui->ComboBoxLanguage->currentIndex();
    v.CoefCO = ReadCells(ui->StringGridCoefCO);
    v.CoefH2S = ReadCells(ui->StringGridCoefH2S);
    v.CoefCHEM3 = ReadCells(ui->StringGridCoefCHEM3);
    v.CoefO2 = ReadCells(ui->StringGridCoefO2);
    v.DeviceNum = ui->SpinEditDeviceNum->value();
    v.AutoIncrement = ui->CheckBoxAutoIncrement->isChecked();
    // The picker changes the date; the time of day it was created at stays.
    v.ProductionDate = QDateTime(ui->DateTimePickerProduction->date(), v.ProductionDate.time());
    v.ComboSensor = ui->CheckBoxCombo->isChecked();
    v.DisplayModel2 = ui->CheckBoxDisplay2->isChecked();
    v.SensorAutoZero = ui->CheckBoxAutoZero->isChecked();
}

void TPresetForm::showEnableText()
{
    for (QCheckBox *box : {ui->CheckBoxCH4, ui->CheckBoxCO2, ui->CheckBoxCO, ui->CheckBoxO2, ui->CheckBoxH2S})
        box->setText(box->isChecked() ? tr("Enabled") : tr("Disabled"));
}

void TPresetForm::dimChanged(void (*change)(kvt::PresetFormView &, int), int index)
{
    // Returns while ShowView sets the combos; otherwise a programmatic index change would apply
    // the conversion again.
    if (m_showing)
        return;
    // The widgets are read first, so edits not yet copied into the view survive the redraw done by
    // ShowView.
    ReadView();
    // The conversion receives the new unit index and updates the view in place.
    change(m_session.View(), index);
    ShowView();
}

void TPresetForm::defaultCoef(int which)
{
    ReadView();
    // which arrives as an int from the button's captured enum value and is cast back here.
    L::ApplyDefaultCoef(m_session.View(), L::DefaultCoef(which));
    ShowView();
}

void TPresetForm::showStatus(const QString &panel0, const QString &panel1)
{
    m_panel0->setText(panel0);
    m_panel1->setText(panel1);
}

QString TPresetForm::StatusPanel(int index) const
{
    // Any index other than 0 returns the second panel.
    return index == 0 ? m_panel0->text() : m_panel1->text();
}

void TPresetForm::ButtonStartClick()
{
    // A click while an upload is running is ignored.
    if (m_session.Upload().running())
        return;
    ReadView();
    QString message;
    // When the session refuses to start, it fills message, and that text is shown as an error.
    if (!m_session.Start(&message))
        kvt::Notifier::current().error(message);
}

void TPresetForm::ActionOpenPresetExecute()
{
    const QString path = kvt::FilePicker::current().openFileName(tr("Open preset"), kvt::SoftStatus().PresetDir,
                                                                 kvt::DevicePresetBinder::FileFilter());
    if (path.isEmpty())
        return;
    // The view is read first so that fields the file read leaves alone keep what the form shows.
    ReadView();
    QString error;
    const bool ok = kvt::PresetSubsetFile::Read(path, m_session.View(), m_session.H2S_mode(), &error);
    // What was read before a failure stays, as the file had it.
    ShowView();
    if (!ok)
        kvt::Notifier::current().error(error);
}

void TPresetForm::ActionSavePresetExecute()
{
    const QString chosen = kvt::FilePicker::current().saveFileName(tr("Save preset"), kvt::SoftStatus().PresetDir,
                                                                   kvt::DevicePresetBinder::FileFilter());
    if (chosen.isEmpty())
        return;
    const QString path = kvt::DevicePresetBinder::WithDefaultSuffix(chosen);
    // The widgets are read just before writing, so the file holds what the form shows; the path
    // has already gone through WithDefaultSuffix.
    ReadView();
    QString error;
    // Only a failed write is reported; success shows nothing.
    if (!kvt::PresetSubsetFile::Write(path, m_session.View(), m_session.H2S_mode(), &error))
        kvt::Notifier::current().error(error);
}
