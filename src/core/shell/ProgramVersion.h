#pragma once

#include <QString>

namespace kvt {

// The one version of kvttool, kvt and kvt-sim, and of the libraries they run on.
struct ProgramVersion {
    // "3.16.1": set by the build from the project's version.
    static QString Number();
    // Qt as loaded at run time.
    static QString Qt();
    // hidapi as loaded when it can tell, else the one built against.
    static QString Hidapi();
    // libudev as found by the build (the library cannot tell its own version).
    static QString Libudev();
    // "Qt 6.4.2, hidapi 0.13.1, libudev 252": one line for --version and About.
    static QString LibrariesLine();
};

} // namespace kvt
