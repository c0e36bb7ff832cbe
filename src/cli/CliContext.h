#pragma once

#include <QString>
#include <QTextStream>

namespace kvt::cli {

// What a command runs with: where its output and its errors go, and where
// cradles are looked for.
struct CliContext {
    QTextStream &out;
    QTextStream &err;
    // Simulated cradles' directory; empty: the default one.
    QString simDirectory;
    // Hardware cradles are listed too (tests turn this off).
    bool useHardware = true;
    // Standard error is a terminal: progress may redraw one line in place.
    bool errIsTerminal = false;
};

} // namespace kvt::cli
