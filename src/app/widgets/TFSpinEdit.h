#pragma once

#include "settings/FSpinEditState.h"

#include <QAbstractSpinBox>

// The numeric input of thresholds, zero levels and concentrations, bound to
// a kvt::FSpinEditState. It shows the state's text exactly as it stands and
// leaves clamping and formatting to the state: typed text is kept as typed
// ("," included) and clamped when editing ends; the step buttons, the arrow
// keys and the wheel add or subtract the state's step.
class TFSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TFSpinEdit(QWidget *parent = nullptr);

    const kvt::FSpinEditState &state() const { return m_state; }
    // Shows the state (text, range, enabled, visible); emits nothing.
    void setState(const kvt::FSpinEditState &state);

    double value() const { return m_state.value(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user changed the input: typed, stepped, or ended editing.
    void edited();

protected:
    StepEnabled stepEnabled() const override;

private:
    void showText();
    void onTextEdited(const QString &text);
    void onEditingFinished();

    kvt::FSpinEditState m_state;
};
