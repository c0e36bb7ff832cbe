#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace kvt {

// The preset window's upload steps, in the order they run.
enum TSendSteps {
    ssInit,
    ssSendLog,
    ssSendLang,
    ssSendManuf,
    ssSendNum,
    ssSendGas,
    ssSendCoefO2,
    ssSendCoefCO,
    ssSendCoefH2S,
    ssSendCoefCHEM3,
    ssSendTime,
    ssSendEraseLog,
    ssSendDone,
};

// The status text shown when the step is entered ("Set log period").
QString SendStepText(TSendSteps step);
// The command a step sends; 0 for ssInit and ssSendDone.
std::uint8_t SendStepCommand(TSendSteps step);

} // namespace kvt

Q_DECLARE_METATYPE(kvt::TSendSteps)
