#pragma once

#include "DeviceCommand.h"

namespace kvt::cli {

// kvt sns DEVICE ch4|co2 TEXT [--cr] [--lf]: passes one text command to the
// infrared sensor module of channel #4 or #3 and prints its answer.
class SnsCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(SnsCommand)
public:
    QString Name() const override { return QStringLiteral("sns"); }
    QString Summary() const override;

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE ch4|co2 TEXT"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
