// The Polish and Russian translations built into the program.
#include "RecordingNotifier.h"
#include "TempUserEnvironment.h"
#include "shell/Language.h"
#include "shell/MainUnit.h"

#include <QMenuBar>
#include <QTranslator>
#include <QtTest>

// Each test row installs or loads one translation, and cleanup removes installed translators so
// the next row starts from the built-in English texts.
class TestTranslations : public QObject {
    Q_OBJECT

    static void removeTranslators()
    {
        // findChildren returns a list taken before the loop, so uninstalling and deleting each
        // translator while iterating does not disturb the iteration; only direct children of the
        // application are found.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

private Q_SLOTS:
    // Runs after every data row, so a language installed by one row cannot leak into the next row
    // or the next test function.
    void cleanup() { removeTranslators(); }

    void menusInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("menus");
        // The lists hold the expected titles of every top-level menu except the last one, Help,
        // which the comparison below skips.
        QTest::newRow("English") << "ENU" << QStringList{"&File", "&Language", "&Window"};
        QTest::newRow("Polish") << "PLK" << QStringList{"&Plik", "&Język", "&Okno"};
        QTest::newRow("Russian") << "RUS" << QStringList{"&Файл", "&Язык", "&Окно"};
    }

    void menusInTheChosenLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, menus);

        // The language is installed before TMainForm is constructed, so the menu titles read below
        // come from the chosen translation file in the resource folder.
        QVERIFY(kvt::Language::Install(*qApp, code, QStringLiteral(":/i18n")));
        TempUserEnvironment env;
        RecordingNotifier notifier;
        auto settings = env.openSettings();
        TMainForm form(env.shellEnvironment(settings.get()));
        QStringList titles;
        for (const QAction *action : form.menuBar()->actions())
            titles << action->text();
        // Help comes last; its translation follows with the next refresh of the texts.
        QCOMPARE(titles.size(), menus.size() + 1);
        // For the Polish row, for example, the menu bar has four titles and only the first three
        // are compared with "&Plik", "&Język" and "&Okno".
        QCOMPARE(titles.mid(0, menus.size()), menus);
        // The window title is the same string in every language.
        QCOMPARE(form.windowTitle(), QStringLiteral("KvtTool 3.16.1"));
    }

    void coreAndWindowTextsAreTranslated_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Polish") << "kvttool_pl";
        QTest::newRow("Russian") << "kvttool_ru";
    }

    // Core texts travel in the same files as the windows' texts.
    void coreAndWindowTextsAreTranslated()
    {
        QFETCH(QString, file);
        QTranslator translator;
        // QTranslator::load looks in the resource folder for the given name, also trying it with
        // the ".qm" suffix, so "kvttool_pl" finds the compiled Polish file.
        QVERIFY(translator.load(file, QStringLiteral(":/i18n")));
        // translate returns an empty string when the file has no entry for that context and source
        // text, so a non-empty result proves the core context is inside this file.
        QVERIFY(!translator.translate("ConfigFile", "Conversion error!").isEmpty());
        QVERIFY(!translator.translate("TMainForm", "Tile &Horizontally").isEmpty());
        // Answers are put together as a command's label and " OK." or " Error!".
        QVERIFY(translator.translate("Commands", "Set num:").endsWith(QLatin1Char(':')));
        // " OK." is expected to stay unchanged in both languages.
        QCOMPARE(translator.translate("Commands", " OK."), QStringLiteral(" OK."));
        const QString error = translator.translate("Commands", " Error!");
        // On failure the actual translated text is printed, which makes a missing leading space or
        // trailing '!' visible.
        QVERIFY2(error.startsWith(QLatin1Char(' ')) && error.endsWith(QLatin1Char('!')), qPrintable(error));
    }

    void pluralFormsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("start");
        // Polish uses the singular for 1, one plural form for 3 and 22, and another for 5; Russian
        // shares the singular between 1 and 21 and gives 12 the same form as 5 would get.
        QTest::newRow("Polish 1") << "kvttool_pl" << 1 << "1 blok ";
        QTest::newRow("Polish 3") << "kvttool_pl" << 3 << "3 bloki ";
        QTest::newRow("Polish 5") << "kvttool_pl" << 5 << "5 bloków ";
        QTest::newRow("Polish 22") << "kvttool_pl" << 22 << "22 bloki ";
        QTest::newRow("Russian 1") << "kvttool_ru" << 1 << "1 блок ";
        QTest::newRow("Russian 21") << "kvttool_ru" << 21 << "21 блок ";
        QTest::newRow("Russian 3") << "kvttool_ru" << 3 << "3 блока ";
        QTest::newRow("Russian 12") << "kvttool_ru" << 12 << "12 блоков ";
    }

    void pluralFormsFollowTheLanguage()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(QString, start);
        QTranslator translator;
        QVERIFY(translator.load(file, QStringLiteral(":/i18n")));
        // The plural forms are only chosen through an installed translator, since
        // QCoreApplication::translate consults the installed ones with the count.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString text = QCoreApplication::translate(
            "kvt::DatalogDownload",
            "%n block(s) of the log arrived incomplete; their missing bytes are stored as erased.", nullptr, count);
        // Removed before the check, so a failing QVERIFY2 does not leave a stack translator
        // installed after it is destroyed.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(text.startsWith(start), qPrintable(text));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
