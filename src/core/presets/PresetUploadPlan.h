#pragma once

#include "PresetFormView.h"
#include "TSendSteps.h"

#include "model/kvt_mirvane_const.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace kvt {

// Everything "Start" sends, converted before the first step: a bad cell or a
// value that does not fit its field stops here and nothing is sent.
struct PresetUploadPlan {
    struct Step {
        TSendSteps step = ssInit;
        std::uint8_t command = 0;
        QByteArray payload; // cmdSetTime's is made when the step runs
    };
    std::vector<Step> steps; // ssSendLog .. ssSendEraseLog, in order

    struct Failure {
        QString message; // "Conversion error!" and what failed
    };

    // Without H2S_mode the H2S coefficients are not sent and the gas block
    // takes the older 20-byte form.
    static std::optional<PresetUploadPlan> Build(const PresetFormView &view, const TAllInfo &ee, bool h2sMode,
                                                 Failure *failure = nullptr);

    // Payload builders (each false/nothing when a value does not convert).
    static std::optional<TAICoefCHEM> ChemCoefficients(const QStringList &cells, QString *badRow);
    static std::optional<TAICoefO2> O2Coefficients(const QStringList &cells, QString *badRow);
    // Thresholds in device units; nothing when one does not fit 16 bits.
    static std::optional<TAIAlarm> DeviceAlarms(const PresetFormView &view, bool second, QString *badField);
    static std::uint32_t GasFlags(const PresetFormView &view, bool h2sMode);
    static std::optional<TGasSettings> GasSettings(const PresetFormView &view, const TGasSettings &current,
                                                   QString *badField);
    static std::optional<TGasSettingsOld> OldGasSettings(const PresetFormView &view, QString *badField);

    static QString ConversionErrorText();
};

} // namespace kvt
