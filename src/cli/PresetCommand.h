#pragma once

#include "CliCommandGroup.h"

namespace kvt::cli {

// kvt preset save: preset files of the device window.
class PresetCommand : public CliCommandGroup {
    Q_DECLARE_TR_FUNCTIONS(PresetCommand)
public:
    PresetCommand();
    QString Name() const override { return QStringLiteral("preset"); }
    QString Summary() const override;
};

} // namespace kvt::cli
