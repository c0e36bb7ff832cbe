#pragma once

#include "CliCommand.h"

namespace kvt::cli {

// kvt list: the present cradles, one line each: index, UID, vendor, product, version.
class ListCommand : public CliCommand {
    Q_DECLARE_TR_FUNCTIONS(ListCommand)
public:
    QString Name() const override { return QStringLiteral("list"); }
    QString Summary() const override;

protected:
    QString Syntax() const override { return QStringLiteral("[options]"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
