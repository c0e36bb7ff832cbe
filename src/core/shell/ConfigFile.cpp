/*
 * Finds and reads the program's ini file. PathFor derives the file name from a program path. Read
 * splits the file into lines and takes the first matching line for each key into TSoftStatus. Read
 * reports Ok for a missing file, and an error text for a file that cannot be opened or a number
 * that is not a plain decimal. Fields set before the failing key stay set.
 */
#include "ConfigFile.h"

#include "AccessCodes.h"
#include "TSoftStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace kvt::ConfigFile {

namespace {

// Value of the first line whose name matches; names and values are trimmed.
std::optional<QString> lookUp(const QStringList &lines, QLatin1String name)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // The name before the first '=' is compared without case, so "startup = x" matches;
        // "Color=a=b" yields the value "a=b".
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<std::int32_t> decimalInt32(const QString &text)
{
    // The pattern allows only an optional sign and digits, so hex, fractions and blank values are
    // refused; toInt then refuses values outside 32 bits, such as 3000000000.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

QString PathFor(const QString &programPath)
{
    const QFileInfo info(programPath);
    const QString dir = info.path();
    // Only the last extension is replaced: "a.b.exe" gives "a.b.ini", and a name without an
    // extension simply gets ".ini" appended.
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return dir + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString DefaultPath()
{
    return PathFor(QCoreApplication::applicationFilePath());
}

QString DesktopToolPath()
{
    return PathFor(QCoreApplication::applicationDirPath() + QStringLiteral("/kvttool"));
}

TReadResult Read(const QString &path, TSoftStatus &status, const TAccessCodes &codes)
{
    const QFileInfo info(path);
    // A missing file, or a folder of that name, is not an error: Read returns Ok and status is
    // left unchanged.
    if (!info.exists() || info.isDir())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QCoreApplication::translate("ConfigFile", "Error opening file!")
                           + QLatin1Char('\n') + path};
    // Splitting on '\n' alone leaves a '\r' at the end of Windows lines; the trimming in lookUp
    // removes it.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    // A Startup line sets the level even when its value matches no code, and that gives slUser.
    if (const auto startup = lookUp(lines, QLatin1String("Startup")))
        status.Level = codes.LevelFor(*startup);
    // Free text, so it cannot fail: read before the numbers, a bad number does not lose it.
    if (const auto database = lookUp(lines, QLatin1String("Database")))
        status.Database = *database;

    struct NumericKey {
        QLatin1String name;
        void (*apply)(TSoftStatus &, std::int32_t);
    };
    // Colours pass through std::uint32_t, so a negative value keeps its bit pattern: -1 becomes
    // 0xFFFFFFFF.
    static const NumericKey numericKeys[] = {
        {QLatin1String("Time"), [](TSoftStatus &s, std::int32_t v) { s.CalbTimeSec = v; }},
        {QLatin1String("ColorUnder"), [](TSoftStatus &s, std::int32_t v) { s.ColorUnder = std::uint32_t(v); }},
        {QLatin1String("ColorOver"), [](TSoftStatus &s, std::int32_t v) { s.ColorOver = std::uint32_t(v); }},
        {QLatin1String("ColorIgnored"), [](TSoftStatus &s, std::int32_t v) { s.ColorIgnored = std::uint32_t(v); }},
    };
    for (const NumericKey &key : numericKeys) {
        const auto text = lookUp(lines, key.name);
        if (!text)
            continue;
        const auto value = decimalInt32(*text);
        // The error text names the key and its value as written, for example "Time=abc".
        if (!value)
            return {false, QCoreApplication::translate("ConfigFile", "Conversion error!")
                               + QLatin1Char('\n') + key.name + QLatin1Char('=') + *text};
        key.apply(status, *value);
    }
    return {};
}

} // namespace kvt::ConfigFile
