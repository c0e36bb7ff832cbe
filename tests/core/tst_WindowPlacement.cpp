// Main window placement kept in the per-user store.
#include "TempUserEnvironment.h"
#include "shell/WindowPlacement.h"

#include <QtTest>

using namespace kvt;

class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Saves a placement through the store, then reads the same values back through a plain
    // QSettings.
    void savedUnderTheWindowsValueNames()
    {
        TempUserEnvironment env;
        auto settings = env.openSettings();
        QVERIFY(settings);
        // Minimized is written as 2, as the check below shows.
        const TWindowPlacement placement{TWindowPlacement::Minimized, 10, 20, 640, 480};
        QVERIFY(TWindowPlacement::Save(*settings, QStringLiteral("MainForm"), placement));
        // Resetting the pointer destroys the store, which writes its values out before a second
        // QSettings opens the same organization and application store.
        settings.reset();

        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(UserSettings::kOrganization),
                      QLatin1String(UserSettings::kApplication));
        // Values sit under a group named after the window, and each value name repeats the window
        // name as a prefix.
        QCOMPARE(raw.value(QStringLiteral("MainForm/MainFormState")).toInt(), 2);
        QCOMPARE(raw.value(QStringLiteral("MainForm/MainFormLeft")).toInt(), 10);
        QCOMPARE(raw.value(QStringLiteral("MainForm/MainFormTop")).toInt(), 20);
        QCOMPARE(raw.value(QStringLiteral("MainForm/MainFormWidth")).toInt(), 640);
        QCOMPARE(raw.value(QStringLiteral("MainForm/MainFormHeight")).toInt(), 480);
        QCOMPARE(TWindowPlacement::Restore(raw, QStringLiteral("MainForm")), placement);
    }

    // Each row gives the values put in the store, whether Restore should return a placement, and
    // the state it should hold.
    void restore_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("state");

        const QVariantMap full{{"MainForm/MainFormState", 1},
                               {"MainForm/MainFormLeft", 5},
                               {"MainForm/MainFormTop", 6},
                               {"MainForm/MainFormWidth", 700},
                               {"MainForm/MainFormHeight", 500}};
        // State 1 is the maximised state named by this row.
        QTest::newRow("maximised") << full << true << 1;

        QVariantMap noState = full;
        noState.remove("MainForm/MainFormState");
        // Without the state value nothing is read, even though the four numbers are there.
        QTest::newRow("no state: nothing read") << noState << false << 0;

        QVariantMap noHeight = full;
        noHeight.remove("MainForm/MainFormHeight");
        // Losing any one of the five values makes Restore return nothing.
        QTest::newRow("missing height") << noHeight << false << 0;

        QVariantMap badLeft = full;
        badLeft["MainForm/MainFormLeft"] = "left";
        QTest::newRow("left not a number") << badLeft << false << 0;

        QVariantMap badState = full;
        badState["MainForm/MainFormState"] = 3;
        // 3 is not an accepted state value, so the whole placement is refused.
        QTest::newRow("unknown state") << badState << false << 0;

        QVariantMap otherWindow;
        // The same values under a FindForm group and FindForm names are not found when MainForm is
        // restored.
        for (auto it = full.begin(); it != full.end(); ++it)
            otherWindow.insert(QString(it.key()).replace("MainForm", "FindForm"), it.value());
        QTest::newRow("values of another window") << otherWindow << false << 0;
    }

    void restore()
    {
        QFETCH(QVariantMap, values);
        QFETCH(bool, restored);
        QFETCH(int, state);

        TempUserEnvironment env;
        auto settings = env.openSettings();
        QVERIFY(settings);
        // Each value is written through setValue before Restore reads it back.
        for (auto it = values.begin(); it != values.end(); ++it)
            settings->setValue(it.key(), it.value());
        const auto placement = TWindowPlacement::Restore(*settings, QStringLiteral("MainForm"));
        QCOMPARE(placement.has_value(), restored);
        if (restored) {
            QCOMPARE(int(placement->WindowState), state);
            QCOMPARE(placement->Left, 5);
            QCOMPARE(placement->Top, 6);
            QCOMPARE(placement->Width, 700);
            QCOMPARE(placement->Height, 500);
        }
    }

    void saveFailsOnAStoreThatCannotBeWritten()
    {
        TempUserEnvironment env;
        const QString path = env.path(QStringLiteral("readonly.conf"));
        {
            QSettings seed(path, QSettings::IniFormat);
            seed.setValue(QStringLiteral("x"), 1);
        }
        // The file is made read-only for its owner. If QSettings still reports it writable,
        // permissions do not apply to this user and the test is skipped.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        QSettings settings(path, QSettings::IniFormat);
        if (settings.isWritable())
            QSKIP("file permissions do not apply to this user");
        // Save reports the failed write by returning false.
        QVERIFY(!TWindowPlacement::Save(settings, QStringLiteral("MainForm"), {}));
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_WindowPlacement.moc"
