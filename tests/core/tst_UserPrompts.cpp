// The notifier and file-picker switchboard, and dialog filters.
#include "RecordingNotifier.h"
#include "ScriptedFilePicker.h"
#include "shell/FileFilter.h"

#include <QtTest>

using namespace kvt;

// These declarations let the QTest data columns hold the Buttons and Button types.
Q_DECLARE_METATYPE(kvt::Notifier::Buttons)
Q_DECLARE_METATYPE(kvt::Notifier::Button)

class TestUserPrompts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escapeButton_data()
    {
        QTest::addColumn<Notifier::Buttons>("buttons");
        QTest::addColumn<Notifier::Button>("escape");
        // The rows fix the escape choice: Cancel wherever it is offered, otherwise No, a lone Ok
        // answers Ok, and an empty set gives NoButton.
        QTest::newRow("ok") << Notifier::Buttons(Notifier::Ok) << Notifier::Ok;
        QTest::newRow("ok cancel") << (Notifier::Ok | Notifier::Cancel) << Notifier::Cancel;
        QTest::newRow("yes no") << (Notifier::Yes | Notifier::No) << Notifier::No;
        QTest::newRow("yes no cancel") << (Notifier::Yes | Notifier::No | Notifier::Cancel) << Notifier::Cancel;
        QTest::newRow("none") << Notifier::Buttons() << Notifier::NoButton;
    }

    void escapeButton()
    {
        QFETCH(Notifier::Buttons, buttons);
        QFETCH(Notifier::Button, escape);
        QCOMPARE(Notifier::EscapeButton(buttons), escape);
    }

    void fallbackAnswersTheEscapeButton()
    {
        // With nothing installed, current() answers as if Escape were pressed: a question gives No
        // and the file picker returns an empty name.
        QCOMPARE(Notifier::current().question(QStringLiteral("Go on?")), Notifier::No);
        QVERIFY(FilePicker::current().openFileName({}, {}, {}).isEmpty());
    }

    void installedOnesReceiveTheCallsAndStack()
    {
        // Each RecordingNotifier installs itself while it lives. The inner one takes the calls
        // while it exists, and after it is destroyed the calls go to the outer one again.
        RecordingNotifier outer;
        {
            RecordingNotifier inner;
            inner.scriptAnswer(Notifier::Yes);
            QCOMPARE(Notifier::current().question(QStringLiteral("Start?")), Notifier::Yes);
            Notifier::current().error(QStringLiteral("Error!"));
            // The question and the error are recorded in order, and the error is shown with Ok
            // alone.
            QCOMPARE(inner.messages.size(), 2);
            QCOMPARE(inner.messages[1].kind, Notifier::Kind::Error);
            QCOMPARE(inner.messages[1].buttons, Notifier::Buttons(Notifier::Ok));
        }
        Notifier::current().confirmation(QStringLiteral("Set time: OK."));
        QCOMPARE(outer.texts(), QStringList{QStringLiteral("Set time: OK.")});
        QCOMPARE(outer.messages[0].kind, Notifier::Kind::Confirmation);

        // The one scripted answer goes to the open call; the save call that follows gets an empty
        // name. Both requests are recorded, and the second is marked as a save.
        ScriptedFilePicker picker;
        picker.scriptAnswer(QStringLiteral("/tmp/a.kvt"));
        QCOMPARE(FilePicker::current().openFileName(QStringLiteral("Open"), QStringLiteral("/tmp"),
                                                    QStringLiteral("*.kvt")),
                 QStringLiteral("/tmp/a.kvt"));
        QVERIFY(FilePicker::current().saveFileName({}, {}, {}).isEmpty());
        QCOMPARE(picker.requests.size(), 2);
        QVERIFY(picker.requests[1].save);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("pipes");
        QTest::addColumn<QString>("qt");
        // Pipe-separated description|pattern pairs become Qt's "description (patterns)" form
        // joined by ";;". *.* becomes *, semicolons between patterns become spaces, and a final
        // description without a pattern is dropped.
        QTest::newRow("datalog") << "KVT datalog|*.kvt|All files|*.*" << "KVT datalog (*.kvt);;All files (*)";
        QTest::newRow("one") << "KVT firmware|*.mbin" << "KVT firmware (*.mbin)";
        QTest::newRow("several patterns") << "Pictures|*.bmp;*.emf" << "Pictures (*.bmp *.emf)";
        QTest::newRow("dangling description") << "Presets|*.prs|Other" << "Presets (*.prs)";
        QTest::newRow("empty") << "" << "";
    }

    void filters()
    {
        QFETCH(QString, pipes);
        QFETCH(QString, qt);
        QCOMPARE(QtFileFilter(pipes), qt);
    }
};

QTEST_GUILESS_MAIN(TestUserPrompts)
#include "tst_UserPrompts.moc"
