#pragma once

#include <QString>

namespace kvt {

// The numeric input of thresholds, zero levels and concentrations. The text
// is the state: setting a value (by the program, or when the input loses the
// focus) clamps it to minimum..maximum (not when both are equal) and writes
// it with the input's decimals and "."; reading takes the first "," as "."
// and reads text that is no number as the minimum. Changing the range does
// not touch the value until it is set again, so a widget bound to this must
// show text() and leave clamping to this class.
class FSpinEditState {
public:
    FSpinEditState() = default;
    FSpinEditState(double minimum, double maximum, int decimals, double step);

    double value() const;
    void setValue(double value);
    const QString &text() const { return m_text; }
    // Typing: the text is taken as it is, clamped when editing ends.
    void setText(const QString &text) { m_text = text; }
    void finishEditing() { setValue(value()); }
    void stepUp() { setValue(value() + m_step); }
    void stepDown() { setValue(value() - m_step); }

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    int decimals() const { return m_decimals; }
    double step() const { return m_step; }
    void setRange(double minimum, double maximum);
    void setMaximum(double maximum) { m_maximum = maximum; }
    // Decimals and a step of 10^-decimals.
    void setDecimals(int decimals);

    bool visible = true;
    bool enabled = true;

private:
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    int m_decimals = 0;
    double m_step = 1.0;
    QString m_text = QStringLiteral("0");
};

} // namespace kvt
