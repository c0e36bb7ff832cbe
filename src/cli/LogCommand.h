#pragma once

#include "CliCommandGroup.h"

namespace kvt::cli {

// kvt log info|csv|download: datalog files and the detector's log.
class LogCommand : public CliCommandGroup {
    Q_DECLARE_TR_FUNCTIONS(LogCommand)
public:
    LogCommand();
    QString Name() const override { return QStringLiteral("log"); }
    QString Summary() const override;
};

} // namespace kvt::cli
