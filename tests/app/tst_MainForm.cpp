// The main window: caption, menus per access level, placement, the Window
// menu, datalog opening, language switch, closing.
#include "RecordingNotifier.h"
#include "ScriptedFilePicker.h"
#include "TempUserEnvironment.h"
#include "shell/MainUnit.h"
#include "shell/TSoftStatus.h"
#include "shell/UserSettings.h"

#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using kvt::TChildKind;

// Registers the enum with the meta-type system so that `QTest::addColumn<kvt::TSoftLevel>` and
// `QFETCH` can carry access levels through data rows.
Q_DECLARE_METATYPE(kvt::TSoftLevel)

namespace {

// Keeps the menu's own order and each mnemonic ampersand, so comparisons check both the wording
// and the position of every entry.
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << action->text();
    return texts;
}

// Matches the exact top-level caption, `&` included, and returns the first match's menu, or
// nullptr when no caption matches.
QMenu *menuTitled(QMenuBar *bar, const QString &title)
{
    for (QAction *action : bar->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Looks the item up only inside the menu found by caption; it returns nullptr when either the menu
// or the item is absent.
QAction *menuItem(QMenuBar *bar, const QString &menu, const QString &item)
{
    if (QMenu *m = menuTitled(bar, menu)) {
        for (QAction *action : m->actions()) {
            if (action->text() == item)
                return action;
        }
    }
    return nullptr;
}

// A child window that records its closing and may refuse it.
class ProbeWindow : public QLabel {
public:
    // The label text doubles as the name appended to `closed`, so the list shows which probes
    // accepted closing and in what order. The list is not owned and must outlive the probe.
    ProbeWindow(const QString &name, QStringList *closed) : QLabel(name), m_closed(closed) {}
    // Checked at each close attempt, so a test can refuse one close and then allow the next by
    // flipping it.
    bool refuseClose = false;

protected:
    // Ignoring the event makes `close()` report failure to whoever asked, which is how a busy
    // child blocks exit or restart. The name is recorded only when the close is accepted.
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose) {
            event->ignore();
            return;
        }
        *m_closed << text();
        event->accept();
    }

private:
    QStringList *m_closed;
};

} // namespace

// Each test builds its own `Fixture`, so user folders, config, settings and notifications start
// fresh. The `kvt::SoftStatus()` record is shared across tests, which is why some tests set or
// check it explicitly.
class TestMainForm : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before `settings` because `settings` is initialised from it; members are built
        // in declaration order.
        TempUserEnvironment env;
        RecordingNotifier notifier;
        ScriptedFilePicker picker;
        // Owned here rather than by the form, so tests can preset keys before the form exists and
        // read them after the form is gone.
        std::unique_ptr<QSettings> settings = env.openSettings();

        // Declared last, so it is destroyed first, before the settings and the temporary
        // environment it uses.
        std::unique_ptr<TMainForm> form;

        // Passing `withSettings = false` hands the form a null settings store, which exercises the
        // paths where placement and language cannot be saved.
        std::unique_ptr<TMainForm> makeForm(bool withSettings = true)
        {
            return std::make_unique<TMainForm>(env.shellEnvironment(withSettings ? settings.get() : nullptr));
        }

        // Creates form and shows it (at size, when given).
        bool showForm(QSize size = {})
        {
            // Replaces any earlier form. A default `QSize()` is invalid, so no resize happens and
            // the form keeps its design size.
            form = makeForm();
            if (size.isValid())
                form->resize(size);
            form->show();
            // Returns the exposure result instead of asserting, because `QVERIFY` can only be used
            // in a test slot; callers wrap the call in `QVERIFY`.
            return QTest::qWaitForWindowExposed(form.get());
        }
    };

    // Discovery window first (as at start-up), then two more.
    struct Children {
        QMdiSubWindow *discovery;
        QMdiSubWindow *first;
        QMdiSubWindow *second;
    };

    // The discovery window is placed at (300, 200), away from where cascading and tiling put other
    // children. Its untouched geometry proves it was skipped. `secondKind` lets a test make the
    // last child a calibration window.
    static Children addThreeChildren(TMainForm &form, TChildKind secondKind = TChildKind::Other)
    {
        Children c{};
        c.discovery = form.addChildWindow(new QLabel(QStringLiteral("Device Discovery")), TChildKind::Discovery);
        c.discovery->setGeometry(300, 200, 320, 260);
        c.first = form.addChildWindow(new QLabel(QStringLiteral("first")));
        c.first->setGeometry(10, 10, 200, 150);
        c.second = form.addChildWindow(new QLabel(QStringLiteral("second")), secondKind);
        c.second->setGeometry(20, 20, 210, 160);
        for (QMdiSubWindow *w : {c.discovery, c.first, c.second})
            w->show();
        return c;
    }

private Q_SLOTS:
    void captionMenusAndDesignSize()
    {
        Fixture f;
        auto form = f.makeForm();
        // The caption is checked on a form that has not been shown, so it is set during
        // construction.
        QCOMPARE(form->windowTitle(), QStringLiteral("KvtTool 3.16.1"));
        QMenuBar *bar = form->menuBar();
        QCOMPARE(actionTexts(bar->actions()), (QStringList{"&File", "&Language", "&Window", "&Help"}));
        QCOMPARE(actionTexts(menuTitled(bar, "&File")->actions()), (QStringList{"&Exit", "&Open", "&History"}));
        QCOMPARE(actionTexts(menuTitled(bar, "&Language")->actions()),
                 (QStringList{"&English", "&Polish", "&Russian"}));
        // The list of open windows follows the arrange commands.
        QCOMPARE(actionTexts(menuTitled(bar, "&Window")->actions()).mid(0, 4),
                 (QStringList{"&Cascade", "Tile &Horizontally", "&Minimize All", "&Arrange"}));

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // With no saved placement, the form opens at its design size, so the MDI area measures 896
        // by 477.
        QCOMPARE(form->mdiArea()->size(), QSize(896, 477));
        // Constructing the form with default settings raises no notification.
        QVERIFY(f.notifier.messages.isEmpty());
    }

    void menusPerAccessLevel_data()
    {
        // `config` is the raw text written as the user's config file. A null byte array means no
        // file is written at all (see the `isNull` check in the test).
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<kvt::TSoftLevel>("level");
        QTest::addColumn<bool>("fileAndWindow");
        QTest::addColumn<int>("messages");

        QTest::newRow("no file") << QByteArray() << kvt::slUser << true << 0;
        QTest::newRow("root") << QByteArray("Startup=vemx\n") << kvt::slRoot << true << 0;
        QTest::newRow("calibration") << QByteArray("Startup=yorq\n") << kvt::slCalb << false << 0;
        // The startup code is matched case-sensitively: the upper-case form falls back to the user
        // level.
        QTest::newRow("code in wrong case") << QByteArray("Startup=YORQ\n") << kvt::slUser << true << 0;
        // The menus follow the level even when a later key is malformed.
        QTest::newRow("calibration with bad time") << QByteArray("Startup=yorq\nTime=x\n") << kvt::slCalb << false
                                                   << 1;
    }

    // Reads the level from the shared status after construction, so the form itself is what sets
    // it from the config.
    void menusPerAccessLevel()
    {
        QFETCH(QByteArray, config);
        QFETCH(kvt::TSoftLevel, level);
        QFETCH(bool, fileAndWindow);
        QFETCH(int, messages);

        Fixture f;
        if (!config.isNull())
            QVERIFY(f.env.writeConfig(config));
        auto form = f.makeForm();
        QCOMPARE(kvt::SoftStatus().Level, level);
        QMenuBar *bar = form->menuBar();
        // Visibility is read from each menu's `menuAction()`, because a menu bar entry is shown or
        // hidden through that action. At the calibration level, File, Window and Help are hidden
        // and Language stays visible.
        QCOMPARE(menuTitled(bar, "&File")->menuAction()->isVisible(), fileAndWindow);
        QCOMPARE(menuTitled(bar, "&Window")->menuAction()->isVisible(), fileAndWindow);
        QCOMPARE(menuTitled(bar, "&Help")->menuAction()->isVisible(), fileAndWindow);
        QVERIFY(menuTitled(bar, "&Language")->menuAction()->isVisible());
        // Only the malformed-time row expects a notification: one error whose text starts with
        // "Conversion error!".
        QCOMPARE(f.notifier.messages.size(), messages);
        if (messages) {
            QCOMPARE(f.notifier.messages[0].kind, kvt::Notifier::Kind::Error);
            QVERIFY(f.notifier.messages[0].text.startsWith("Conversion error!"));
        }
    }

    void creationPreparesTheProgramState()
    {
        Fixture f;
        QVERIFY(f.env.writeConfig("Time=90\nColorOver=255\n"));
        // The level is forced to root beforehand to show that creating the form resets it. This
        // config has no `Startup` key, so the level falls back to `slUser`.
        kvt::SoftStatus().Level = kvt::slRoot;
        auto form = f.makeForm();
        const kvt::TSoftStatus &status = kvt::SoftStatus();
        QCOMPARE(status.Level, kvt::slUser);
        // `Time=90` becomes `CalbTimeSec` 90 and `ColorOver=255` becomes 255. `ColorUnder` is
        // absent from the config, so it keeps `kDefaultColorUnder`.
        QCOMPARE(status.CalbTimeSec, 90);
        QCOMPARE(status.ColorOver, 255u);
        QCOMPARE(status.ColorUnder, kvt::TSoftStatus::kDefaultColorUnder);
        // The preset folder path ends with a slash and sits under the data directory. Both it and
        // `CalbDir` must exist on disk after construction.
        QCOMPARE(status.PresetDir, f.env.dataDir() + "/Ardivon Tool/presets/");
        QVERIFY(QFileInfo(status.PresetDir).isDir());
        QVERIFY(QFileInfo(status.CalbDir).isDir());
    }

    void foldersThatCannotBeMadeAreReported()
    {
        Fixture f;
        QVERIFY(QDir().mkpath(f.env.dataDir()));
        // A plain file takes the name of the program's data folder, so no folder beneath it can be
        // created.
        QFile blocker(f.env.dataDir() + "/Ardivon Tool");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto form = f.makeForm();
        // Four failures are reported, one message each. The first names the logs folder, so the
        // logs folder is attempted first.
        QCOMPARE(f.notifier.messages.size(), 4);
        QVERIFY(f.notifier.messages[0].text.startsWith("Unable to create folder"));
        QVERIFY(f.notifier.messages[0].text.endsWith("/Ardivon Tool/logs/"));
    }

    void placementSavedOnCloseAndRestored()
    {
        Fixture f;
        {
            auto form = f.makeForm();
            form->setGeometry(110, 120, 700, 500);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QVERIFY(form->close());
        }
        // State 0 stands for a normal window; width 700 is the geometry set before showing.
        QCOMPARE(f.settings->value("MainForm/MainFormState").toInt(), 0);
        QCOMPARE(f.settings->value("MainForm/MainFormWidth").toInt(), 700);

        // A new form built from the same settings comes back at the saved rectangle, in the normal
        // state.
        auto restored = f.makeForm();
        QCOMPARE(restored->geometry(), QRect(110, 120, 700, 500));
        QCOMPARE(restored->windowState(), Qt::WindowNoState);
    }

    void restoredStates_data()
    {
        // `state` is the integer stored under `MainFormState`. `windowState` is the expected
        // `Qt::WindowStates` value: 0 gives normal, 1 maximised, 2 minimised.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("windowState");
        QTest::newRow("normal") << 0 << int(Qt::WindowNoState);
        QTest::newRow("maximised") << 1 << int(Qt::WindowMaximized);
        QTest::newRow("minimised") << 2 << int(Qt::WindowMinimized);
    }

    void restoredStates()
    {
        QFETCH(int, state);
        QFETCH(int, windowState);
        Fixture f;
        f.settings->setValue("MainForm/MainFormState", state);
        f.settings->setValue("MainForm/MainFormLeft", 30);
        f.settings->setValue("MainForm/MainFormTop", 40);
        f.settings->setValue("MainForm/MainFormWidth", 640);
        f.settings->setValue("MainForm/MainFormHeight", 480);
        auto form = f.makeForm();
        QCOMPARE(int(form->windowState()), windowState);
        // `normalGeometry` keeps the stored 640 by 480 even when the restored state is maximised
        // or minimised.
        QCOMPARE(form->normalGeometry().size(), QSize(640, 480));
    }

    // Position and size keys without a `MainFormState` key are ignored. The form keeps width 896
    // and is taller than the 477-pixel MDI area, because the frame and menu bar add to it.
    void withoutStateNothingIsRestored()
    {
        Fixture f;
        f.settings->setValue("MainForm/MainFormLeft", 30);
        f.settings->setValue("MainForm/MainFormTop", 40);
        f.settings->setValue("MainForm/MainFormWidth", 640);
        f.settings->setValue("MainForm/MainFormHeight", 480);
        auto form = f.makeForm();
        QCOMPARE(form->width(), 896);
        QVERIFY(form->height() > 477);
    }

    void minimisedFormSavedWithItsPosition()
    {
        Fixture f;
        auto form = f.makeForm();
        form->setGeometry(50, 60, 800, 520);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->showMinimized();
        // Saving while minimised stores state 2, together with the normal geometry (50, 60, 800,
        // 520) rather than the minimised rectangle.
        QVERIFY(form->SavePlacement());
        QCOMPARE(f.settings->value("MainForm/MainFormState").toInt(), 2);
        QCOMPARE(f.settings->value("MainForm/MainFormLeft").toInt(), 50);
        QCOMPARE(f.settings->value("MainForm/MainFormTop").toInt(), 60);
        QCOMPARE(f.settings->value("MainForm/MainFormWidth").toInt(), 800);
        QCOMPARE(f.settings->value("MainForm/MainFormHeight").toInt(), 520);
    }

    void noStoreNoPlacement()
    {
        Fixture f;
        auto form = f.makeForm(false);
        // With no store, both placement calls report false. Closing still succeeds and no message
        // is raised.
        QVERIFY(!form->SavePlacement());
        QVERIFY(!form->RestorePlacement());
        QVERIFY(form->close());
        QVERIFY(f.notifier.messages.isEmpty());
    }

    void cascade()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        // Cascaded children take this design size. Worked out from the expected values, the first
        // non-discovery child goes to (50, 50) and each next one is offset by 25, so the second
        // lands at (75, 75), both 400 by 300.
        form->setDeviceWindowDesignSize(QSize(400, 300));
        const Children c = addThreeChildren(*form);
        c.second->showMinimized();
        form->mdiArea()->setActiveSubWindow(c.discovery);

        form->ActionCascadeExecute();
        QCOMPARE(c.discovery->geometry(), QRect(300, 200, 320, 260));
        // A minimised child is restored before being placed in the cascade.
        QVERIFY(!c.second->isMinimized());
        QCOMPARE(c.first->geometry(), QRect(50, 50, 400, 300));
        QCOMPARE(c.second->geometry(), QRect(75, 75, 400, 300));
        // The active discovery window went behind the others.
        const auto stacking = form->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacking.first(), c.discovery);
        QCOMPARE(stacking.last(), c.second);
    }

    void cascadeRestoresAMaximisedChild()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        form->setDeviceWindowDesignSize(QSize(400, 300));
        const Children c = addThreeChildren(*form);
        form->mdiArea()->setActiveSubWindow(c.first);
        // The child is activated before maximising so the maximised window is the active one when
        // the cascade runs.
        c.first->showMaximized();
        form->ActionCascadeExecute();
        QVERIFY(!c.first->isMaximized());
        QCOMPARE(c.first->geometry(), QRect(50, 50, 400, 300));
        QCOMPARE(c.discovery->geometry(), QRect(300, 200, 320, 260));
        // The discovery window was not active, so it keeps its place in the stack.
        QCOMPARE(form->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), c.second);
    }

    void cascadeKeepsTheCalibrationWindowsSize()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        form->setDeviceWindowDesignSize(QSize(400, 300));
        const Children c = addThreeChildren(*form, TChildKind::Calibration);
        form->mdiArea()->setActiveSubWindow(c.first);
        form->ActionCascadeExecute();
        // A calibration child moves to its cascade slot (75, 75) but keeps its own 210 by 160 size
        // instead of taking the design size.
        QCOMPARE(c.second->geometry(), QRect(75, 75, 210, 160));
        QCOMPARE(c.first->geometry(), QRect(50, 50, 400, 300));
        // Discovery was created first and was not active, so it is still at the bottom of the
        // stack.
        QCOMPARE(form->mdiArea()->subWindowList(QMdiArea::StackingOrder).first(), c.discovery);
        QCOMPARE(form->discoveryWindow(), c.discovery);
    }

    void tileHorizontally()
    {
        Fixture f;
        // The form is resized to 900 by 500 so the tile heights can be checked against a known
        // case.
        QVERIFY(f.showForm(QSize(900, 500)));
        TMainForm *form = f.form.get();
        const Children c = addThreeChildren(*form);
        c.second->showMinimized();
        form->mdiArea()->setActiveSubWindow(c.discovery);

        form->ActionTileHorizontallyExecute();
        const QRect frame = form->frameGeometry();
        // Tile height is half of the frame height less 66, rounded. For a 500-pixel frame, (500 −
        // 66) / 2 = 217. The height comes from the real frame, since the window system may not
        // grant 500 exactly. The exact 217 is asserted only when it does.
        const int row = qRound((frame.height() - 66) / 2.0);
        if (frame.height() == 500)
            QCOMPARE(row, 217);
        // The two non-discovery children are stacked top to bottom, each `frame.width() − 20` wide
        // and one row tall; the discovery window stays where it was.
        QCOMPARE(c.first->geometry(), QRect(0, 0, frame.width() - 20, row));
        QCOMPARE(c.second->geometry(), QRect(0, row, frame.width() - 20, row));
        QVERIFY(!c.second->isMinimized());
        QCOMPARE(c.discovery->geometry(), QRect(300, 200, 320, 260));
        // As with cascading, the active discovery window ends at the bottom of the stack.
        QCOMPARE(form->mdiArea()->subWindowList(QMdiArea::StackingOrder).first(), c.discovery);
    }

    void windowMenuNeedsTwoChildren()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        form->setDeviceWindowDesignSize(QSize(400, 300));
        QMdiSubWindow *discovery = form->addChildWindow(new QLabel("Device Discovery"), TChildKind::Discovery);
        discovery->setGeometry(5, 6, 320, 260);
        discovery->show();
        // With the discovery window as the only child, cascade, tile and minimise-all leave its
        // geometry and state alone, and arrange does not un-maximise it.
        form->ActionCascadeExecute();
        form->ActionTileHorizontallyExecute();
        form->ActionMinimizeAllExecute();
        QCOMPARE(discovery->geometry(), QRect(5, 6, 320, 260));
        QVERIFY(!discovery->isMinimized());
        discovery->showMaximized();
        form->ActionArrangeExecute();
        QVERIFY(discovery->isMaximized());
    }

    void minimizeAllAndArrangeLeaveTheDiscoveryWindow()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        const Children c = addThreeChildren(*form);
        // Minimise-all minimises every child except the discovery window.
        form->ActionMinimizeAllExecute();
        QVERIFY(c.first->isMinimized());
        QVERIFY(c.second->isMinimized());
        QVERIFY(!c.discovery->isMinimized());

        c.discovery->showMinimized();
        c.first->showMaximized();
        // Arrange brings maximised or minimised children back to normal, but leaves a minimised
        // discovery window minimised.
        form->ActionArrangeExecute();
        QVERIFY(!c.first->isMaximized() && !c.first->isMinimized());
        QVERIFY(!c.second->isMaximized() && !c.second->isMinimized());
        QVERIFY(c.discovery->isMinimized());
    }

    void maximisedChildShowsNoButtonsInTheMenuBar()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        const Children c = addThreeChildren(*form);
        form->mdiArea()->setActiveSubWindow(c.first);
        c.first->showMaximized();
        // Events are processed and the bar repainted so that any corner widgets added when the
        // child maximised are in place before being checked.
        QCoreApplication::processEvents();
        form->menuBar()->repaint();
        QCoreApplication::processEvents();
        // Maximising a child adds a control-button widget to the menu bar's top-right corner. The
        // test requires it to exist but be hidden.
        QWidget *buttons = form->menuBar()->cornerWidget(Qt::TopRightCorner);
        QVERIFY2(buttons, "the maximised child put no buttons into the menu bar");
        QVERIFY(!buttons->isVisible());
        if (QWidget *icon = form->menuBar()->cornerWidget(Qt::TopLeftCorner))
            QVERIFY(!icon->isVisible());

        // Still hidden after another child is maximised and the bar redrawn.
        form->mdiArea()->setActiveSubWindow(c.second);
        c.second->showMaximized();
        QCoreApplication::processEvents();
        form->menuBar()->repaint();
        // The corner widget may be replaced after the second maximise, so it is fetched again and
        // checked only if present.
        if (QWidget *again = form->menuBar()->cornerWidget(Qt::TopRightCorner))
            QVERIFY(!again->isVisible());
    }

    void openNeedsAnOpener()
    {
        Fixture f;
        auto form = f.makeForm();
        QAction *open = menuItem(form->menuBar(), "&File", "&Open");
        QVERIFY(open);
        // Open starts disabled until an opener is installed. Triggering a disabled action does
        // nothing, so the picker receives no request.
        QVERIFY(!open->isEnabled());
        f.picker.scriptAnswer("/somewhere/a.kvt");
        open->trigger();
        QVERIFY(f.picker.requests.isEmpty());

        QStringList opened;
        // Installing an opener enables Open. The chosen path is handed to the opener, and the
        // picker is asked to start in `LogDir` with the datalog filter.
        form->setDatalogOpener([&opened](const QString &path) { opened << path; });
        QVERIFY(open->isEnabled());
        open->trigger();
        QCOMPARE(opened, QStringList{"/somewhere/a.kvt"});
        QCOMPARE(f.picker.requests.size(), 1);
        QCOMPARE(f.picker.requests[0].directory, kvt::SoftStatus().LogDir);
        QCOMPARE(f.picker.requests[0].filter, QStringLiteral("KVT datalog (*.kvt);;All files (*)"));

        open->trigger(); // cancelled
        // Only one answer was scripted, and the third trigger does not reach the opener again.
        QCOMPARE(opened.size(), 1);
    }

    void clickOnEmptyFrameOpensADatalog()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        QStringList opened;
        form->setDatalogOpener([&opened](const QString &path) { opened << path; });
        QMdiSubWindow *child = form->addChildWindow(new QLabel("child"));
        child->setGeometry(0, 0, 200, 150);
        child->show();

        f.picker.scriptAnswer("/logs/b.kvt");
        QWidget *viewport = form->mdiArea()->viewport();
        // The point (100, 75) lies inside the child at (0, 0, 200, 150), so the click goes to the
        // child, not the empty frame.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(100, 75)); // on the child
        QVERIFY(opened.isEmpty());
        // On empty frame space, a right click does nothing and only a left click asks for a
        // datalog.
        QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(600, 400));
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(600, 400));
        QCOMPARE(opened, QStringList{"/logs/b.kvt"});
    }

    void languageChoiceIsStoredAndTheProgramRestarts_data()
    {
        // `item` is the Language menu caption and `code` is the value expected under
        // `kLanguageKey` after choosing it.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::newRow("English") << "&English" << "ENU";
        QTest::newRow("Polish") << "&Polish" << "PLK";
        QTest::newRow("Russian") << "&Russian" << "RUS";
    }

    void languageChoiceIsStoredAndTheProgramRestarts()
    {
        QFETCH(QString, item);
        QFETCH(QString, code);
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        // These arguments must be passed unchanged to the restarted program.
        form->setProgramArguments({"--demo=3", "-style", "fusion"});
        QString program;
        QStringList arguments;
        int starts = 0;
        // The restarter reports success only if placement was already saved when it is called. So
        // the form must save its placement before restarting, not afterwards.
        form->setRestarter([&](const QString &p, const QStringList &a) {
            program = p;
            arguments = a;
            ++starts;
            // The new instance must find the placement already saved.
            return f.settings->contains("MainForm/MainFormState");
        });

        menuItem(form->menuBar(), "&Language", item)->trigger();
        QCOMPARE(starts, 1);
        QCOMPARE(program, QCoreApplication::applicationFilePath());
        QCOMPARE(arguments, (QStringList{"--demo=3", "-style", "fusion"}));
        QCOMPARE(f.settings->value(kvt::UserSettings::kLanguageKey).toString(), code);
        // After a successful restart the form hides itself and raises no message.
        QVERIFY(!form->isVisible());
        QVERIFY(f.notifier.messages.isEmpty());
    }

    void failedRestartKeepsTheProgramRunning()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        form->setRestarter([](const QString &, const QStringList &) { return false; });
        QMenu *languages = menuTitled(form->menuBar(), "&Language");
        // All language items share one action group, so any item's group gives the currently
        // ticked language.
        const QAction *ticked = languages->actions()[0]->actionGroup()->checkedAction();
        QVERIFY(ticked);
        // The other item is chosen so that it always differs from the ticked one.
        const QString otherItem = ticked->text() == "&Russian" ? "&Polish" : "&Russian";
        QAction *other = menuItem(form->menuBar(), "&Language", otherItem);
        other->trigger();
        QVERIFY(form->isVisible());
        // The tick stays with the language in use.
        QCOMPARE(languages->actions()[0]->actionGroup()->checkedAction(), ticked);
        QCOMPARE(f.notifier.messages.size(), 1);
        QCOMPARE(f.notifier.messages[0].kind, kvt::Notifier::Kind::Error);
        // A failed restart keeps the form visible, leaves the old tick and reports one error. The
        // new code is still stored, so a later start uses it.
        QCOMPARE(f.settings->value(kvt::UserSettings::kLanguageKey).toString(), other->data().toString());
    }

    void childRefusingToCloseStopsTheRestart()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        QStringList closed;
        auto *busy = new ProbeWindow("calibration", &closed);
        busy->refuseClose = true;
        form->addChildWindow(busy, TChildKind::Calibration)->show();
        int starts = 0;
        // The restarter would always succeed, so any failure below comes from the refusing child,
        // not the restart.
        form->setRestarter([&starts](const QString &, const QStringList &) { return ++starts > 0; });
        // The calibration child refuses to close, so `SetLanguage` fails before calling the
        // restarter. The form stays up, but the chosen code is already stored.
        QVERIFY(!form->SetLanguage("PLK"));
        QCOMPARE(starts, 0);
        QVERIFY(form->isVisible());
        QCOMPARE(f.settings->value(kvt::UserSettings::kLanguageKey).toString(), QStringLiteral("PLK"));
    }

    void languageWithoutStoreShowsTheKeyError()
    {
        Fixture f;
        auto form = f.makeForm(false);
        int starts = 0;
        form->setRestarter([&starts](const QString &, const QStringList &) { return ++starts > 0; });
        // Without a store the language cannot be saved. The restart is not attempted, and the
        // message offers both Ok and Cancel.
        QVERIFY(!form->SetLanguage("PLK"));
        QCOMPARE(starts, 0);
        QCOMPARE(f.notifier.messages.size(), 1);
        QVERIFY(f.notifier.messages[0].text.startsWith("Unable to create registry key "));
        QCOMPARE(f.notifier.messages[0].buttons, kvt::Notifier::Ok | kvt::Notifier::Cancel);
    }

    void exitClosesChildrenDiscoveryLast()
    {
        Fixture f;
        QVERIFY(f.showForm());
        TMainForm *form = f.form.get();
        QStringList closed;
        form->addChildWindow(new ProbeWindow("discovery", &closed), TChildKind::Discovery)->show();
        form->addChildWindow(new ProbeWindow("device", &closed))->show();
        auto *refusing = new ProbeWindow("calibration", &closed);
        refusing->refuseClose = true;
        form->addChildWindow(refusing, TChildKind::Calibration)->show();

        // The first exit is blocked by the refusing calibration child. The form stays visible and
        // placement is not saved, so saving happens only once every child has closed.
        menuItem(form->menuBar(), "&File", "&Exit")->trigger();
        QVERIFY(form->isVisible());
        QVERIFY(!f.settings->contains("MainForm/MainFormState"));

        refusing->refuseClose = false;
        menuItem(form->menuBar(), "&File", "&Exit")->trigger();
        QVERIFY(!form->isVisible());
        // On the second exit, children close in creation order except that the discovery window,
        // created first, closes last.
        QCOMPARE(closed, (QStringList{"device", "calibration", "discovery"}));
        QVERIFY(f.settings->contains("MainForm/MainFormState"));
    }

    void childFindsItsMainForm()
    {
        Fixture f;
        auto form = f.makeForm();
        auto *label = new QLabel("x");
        form->addChildWindow(label);
        // `of` finds the form that hosts a widget added as a child window. It returns nullptr for
        // a null pointer and for a widget outside any form.
        QCOMPARE(TMainForm::of(label), form.get());
        QCOMPARE(TMainForm::of(nullptr), nullptr);
        QLabel loose;
        QCOMPARE(TMainForm::of(&loose), nullptr);
    }
};

// Supplies `main`, which creates the application object and runs every private slot. The moc
// include is needed because the `Q_OBJECT` class is defined in this source file.
QTEST_MAIN(TestMainForm)
#include "tst_MainForm.moc"
