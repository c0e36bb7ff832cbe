/*
 * Builds the cross group by adding the get member and then the set member, and supplies the
 * group's summary line.
 */
#include "CrossCommand.h"

#include "CrossGetCommand.h"
#include "CrossSetCommand.h"

namespace kvt::cli {

CrossCommand::CrossCommand()
{
    Add(std::make_unique<CrossGetCommand>());
    Add(std::make_unique<CrossSetCommand>());
}

QString CrossCommand::Summary() const
{
    return tr("Cross-sensitivity tables: read a detector's into a cross file, write a cross file into a detector.");
}

} // namespace kvt::cli
