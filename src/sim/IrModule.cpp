/*
 * Answers the text commands of a simulated infrared module. ZERO2 and CALB store the zero and span
 * that reading applies, DATA reports that reading rounded and never below zero, and SN and VER
 * identify the module.
 */
#include "IrModule.h"

#include <cmath>

namespace kvt::sim {

QByteArray IrModule::command(const QByteArray &text, double trueCounts)
{
    const QByteArray line = text.trimmed().toUpper();
    // Commands are trimmed and upper-cased first, so "zero2" is accepted.
    if (line == "ZERO2") {
        m_zero = trueCounts;
        return "OK";
    }
    if (line.startsWith("CALB")) {
        const QByteArray digits = line.mid(4).trimmed();
        bool ok = !digits.isEmpty();
        for (char c : digits)
            ok = ok && c >= '0' && c <= '9';
        // Only plain digits count; "CALB 5000" with zero 100 and true counts 1100 gives span 5000
        // / 1000 = 5.
        const int target = ok ? digits.toInt(&ok) : 0;
        const double signal = trueCounts - m_zero;
        // A span needs gas on the sensor.
        if (!ok || target <= 0 || signal < 1.0)
            return "ERR";
        m_span = target / signal;
        return "OK";
    }
    if (line == "DATA" || line == "DATA?")
        return QByteArray::number(qRound64(std::max(0.0, reading(trueCounts))));
    if (line == "SN" || line == "SN?")
        return m_serial;
    if (line == "VER" || line == "VER?")
        return "IRM 4.02";
    return "ERR";
}

} // namespace kvt::sim
