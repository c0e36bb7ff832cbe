#pragma once

#include "settings/CheckBoxState.h"
#include "settings/ComboBoxState.h"
#include "settings/ControlState.h"
#include "settings/FSpinEditState.h"
#include "settings/SpinBoxState.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TFSpinEdit;

// Copies a page logic's control state into its widget with the widget's
// signals blocked, so that only the user's own changes reach the handlers.
void ShowState(QCheckBox *box, const kvt::CheckBoxState &state);
void ShowState(QComboBox *box, const kvt::ComboBoxState &state);
void ShowState(QSpinBox *box, const kvt::SpinBoxState &state);
void ShowState(TFSpinEdit *edit, const kvt::FSpinEditState &state);
// Captions of buttons, labels and group boxes; content of read-only fields.
void ShowState(QAbstractButton *button, const kvt::ControlState &state);
void ShowState(QLabel *label, const kvt::ControlState &state);
void ShowState(QGroupBox *group, const kvt::ControlState &state);
void ShowState(QLineEdit *edit, const kvt::ControlState &state);
