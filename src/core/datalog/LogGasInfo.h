#pragma once

#include <QString>

#include <cstdint>

namespace kvt {

// What the log needs of a gas type: scaling digits and title texts.
struct LogGasInfo {
    bool Known = false; // false for codes outside GasTableV1
    int Digits = 0;
    QString Name;
    QString Unit;       // first unit

    static LogGasInfo Of(std::uint8_t gasCode);
};

} // namespace kvt
