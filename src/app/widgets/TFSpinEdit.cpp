/*
 * Implements a spin box whose value lives in an FSpinEditState. Typing, stepping and ending an
 * edit each change the state first. showText then mirrors the state's text into the line edit, and
 * the edited signal reports each change the user caused. setState replaces the state wholesale
 * without emitting anything. Step availability comes from the state's range, and validation looks
 * only at which characters were typed.
 */
#include "TFSpinEdit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cstdlib>

TFSpinEdit::TFSpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    // Holding a step button speeds the stepping up.
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TFSpinEdit::onTextEdited);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TFSpinEdit::onEditingFinished);
    showText();
}

void TFSpinEdit::setState(const kvt::FSpinEditState &state)
{
    m_state = state;
    showText();
    setEnabled(state.enabled);
    setVisible(state.visible);
}

void TFSpinEdit::showText()
{
    // Rewriting the same text would move the cursor while the user types.
    if (lineEdit()->text() != m_state.text())
        lineEdit()->setText(m_state.text());
    update();
}

void TFSpinEdit::onTextEdited(const QString &text)
{
    m_state.setText(text);
    Q_EMIT edited();
}

void TFSpinEdit::onEditingFinished()
{
    const QString before = m_state.text();
    // finishEditing may rewrite the text. edited is emitted only when that actually changed it.
    m_state.finishEditing();
    showText();
    if (m_state.text() != before)
        Q_EMIT edited();
}

void TFSpinEdit::stepBy(int steps)
{
    // Zero steps change nothing and emit nothing.
    if (steps == 0)
        return;
    // Steps go through the state one at a time, so a step count of -3 calls stepDown three times.
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0)
            m_state.stepUp();
        else
            m_state.stepDown();
    }
    showText();
    Q_EMIT edited();
}

QAbstractSpinBox::StepEnabled TFSpinEdit::stepEnabled() const
{
    if (isReadOnly() || !isEnabled())
        return StepNone;
    // min and max order the bounds even if the state holds them reversed.
    const double low = std::min(m_state.minimum(), m_state.maximum());
    const double high = std::max(m_state.minimum(), m_state.maximum());
    // Equal bounds, such as 0 and 0, leave both directions enabled.
    if (low == high)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    const double value = m_state.value();
    if (value < high)
        enabled |= StepUpEnabled;
    if (value > low)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State TFSpinEdit::validate(QString &input, int &) const
{
    // Anything that can be part of a number; what is no number reads as the minimum.
    const bool numberLike = std::all_of(input.cbegin(), input.cend(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-')
               || c == QLatin1Char('+') || c == QLatin1Char(' ');
    });
    // Nothing returns Intermediate, so any range check waits for finishEditing. Empty input passes
    // all_of and is Acceptable.
    return numberLike ? QValidator::Acceptable : QValidator::Invalid;
}

QSize TFSpinEdit::sizeHint() const
{
    ensurePolished();
    // One width for every range and unit, so that columns of inputs line up.
    const int textWidth = fontMetrics().horizontalAdvance(QStringLiteral("-8888.88 ")) + 2;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(textWidth, lineEdit()->sizeHint().height()),
                                     this);
}

// The minimum equals the preferred size, so layouts never squeeze the field below that fixed text
// width.
QSize TFSpinEdit::minimumSizeHint() const { return sizeHint(); }
