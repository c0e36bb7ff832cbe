#pragma once

#include "DeviceCommand.h"

#include "model/kvt_mirvane_const.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace kvt::cli {

// kvt info [--json] DEVICE: reads the detector's record and prints it.
class InfoCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(InfoCommand)
public:
    QString Name() const override { return QStringLiteral("info"); }
    QString Summary() const override;

    // The record in a cmdGetAll reply of any of the known sizes.
    static std::optional<TAllInfo> DecodeRecord(const QByteArray &reply);

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
