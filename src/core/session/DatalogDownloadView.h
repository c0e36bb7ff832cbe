#pragma once

#include <QString>

namespace kvt {

// Everything the Datalog page shows about a transfer; the page binds its
// controls to these fields and redraws on DatalogDownload::viewChanged.
struct DatalogDownloadView {
    // Value labels of the " Download: " group.
    QString TotalBlocks = QStringLiteral("0");
    QString Block = QStringLiteral("0");
    QString Start = QStringLiteral("0");
    QString Elapsed = QStringLiteral("0");
    QString Remaining = QStringLiteral("0");
    QString End = QStringLiteral("0");

    // LogProgressBar.
    bool ProgressVisible = false;
    int ProgressMinimum = 0;
    int ProgressMaximum = 0;
    int ProgressPosition = 0;

    // LogStatusBar (one panel).
    bool StatusVisible = false;
    QString StatusText;

    // Tool bar.
    bool CancelEnabled = false; // "&Cancel": exactly while a transfer runs
    bool MotionEnabled = false; // "&Motion": nothing enables it
};

} // namespace kvt
