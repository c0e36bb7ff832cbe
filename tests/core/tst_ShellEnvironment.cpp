// Folders and start-up preparation of the shared program state.
#include "TempUserEnvironment.h"
#include "shell/AccessCodes.h"
#include "shell/DataFolders.h"
#include "shell/ShellEnvironment.h"
#include "shell/TSoftStatus.h"
#include "shell/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace kvt;

class TestShellEnvironment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three spellings of one base folder: with a trailing slash, without one, and with doubled
    // slashes. Each must give the same four folders.
    void foldersHangBelowTheBase_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("with slash") << "/home/u/.local/share/Ardivon Tool/";
        QTest::newRow("without slash") << "/home/u/.local/share/Ardivon Tool";
        QTest::newRow("doubled slash") << "/home/u/.local/share//Ardivon Tool//";
    }

    void foldersHangBelowTheBase()
    {
        QFETCH(QString, base);
        TSoftStatus status;
        DataFolders::Assign(status, base);
        // Whatever slashes the base has, each folder comes out with a single slash between parts
        // and one trailing slash.
        QCOMPARE(status.LogDir, QStringLiteral("/home/u/.local/share/Ardivon Tool/logs/"));
        QCOMPARE(status.RepDir, QStringLiteral("/home/u/.local/share/Ardivon Tool/reports/"));
        QCOMPARE(status.PresetDir, QStringLiteral("/home/u/.local/share/Ardivon Tool/presets/"));
        QCOMPARE(status.CalbDir, QStringLiteral("/home/u/.local/share/Ardivon Tool/calbs/"));
    }

    void defaultBaseIsInTheUsersDataFolder()
    {
        // TempUserEnvironment gives the test its own data and config folders, so the default base
        // can be compared against env.dataDir().
        TempUserEnvironment env;
        QVERIFY(env.isValid());
        QCOMPARE(DataFolders::DefaultBaseDir(), env.dataDir() + QStringLiteral("/Ardivon Tool/"));
    }

    void createMakesMissingParents()
    {
        TempUserEnvironment env;
        TSoftStatus status;
        // The base lies three levels below the temporary folder, and none of those levels exist
        // yet. Create returns the folders it could not make, so an empty list means all four were
        // made.
        DataFolders::Assign(status, env.path(QStringLiteral("deep/er/Ardivon Tool")));
        QVERIFY(DataFolders::Create(status).isEmpty());
        for (const QString &dir : {status.LogDir, status.RepDir, status.PresetDir, status.CalbDir})
            QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
        // A second start finds them in place.
        QVERIFY(DataFolders::Create(status).isEmpty());
    }

    void createReportsFoldersItCannotMake()
    {
        TempUserEnvironment env;
        // A plain file already holds the base path, so no folder can be made beneath it. Create
        // then lists all four folders, in the order Log, Rep, Preset, Calb.
        QFile blocker(env.path(QStringLiteral("Ardivon Tool")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TSoftStatus status;
        DataFolders::Assign(status, blocker.fileName());
        const QStringList failed = DataFolders::Create(status);
        QCOMPARE(failed, QStringList({status.LogDir, status.RepDir, status.PresetDir, status.CalbDir}));
    }

    void prepareStartsFromDefaultsAndAppliesTheFile()
    {
        TempUserEnvironment env;
        // The config file gives the startup code vemx and Time=60.
        QVERIFY(env.writeConfig("Startup=vemx\nTime=60\n"));
        const auto settings = env.openSettings();
        QVERIFY(settings);
        const TShellEnvironment shell = env.shellEnvironment(settings.get());

        TSoftStatus status;
        // Level and ColorOver are set to non-default values first. The result shows Prepare
        // starting again from defaults and then applying the file: the startup code matches the
        // root code, giving slRoot, Time sets CalbTimeSec to 60, and ColorOver is back at its
        // default.
        status.Level = slCalb;
        status.ColorOver = 1;
        const auto result = shell.PrepareSoftStatus(status);
        QVERIFY(result.Config.Ok);
        QVERIFY(result.FailedFolders.isEmpty());
        QCOMPARE(status.Level, slRoot);
        QCOMPARE(status.CalbTimeSec, 60);
        QCOMPARE(status.ColorOver, TSoftStatus::kDefaultColorOver);
        // Prepare also makes the folders, and they lie below the user's data folder.
        QVERIFY(QFileInfo(status.PresetDir).isDir());
        QVERIFY(QFileInfo(status.CalbDir).isDir());
        QVERIFY(status.LogDir.startsWith(env.dataDir()));
    }

    void prepareWithoutFileResetsTheLevel()
    {
        TempUserEnvironment env;
        TSoftStatus status;
        status.Level = slRoot;
        status.CalbTimeSec = 5;
        // With null settings and no config file, the level drops from slRoot to slUser and
        // CalbTimeSec returns to its default. Config.Ok stays true, so a missing file does not
        // count as a failure.
        const auto result = env.shellEnvironment(nullptr).PrepareSoftStatus(status);
        QVERIFY(result.Config.Ok);
        QCOMPARE(status.Level, slUser);
        QCOMPARE(status.CalbTimeSec, TSoftStatus::kDefaultCalbTimeSec);
    }

    void accessCodesAreUserSettings()
    {
        TempUserEnvironment env;
        auto settings = env.openSettings();
        QVERIFY(settings);
        // A fresh store and null settings both give the codes vemx and yorq.
        TAccessCodes codes = TAccessCodes::Load(settings.get());
        QCOMPARE(codes.Root, QStringLiteral("vemx"));
        QCOMPARE(codes.Calb, QStringLiteral("yorq"));
        QCOMPARE(TAccessCodes::Load(nullptr).Root, QStringLiteral("vemx"));

        // Only the root code is overridden; the Calb code keeps its value.
        settings->setValue(QLatin1String(UserSettings::kRootCodeKey), QStringLiteral("qwer"));
        codes = TAccessCodes::Load(settings.get());
        QCOMPARE(codes.Root, QStringLiteral("qwer"));
        QCOMPARE(codes.Calb, QStringLiteral("yorq"));

        // The file's Startup code is checked against the code now in the store, so qwer gives
        // slRoot.
        QVERIFY(env.writeConfig("Startup=qwer\n"));
        TSoftStatus status;
        env.shellEnvironment(settings.get()).PrepareSoftStatus(status);
        QCOMPARE(status.Level, slRoot);
    }

    void storeLivesInTheUsersConfigFolder()
    {
        TempUserEnvironment env;
        const auto settings = env.openSettings();
        QVERIFY(settings);
        // The store's file lies under the temporary config folder and reports itself usable.
        QVERIFY2(settings->fileName().startsWith(env.configDir()), qPrintable(settings->fileName()));
        QVERIFY(UserSettings::IsUsable(*settings));
    }
};

QTEST_GUILESS_MAIN(TestShellEnvironment)
#include "tst_ShellEnvironment.moc"
