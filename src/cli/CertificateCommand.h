#pragma once

#include "CliCommand.h"

namespace kvt::cli {

// kvt certificate --number N [--calibration ID] [--out FILE.pdf]: the
// calibration certificate of a detector's newest (or a given) calibration
// in the instrument history.
class CertificateCommand : public CliCommand {
    Q_DECLARE_TR_FUNCTIONS(CertificateCommand)
public:
    QString Name() const override { return QStringLiteral("certificate"); }
    QString Summary() const override;

protected:
    QString Syntax() const override { return QStringLiteral("--number N [--calibration ID] [--out FILE.pdf]"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli
