#pragma once

#include "CliCommandGroup.h"

namespace kvt::cli {

// kvt calibrate zero|span: the calibration of every detector at once.
class CalibrateCommand : public CliCommandGroup {
    Q_DECLARE_TR_FUNCTIONS(CalibrateCommand)
public:
    CalibrateCommand();
    QString Name() const override { return QStringLiteral("calibrate"); }
    QString Summary() const override;
    // Usage errors end with status 2 here, as the members' help says.
    int Run(const QStringList &arguments, CliContext &context) override;
};

} // namespace kvt::cli
