#pragma once

#include "DeviceCommand.h"

#include <QDate>

#include <optional>

namespace kvt::cli {

// kvt production DEVICE PRESET.prs --number N [--date DD.MM.YY] [--combo]
// [--display2] [--autozero]: prepares a detector as the preset window's
// "Start" does, with the preset's settings.
class ProductionCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(ProductionCommand)
public:
    // Exit statuses of this command.
    static constexpr int kDone = 0;
    static constexpr int kStepFailed = 1; // refused, unanswered, or the detector absent or silent
    static constexpr int kBadInput = 2;   // usage or preset error; nothing is written

    QString Name() const override { return QStringLiteral("production"); }
    QString Summary() const override;

    // "DD.MM.YY" (years 2000-2099); nothing when it is no date.
    static std::optional<QDate> ParseDate(const QString &text);

protected:
    QString Syntax() const override { return QStringLiteral("[options] DEVICE PRESET.prs"); }
    QString Description() const override;
    int UsageStatus() const override { return kBadInput; }
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
