#pragma once

#include "CliCommandGroup.h"

namespace kvt::cli {

// kvt cross get|set: a detector's cross-sensitivity tables and cross files.
class CrossCommand : public CliCommandGroup {
    Q_DECLARE_TR_FUNCTIONS(CrossCommand)
public:
    CrossCommand();
    QString Name() const override { return QStringLiteral("cross"); }
    QString Summary() const override;
};

} // namespace kvt::cli
