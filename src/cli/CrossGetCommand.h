#pragma once

#include "DeviceCommand.h"

namespace kvt::cli {

// kvt cross get DEVICE [--out FILE.crs]: reads the detector's
// cross-sensitivity tables and writes them as the device window's "Save" does.
class CrossGetCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(CrossGetCommand)
public:
    QString Name() const override { return QStringLiteral("cross get"); }
    QString Summary() const override;

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
