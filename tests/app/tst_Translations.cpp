// The Polish and Russian translations built into the program.
#include "RecordingNotifier.h"
#include "TempUserEnvironment.h"
#include "shell/Language.h"
#include "shell/MainUnit.h"

#include <QMenuBar>
#include <QTranslator>
#include <QtTest>

class TestTranslations : public QObject {
    Q_OBJECT

    static void removeTranslators()
    {
        for (QTranslator *translator : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

private Q_SLOTS:
    void cleanup() { removeTranslators(); }

    void menusInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("menus");
        QTest::newRow("English") << "ENU" << QStringList{"&File", "&Language", "&Window"};
        QTest::newRow("Polish") << "PLK" << QStringList{"&Plik", "&Język", "&Okno"};
        QTest::newRow("Russian") << "RUS" << QStringList{"&Файл", "&Язык", "&Окно"};
    }

    void menusInTheChosenLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, menus);

        QVERIFY(kvt::Language::Install(*qApp, code, QStringLiteral(":/i18n")));
        TempUserEnvironment env;
        RecordingNotifier notifier;
        auto settings = env.openSettings();
        TMainForm form(env.shellEnvironment(settings.get()));
        QStringList titles;
        for (const QAction *action : form.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, menus);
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
        QVERIFY(translator.load(file, QStringLiteral(":/i18n")));
        QVERIFY(!translator.translate("ConfigFile", "Conversion error!").isEmpty());
        QVERIFY(!translator.translate("TMainForm", "Tile &Horizontally").isEmpty());
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
