/*
 * Checks the browser window on the fake views, messages and registry of FakeWebPlatform, opening
 * it through SingleWindows as the program does. Timer1's tick is called directly instead of
 * awaited, so each test chooses when the first navigation happens. The fake views count back,
 * forward, stop and home calls and record each navigation and the options they were made with. A
 * test can also set whether going back or forward succeeds.
 */
#include "browser/web_browser.h"

#include "browser/browser_layout.h"
#include "tests/support/accessibility.h"
#include "tests/support/fake_web_platform.h"
#include "ui/single_windows.h"
#include "ui/twips.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace tolvane {
namespace {

class WebBrowserWindowTest : public testing::Test {
protected:
    WebBrowserWindowTest() {
        windows.define<WebBrowser>([this] { return new WebBrowser(fakes.services()); });
    }
    // Deletes any window left for deferred deletion while the fakes it uses still exist.
    ~WebBrowserWindowTest() override {
        windows.unload<WebBrowser>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    WebBrowser* open() {
        browser = windows.show<WebBrowser>();
        return browser;
    }
    // Views come from the fake platform, so each is a FakeWebView; at() throws on a bad index
    // rather than reading past the array.
    FakeWebView* slot(int index) const {
        return static_cast<FakeWebView*>(browser->WebBrowser1.at(index));
    }
    // Sent straight to the widget, the press passes through the event filter the window installed
    // on it, as a real key would.
    static void enter(QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }

    FakeWebPlatform fakes;
    SingleWindows windows;
    WebBrowser* browser = nullptr;
};

TEST_F(WebBrowserWindowTest, OpensOnTheHomePageFiftyMillisecondsLater) {
    open();
    // The first title is the design caption with a double quote; titles set by switching slots use
    // two apostrophes.
    EXPECT_EQ(browser->windowTitle(), "דפדפן - חלון מ\"ס: 1.");
    EXPECT_EQ(browser->Text1->text(), "http:\\\\site.test");
    EXPECT_EQ(slot(0)->Tag, "http:\\\\site.test");
    for (int i = 1; i < kSlotCount; ++i) {
        EXPECT_EQ(slot(i)->Tag, "");
        EXPECT_EQ(browser->Status[i]->text(), "Ready.");
        EXPECT_FALSE(slot(i)->widget()->isVisibleTo(browser));
    }
    // Maximised once it is up (the end-to-end test looks at it under a window manager).
    EXPECT_FALSE(browser->windowState() & Qt::WindowMaximized);
    // The maximise is queued on a zero timer, so it happens only once events are processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(browser->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(slot(0)->navigated.isEmpty());
    EXPECT_EQ(browser->Timer1->interval(), 50);

    browser->Timer1_Timer();
    EXPECT_EQ(slot(0)->navigated, QStringList{"http:\\\\site.test"});
    EXPECT_FALSE(browser->Timer1->isActive());
    EXPECT_EQ(browser->Text1->selectedText(), "http:\\\\site.test");
    // Every slot's home is the maker's home page, unless the user has set another.
    EXPECT_EQ(slot(3)->options.homePage, "http:\\\\site.test");
    EXPECT_FALSE(slot(3)->options.localPagesMayPost);
}

TEST_F(WebBrowserWindowTest, SlotsKeepTheirOwnPageStatusAndAddress) {
    open();
    browser->Timer1_Timer();
    // A hidden slot's status change must land on its own label, not on the one shown.
    emit slot(1)->StatusTextChange("loading in the background");
    browser->Command7[2]->click();
    EXPECT_EQ(browser->CurrentSlot, 2);
    EXPECT_EQ(browser->windowTitle(), "דפדפן - חלון מ''ס: 3.");
    // Slot 2 has never run Go, so its remembered address is empty.
    EXPECT_EQ(browser->Text1->text(), "");
    EXPECT_TRUE(slot(2)->widget()->isVisibleTo(browser));
    EXPECT_FALSE(slot(0)->widget()->isVisibleTo(browser));
    EXPECT_TRUE(browser->Status[2]->isVisibleTo(browser));
    EXPECT_EQ(browser->Status[2]->text(), "Ready.");

    browser->Text1->setText("www.example.co.il");
    browser->Command5->click();
    EXPECT_EQ(slot(2)->navigated, QStringList{"www.example.co.il"});
    // Text not sent by Go is not remembered: switching back shows slot 2's last sent address.
    browser->Text1->setText("typed, not sent");
    browser->Command7[1]->click();
    EXPECT_EQ(browser->Status[1]->text(), "loading in the background");
    browser->Command7[2]->click();
    EXPECT_EQ(browser->Text1->text(), "www.example.co.il");
    browser->Command7[0]->click();
    EXPECT_EQ(browser->Text1->text(), "http:\\\\site.test");
    EXPECT_EQ(browser->windowTitle(), "דפדפן - חלון מ''ס: 1.");
}

TEST_F(WebBrowserWindowTest, EnterIsGoOnlyWhileTheAddressBoxHasTheFocus) {
    open();
    browser->activateWindow();
    browser->Text1->setFocus();
    // The focus event is sent by hand, since a test window may not get real focus. The filter sees
    // it and makes Go the default button.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(browser->Text1, &in);
    EXPECT_TRUE(browser->Command5->isDefault());
    browser->Text1->setText("a.example");
    // Enter in the address box reaches the window's key handler, which runs Go.
    enter(browser->Text1);
    EXPECT_EQ(slot(0)->navigated, QStringList{"a.example"});

    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(browser->Text1, &out);
    EXPECT_FALSE(browser->Command5->isDefault());
    // With Go no longer the default, Enter on slot button 4 only switches slots, and slot 0 keeps
    // its one navigation.
    enter(browser->Command7[3]);
    EXPECT_EQ(slot(0)->navigated.size(), 1);
}

TEST_F(WebBrowserWindowTest, EnterOnAFocusedButtonPressesItAsSpaceDoes) {
    open();
    browser->Timer1_Timer();
    // Forward succeeds and back fails, so exactly one message is expected.
    slot(0)->canGoForward = true;
    for (QWidget* button :
         {static_cast<QWidget*>(browser->Command1), static_cast<QWidget*>(browser->Command2),
          static_cast<QWidget*>(browser->Command3), static_cast<QWidget*>(browser->Command4)})
        enter(button);
    EXPECT_EQ((std::tuple{slot(0)->backs, slot(0)->forwards, slot(0)->stops, slot(0)->homes}),
              (std::tuple{1, 1, 1, 1}));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "לא יכול ללכת אחורה");

    browser->Text1->setText("b.example");
    enter(browser->Command5);
    EXPECT_EQ(slot(0)->navigated.last(), "b.example");
    enter(browser->Command7[2]);
    EXPECT_EQ(browser->CurrentSlot, 2);
}

TEST_F(WebBrowserWindowTest, BackAndForwardSayWhenThereIsNoPage) {
    open();
    browser->Command1->click();
    browser->Command2->click();
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[0].text, "לא יכול ללכת אחורה");
    EXPECT_EQ(fakes.messages.shown[1].text, "לא יכול ללכת קדימה");
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageBoxes::Icon::None);
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(fakes.messages.shown[0].title, "Tolvane");

    // Once back succeeds, no message follows. The fake also counted the earlier failed attempt, so
    // backs reaches 2.
    slot(0)->canGoBack = true;
    browser->Command1->click();
    browser->Command3->click();
    browser->Command4->click();
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ((std::tuple{slot(0)->backs, slot(0)->stops, slot(0)->homes}), (std::tuple{2, 1, 1}));
}

TEST_F(WebBrowserWindowTest, TheLayoutFollowsTheWindowDownToItsSmallestSize) {
    // At the drawn client size plus the frame, the layout gives the constructor's positions.
    const BrowserLayout design = browserLayout(4800 + kFrameWidthTwips, 3855 + kFrameHeightTwips);
    EXPECT_EQ(
        (std::tuple{design.goLeft, design.pageWidth, design.pageHeight, design.slotButtonsTop}),
        (std::tuple{4320, 4815, 2535, 3390}));
    // The smallest outer size is 4920 × 4005, which is a 4800 × 3600 client with the 120 × 405
    // frame these numbers imply.
    const BrowserLayout tiny = browserLayout(100, 100);
    EXPECT_EQ((std::tuple{tiny.width, tiny.height}), (std::tuple{4920, 4005}));

    open();
    // The queued maximise has not run, but the state is cleared anyway so that growing back is not
    // skipped.
    browser->setWindowState(Qt::WindowNoState);
    // The outer height is 6000 + 405 = 6405, so the page is 6405 − 1725 = 4680 tall and the slot
    // buttons sit at 6405 − 870 = 5535.
    browser->resize(twipsSize(9000, 6000));
    EXPECT_EQ(slot(4)->widget()->geometry(), twipsRect(0, 840, 9015, 6000 + 405 - 1725));
    EXPECT_EQ(browser->Command7[4]->geometry(), twipsRect(3840, 6000 + 405 - 870, 975, 255));
    // Qt's own minimum is lifted so that only Form_Resize grows the window back.
    browser->setMinimumSize(0, 0);
    browser->resize(50, 50);
    EXPECT_EQ(browser->size(), twipsSize(4800, 3600));
}

TEST_F(WebBrowserWindowTest, ClosingStopsEverySlotAndForgetsTheirAddresses) {
    open();
    browser->Command7[1]->click();
    browser->Text1->setText("b.example");
    browser->Command5->click();
    // Slot 0 outlives closing until the deferred deletion, so its stop count can still be read.
    FakeWebView* first = slot(0);
    browser->close();
    EXPECT_EQ(first->stops, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    open();
    browser->Command7[1]->click();
    // The address slot 1 sent before closing is gone, because Form_Unload deleted slots 1 to 4.
    EXPECT_EQ(browser->Text1->text(), "");
    EXPECT_EQ(browser->CurrentSlot, 1);
}

TEST_F(WebBrowserWindowTest, TheUsersOwnHomePageIsKept) {
    // This is the value homePage reads under the local machine's version key.
    fakes.registry.savestring(RegistryRoot::LocalMachine,
                              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "TNHomePage",
                              "https://example.org/");
    open();
    EXPECT_EQ(slot(0)->options.homePage, "https://example.org/");
    EXPECT_EQ(slot(4)->options.homePage, "https://example.org/");
    // The address box still opens on the maker's home page.
    EXPECT_EQ(browser->Text1->text(), "http:\\\\site.test");
}

// Accessibility

// Tab takes the buttons in the window's own order (back, forward, home, stop), the address
// and Go, then the slot buttons by their numbers; each slot's page and status line are named.
TEST_F(WebBrowserWindowTest, AScreenReaderFindsEveryControlAndTabTakesTheGivenOrder) {
    open();
    EXPECT_EQ(unnamedControls(browser), std::vector<std::string>());
    EXPECT_EQ(accessibleName(browser->Command1), "אחורה");
    EXPECT_EQ(accessibleName(browser->Command4), "לדף הבית");
    EXPECT_EQ(accessibleName(browser->Text1), "כתובת");
    EXPECT_EQ(accessibleName(browser->Command7[2]), "חלון 3");
    EXPECT_EQ(accessibleName(slot(3)->widget()), "הדף בחלון 4");
    EXPECT_EQ(wrongRoles({{browser->Command1, QAccessible::Button},
                          {browser->Command3, QAccessible::Button},
                          {browser->Text1, QAccessible::EditableText},
                          {browser->Command5, QAccessible::Button},
                          {browser->Command7[4], QAccessible::Button},
                          {browser->Status[0], QAccessible::StaticText}}),
              std::vector<std::string>());

    // The status label's accessible name follows its text.
    EXPECT_EQ(accessibleName(browser->Status[0]), "Ready.");
    emit slot(0)->StatusTextChange(QStringLiteral("Loading http://site.test/"));
    EXPECT_EQ(accessibleName(browser->Status[0]), "Loading http://site.test/");

    // Tab starts from back and follows the setTabOrder order, with home before stop.
    EXPECT_EQ(
        tabWalk(browser, browser->Command1),
        controlNames({browser->Command1, browser->Command2, browser->Command4, browser->Command3,
                      browser->Text1, browser->Command5, browser->Command7[0], browser->Command7[1],
                      browser->Command7[2], browser->Command7[3], browser->Command7[4]}));
}

}  // namespace
}  // namespace tolvane
