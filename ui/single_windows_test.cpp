/*
 * Tests the single-window registry with tiny forms that each act out one case: counting how often
 * they are made, cancelling their unload, closing during their load handler, asking for themselves
 * again while loading, and noting their icon. destroyClosedWindows runs Qt's pending deferred
 * deletions so a closed window is really gone before the next check.
 */
#include "ui/single_windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

namespace tolvane {
namespace {

class Plain : public Form {
public:
    // Counts through the caller's variable, so a test sees whether the maker ran again.
    explicit Plain(int& made) : Form(QStringLiteral("Plain")) { ++made; }
};

class Sticky : public Form {
public:
    Sticky() : Form(QStringLiteral("Sticky")) {}

protected:
    // Hides instead of unloading, so it stays registered though no longer visible.
    void Form_Unload(bool& cancel) override {
        hide();
        cancel = true;
    }
};

class GivesUpWhileLoading : public Form {
public:
    GivesUpWhileLoading() : Form(QStringLiteral("GivesUp")) {}

protected:
    // Closes before load has finished with it, so load must not hand it out.
    void Form_Load() override { close(); }
};

// Its load handler waits in a message box, where the user asks for the same window again.
class AskedForAgainWhileLoading : public Form {
public:
    explicit AskedForAgainWhileLoading(SingleWindows& windows)
        : Form(QStringLiteral("Again")), windows_(windows) {}

    AskedForAgainWhileLoading* shownAgain = nullptr;
    AskedForAgainWhileLoading* foundAgain = nullptr;

protected:
    // Both calls happen while the first load is still inside this handler.
    void Form_Load() override {
        shownAgain = windows_.show<AskedForAgainWhileLoading>();
        foundAgain = windows_.find<AskedForAgainWhileLoading>();
    }

private:
    SingleWindows& windows_;
};

// Runs pending deferred deletions at once instead of waiting for the event loop.
void destroyClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SingleWindows, AWindowExistsOnceUntilItIsClosed) {
    SingleWindows windows;
    int made = 0;
    windows.define<Plain>([&made] { return new Plain(made); });

    EXPECT_EQ(windows.find<Plain>(), nullptr);
    Plain* loaded = windows.load<Plain>();
    // Loading makes the window but does not show it.
    EXPECT_FALSE(loaded->isVisible());
    EXPECT_EQ(windows.show<Plain>(), loaded);
    EXPECT_TRUE(loaded->isVisible());
    // A second show finds the same window; the maker ran only once.
    EXPECT_EQ(windows.show<Plain>(), loaded);
    EXPECT_EQ(made, 1);

    QPointer<Plain> closed = loaded;
    loaded->close();
    // Gone for the registry at once, though Qt destroys it a moment later.
    EXPECT_EQ(windows.find<Plain>(), nullptr);
    Plain* fresh = windows.show<Plain>();
    EXPECT_NE(fresh, loaded);
    EXPECT_EQ(made, 2);
    destroyClosedWindows();
    EXPECT_TRUE(closed.isNull());
    // The old window's destruction must not remove the fresh one from the registry.
    EXPECT_EQ(windows.find<Plain>(), fresh);
}

TEST(SingleWindows, AWindowThatCancelsItsUnloadStays) {
    SingleWindows windows;
    windows.define<Sticky>([] { return new Sticky; });
    Sticky* sticky = windows.show<Sticky>();
    // unload only asks the window to close; Sticky refuses, so it is still found after deletions
    // run.
    windows.unload<Sticky>();
    destroyClosedWindows();
    EXPECT_EQ(windows.find<Sticky>(), sticky);
    EXPECT_FALSE(sticky->isVisible());
}

TEST(SingleWindows, AWindowThatClosesWhileLoadingIsNotKept) {
    SingleWindows windows;
    windows.define<GivesUpWhileLoading>([] { return new GivesUpWhileLoading; });
    // The window reported itself unloaded during Form_Load, so show yields null and does not
    // register it.
    EXPECT_EQ(windows.show<GivesUpWhileLoading>(), nullptr);
    EXPECT_EQ(windows.find<GivesUpWhileLoading>(), nullptr);
    destroyClosedWindows();
}

TEST(SingleWindows, AWindowAskedForWhileItLoadsIsFoundButNotMadeAgain) {
    SingleWindows windows;
    int made = 0;
    windows.define<AskedForAgainWhileLoading>([&windows, &made] {
        ++made;
        return new AskedForAgainWhileLoading(windows);
    });
    AskedForAgainWhileLoading* window = windows.show<AskedForAgainWhileLoading>();
    ASSERT_NE(window, nullptr);
    // The inner show was refused since the type was loading, while find still returned the window
    // being loaded.
    EXPECT_EQ(window->shownAgain, nullptr);
    EXPECT_EQ(window->foundAgain, window);
    EXPECT_EQ(made, 1);
    // Once loading is over, show hands out the same window and the maker has run once.
    EXPECT_EQ(windows.show<AskedForAgainWhileLoading>(), window);
}

TEST(SingleWindows, AnUndefinedWindowIsNeverMade) {
    SingleWindows windows;
    // With no maker defined for the type, nothing is made.
    EXPECT_EQ(windows.show<Plain>(), nullptr);
}

TEST(SingleWindows, TheLoadHandlerRunsOnceBeforeTheWindowIsHandedOut) {
    class CountsLoads : public Form {
    public:
        CountsLoads() : Form(QStringLiteral("CountsLoads")) {}
        int loads = 0;

    protected:
        void Form_Load() override { ++loads; }
    };
    SingleWindows windows;
    windows.define<CountsLoads>([] { return new CountsLoads; });
    CountsLoads* window = windows.load<CountsLoads>();
    EXPECT_EQ(window->loads, 1);
    windows.show<CountsLoads>();
    // Neither show nor load runs the load handler again for a live window.
    windows.load<CountsLoads>();
    EXPECT_EQ(window->loads, 1);
}

TEST(SingleWindows, EveryWindowCarriesTheProgramsIconUnlessItBringsItsOwn) {
    // Records the icon it has when its load handler runs (the main window hands it to the tray
    // there).
    class NotesIcon : public Form {
    public:
        // Only a non-null icon is set, so a plain NotesIcon carries no icon of its own.
        explicit NotesIcon(const QIcon& own) : Form(QStringLiteral("NotesIcon")) {
            if (!own.isNull())
                setWindowIcon(own);
        }
        qint64 iconWhenLoaded = 0;

    protected:
        // The cache key identifies the icon, so comparing keys tells which icon the window had.
        void Form_Load() override { iconWhenLoaded = windowIcon().cacheKey(); }
    };
    // A separate type, so it gets its own maker and registry entry.
    class OwnIcon : public NotesIcon {
    public:
        using NotesIcon::NotesIcon;
    };
    const auto filled = [](Qt::GlobalColor color) {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        return QIcon(pixmap);
    };
    const QIcon program = filled(Qt::red);
    const QIcon own = filled(Qt::blue);

    SingleWindows windows;
    windows.define<NotesIcon>([] { return new NotesIcon(QIcon()); });
    windows.define<OwnIcon>([&own] { return new OwnIcon(own); });
    // Set after the makers are defined but before any window is made, which is when the icon is
    // applied.
    windows.setWindowIcon(program);
    const NotesIcon* plain = windows.load<NotesIcon>();
    // The program's icon was already in place when the load handler ran.
    EXPECT_EQ(plain->iconWhenLoaded, program.cacheKey());
    EXPECT_EQ(plain->windowIcon().cacheKey(), program.cacheKey());
    const OwnIcon* itsOwn = windows.show<OwnIcon>();
    // The window's own icon is kept and not replaced by the program's.
    EXPECT_EQ(itsOwn->iconWhenLoaded, own.cacheKey());
    EXPECT_EQ(itsOwn->windowIcon().cacheKey(), own.cacheKey());
}

}  // namespace
}  // namespace tolvane
