#pragma once

#include <QString>
#include <QStringList>

namespace kvt {

// What the program's command line asks for.
struct TStartupOptions {
    static constexpr int kDefaultDemoCradles = 2;
    static constexpr int kMaxDemoCradles = 32;

    // --demo[=N]: run against N simulated cradles instead of hardware.
    bool Demo = false;
    int DemoCradles = 0;
    bool ShowHelp = false;
    bool ShowVersion = false;
    // Set when the arguments cannot be used; the program should not start.
    QString Error;

    // arguments without the program name.
    static TStartupOptions Parse(const QStringList &arguments);
    static QString Usage();
    // "kvttool 3.16.1" and the libraries' versions, one a line.
    static QString VersionText();
};

} // namespace kvt
