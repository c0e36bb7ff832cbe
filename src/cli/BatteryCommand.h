#pragma once

#include "DeviceCommand.h"

#include <optional>

namespace kvt::cli {

// kvt battery DEVICE [--count N] [--interval MS]: asks for the battery
// record N times and prints the change table as the "Debug batt" page
// exports it.
class BatteryCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(BatteryCommand)
public:
    QString Name() const override { return QStringLiteral("battery"); }
    QString Summary() const override;

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;

private:
    // A whole number of at least `minimum`, or nothing.
    static std::optional<int> ReadNumber(const QString &text, int minimum);
};

} // namespace kvt::cli
