/*
 * Reports the program's version and the versions of Qt, hidapi and libudev as strings. Each comes
 * from the build's macros, except Qt and, when it can tell, hidapi, which come from the library
 * loaded at run time. LibrariesLine joins the three into one comma-separated line.
 */
#include "ProgramVersion.h"

#include <hidapi.h>

#include <QtGlobal>

#ifndef KVT_PROGRAM_VERSION
#error "KVT_PROGRAM_VERSION comes from the build"
#endif
#ifndef KVT_LIBUDEV_VERSION
// Without a value from the build, Libudev() returns an empty string, and LibrariesLine then shows
// the bare name "libudev".
#define KVT_LIBUDEV_VERSION ""
#endif

namespace kvt {

QString ProgramVersion::Number()
{
    return QStringLiteral(KVT_PROGRAM_VERSION);
}

QString ProgramVersion::Qt()
{
    return QString::fromLatin1(qVersion());
}

QString ProgramVersion::Hidapi()
{
#ifdef HID_API_VERSION_STR
    // hid_version_str() came with the version macros.
    if (const char *loaded = hid_version_str(); loaded && *loaded)
        return QString::fromLatin1(loaded);
    return QStringLiteral(HID_API_VERSION_STR);
#else
    return QString();
#endif
}

QString ProgramVersion::Libudev()
{
    return QStringLiteral(KVT_LIBUDEV_VERSION);
}

QString ProgramVersion::LibrariesLine()
{
    const auto named = [](const char *name, const QString &version) {
        return version.isEmpty() ? QString::fromLatin1(name) : QString::fromLatin1(name) + QLatin1Char(' ') + version;
    };
    return named("Qt", Qt()) + QStringLiteral(", ") + named("hidapi", Hidapi()) + QStringLiteral(", ")
           + named("libudev", Libudev());
}

} // namespace kvt
