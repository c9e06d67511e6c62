/*
 * Drives MainWindow through the program's own window definitions on a FakePlatform. The tests
 * cover start-up, the tray icon, the tray menu and the windows the menu opens. Each test builds a
 * fresh registry in start; loading MainWindow there runs Form_Load, so the whole start-up is over
 * when start returns. setUpLaterStart writes the registry values that an earlier run leaves
 * behind. The FakePlatform members count what was shown, opened, written and ended, and their
 * onProcessEvents hook lets a test look at the state at the one moment waiting events run.
 */
#include "shell/main_window.h"

#include "core/registry_paths.h"
#include "scheduler/task_service.h"
#include "scheduler/timing.h"
#include "settings/about.h"
#include "settings/conf.h"
#include "shell/program_windows.h"
#include "shortcuts/short_cuts.h"
#include "tests/support/fake_platform.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace tolvane {
namespace {

// Registry root and key under which the settings values are read and written in these tests.
constexpr auto kRoot = RegistryRoot::LocalMachine;
const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");

class MainWindowTest : public testing::Test {
protected:
    // A new SingleWindows is made on each call, with every program window defined on it before
    // MainWindow is loaded.
    MainWindow* start() {
        windows = std::make_unique<SingleWindows>();
        defineProgramWindows(*windows, fakes.services());
        return windows->load<MainWindow>();
    }
    // Not the first start, with the splash setting as given.
    void setUpLaterStart(bool splash) {
        // TNFirst marks an earlier start; without TNFlash the splash setting reads as off.
        fakes.registry.savestring(kRoot, kKey, "TNFirst", "1");
        if (splash)
            fakes.registry.savestring(kRoot, kKey, "TNFlash", "1");
    }
    void TearDown() override {
        // The registry and its windows go first, then deferred deletions run, so windows left for
        // later deletion are freed before the next test.
        windows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void writeShortcutFile(const QByteArray& bytes) {
        // The shortcut list is SC.Dat in the app folder: name and target lines in turn, each ended
        // by CR LF.
        QFile file(fakes.app.folder + "/SC.Dat");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives the visible items of the shortcut submenu, with separators as "-", so they can be
    // compared with a plain list.
    static QStringList shortcutItems(const MainWindow* main) {
        QStringList shown;
        for (QAction* action : main->Mnu_ShortCuts->actions()) {
            if (action->isVisible())
                shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return shown;
    }

    FakePlatform fakes;
    std::unique_ptr<SingleWindows> windows;
};

TEST_F(MainWindowTest, ASecondCopySaysSoAndEndsBeforeAnythingElse) {
    // The platform reports that another copy of the program is running.
    fakes.app.anotherCopy = true;
    MainWindow* main = start();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("!תוכנת Tolvane כבר רצה"));
    EXPECT_EQ(fakes.messages.shown[0].title, "Tolvane");
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageBoxes::Icon::Information);
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_TRUE(fakes.program.ended);
    // Nothing of the start-up past the message ran: no icon was added, no settings window was made
    // and no setting was written.
    EXPECT_EQ(fakes.tray.adds, 0);
    EXPECT_EQ(windows->find<Conf>(), nullptr);
    EXPECT_FALSE(fakes.registry.getstring(kRoot, kKey, "TNFirst").has_value());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, TheFirstStartShowsTheIconAndTheSplash) {
    MainWindow* main = start();
    EXPECT_TRUE(fakes.tray.shown);
    EXPECT_EQ(fakes.tray.tip, "Tolvane");
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->objectName(), "main");
    // Exactly one round of waiting events ran during the whole start-up.
    EXPECT_EQ(fakes.program.eventRounds, 1);
    EXPECT_FALSE(fakes.program.ended);
    // The settings window's load ran without the window: both settings on, start at log-on
    // registered under the program's path.
    EXPECT_EQ(windows->find<Conf>(), nullptr);
    EXPECT_EQ(fakes.registry.getstring(kRoot, kKey, "TNFirst"), "1");
    EXPECT_EQ(fakes.registry.getstring(kRoot, kKey, "TNFlash"), "1");
    EXPECT_EQ(fakes.registry.getstring(kRoot, kRunKey, kRunValue), fakes.app.programPath());

    About* about = windows->find<About>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // As a splash, Timer1 runs and Command1 is hidden; opened as the About box, the reverse holds.
    EXPECT_TRUE(about->Timer1->isActive());
    EXPECT_FALSE(about->Command1->isVisible());
}

TEST_F(MainWindowTest, TheSettingsAreLoadedBeforeWaitingMessagesRunAndTheSplashComesAfter) {
    // splashShown starts true, so this test fails unless the hook really ran and found no About
    // window.
    bool iconShown = false, settingsLoaded = false, splashShown = true;
    fakes.program.onProcessEvents = [&] {
        iconShown = fakes.tray.shown;
        settingsLoaded = fakes.registry.getstring(kRoot, kKey, "TNFirst").has_value();
        splashShown = windows->find<About>() != nullptr;
    };
    start();
    EXPECT_TRUE(iconShown);
    EXPECT_TRUE(settingsLoaded);
    // No About window existed during the event round; it was made only after it.
    EXPECT_FALSE(splashShown);
    EXPECT_NE(windows->find<About>(), nullptr);
}

TEST_F(MainWindowTest, WithTheSplashOffNoWindowShowsAtStart) {
    setUpLaterStart(false);
    start();
    EXPECT_EQ(windows->find<About>(), nullptr);
    EXPECT_TRUE(fakes.tray.shown);
}

TEST_F(MainWindowTest, ADoubleClickDuringTheSplashBringsUpThatSameWindow) {
    start();
    About* splash = windows->find<About>();
    // Asking again while the splash is up keeps it the splash: the same window, with its timer
    // still running.
    fakes.tray.click(TrayEvent::LeftDoubleClick);
    EXPECT_EQ(windows->find<About>(), splash);
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_FALSE(splash->Command1->isVisible());
}

// Where its program can be started, the splash is a process of its own: the About window is
// asked of it while it is up, and made here only once it has closed.
TEST_F(MainWindowTest, TheSplashInAProcessOfItsOwnIsTheAboutWindowWhileItIsUp) {
    // The splash process can start, so show succeeds and no About window is made in this process.
    fakes.splash.available = true;
    MainWindow* main = start();
    EXPECT_EQ(fakes.splash.shown, 1);
    EXPECT_EQ(windows->find<About>(), nullptr);

    fakes.tray.click(TrayEvent::LeftDoubleClick);
    main->Mnu_odot->trigger();
    // Both the double click and the About menu item ask the splash process to come forward, which
    // makes two requests, and still no window is made here.
    EXPECT_EQ(fakes.splash.broughtUp, 2);
    EXPECT_EQ(windows->find<About>(), nullptr);

    // Its links open the maker's pages, and nothing else it might say.
    emit fakes.splash.linkClicked(QStringLiteral("http://site.test/cp/contact.html"));
    // The backslashed string is opened, so it matches the site's home page as this platform gives
    // it; the program path matches neither page and is dropped.
    emit fakes.splash.linkClicked(QStringLiteral("http:\\\\site.test"));
    emit fakes.splash.linkClicked(QStringLiteral("/usr/bin/xterm"));
    EXPECT_EQ(fakes.opener.opened,
              QStringList({"http://site.test/cp/contact.html", "http:\\\\site.test"}));

    // Asked for as it closed, the About window comes here, as the About box.
    fakes.splash.up = false;
    emit fakes.splash.bringUpMissed();
    About* about = windows->find<About>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->Timer1->isActive());
    EXPECT_TRUE(about->Command1->isVisible());
    fakes.tray.click(TrayEvent::LeftDoubleClick);
    EXPECT_EQ(windows->find<About>(), about);
    // Later double clicks find this same window, and the count of splash bring-ups stays at two.
    EXPECT_EQ(fakes.splash.broughtUp, 2);
}

TEST_F(MainWindowTest, WithTheSplashOffNoSplashProcessStarts) {
    fakes.splash.available = true;
    setUpLaterStart(false);
    start();
    // With the splash setting off, show is never called, even though the splash process could
    // start.
    EXPECT_EQ(fakes.splash.shown, 0);
}

TEST_F(MainWindowTest, OnlyADoubleClickAndTheRightButtonsReleaseDoAnything) {
    setUpLaterStart(false);
    MainWindow* main = start();
    fakes.tray.click(TrayEvent::LeftButtonUp);
    fakes.tray.click(TrayEvent::MiddleButtonUp);
    // A code with no TrayEvent meaning here is ignored like the other clicks.
    fakes.tray.click(0x200);
    EXPECT_EQ(windows->find<About>(), nullptr);
    EXPECT_FALSE(main->Menu->isVisible());

    fakes.tray.click(TrayEvent::RightButtonUp);
    EXPECT_TRUE(main->Menu->isVisible());
    // Hidden again so that the next check sees only the effect of the double click.
    main->Menu->hide();

    fakes.tray.click(TrayEvent::LeftDoubleClick);
    About* about = windows->find<About>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // Opened as the About box, it stays until closed.
    EXPECT_FALSE(about->Timer1->isActive());
    EXPECT_TRUE(about->Command1->isVisible());
}

TEST_F(MainWindowTest, TheMenuHoldsItsItemsInOrderAndNoNewsItem) {
    MainWindow* main = start();
    QStringList shown;
    // Only visible actions are listed, so the hidden news item and the hidden first shortcut item
    // are left out.
    for (QAction* action : main->Menu->actions()) {
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(shown,
              QStringList({"דפדפן", "קיצורי דרך", "תזמון משימות", "מחשבון", "המרת מטבעות",
                           "תרגומי מילים", "-", "הגדרות", "אודות", "תמיכה טכנית", "-", "יציאה"}));
    // With no shortcut file, the submenu shows only the edit item and the separator.
    EXPECT_EQ(shortcutItems(main), QStringList({"ערוך רשימה", "-"}));
    // Trays that show an icon's menu themselves show this same one.
    EXPECT_EQ(fakes.tray.menu, main->Menu);
}

TEST_F(MainWindowTest, TheShortcutFileFillsTheSubmenuAtStartAndAnItemOpensItsTarget) {
    setUpLaterStart(false);
    // Three name and target pairs. The first name is raw bytes in the platform's code page, and
    // the check below reads it back as the first caption.
    writeShortcutFile("\xE3\xE5\xE0\xF8\r\nC:\\Mail.exe\r\nb\r\n/usr/bin/b\r\nc\r\nc.txt\r\n");
    MainWindow* main = start();
    // Deferred deletions run first, so the check sees only windows that are still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows->find<ShortCuts>(), nullptr) << "made only to fill the menu";
    EXPECT_EQ(shortcutItems(main), QStringList({"ערוך רשימה", "-", "דואר", "b", "c"}));
    // Mnu_SC[1] is the second shortcut, so its target is the one opened.
    main->Mnu_SC[1]->trigger();
    EXPECT_EQ(fakes.opener.opened, QStringList({"/usr/bin/b"}));
}

TEST_F(MainWindowTest, WithoutAShortcutFileTheSubmenuHasNoItemsAndAnEmptyFileIsMade) {
    setUpLaterStart(false);
    MainWindow* main = start();
    EXPECT_EQ(shortcutItems(main), QStringList({"ערוך רשימה", "-"}));
    QFile file(fakes.app.folder + "/SC.Dat");
    ASSERT_TRUE(file.exists());
    // A missing list file is created empty at start.
    EXPECT_EQ(file.size(), 0);
}

TEST_F(MainWindowTest, TheEditorOpensOnceAndItsSaveRebuildsItemsThatOpenTheirOwnTargets) {
    setUpLaterStart(false);
    // Names a, b and c with targets 1, 2 and 3.
    writeShortcutFile("a\r\n1\r\nb\r\n2\r\nc\r\n3\r\n");
    MainWindow* main = start();
    main->Mnu_EditSC->trigger();
    ShortCuts* editor = windows->find<ShortCuts>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // Row 0 is selected and deleted, which leaves b and c in the editor, not yet saved.
    editor->List2->setCurrentRow(0);
    editor->Command2->click();
    // A second trigger brings up the same editor, with its edits kept, rather than making a new
    // one.
    main->Mnu_EditSC->trigger();
    EXPECT_EQ(windows->find<ShortCuts>(), editor);
    EXPECT_EQ(editor->List2->count(), 2) << "brought up with its unsaved edits";

    // Saving rebuilds the submenu from the edited columns. Item 0 now holds b with target 2, and
    // item 1 holds c with target 3.
    editor->Command6->click();
    EXPECT_EQ(shortcutItems(main), QStringList({"ערוך רשימה", "-", "b", "c"}));
    // Two items remain, not three: the extra item was deleted, not just hidden.
    EXPECT_EQ(main->Mnu_SC.size(), 2u);
    main->Mnu_SC[0]->trigger();
    main->Mnu_SC[1]->trigger();
    EXPECT_EQ(fakes.opener.opened, QStringList({"2", "3"}));
}

// The scheduler runs from start; its window is made when first opened, shows the list the
// scheduler has, and only hides when closed.
TEST_F(MainWindowTest, TheSchedulerRunsFromStartAndTheMenuMakesItsWindowOnce) {
    setUpLaterStart(false);
    QFile file(fakes.app.folder + "/Timing.Dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three lines that the scheduler reads as one task whose code is CODE.
    file.write("when\r\nwhat\r\nCODE\r\n");
    file.close();
    bool runningBeforeMessagesRun = false;
    // The scheduler's timer must already be running when the one round of waiting events comes.
    fakes.program.onProcessEvents = [&] {
        runningBeforeMessagesRun = windows->find<MainWindow>()->scheduler().timer()->isActive();
    };
    MainWindow* main = start();
    EXPECT_TRUE(runningBeforeMessagesRun);
    // Starting the scheduler made no Timing window.
    EXPECT_EQ(windows->find<Timing>(), nullptr);
    EXPECT_EQ(main->scheduler().tasks().codes, QStringList{"CODE"});

    main->Mnu_Mis->trigger();
    Timing* timing = windows->find<Timing>();
    ASSERT_NE(timing, nullptr);
    EXPECT_TRUE(timing->isVisible());
    // The window shares the scheduler's own timer rather than keeping one of its own.
    EXPECT_EQ(timing->Timer1, main->scheduler().timer());
    EXPECT_EQ(timing->List4->count(), 1);
    // Command9 closes the window, but it stays registered and is only hidden.
    timing->Command9->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows->find<Timing>(), timing) << "closing only hides it";
    EXPECT_FALSE(timing->isVisible());
    main->Mnu_Mis->trigger();
    EXPECT_EQ(windows->find<Timing>(), timing);
}

TEST_F(MainWindowTest, MenuCommandsShowOneWindowEach) {
    setUpLaterStart(false);
    MainWindow* main = start();
    main->Mnu_Conf->trigger();
    Conf* opened = windows->find<Conf>();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    main->Mnu_Conf->trigger();
    EXPECT_EQ(windows->find<Conf>(), opened);

    // Once closed, the next opening loads it again from the registry.
    opened->Command1->click();
    // Written after the close, this value can reach the new window only if it reads the registry
    // again.
    fakes.registry.savestring(kRoot, kKey, "TNFlash", "1");
    main->Mnu_Conf->trigger();
    Conf* reopened = windows->find<Conf>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, opened);
    EXPECT_TRUE(reopened->Check2->isChecked());

    main->Mnu_odot->trigger();
    About* about = windows->find<About>();
    main->Mnu_odot->trigger();
    EXPECT_EQ(windows->find<About>(), about);

    main->Mnu_Help->trigger();
    // The support page is opened through the opener, not in a window.
    EXPECT_EQ(fakes.opener.opened, QStringList{"site.test/cp/support.html"});

    // The web windows live in a process of their own: the menu only asks for them.
    main->Mnu_Curr->trigger();
    main->Mnu_Tran->trigger();
    main->Mnu_Browser->trigger();
    EXPECT_EQ(fakes.webWindows.shown,
              (std::vector<WebWindow>{WebWindow::Curr, WebWindow::Tran, WebWindow::WebBrowser}));
}

TEST_F(MainWindowTest, ClosingMainOnlyHidesItUnlessTheSessionEnds) {
    MainWindow* main = start();
    main->show();
    // close returns false because Form_Unload cancels it.
    EXPECT_FALSE(main->close());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(windows->find<MainWindow>(), main);
    EXPECT_TRUE(fakes.tray.shown);

    // With the session ending, Form_Unload lets the close go through.
    fakes.program.ending = true;
    EXPECT_TRUE(main->close());
}

TEST_F(MainWindowTest, ExitRemovesTheIconAndEndsWithoutClosingAnyWindow) {
    MainWindow* main = start();
    main->Mnu_Conf->trigger();
    Conf* conf = windows->find<Conf>();
    ASSERT_NE(conf, nullptr);
    bool confUnloaded = false;
    QObject::connect(conf, &Form::unloaded, [&] { confUnloaded = true; });
    // Exit must add exactly one round of events to those run at start-up.
    const int roundsBefore = fakes.program.eventRounds;

    main->Mnu_Exit->trigger();
    EXPECT_FALSE(fakes.tray.shown);
    EXPECT_EQ(fakes.program.eventRounds, roundsBefore + 1);
    EXPECT_TRUE(fakes.program.ended);
    // Ending does not unload the open settings window.
    EXPECT_FALSE(confUnloaded);
}

// A screen reader reads the tray menu item by item by the captions it shows, a shortcut's name
// as it stands even with an ampersand in it, and never the hidden news item.
TEST_F(MainWindowTest, AScreenReaderReadsTheTrayMenuByItsCaptions) {
    setUpLaterStart(false);
    // An ampersand would normally mark a menu mnemonic; this name must reach the screen reader
    // exactly as written.
    writeShortcutFile("R&D\r\n/usr/bin/rd\r\n");
    MainWindow* main = start();
    const auto items = [](QMenu* menu) {
        QStringList read;
        // The menu is popped up while it is read and hidden again afterwards.
        menu->popup({});
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < popup->childCount(); ++i) {
            QAccessibleInterface* item = popup->child(i);
            if (item->state().invisible)
                continue;
            // An item that is neither a separator nor a menu item reads as "?", so it can never
            // match the expected list.
            read << (item->role() == QAccessible::Separator  ? QStringLiteral("-")
                     : item->role() == QAccessible::MenuItem ? item->text(QAccessible::Name)
                                                             : QStringLiteral("?"));
        }
        menu->hide();
        return read;
    };
    // The tray menu reports itself as a popup menu, named by the accessible name set in buildMenu.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->Menu)->role(), QAccessible::PopupMenu);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->Menu)->text(QAccessible::Name),
              "Tolvane");
    EXPECT_EQ(items(main->Menu),
              QStringList({"דפדפן", "קיצורי דרך", "תזמון משימות", "מחשבון", "המרת מטבעות",
                           "תרגומי מילים", "-", "הגדרות", "אודות", "תמיכה טכנית", "-", "יציאה"}));
    EXPECT_EQ(items(main->Mnu_ShortCuts), QStringList({"ערוך רשימה", "-", "R&D"}));
}

}  // namespace
}  // namespace tolvane
