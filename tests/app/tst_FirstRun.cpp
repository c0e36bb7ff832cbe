// What a new user meets: the main window's first placement, device windows
// sized to their pages, the Window menu's list of windows, Help > About.
#include "DiscoveryShell.h"
#include "FakeDetector.h"
#include "RecordingNotifier.h"
#include "TempUserEnvironment.h"
#include "device/DeviceWindowFit.h"
#include "shell/MainUnit.h"
#include "shell/ProgramVersion.h"
#include "shell/TSoftStatus.h"
#include "ui_DeviceUnit.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using kvt::TChildKind;
using kvt::test::FakeDetector;

namespace {

// Finds a menu bar entry by its exact text, mnemonic ampersand included, so callers pass "&Window"
// rather than "Window"; the first matching action wins and nullptr comes back when none matches.
QMenu *menuTitled(QMenuBar *bar, const QString &title)
{
    for (QAction *action : bar->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The window entries of the Window menu: the items after its separator.
QList<QAction *> windowEntries(QMenu *menu)
{
    QList<QAction *> entries;
    // Stays false until the first separator, so the fixed commands at the top are skipped; every
    // later non-separator action counts, and a menu with no separator yields an empty list.
    bool afterSeparator = false;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            afterSeparator = true;
        else if (afterSeparator)
            entries << action;
    }
    return entries;
}

// Keeps the actions' order, so comparing against a list also checks the sequence and numbering of
// the entries.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    for (const QAction *action : actions)
        list << action->text();
    return list;
}

// Collects only the checked entries; after each activation the tests expect exactly one, the
// active window's.
QStringList checkedTexts(const QList<QAction *> &actions)
{
    QStringList list;
    for (const QAction *action : actions) {
        if (action->isChecked())
            list << action->text();
    }
    return list;
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name.
class TestFirstRun : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before settings, so the temporary environment exists when openSettings runs and
        // outlives the settings object, since members are built in declaration order and destroyed
        // in reverse.
        TempUserEnvironment env;
        RecordingNotifier notifier;
        std::unique_ptr<QSettings> settings = env.openSettings();

        // withSettings false hands the form a null settings pointer, the "no store at all" row;
        // otherwise every form of one fixture shares the same settings object, which is how a
        // second form sees what a first one saved.
        std::unique_ptr<TMainForm> makeForm(bool withSettings = true)
        {
            return std::make_unique<TMainForm>(env.shellEnvironment(withSettings ? settings.get() : nullptr));
        }
    };

private Q_SLOTS:
    void firstStartOpensMaximised_data()
    {
        QTest::addColumn<bool>("withStore");
        QTest::newRow("no placement stored yet") << true;
        QTest::newRow("no store at all") << false;
    }

    void firstStartOpensMaximised()
    {
        QFETCH(bool, withStore);
        Fixture f;
        auto form = f.makeForm(withStore);
        form->ShowAtStartup();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Polled rather than checked once, since the window system may report the maximised state
        // only some time after exposure.
        QTRY_VERIFY(form->windowState() & Qt::WindowMaximized);
        // Un-maximising gives the design size back.
        QCOMPARE(form->normalGeometry().width(), TMainForm::kDesignClientSize.width());
    }

    void storedPlacementWinsAfterTheFirstStart()
    {
        Fixture f;
        {
            // The first form lives only inside this block, so it has closed and been destroyed,
            // and its placement sits in the shared settings, before the second form is built.
            auto first = f.makeForm();
            first->ShowAtStartup();
            QVERIFY(QTest::qWaitForWindowExposed(first.get()));
            QTRY_VERIFY(first->isMaximized());
            first->showNormal();
            // Geometry is set only after showNormal, so it becomes the normal placement;
            // QTRY_COMPARE waits for the window system to apply it.
            first->setGeometry(60, 70, 640, 480);
            QTRY_COMPARE(first->geometry(), QRect(60, 70, 640, 480));
            QVERIFY(first->close());
        }
        // The placement reaches the shared settings object directly, without a reload; 0 is the
        // state expected for a window left normal.
        QCOMPARE(f.settings->value("MainForm/MainFormState").toInt(), 0);

        auto second = f.makeForm();
        second->ShowAtStartup();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        // With a placement stored, the first-start maximising must not happen and the saved
        // rectangle is used exactly.
        QVERIFY(!second->isMaximized());
        QCOMPARE(second->geometry(), QRect(60, 70, 640, 480));
    }

    // A device window shows its pages without scrolling when the frame has
    // room, and never reaches beyond the frame's client area.
    void deviceWindowFitsItsPagesAndTheFrame_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("room");
        QTest::newRow("large frame") << QSize(1600, 1200) << true;
        QTest::newRow("design-size frame") << QSize(896, 500) << false;
        QTest::newRow("small frame") << QSize(500, 380) << false;
    }

    void deviceWindowFitsItsPagesAndTheFrame()
    {
        QFETCH(QSize, frame);
        QFETCH(bool, room);
        // SoftStatus is process-wide, so the level raised here is set back to slUser at the end of
        // the case.
        kvt::SoftStatus().Level = kvt::slRoot; // every tab, the widest pages
        DiscoveryShell shell(frame);
        QVERIFY(QTest::qWaitForWindowExposed(shell.main.get()));
        FakeDetector detector(QStringLiteral("fit"), 7);
        TDeviceForm *form = shell.openDeviceWindow(detector.path());
        QVERIFY(form);
        // The device form sits inside an MDI sub-window, its parent widget, whose geometry is what
        // must fit the frame.
        auto *child = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(child);
        // Inside the client area, so the frame needs no scroll bars.
        QTRY_VERIFY(!shell.main->mdiArea()->verticalScrollBar()->isVisible());
        // Both bars are polled because the MDI area settles its scroll bars only after the
        // sub-window's layout and placement.
        QTRY_VERIFY(!shell.main->mdiArea()->horizontalScrollBar()->isVisible());
        // Sub-windows are placed in viewport coordinates, so the viewport's own rect, at origin
        // 0,0, is the area the child's geometry must lie in.
        const QRect clientArea = shell.main->mdiArea()->viewport()->rect();
        QVERIFY2(clientArea.contains(child->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(child->x())
                                .arg(child->y())
                                .arg(child->width())
                                .arg(child->height())
                                .arg(clientArea.width())
                                .arg(clientArea.height())));
        // Only the large frame promises the whole pages; in the other rows the form may scroll
        // inside but must still stay within the client area.
        if (room) {
            // The page control's minimum size is what the pages need; the scroll area's viewport
            // must be at least that in both directions for neither scroll bar to appear.
            const QSize pages = form->UI().PageControl->minimumSize();
            const QSize shown = form->UI().PageScroll->viewport()->size();
            QVERIFY2(shown.width() >= pages.width() && shown.height() >= pages.height(),
                     qPrintable(QStringLiteral("pages need %1x%2, shown %3x%4")
                                    .arg(pages.width())
                                    .arg(pages.height())
                                    .arg(shown.width())
                                    .arg(shown.height())));
            QVERIFY(!form->UI().PageScroll->horizontalScrollBar()->isVisible());
            QVERIFY(!form->UI().PageScroll->verticalScrollBar()->isVisible());
        }
        kvt::SoftStatus().Level = kvt::slUser;
    }

    void deviceWindowSizeArithmetic_data()
    {
        QTest::addColumn<QSize>("pages");
        QTest::addColumn<QSize>("chrome");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("room to spare") << QSize(800, 600) << QSize(12, 90) << QSize(1500, 1000) << QSize(812, 690);
        QTest::newRow("too narrow") << QSize(800, 600) << QSize(12, 90) << QSize(700, 1000) << QSize(700, 690);
        QTest::newRow("too low") << QSize(800, 600) << QSize(12, 90) << QSize(1500, 500) << QSize(812, 500);
        QTest::newRow("exactly fitting") << QSize(800, 600) << QSize(12, 90) << QSize(812, 690) << QSize(812, 690);
    }

    // The rows fix the rule as pages plus chrome, clamped to the room in each direction: 800+12 =
    // 812 wide and 600+90 = 690 high when there is room; a 700-wide room cuts the width to 700, a
    // 500-high room the height to 500, and a room of exactly 812x690 changes nothing.
    void deviceWindowSizeArithmetic()
    {
        QFETCH(QSize, pages);
        QFETCH(QSize, chrome);
        QFETCH(QSize, room);
        QFETCH(QSize, expected);
        QCOMPARE(DeviceWindowSize(pages, chrome, room), expected);
    }

    void windowMenuListsTheOpenWindows()
    {
        Fixture f;
        auto form = f.makeForm();
        form->resize(1000, 700);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QMenu *menu = menuTitled(form->menuBar(), "&Window");
        QVERIFY(menu);
        // No child window yet, so nothing follows the separator.
        QCOMPARE(windowEntries(menu).size(), 0);
        // The first four actions are the fixed window commands, in this order, ahead of the
        // separator.
        QCOMPARE(texts(menu->actions()).mid(0, 4),
                 (QStringList{"&Cascade", "Tile &Horizontally", "&Minimize All", "&Arrange"}));

        auto add = [&](const QString &title, TChildKind kind) {
            // The caption is set on the sub-window after it is added; the menu entries are
            // expected to follow this caption.
            QMdiSubWindow *child = form->addChildWindow(new QLabel(title), kind);
            child->setWindowTitle(title);
            child->show();
            return child;
        };
        QMdiSubWindow *discovery = add(QStringLiteral("Device Discovery"), TChildKind::Discovery);
        QMdiSubWindow *device = add(QStringLiteral("№: 12"), TChildKind::Other);
        QMdiSubWindow *viewer = add(QStringLiteral("Log & chart"), TChildKind::Other);
        form->mdiArea()->setActiveSubWindow(device);
        // Entries are numbered from &1 in the order the windows were added, and an ampersand
        // inside a caption is doubled so Qt shows it literally instead of taking it as a mnemonic.
        QTRY_COMPARE(texts(windowEntries(menu)),
                     (QStringList{"&1 Device Discovery", "&2 №: 12", "&3 Log && chart"}));
        // Only the active window's entry is checked; the device window was activated just above.
        QTRY_COMPARE(checkedTexts(windowEntries(menu)), QStringList{"&2 №: 12"});

        // Activation moves the check.
        form->mdiArea()->setActiveSubWindow(discovery);
        QTRY_COMPARE(checkedTexts(windowEntries(menu)), QStringList{"&1 Device Discovery"});

        // A new caption shows.
        device->setWindowTitle(QStringLiteral("№: 12: Debug to a.csv"));
        // value(1) is the second entry, the device window; only its caption text changes, its
        // number stays.
        QTRY_COMPARE(windowEntries(menu).value(1)->text(), QStringLiteral("&2 №: 12: Debug to a.csv"));

        // Choosing an entry brings its window to the front, even minimised.
        viewer->showMinimized();
        // value(2) is the viewer's entry; triggering it must both restore the minimised window and
        // activate it.
        windowEntries(menu).value(2)->trigger();
        QTRY_COMPARE(form->mdiArea()->activeSubWindow(), viewer);
        QVERIFY(!viewer->isMinimized());
        QTRY_COMPARE(checkedTexts(windowEntries(menu)), QStringList{"&3 Log && chart"});

        // A closed window leaves the list; the others are numbered again.
        device->close();
        // After the device window closes the remaining windows are renumbered, so the viewer drops
        // from &3 to &2.
        QTRY_COMPARE(texts(windowEntries(menu)), (QStringList{"&1 Device Discovery", "&2 Log && chart"}));
        discovery->close();
        viewer->close();
        QTRY_COMPARE(windowEntries(menu).size(), 0);
    }

    void aboutNamesTheProgramAndItsLibraries()
    {
        Fixture f;
        auto form = f.makeForm();
        // The Help menu is expected to hold this single action and nothing else.
        QMenu *help = menuTitled(form->menuBar(), "&Help");
        QVERIFY(help);
        QCOMPARE(texts(help->actions()), QStringList{"&About KvtTool"});
        // The About text goes through the fixture's notifier, so it is read from the recorded
        // messages rather than from a dialog.
        help->actions().first()->trigger();
        QCOMPARE(f.notifier.messages.size(), 1);
        const QString text = f.notifier.messages[0].text;
        // The first line must be exactly the program name and version; the library lines are
        // checked only for containment, and libudev only by name.
        QVERIFY2(text.startsWith("KvtTool " + kvt::ProgramVersion::Number() + "\n"), qPrintable(text));
        // qVersion gives the Qt version the program runs against, not the one it was built with.
        QVERIFY2(text.contains("Qt " + QString::fromLatin1(qVersion())), qPrintable(text));
        QVERIFY2(text.contains("hidapi " + kvt::ProgramVersion::Hidapi()), qPrintable(text));
        QVERIFY2(text.contains("libudev"), qPrintable(text));
    }
};

// QTEST_MAIN builds the application object and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFirstRun)
#include "tst_FirstRun.moc"
