/*
 * Pushes state objects into Qt widgets. Each overload blocks the widget's signals where setting a
 * value would emit a change, copies what the state carries, and ends with the shared enabled and
 * visible step. The caption overloads leave a caption untouched when the state's text is a null
 * QString, so a state can change visibility without rewriting text. The line edit overload is the
 * exception: it always writes its text, including an empty one.
 */
#include "ShowState.h"

#include "TFSpinEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <limits>

namespace {

void showCommon(QWidget *widget, bool visible, bool enabled)
{
    widget->setEnabled(enabled);
    widget->setVisible(visible);
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

void ShowState(QCheckBox *box, const kvt::CheckBoxState &state)
{
    const QSignalBlocker blocker(box);
    box->setChecked(state.checked);
    if (!state.caption.isNull())
        box->setText(state.caption);
    showCommon(box, state.visible, state.enabled);
}

void ShowState(QComboBox *box, const kvt::ComboBoxState &state)
{
    const QSignalBlocker blocker(box);
    // The list is rebuilt only when its texts differ, so a refresh with the same items does not
    // clear the box.
    if (itemsOf(box) != state.items) {
        box->clear();
        box->addItems(state.items);
        // Long entries stay readable in the list even when the box is narrow.
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth());
    }
    // A state without a selection sets index -1, which leaves the box showing no item.
    box->setCurrentIndex(state.hasSelection() ? state.itemIndex : -1);
    showCommon(box, state.visible, state.enabled);
}

void ShowState(QSpinBox *box, const kvt::SpinBoxState &state)
{
    const QSignalBlocker blocker(box);
    // Equal limits mean no limits at all.
    if (state.minimum == state.maximum)
        box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        box->setRange(state.minimum, state.maximum);
    box->setValue(state.value);
    showCommon(box, state.visible, state.enabled);
}

void ShowState(TFSpinEdit *edit, const kvt::FSpinEditState &state)
{
    // TFSpinEdit::setState applies enabled and visible itself, so showCommon is not called here.
    const QSignalBlocker blocker(edit);
    edit->setState(state);
}

void ShowState(QAbstractButton *button, const kvt::ControlState &state)
{
    if (!state.text.isNull())
        button->setText(state.text);
    showCommon(button, state.visible, state.enabled);
}

void ShowState(QLabel *label, const kvt::ControlState &state)
{
    if (!state.text.isNull())
        label->setText(state.text);
    showCommon(label, state.visible, state.enabled);
}

void ShowState(QGroupBox *group, const kvt::ControlState &state)
{
    if (!state.text.isNull())
        group->setTitle(state.text);
    showCommon(group, state.visible, state.enabled);
}

void ShowState(QLineEdit *edit, const kvt::ControlState &state)
{
    const QSignalBlocker blocker(edit);
    edit->setText(state.text);
    showCommon(edit, state.visible, state.enabled);
}
