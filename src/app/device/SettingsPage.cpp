/*
 * Lays out and drives the settings page: five channel rows of gas controls under a shared heading
 * row, plus the manufacturing, device info and production date controls. The widgets mirror the
 * views held by kvt::SettingsBinder. ShowGasSettings and ShowManufacturing copy view state into
 * the widgets, and the bind methods connect widget signals so that user edits are written back
 * into that same state. Where the gas logic must react to an edit, the whole gas view is shown
 * again. Columns are kept as lists of a heading plus five cells. buildColumns must run before any
 * ShowGasSettings, because each show ends with updateColumns walking the columns, and alignColumns
 * fixes their widths once the first views are in place.
 */
#include "SettingsPage.h"

#include "ui_SettingsPage.h"

#include "settings/SettingsBinder.h"
#include "widgets/ShowState.h"
#include "widgets/TFSpinEdit.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

using kvt::GasChannel;

namespace {

// One spacing for the heading row and every channel row, whatever the
// style would pick between two kinds of control, so that columns line up.
constexpr int kRowSpacing = 6;
// Gas names and units: boxes that keep their width whatever they list.
constexpr int kGasNameChars = 12;
constexpr int kUnitChars = 5;

// Changes retainSizeWhenHidden only when it differs. updateColumns runs after every gas edit, so a
// widget whose flag already matches keeps its size policy untouched.
void keepSpaceWhenHidden(QWidget *widget, bool keep)
{
    QSizePolicy policy = widget->sizePolicy();
    if (policy.retainSizeWhenHidden() == keep)
        return;
    policy.setRetainSizeWhenHidden(keep);
    widget->setSizePolicy(policy);
}

// The narrowest width at which a heading takes at most two lines.
int headingWidth(const QLabel *label)
{
    const QStringList words = label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QFontMetrics metrics = label->fontMetrics();
    const QString blank(QLatin1Char(' '));
    // Starts from the one-line width, then tries every break between two words. The wider half of
    // each break is the width that break needs, and the narrowest of these wins. For "Zero level
    // filter", with 100 for the whole text, 70 for "level filter" (breaking after "Zero") and 65
    // for "Zero level" (breaking before "filter"), the result is min(100, 70, 65) = 65, returned
    // as 67. A single word has no break, so its own width is used.
    int best = metrics.horizontalAdvance(words.join(blank));
    for (int split = 1; split < words.size(); ++split) {
        const int first = metrics.horizontalAdvance(words.mid(0, split).join(blank));
        const int second = metrics.horizontalAdvance(words.mid(split).join(blank));
        best = std::min(best, std::max(first, second));
    }
    // Rounding of the text layout.
    return best + 2;
}

// Check boxes whose caption switches between "Enabled" and "Disabled".
int enableBoxWidth(const QCheckBox *box)
{
    const QFontMetrics metrics = box->fontMetrics();
    const int captions = std::max(metrics.horizontalAdvance(kvt::GasSettingsLogic::EnabledCaption(true)),
                                  metrics.horizontalAdvance(kvt::GasSettingsLogic::EnabledCaption(false)));
    // Keeps the box's indicator and padding from its size hint and swaps the present caption's
    // width for the wider of the two captions. With a hint of 90, "Enabled" at 50 and the longer
    // caption at 58, the result is 98, so the box does not need more room when its caption
    // changes.
    return box->sizeHint().width() - metrics.horizontalAdvance(box->text()) + captions;
}

} // namespace

TSettingsPage::TSettingsPage(kvt::SettingsBinder &binder, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TSettingsPage>()), m_binder(binder)
{
    ui->setupUi(this);
    // Gas and unit boxes are sized by a fixed number of characters, not by their items, so a row
    // keeps its width when the logic refills a list. H2S has no gas-type box, hence the null
    // check.
    for (GasChannel ch : kvt::kGasChannels) {
        const ChannelWidgets w = channelWidgets(ch);
        if (w.gasType) {
            w.gasType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            w.gasType->setMinimumContentsLength(kGasNameChars);
        }
        w.dimension->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        w.dimension->setMinimumContentsLength(kUnitChars);
    }
    // Wide enough for the 24 hexadecimal digits of the id.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, ui->IDEdit);
    ui->IDEdit->setMinimumWidth(ui->IDEdit->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('D')))
                                + 4 * frame + 8);
    // Columns are built before the first ShowGasSettings, which ends in updateColumns walking
    // m_columns. alignColumns comes after both shows so that it measures headings and cells as the
    // views have left them.
    buildColumns();
    ShowGasSettings();
    ShowManufacturing();
    alignColumns();
    // Connections are made only after the first fill. Signals raised while the widgets take their
    // initial values therefore reach no handler and write nothing back into the views.
    bindGasSettings();
    bindManufacturing();

    // Whenever the binder announces a change, the matching half of the page is shown again.
    connect(&m_binder, &kvt::SettingsBinder::gasSettingsChanged, this, &TSettingsPage::ShowGasSettings);
    connect(&m_binder, &kvt::SettingsBinder::manufacturingChanged, this, &TSettingsPage::ShowManufacturing);
}

TSettingsPage::~TSettingsPage()
{
    // Widgets going away (a focused input ends its editing) must not reach
    // the handlers of a page that is half destroyed.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

// CH4 has no zero-level filter and H2S has no gas-type box, so callers must test those two
// pointers. The CO2 row takes its filter spin box from the CHEM3 controls.
TSettingsPage::ChannelWidgets TSettingsPage::channelWidgets(GasChannel channel) const
{
    switch (channel) {
    case GasChannel::CO:
        return {ui->GroupCO, ui->CheckBoxCO, ui->COGasType, ui->CODimension, ui->Alarm1COEdit, ui->Alarm2COEdit,
                ui->COZeroLevel, ui->COZeroLevelFilter};
    case GasChannel::O2:
        return {ui->GroupO2, ui->CheckBoxO2, ui->O2GasType, ui->O2Dimension, ui->Alarm1O2Edit, ui->Alarm2O2Edit,
                ui->O2ZeroLevel, ui->O2ZeroLevelFilter};
    case GasChannel::CO2:
        return {ui->GroupCO2, ui->CheckBoxCO2, ui->CO2GasType, ui->CO2Dimension, ui->Alarm1CO2Edit, ui->Alarm2CO2Edit,
                ui->CO2ZeroLevel, ui->CHEM3ZeroLevelFilter};
    case GasChannel::CH4:
        return {ui->GroupCH4, ui->CheckBoxCH4, ui->CH4GasType, ui->CH4Dimension, ui->Alarm1CH4Edit, ui->Alarm2CH4Edit,
                ui->CH4ZeroLevel, nullptr};
    case GasChannel::H2S:
        return {ui->GroupH2S, ui->CheckBoxH2S, nullptr, ui->H2SDimension, ui->Alarm1H2SEdit, ui->Alarm2H2SEdit,
                ui->H2SZeroLevel, ui->H2SZeroLevelFilter};
    }
    // A value outside the five channels falls back to the CO row instead of leaving the function
    // without a result.
    return channelWidgets(GasChannel::CO);
}

// ---------------------------------------------------------------- gas settings

void TSettingsPage::ShowGasSettings()
{
    // Each channel's view entries are pointers into the view. Entries for widgets a channel lacks
    // are skipped.
    kvt::GasSettingsView &v = m_binder.gas().view();
    for (GasChannel ch : kvt::kGasChannels) {
        const ChannelWidgets w = channelWidgets(ch);
        const kvt::GasSettingsView::Channel c = v.channel(ch);
        ShowState(w.group, *c.group);
        ShowState(w.enableBox, *c.enableBox);
        if (w.gasType)
            ShowState(w.gasType, *c.gasType);
        ShowState(w.dimension, *c.dimension);
        ShowState(w.alarm1, *c.alarm1);
        ShowState(w.alarm2, *c.alarm2);
        ShowState(w.zeroLevel, *c.zeroLevel);
        if (w.zeroLevelFilter)
            ShowState(w.zeroLevelFilter, *c.zeroLevelFilter);
    }
    ShowState(ui->ComboBoxRangeCO, v.ComboBoxRangeCO);
    ShowState(ui->COMAX5, v.COMAX5);
    ShowState(ui->O2Max5, v.O2Max5);

    ShowState(ui->CHEM3Ref, v.CHEM3Ref);
    ShowState(ui->CHEM3SensorAMP, v.CHEM3SensorAMP);
    ShowState(ui->CHEM3Bias, v.CHEM3Bias);
    ShowState(ui->chkChem3BiasPos, v.chkChem3BiasPos);
    ShowState(ui->LabelCHEM3Bias, v.LabelCHEM3Bias);
    ShowState(ui->H2SRef, v.H2SRef);
    ShowState(ui->H2SSensorAMP, v.H2SSensorAMP);
    ShowState(ui->H2SBias, v.H2SBias);
    ShowState(ui->chkBiasPos, v.chkBiasPos);
    ShowState(ui->LabelH2SBias, v.LabelH2SBias);

    ShowState(ui->chkCOComboSensor, v.chkCOComboSensor);
    ShowState(ui->chkSensAutoZero, v.chkSensAutoZero);
    ShowState(ui->StartUpDelay, v.StartUpDelay);
    ShowState(ui->LabelStartUpDelay, v.LabelStartUpDelay);

    ShowState(ui->HeadingCaption, v.HeadingCaption);
    ShowState(ui->HeadingDimension, v.HeadingDimension);
    ShowState(ui->HeadingAlarm1, v.HeadingAlarm1);
    ShowState(ui->HeadingAlarm2, v.HeadingAlarm2);
    ShowState(ui->HeadingZeroLevel, v.HeadingZeroLevel);
    ShowState(ui->HeadingAnalogAmp, v.HeadingAnalogAmp);
    ShowState(ui->HeadingZeroLevelFilter, v.HeadingZeroLevelFilter);
    ShowState(ui->HeadingMaxThreshold, v.HeadingMaxThreshold);
    ShowState(ui->ButtonSet, v.ButtonSet);
    // Runs last because it reads the hidden flags of the headings set just above to collapse or
    // hold each column.
    updateColumns();
}

void TSettingsPage::bindGasSettings()
{
    kvt::GasSettingsLogic &logic = m_binder.gas();
    kvt::GasSettingsView &v = logic.view();
    // Every change the logic reacts to is shown again as a whole: it may
    // have touched other controls (limits, units, thresholds, captions).
    const auto reactTo = [this](auto handler) {
        // The returned slot accepts and ignores whatever arguments the signal carries, so one
        // wrapper serves toggled(bool), currentIndexChanged(int) and edited alike.
        return [this, handler](auto &&...) {
            handler();
            ShowGasSettings();
        };
    };

    for (GasChannel ch : kvt::kGasChannels) {
        const ChannelWidgets w = channelWidgets(ch);
        const kvt::GasSettingsView::Channel c = v.channel(ch);
        // c and w are copied into each slot, but they hold pointers, so the slot writes into the
        // live view state and reads the live widgets. The view state is updated first, so the
        // logic's handler finds the new value already in place.
        connect(w.enableBox, &QCheckBox::toggled, this, reactTo([&logic, c, w, ch] {
                    c.enableBox->checked = w.enableBox->isChecked();
                    logic.EnableChanged(ch);
                }));
        if (w.gasType) {
            connect(w.gasType, &QComboBox::currentIndexChanged, this, reactTo([&logic, c, w, ch] {
                        c.gasType->select(w.gasType->currentIndex());
                        logic.GasChanged(ch);
                    }));
        }
        connect(w.dimension, &QComboBox::currentIndexChanged, this, reactTo([&logic, c, w, ch] {
                    c.dimension->select(w.dimension->currentIndex());
                    logic.UnitChanged(ch);
                }));
        // One pass per alarm threshold: n picks the edit and its state, and tells AlarmChanged
        // which of the two moved.
        for (int n : {1, 2}) {
            TFSpinEdit *edit = n == 1 ? w.alarm1 : w.alarm2;
            kvt::FSpinEditState *state = n == 1 ? c.alarm1 : c.alarm2;
            connect(edit, &TFSpinEdit::edited, this, reactTo([&logic, edit, state, ch, n] {
                        state->setText(edit->state().text());
                        logic.AlarmChanged(ch, n);
                    }));
        }
        // Zero level and its filter only store the value. The logic is not called and nothing is
        // shown again.
        connect(w.zeroLevel, &TFSpinEdit::edited, this,
                [edit = w.zeroLevel, state = c.zeroLevel] { state->setText(edit->state().text()); });
        if (w.zeroLevelFilter) {
            connect(w.zeroLevelFilter, &QSpinBox::valueChanged, this,
                    [state = c.zeroLevelFilter](int value) { state->setValue(value); });
        }
    }

    // The CO range goes through the logic and a full redraw, like the per-channel selectors above.
    connect(ui->ComboBoxRangeCO, &QComboBox::currentIndexChanged, this, reactTo([this, &logic, &v] {
                v.ComboBoxRangeCO.select(ui->ComboBoxRangeCO->currentIndex());
                logic.RangeChanged();
            }));

    const std::pair<QComboBox *, kvt::ComboBoxState *> selectors[] = {
        {ui->CHEM3Ref, &v.CHEM3Ref}, {ui->CHEM3SensorAMP, &v.CHEM3SensorAMP}, {ui->CHEM3Bias, &v.CHEM3Bias},
        {ui->H2SRef, &v.H2SRef},     {ui->H2SSensorAMP, &v.H2SSensorAMP},     {ui->H2SBias, &v.H2SBias},
    };
    // The front-end selectors, flags and spin inputs below are plain copies into their states.
    // [state = state] copies the structured binding, which a lambda cannot capture by name before
    // C++20.
    for (const auto &[box, state] : selectors)
        connect(box, &QComboBox::currentIndexChanged, this, [state = state](int index) { state->select(index); });

    const std::pair<QCheckBox *, kvt::CheckBoxState *> boxes[] = {
        {ui->chkChem3BiasPos, &v.chkChem3BiasPos},
        {ui->chkBiasPos, &v.chkBiasPos},
        {ui->chkCOComboSensor, &v.chkCOComboSensor},
        {ui->chkSensAutoZero, &v.chkSensAutoZero},
    };
    for (const auto &[box, state] : boxes)
        connect(box, &QCheckBox::toggled, this, [state = state](bool checked) { state->checked = checked; });

    const std::pair<QSpinBox *, kvt::SpinBoxState *> inputs[] = {
        {ui->COMAX5, &v.COMAX5}, {ui->O2Max5, &v.O2Max5}, {ui->StartUpDelay, &v.StartUpDelay}};
    for (const auto &[input, state] : inputs)
        connect(input, &QSpinBox::valueChanged, this, [state = state](int value) { state->setValue(value); });

    // Set hands over to the binder's SetGasSettings; no other gas slot here calls the binder
    // directly.
    connect(ui->ButtonSet, &QPushButton::clicked, this, [this] { m_binder.SetGasSettings(); });
}

// ---------------------------------------------------------------- manufacturing

void TSettingsPage::ShowManufacturing()
{
    // The calendar is set directly because it shows only the date part of the view's date-time.
    const kvt::ManufacturingView &v = m_binder.manufacturing().view();
    ShowState(ui->LogPeriodEdit, v.LogPeriodEdit);
    ShowState(ui->SetLogPeriodButton, v.SetLogPeriodButton);
    ShowState(ui->LangComboBox, v.LangComboBox);
    ShowState(ui->SetLangButton, v.SetLangButton);
    ShowState(ui->LabelNumEdit, v.LabelNumEdit);
    ShowState(ui->NumEdit, v.NumEdit);
    ShowState(ui->SetNumButton, v.SetNumButton);
    ShowState(ui->TimeEdit, v.TimeEdit);
    ShowState(ui->SetTimeButton, v.SetTimeButton);

    ShowState(ui->chkBattCapacity, v.chkBattCapacity);
    ShowState(ui->DisplayType, v.DisplayType);
    ShowState(ui->DebugCheckBox, v.DebugCheckBox);
    ShowState(ui->PumpCheckBox, v.PumpCheckBox);
    ShowState(ui->BeepOffCheckBox, v.BeepOffCheckBox);
    ShowState(ui->CheckBoxBlockO2, v.CheckBoxBlockO2);
    ShowState(ui->MotionCheckBox, v.MotionCheckBox);
    ShowState(ui->ClockCheckBox, v.ClockCheckBox);
    ShowState(ui->TermCheckBox, v.TermCheckBox);
    ShowState(ui->SetSysFlagsButton, v.SetSysFlagsButton);

    ShowState(ui->IDEdit, v.IDEdit);
    ShowState(ui->VerEdit, v.VerEdit);
    ShowState(ui->ManufDateEdit, v.ManufDateEdit);
    ShowState(ui->CurrentPwd, v.CurrentPwd);

    ShowState(ui->GroupProductionDate, v.GroupProductionDate);
    ShowState(ui->ManufDateTimeLabel, v.ManufDateTimeLabel);
    {
        // Blocks selectionChanged, whose slot in bindManufacturing would otherwise write this date
        // back into the view while it is being shown.
        const QSignalBlocker blocker(ui->DevelopCalendar);
        ui->DevelopCalendar->setSelectedDate(v.DevelopCalendar.date());
    }
    ShowState(ui->SetManufDateButton, v.SetManufDateButton);
    ShowState(ui->RebootButton, v.RebootButton);
}

void TSettingsPage::bindManufacturing()
{
    kvt::ManufacturingView &v = m_binder.manufacturing().view();
    connect(ui->LogPeriodEdit, &QSpinBox::valueChanged, this, [&v](int value) { v.LogPeriodEdit.setValue(value); });
    connect(ui->NumEdit, &QSpinBox::valueChanged, this, [&v](int value) { v.NumEdit.setValue(value); });
    connect(ui->LangComboBox, &QComboBox::currentIndexChanged, this,
            [&v](int index) { v.LangComboBox.select(index); });
    connect(ui->DevelopCalendar, &QCalendarWidget::selectionChanged, this, [this, &v] {
        // Only the date comes from the calendar; the time part already in the view is kept.
        v.DevelopCalendar = QDateTime(ui->DevelopCalendar->selectedDate(), v.DevelopCalendar.time());
    });

    const std::pair<QCheckBox *, kvt::CheckBoxState *> flags[] = {
        {ui->chkBattCapacity, &v.chkBattCapacity}, {ui->DisplayType, &v.DisplayType},
        {ui->DebugCheckBox, &v.DebugCheckBox},     {ui->PumpCheckBox, &v.PumpCheckBox},
        {ui->BeepOffCheckBox, &v.BeepOffCheckBox}, {ui->CheckBoxBlockO2, &v.CheckBoxBlockO2},
        {ui->MotionCheckBox, &v.MotionCheckBox},   {ui->ClockCheckBox, &v.ClockCheckBox},
        {ui->TermCheckBox, &v.TermCheckBox},
    };
    for (const auto &[box, state] : flags)
        connect(box, &QCheckBox::toggled, this, [state = state](bool checked) { state->checked = checked; });

    // The button slots hold a plain pointer to the binder, and each calls one binder action
    // without reading the widgets.
    kvt::SettingsBinder *binder = &m_binder;
    connect(ui->SetLogPeriodButton, &QPushButton::clicked, this, [binder] { binder->SetLogPeriod(); });
    connect(ui->SetLangButton, &QPushButton::clicked, this, [binder] { binder->SetLanguage(); });
    connect(ui->SetNumButton, &QPushButton::clicked, this, [binder] { binder->SetDeviceNum(); });
    connect(ui->SetTimeButton, &QPushButton::clicked, this, [binder] { binder->SetTime(); });
    connect(ui->SetSysFlagsButton, &QPushButton::clicked, this, [binder] { binder->SetSysFlags(); });
    connect(ui->SetManufDateButton, &QPushButton::clicked, this, [binder] { binder->SetManufDate(); });
    connect(ui->RebootButton, &QPushButton::clicked, this, [binder] { binder->Reboot(); });
}

// ---------------------------------------------------------------- columns

void TSettingsPage::buildColumns()
{
    // Each column lists one cell per channel row, in CO, O2, CO2, CH4, H2S order. Rows without a
    // control in a column hold a placeholder cell (m_emptyCells), and some cells are containers
    // for several controls (m_groupedCells).
    m_columns = {
        {ui->HeadingEnable, {ui->CheckBoxCO, ui->CheckBoxO2, ui->CheckBoxCO2, ui->CheckBoxCH4, ui->CheckBoxH2S}},
        {ui->HeadingCaption, {ui->COGasCell, ui->O2GasType, ui->CO2GasType, ui->CH4GasType, ui->H2SGasCell}},
        {ui->HeadingDimension,
         {ui->CODimension, ui->O2Dimension, ui->CO2Dimension, ui->CH4Dimension, ui->H2SDimension}},
        {ui->HeadingAlarm1,
         {ui->Alarm1COEdit, ui->Alarm1O2Edit, ui->Alarm1CO2Edit, ui->Alarm1CH4Edit, ui->Alarm1H2SEdit}},
        {ui->HeadingAlarm2,
         {ui->Alarm2COEdit, ui->Alarm2O2Edit, ui->Alarm2CO2Edit, ui->Alarm2CH4Edit, ui->Alarm2H2SEdit}},
        {ui->HeadingZeroLevel,
         {ui->COZeroLevel, ui->O2ZeroLevel, ui->CO2ZeroLevel, ui->CH4ZeroLevel, ui->H2SZeroLevel}},
        {ui->HeadingAnalogAmp,
         {ui->COFrontEndCell, ui->O2FrontEndCell, ui->CHEM3FrontEnd, ui->CH4FrontEndCell, ui->H2SFrontEnd}},
        {ui->HeadingZeroLevelFilter,
         {ui->COZeroLevelFilter, ui->O2ZeroLevelFilter, ui->CHEM3ZeroLevelFilter, ui->CH4FilterCell,
          ui->H2SZeroLevelFilter}},
        {ui->HeadingMaxThreshold, {ui->COMAX5, ui->O2Max5, ui->CO2MaxCell, ui->CH4MaxCell, ui->H2SMaxCell}},
    };
    m_emptyCells = {ui->COFrontEndCell, ui->O2FrontEndCell, ui->CH4FrontEndCell, ui->CH4FilterCell,
                    ui->CO2MaxCell,     ui->CH4MaxCell,     ui->H2SMaxCell,      ui->H2SGasCell};
    m_groupedCells = {ui->COGasCell, ui->CHEM3FrontEnd, ui->H2SFrontEnd};
    // Placeholders stay hidden. updateColumns tells them to keep their space while their column is
    // shown, so they still push later cells into line.
    for (QWidget *cell : m_emptyCells)
        cell->hide();

    // The heading layout and every channel group's layout get the same spacing, so cells of equal
    // fixed width fall under their headings.
    ui->GasHeadingsLayout->setSpacing(kRowSpacing);
    for (GasChannel ch : kvt::kGasChannels)
        channelWidgets(ch).group->layout()->setSpacing(kRowSpacing);
}

void TSettingsPage::alignColumns()
{
    // The heading row starts where the channel frames' rows start.
    const QMargins frame = ui->GroupCO->contentsMargins();
    const QMargins inner = ui->GroupCO->layout()->contentsMargins();
    // Sets the left margin only: the frame's margin plus its layout's margin, with the CO group
    // standing for every channel group.
    ui->GasHeadingsLayout->setContentsMargins(frame.left() + inner.left(), 0, 0, 0);

    // Each column's width is the widest of its heading (at most two lines) and its real cells. The
    // heading and every cell, placeholders included, are then fixed to that width. Placeholders
    // are skipped when measuring since they hold nothing.
    for (Column &column : m_columns) {
        int width = headingWidth(column.heading);
        for (QWidget *cell : column.cells) {
            if (std::find(m_emptyCells.cbegin(), m_emptyCells.cend(), cell) != m_emptyCells.cend())
                continue;
            const auto *box = qobject_cast<QCheckBox *>(cell);
            // In the enable column the check boxes are measured with the wider caption, so
            // toggling one never changes the column width.
            width = std::max(width, column.heading == ui->HeadingEnable && box ? enableBoxWidth(box)
                                                                               : cell->sizeHint().width());
        }
        column.heading->setFixedWidth(width);
        for (QWidget *cell : column.cells)
            cell->setFixedWidth(width);
    }
}

void TSettingsPage::updateColumns()
{
    // A column the access level hides collapses; a control hidden in a
    // shown column (the O2 cell has no zero level) keeps its place.
    for (const Column &column : m_columns) {
        // The heading decides for the whole column, since the view hides a column through its
        // heading.
        const bool shown = !column.heading->isHidden();
        for (QWidget *cell : column.cells) {
            // ShowGasSettings does not set the visibility of container cells, so they are shown or
            // hidden here along with their column.
            if (std::find(m_groupedCells.cbegin(), m_groupedCells.cend(), cell) != m_groupedCells.cend())
                cell->setVisible(shown);
            keepSpaceWhenHidden(cell, shown);
        }
    }
}

void TSettingsPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Font and style changes alter text and frame sizes, so the fixed widths are worked out again.
    // The empty check skips events that arrive before buildColumns, such as those during setupUi.
    if (!m_columns.empty() && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        alignColumns();
}
