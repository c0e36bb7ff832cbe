/*
 * Makes log a command group by registering its info, csv and download subcommands in that order,
 * and gives the group's one-line summary.
 */
#include "LogCommand.h"

#include "LogCsvCommand.h"
#include "LogDownloadCommand.h"
#include "LogInfoCommand.h"

namespace kvt::cli {

LogCommand::LogCommand()
{
    Add(std::make_unique<LogInfoCommand>());
    Add(std::make_unique<LogCsvCommand>());
    Add(std::make_unique<LogDownloadCommand>());
}

QString LogCommand::Summary() const
{
    return tr("Datalog files: show what one holds, export it as CSV, download a detector's log.");
}

} // namespace kvt::cli
