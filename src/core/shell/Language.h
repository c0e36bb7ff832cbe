#pragma once

#include <QString>

class QCoreApplication;
class QLocale;
class QSettings;

namespace kvt {

// The user-interface language: chosen in the Language menu, kept per user
// and taking effect when the program starts.
namespace Language {

inline constexpr char kEnglish[] = "ENU";
inline constexpr char kPolish[] = "PLK";
inline constexpr char kRussian[] = "RUS";

bool IsKnown(const QString &code);
// "" for English (the source language), "pl", "ru".
QString TranslationSuffix(const QString &code);
// The language a user without a stored choice gets.
QString ForLocale(const QLocale &locale);
// The stored choice when it is a known code, otherwise ForLocale(locale).
QString Chosen(const QSettings *settings, const QLocale &locale);
// Stores the choice; false when the store cannot be written.
bool Store(QSettings &settings, const QString &code);

// Installs the program's translation ("kvttool_<suffix>.qm" from qmDir) and
// Qt's own for the language; true when the program's one was loaded or none
// is needed (English).
bool Install(QCoreApplication &app, const QString &code, const QString &qmDir);

} // namespace Language
} // namespace kvt
