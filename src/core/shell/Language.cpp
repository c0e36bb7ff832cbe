/*
 * Picks, stores and installs the interface language. Chosen prefers a known stored code over the
 * system locale. Store writes a choice back. Install loads the translations for a code; English
 * needs none because it is the source language.
 */
#include "Language.h"

#include "UserSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace kvt::Language {

bool IsKnown(const QString &code)
{
    return code == QLatin1String(kEnglish) || code == QLatin1String(kPolish) || code == QLatin1String(kRussian);
}

QString TranslationSuffix(const QString &code)
{
    if (code == QLatin1String(kPolish))
        return QStringLiteral("pl");
    if (code == QLatin1String(kRussian))
        return QStringLiteral("ru");
    // Unknown codes also give an empty suffix, so Install treats them as English.
    return {};
}

QString ForLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Polish:
        return QString::fromLatin1(kPolish);
    case QLocale::Russian:
        return QString::fromLatin1(kRussian);
    default:
        return QString::fromLatin1(kEnglish);
    }
}

QString Chosen(const QSettings *settings, const QLocale &locale)
{
    if (settings) {
        const QString stored = settings->value(QLatin1String(UserSettings::kLanguageKey)).toString();
        // A missing or unknown stored value falls back to the locale.
        if (IsKnown(stored))
            return stored;
    }
    return ForLocale(locale);
}

bool Store(QSettings &settings, const QString &code)
{
    if (!IsKnown(code) || !settings.isWritable())
        return false;
    settings.setValue(QLatin1String(UserSettings::kLanguageKey), code);
    // sync writes at once, so status reports a failed write here rather than later.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool Install(QCoreApplication &app, const QString &code, const QString &qmDir)
{
    const QString suffix = TranslationSuffix(code);
    if (suffix.isEmpty())
        return true;

    auto qtTranslator = std::make_unique<QTranslator>();
    // Qt's own translation is optional: if it is missing, the program's strings are still
    // translated and the result is unaffected.
    if (qtTranslator->load(QStringLiteral("qtbase_") + suffix, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Parenting to app keeps the translator alive until the application ends; release hands
        // ownership over to that parent.
        qtTranslator->setParent(&app);
        QCoreApplication::installTranslator(qtTranslator.release());
    }

    auto translator = std::make_unique<QTranslator>();
    // On failure the unique_ptr frees this translator and the function returns false, although
    // Qt's translation may already be installed.
    if (!translator->load(QStringLiteral("kvttool_") + suffix, qmDir))
        return false;
    translator->setParent(&app);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace kvt::Language
