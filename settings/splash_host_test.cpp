/*
 * Tests the splash host against a real SingleWindows, with a Write that appends to a byte buffer
 * so the lines sent to the tray program can be compared as text. The About window is made with
 * this host as its opener and a fixed maker site.
 */
#include "settings/splash_host.h"

#include "settings/about.h"
#include "ui/link_area.h"
#include "ui/single_windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace tolvane {
namespace {

class SplashHostTest : public testing::Test {
protected:
    // The lambda is only called later, after written has been constructed.
    SplashHostTest() : host(windows, [this](const QByteArray& line) { written += line; }) {
        windows.define<About>(
            [this] { return new About(host, MakerSite(QStringLiteral("site.test"))); });
    }
    void TearDown() override {
        // Destroys windows unloaded during a test before the fixture's members go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SingleWindows windows;
    SplashHost host;
    QByteArray written;
};

TEST_F(SplashHostTest, TheSplashComesForwardWhenAskedAndItsLinksGoToTheTrayProgram) {
    ASSERT_TRUE(host.showSplash());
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
    // The first chunk holds one whole raise, a line that is ignored, and the start of a second
    // raise. The partial "ra" is kept until "ise\n" completes it, so exactly two answers come
    // back.
    host.received("raise\nhello\nra");
    host.received("ise\n");
    EXPECT_EQ(written, "raised\nraised\n");
    EXPECT_EQ(windows.find<About>(), about);
    EXPECT_TRUE(about->Timer1->isActive()) << "it stays the splash";
}

TEST_F(SplashHostTest, OnceTheSplashHasClosedItEndsAndAnswersNoMore) {
    ASSERT_TRUE(host.showSplash());
    QSignalSpy ended(&host, &SplashHost::ended);
    // The timer's handler closes the window, and its unloaded signal reaches ended through
    // showSplash's connection.
    windows.find<About>()->Timer1_Timer();
    EXPECT_EQ(ended.count(), 1);
    host.received("raise\n");
    // The unloaded window can no longer be raised, so nothing is written in reply.
    EXPECT_EQ(written, "");
}

TEST_F(SplashHostTest, TheSplashEndsWithTheTrayProgram) {
    ASSERT_TRUE(host.showSplash());
    QSignalSpy ended(&host, &SplashHost::ended);
    host.inputEnded();
    EXPECT_EQ(ended.count(), 1);
}

}  // namespace
}  // namespace tolvane
