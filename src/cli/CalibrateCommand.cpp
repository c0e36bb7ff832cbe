/*
 * Groups the zero and span calibration commands. A named subcommand runs with its own status.
 * Otherwise the group's usage failure becomes the run command's usage status.
 */
#include "CalibrateCommand.h"

#include "CalibrateRunCommand.h"
#include "CliExitCode.h"

namespace kvt::cli {

CalibrateCommand::CalibrateCommand()
{
    Add(std::make_unique<CalibrateRunCommand>(CalibrateRunCommand::Kind::Zero));
    Add(std::make_unique<CalibrateRunCommand>(CalibrateRunCommand::Kind::Span));
}

QString CalibrateCommand::Summary() const
{
    return tr("Zero or span the channels of every connected detector against reference gases.");
}

int CalibrateCommand::Run(const QStringList &arguments, CliContext &context)
{
    if (!arguments.isEmpty() && SubCommand(arguments.first()))
        return CliCommandGroup::Run(arguments, context);
    const int status = CliCommandGroup::Run(arguments, context);
    // Only the group's Usage result is remapped; other statuses pass through unchanged.
    return status == CliExitCode::Usage ? CalibrateRunCommand::kUsageStatus : status;
}

} // namespace kvt::cli
