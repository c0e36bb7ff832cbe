/*
 * Groups the preset subcommands; its constructor registers the save subcommand as its one entry.
 */
#include "PresetCommand.h"

#include "PresetSaveCommand.h"

namespace kvt::cli {

PresetCommand::PresetCommand()
{
    Add(std::make_unique<PresetSaveCommand>());
}

QString PresetCommand::Summary() const
{
    return tr("Preset files: save a detector's settings and coefficients as the device window does.");
}

} // namespace kvt::cli
