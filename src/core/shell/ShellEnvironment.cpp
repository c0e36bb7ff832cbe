/*
 * Bundles the paths and the per-user store the shell starts from. PrepareSoftStatus fills a
 * TSoftStatus in a fixed order, so the configuration file's values land on top of the calibration
 * defaults.
 */
#include "ShellEnvironment.h"

#include "AccessCodes.h"
#include "DataFolders.h"
#include "TSoftStatus.h"

namespace kvt {

TShellEnvironment TShellEnvironment::Default(QSettings *settings)
{
    return {ConfigFile::DefaultPath(), DataFolders::DefaultBaseDir(), settings};
}

TShellEnvironment::TPrepareResult TShellEnvironment::PrepareSoftStatus(TSoftStatus &status) const
{
    TPrepareResult result;
    status.Level = slUser;
    DataFolders::Assign(status, DataBaseDir);
    result.FailedFolders = DataFolders::Create(status);
    status.ResetCalibrationDefaults();
    result.Config = ConfigFile::Read(ConfigFilePath, status, TAccessCodes::Load(Settings));
    return result;
}

} // namespace kvt
