#pragma once

#include <QString>

namespace kvt {

struct TAccessCodes;
struct TSoftStatus;

// The optional "<program>.ini" next to the program: lines "name=value",
// names compared without regard to case, no sections.
namespace ConfigFile {

struct TReadResult {
    bool Ok = true;
    // Ready to show to the user when !Ok.
    QString ErrorText;
};

// The program's own path with its extension replaced by ".ini".
QString PathFor(const QString &programPath);
// PathFor(QCoreApplication::applicationFilePath()).
QString DefaultPath();
// The desktop tool's file next to the running program: kvt reads the
// settings it shares with kvttool from there.
QString DesktopToolPath();

// Applies Startup, Database, Time, ColorUnder, ColorOver and ColorIgnored in
// that order. A missing file or key changes nothing; a numeric value that is not
// a decimal integer stops there, leaving the keys after it unapplied.
TReadResult Read(const QString &path, TSoftStatus &status, const TAccessCodes &codes);

} // namespace ConfigFile
} // namespace kvt
