/*
 * Checks SplashShell against a real About window made through a WindowRegistry. The registry's
 * factory hands that window the shell itself, so the window's link clicks come back as lines in
 * written. The tests cover three cases: the splash coming forward on raise requests and staying a
 * splash, the shell ending once the window unloads, and the shell ending when its input ends.
 */
#include "settings/splash_shell.h"

#include "settings/about_window.h"
#include "ui/link_area.h"
#include "ui/window_registry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace tolvane {
namespace {

class SplashShellTest : public testing::Test {
protected:
    // Every line the shell writes is appended to written, so a test can compare the whole exchange
    // as one byte string.
    SplashShellTest() : shell(windows, [this](const QByteArray& line) { written += line; }) {
        windows.define<About>(
            [this] { return new About(shell, MakerSite(QStringLiteral("site.test"))); });
    }
    // Runs the deletions the test left deferred before the fixture's members are destroyed.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    WindowRegistry windows;
    SplashShell shell;
    QByteArray written;
};

TEST_F(SplashShellTest, TheSplashComesForwardWhenAskedAndItsLinksGoToTheTrayProgram) {
    ASSERT_TRUE(shell.showSplash());
    About* about = windows.find<About>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->Timer1->isActive());
    EXPECT_FALSE(about->Command1->isVisible());

    QTest::mouseClick(about->Image2, Qt::LeftButton);
    EXPECT_EQ(written, "open http://site.test/cp/contact.html\n");
    EXPECT_FALSE(about->Image2->isVisible());

    // Asked twice, the second request arriving in pieces; anything else is passed over.
    written.clear();
    // Two requests give two replies. The first raise is whole, hello is passed over, and the
    // trailing "ra" waits for "ise\n" in the next call.
    shell.received("raise\nhello\nra");
    shell.received("ise\n");
    EXPECT_EQ(written, "raised\nraised\n");
    EXPECT_EQ(windows.find<About>(), about);
    EXPECT_TRUE(about->Timer1->isActive()) << "it stays the splash";
}

TEST_F(SplashShellTest, OnceTheSplashHasClosedItEndsAndAnswersNoMore) {
    ASSERT_TRUE(shell.showSplash());
    QSignalSpy ended(&shell, &SplashShell::ended);
    // Calling the timer handler directly closes the splash without waiting for its timer, and that
    // close emits ended once.
    windows.find<About>()->Timer1_Timer();
    EXPECT_EQ(ended.count(), 1);
    shell.received("raise\n");
    // After the window has unloaded, a raise request finds no loaded About window and writes
    // nothing.
    EXPECT_EQ(written, "");
}

TEST_F(SplashShellTest, TheSplashEndsWithTheTrayProgram) {
    ASSERT_TRUE(shell.showSplash());
    QSignalSpy ended(&shell, &SplashShell::ended);
    shell.inputEnded();
    EXPECT_EQ(ended.count(), 1);
}

}  // namespace
}  // namespace tolvane
