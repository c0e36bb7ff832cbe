#pragma once

#include "DeviceCommand.h"

namespace kvt::cli {

// kvt preset save DEVICE FILE.prs: reads the detector's record and writes
// the preset the device window's "Save preset" writes right after "Get settings".
class PresetSaveCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(PresetSaveCommand)
public:
    QString Name() const override { return QStringLiteral("preset save"); }
    QString Summary() const override;

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE FILE.prs"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
