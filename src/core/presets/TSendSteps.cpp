/*
 * Maps each upload step to its translated status text and to the command code it sends. Both
 * switches cover every enumerator, and a value outside the enum gives an empty text or 0.
 */
#include "TSendSteps.h"

#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>

namespace kvt {

QString SendStepText(TSendSteps step)
{
    // QT_TRANSLATE_NOOP only marks the strings for extraction. The translate call below looks them
    // up under the same "PresetUpload" context, so the two contexts must match.
    const char *text = "";
    switch (step) {
    // ssInit returns an empty string without a translation lookup.
    case ssInit: return {};
    case ssSendLog: text = QT_TRANSLATE_NOOP("PresetUpload", "Set log period"); break;
    case ssSendLang: text = QT_TRANSLATE_NOOP("PresetUpload", "Set language"); break;
    case ssSendManuf: text = QT_TRANSLATE_NOOP("PresetUpload", "Set production date"); break;
    case ssSendNum: text = QT_TRANSLATE_NOOP("PresetUpload", "Set device №"); break;
    case ssSendGas: text = QT_TRANSLATE_NOOP("PresetUpload", "Set gas sensors"); break;
    case ssSendCoefO2: text = QT_TRANSLATE_NOOP("PresetUpload", "Set coef. O2"); break;
    case ssSendCoefCO: text = QT_TRANSLATE_NOOP("PresetUpload", "Set coef. CO"); break;
    case ssSendCoefH2S: text = QT_TRANSLATE_NOOP("PresetUpload", "Set coef. H2S"); break;
    case ssSendCoefCHEM3: text = QT_TRANSLATE_NOOP("PresetUpload", "Set Coef. CHEM3"); break;
    case ssSendTime: text = QT_TRANSLATE_NOOP("PresetUpload", "Set time"); break;
    case ssSendEraseLog: text = QT_TRANSLATE_NOOP("PresetUpload", "Clear log"); break;
    case ssSendDone: text = QT_TRANSLATE_NOOP("PresetUpload", "Done"); break;
    }
    return QCoreApplication::translate("PresetUpload", text);
}

std::uint8_t SendStepCommand(TSendSteps step)
{
    switch (step) {
    case ssSendLog: return cmdSetPeriod;
    case ssSendLang: return cmdSetLang;
    case ssSendManuf: return cmdSetManufDate;
    case ssSendNum: return cmdSetNum;
    case ssSendGas: return cmdSetGasSettings;
    case ssSendCoefO2: return cmdSetCoefO2;
    case ssSendCoefCO: return cmdSetCoefCO;
    case ssSendCoefH2S: return cmdSetCoefH2S;
    case ssSendCoefCHEM3: return cmdSetCoefCHEM3;
    case ssSendTime: return cmdSetTime;
    case ssSendEraseLog: return cmdLogErase;
    // ssInit and ssSendDone send no command, so both map to 0.
    case ssInit:
    case ssSendDone: return 0;
    }
    return 0;
}

} // namespace kvt
