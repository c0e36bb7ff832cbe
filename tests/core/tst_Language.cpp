// Language choice: codes, the stored choice, the fallback to the user's locale.
#include "TempUserEnvironment.h"
#include "shell/Language.h"
#include "shell/UserSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

using namespace kvt;

class TestLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Codes match exactly and with case: "plk" is unknown. English is known yet has an empty
    // suffix, just like unknown codes, so the suffix alone cannot tell the two apart.
    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("English") << "ENU" << true << "";
        QTest::newRow("Polish") << "PLK" << true << "pl";
        QTest::newRow("Russian") << "RUS" << true << "ru";
        QTest::newRow("lower case") << "plk" << false << "";
        QTest::newRow("other") << "DEU" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }

    void codes()
    {
        QFETCH(QString, code);
        QFETCH(bool, known);
        QFETCH(QString, suffix);
        QCOMPARE(Language::IsKnown(code), known);
        QCOMPARE(Language::TranslationSuffix(code), suffix);
    }

    // A known stored code wins over the locale. When nothing or an unknown code is stored, the
    // choice follows the locale, falling back to ENU for a locale with no listed language, as with
    // German.
    void chosen_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("stored wins over locale") << QVariant("RUS") << QLocale(QLocale::Polish) << "RUS";
        QTest::newRow("stored English on a Polish desktop") << QVariant("ENU") << QLocale(QLocale::Polish)
                                                            << "ENU";
        QTest::newRow("nothing stored, Polish desktop") << QVariant() << QLocale(QLocale::Polish) << "PLK";
        QTest::newRow("nothing stored, Russian desktop") << QVariant() << QLocale(QLocale::Russian) << "RUS";
        QTest::newRow("nothing stored, German desktop") << QVariant() << QLocale(QLocale::German) << "ENU";
        QTest::newRow("unknown code stored") << QVariant("XYZ") << QLocale(QLocale::Russian) << "RUS";
    }

    void chosen()
    {
        QFETCH(QVariant, stored);
        QFETCH(QLocale, locale);
        QFETCH(QString, language);

        TempUserEnvironment env;
        auto settings = env.openSettings();
        QVERIFY(settings);
        if (stored.isValid())
            settings->setValue(QLatin1String(UserSettings::kLanguageKey), stored);
        QCOMPARE(Language::Chosen(settings.get(), locale), language);
    }

    // Storing an unknown code returns false and does not overwrite the earlier PLK, which survives
    // reopening the settings. With null settings, Chosen uses only the locale, so English gives
    // ENU.
    void storeKeepsTheChoiceForTheNextStart()
    {
        TempUserEnvironment env;
        {
            auto settings = env.openSettings();
            QVERIFY(Language::Store(*settings, QStringLiteral("PLK")));
            QVERIFY(!Language::Store(*settings, QStringLiteral("DEU")));
        }
        auto reopened = env.openSettings();
        QCOMPARE(Language::Chosen(reopened.get(), QLocale(QLocale::English)), QStringLiteral("PLK"));
        QCOMPARE(Language::Chosen(nullptr, QLocale(QLocale::English)), QStringLiteral("ENU"));
    }

    // ENU needs no translation, so Install succeeds even with a folder that does not exist.
    void installNeedsNothingForEnglish()
    {
        QVERIFY(Language::Install(*QCoreApplication::instance(), QStringLiteral("ENU"), QStringLiteral("/nowhere")));
    }

    // Without the PLK translation Install fails, and a program string still comes back
    // untranslated, which shows that nothing was installed.
    void installFailsWithoutTheProgramsTranslation()
    {
        QVERIFY(!Language::Install(*QCoreApplication::instance(), QStringLiteral("PLK"), QStringLiteral("/nowhere")));
        QCOMPARE(QCoreApplication::translate("ConfigFile", "Conversion error!"), QStringLiteral("Conversion error!"));
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_Language.moc"
