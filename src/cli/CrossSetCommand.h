#pragma once

#include "DeviceCommand.h"

namespace kvt::cli {

// kvt cross set DEVICE FILE.crs [--ch4] [--c3h8] [--scale]: reads a cross
// file as the device window's "Load" does and sends the chosen writes.
class CrossSetCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(CrossSetCommand)
public:
    QString Name() const override { return QStringLiteral("cross set"); }
    QString Summary() const override;

    // A cell that cannot be converted; exit status of its own, before anything is sent.
    static constexpr int kConversionError = 2;

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE FILE"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
