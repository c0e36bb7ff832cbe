#pragma once

#include "DeviceCommand.h"

#include "model/GasChannel.h"

#include <optional>

namespace kvt::cli {

// kvt simulate DEVICE [--off] CH=VALUE...: the "Simulation" group's "Set".
// Values are in each channel's unit as the Settings page shows it; channels
// not named get 0.
class SimulateCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(SimulateCommand)
public:
    QString Name() const override { return QStringLiteral("simulate"); }
    QString Summary() const override;

    // "1".."5", "#1".."#5" or the channel's slot name (CO, O2, CO2, CH4, H2S), any case.
    static std::optional<GasChannel> ParseChannel(const QString &text);

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE [CH=VALUE...]"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
