#pragma once

#include "TLogUserAll.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace kvt {

enum TLogLoadStatus {
    lsOk,
    lsOpenError,  // "Error opening file!" (also an empty or unreadable file)
    lsTooLarge,   // "The file is too large!"
    lsOldVersion, // first byte below 2: nothing loaded, nothing to report
};

struct LogLoadResult {
    TLogLoadStatus Status = lsOpenError;
    std::shared_ptr<const TLogUserAll> Log; // set exactly when Status is lsOk

    // The message to show for the status; empty for lsOk and lsOldVersion.
    QString ErrorText() const;
};

// Loads a "*.kvt" file: at most datalog::kMaxFileSize bytes, version byte 2 or
// more; a short file counts as erased beyond its end.
LogLoadResult LoadDatalogFile(const QString &path);
// The same for a file image already in memory (standard input, tests).
LogLoadResult LoadDatalogImage(QByteArrayView image);

} // namespace kvt
