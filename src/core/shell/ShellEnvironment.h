#pragma once

#include "ConfigFile.h"

#include <QString>
#include <QStringList>

class QSettings;

namespace kvt {

struct TSoftStatus;

// Where the program's shell keeps its state. Default() is the real program's;
// tests point the paths and the store into a temporary folder.
struct TShellEnvironment {
    QString ConfigFilePath;
    QString DataBaseDir;
    // The per-user store, not owned; nullptr when it is not available.
    QSettings *Settings = nullptr;

    static TShellEnvironment Default(QSettings *settings);

    struct TPrepareResult {
        QStringList FailedFolders;
        ConfigFile::TReadResult Config;
    };
    // Fills status as the program starts: level slUser, the folders (created),
    // the calibration defaults, then the configuration file on top.
    TPrepareResult PrepareSoftStatus(TSoftStatus &status) const;
};

} // namespace kvt
