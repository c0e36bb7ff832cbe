#pragma once

#include <QByteArray>

namespace kvt::sim {

// An infrared sensor module on channel #3 or #4. It measures in counts of
// the channel's stored integers and keeps its own zero and span, which the
// text commands "ZERO2" and "CALB nnnn" set.
class IrModule {
public:
    explicit IrModule(QByteArray serial = "000000") : m_serial(std::move(serial)) {}

    // The module's reading for a true concentration given in counts.
    double reading(double trueCounts) const { return (trueCounts - m_zero) * m_span; }

    // Runs one command (line ending already removed) and returns the answer
    // text without its CR. Unknown commands answer "ERR".
    QByteArray command(const QByteArray &text, double trueCounts);

    double zero() const { return m_zero; }
    double span() const { return m_span; }

private:
    double m_zero = 0.0;
    double m_span = 1.0;
    QByteArray m_serial;
};

} // namespace kvt::sim
