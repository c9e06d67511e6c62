/*
 * Drives a Tran made through SingleWindows with a FakeWebPlatform. The fixture takes the last view
 * the fake made as the window's view and emits that view's signals by hand to play page loads. The
 * tests check that the query carries the word untouched, how the status line moves through
 * download and document, the failure path through about:blank, the keys, selecting on focus, and
 * the accessible names, roles and tab order.
 */
#include "translator/tran.h"

#include "tests/support/accessibility.h"
#include "tests/support/fake_web_platform.h"
#include "ui/single_windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tolvane {
namespace {

// Each navigation is this prefix, then the word, then "&lang=heb".
const QString kQuery =
    QStringLiteral("http://site.test/cgi-bin/trans.cgi?layout=babylonhp.txt&word=");
const QString kAnswered = QStringLiteral("התרגום למילה הרצויה הגיע.");
const QString kFetching = QStringLiteral("מחובר, מביא את התרגום הרצוי, נא המתן...");
// The expected failure message, carrying the fake site's home page text as it is put into the
// message.
const QString kFailed = QStringLiteral(
    "לא היה ניתן להקים קשר עם השרת. בדוק את ההתחברות שלך לאינטרנט. אם בעיה זה נמשכת אנא פנה "
    "לאתר: http:\\\\site.test לעזרה נוספת.");

class TranWindowTest : public testing::Test {
protected:
    TranWindowTest() {
        // The registry makes the window through this factory. show returns it after making it and
        // running its load handler.
        windows.define<Tran>([this] { return new Tran(fakes.services()); });
        tran = windows.show<Tran>();
        // The window makes its view in its constructor, so the fake's newest view is this
        // window's.
        view = fakes.views.made.back();
    }
    ~TranWindowTest() override {
        windows.unload<Tran>();
        // Delivers any pending deferred deletions, so a window scheduled for deletion is gone
        // before the fixture's fakes are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void translate(const QString& word) {
        tran->Text1->setText(word);
        tran->Command1->click();
    }
    // A page arrives as the view reports it: its download, then its document.
    void arrives(const QString& markup) {
        view->loads(markup);
        emit view->DownloadComplete();
        emit view->DocumentComplete("http://site.test/x");
    }
    static void key(QWidget* target, int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }

    FakeWebPlatform fakes;
    SingleWindows windows;
    Tran* tran = nullptr;
    FakeWebView* view = nullptr;
};

TEST_F(TranWindowTest, TheWordGoesIntoTheQueryExactlyAsTyped) {
    EXPECT_EQ(tran->Label2->text(), "נא רשום את המילה הרצויה לתרגום ולחץ תרגם.");
    // The three words are an empty one, one with an inner space, and a Hebrew one with spaces
    // around it. Each reaches navigated unchanged, for example prefix + "  כלב &lang=heb".
    translate("");
    translate("ice cream");
    translate("  כלב ");
    EXPECT_EQ(view->navigated, (QStringList{kQuery + "&lang=heb", kQuery + "ice cream&lang=heb",
                                            kQuery + "  כלב &lang=heb"}));
    EXPECT_EQ(tran->Label2->text(), "מתחבר לשרת, נא המתן...");
    // The panels cover everything of the page but the band below the word.
    EXPECT_GT(view->widget()->height(), tran->height());
}

TEST_F(TranWindowTest, TheStatusFollowsTheRequestToTheAnswerFramesIncluded) {
    translate("dog");
    view->loads("<HEAD><TITLE>dog</TITLE></HEAD><BODY>כלב</BODY>");
    emit view->DownloadComplete();
    EXPECT_EQ(tran->Label2->text(), kFetching);
    // The first DocumentComplete stands for a frame and the second for the page. The status is the
    // answer both times, and no failure is set.
    emit view->DocumentComplete("http://site.test/frame");
    emit view->DocumentComplete("http://site.test/x");
    EXPECT_EQ(tran->Label2->text(), kAnswered);
    // A link followed inside the answer goes through the same texts.
    emit view->DownloadComplete();
    EXPECT_EQ(tran->Label2->text(), kFetching);
    emit view->DocumentComplete("http://site.test/y");
    EXPECT_EQ(tran->Label2->text(), kAnswered);
    EXPECT_EQ(tran->errorShown(), 0);
}

TEST_F(TranWindowTest, AFailedLoadIsReportedOverABlankPageUntilTheNextTranslation) {
    translate("dog");
    // The failure sends a second navigation, to about:blank, after the query, so navigated holds
    // two entries. The blank page's arrival adds none.
    arrives(kCannotFindServerPage.toString());
    EXPECT_EQ(tran->Label2->text(), kFailed);
    EXPECT_EQ(view->navigated.last(), "about:blank");
    EXPECT_EQ(tran->errorShown(), 1);
    // The blank page's own download and completion leave the message.
    arrives("<HEAD></HEAD><BODY></BODY>");
    EXPECT_EQ(tran->Label2->text(), kFailed);
    EXPECT_EQ(view->navigated.size(), 2);

    // A new click clears the flag, so the next page updates the status again.
    translate("dog");
    EXPECT_EQ(tran->errorShown(), 0);
    arrives("<HEAD><TITLE>dog</TITLE></HEAD><BODY>כלב</BODY>");
    EXPECT_EQ(tran->Label2->text(), kAnswered);

    // A page that cannot be read counts as empty: a failure too.
    translate("cat");
    // Markup that cannot be read reaches the handler as an error, which valueOr turns into empty
    // text.
    view->markup = Error{kNoDocumentError, "none"};
    emit view->DocumentComplete("http://site.test/x");
    EXPECT_EQ(tran->Label2->text(), kFailed);
}

TEST_F(TranWindowTest, EnterTranslatesEscapeClosesOnlyFromTheTopPanel) {
    tran->Text1->setText("dog");
    tran->Text1->setFocus();
    // The key goes to Text1, yet a navigation follows, which shows Return reaches the window's
    // keyPressEvent.
    key(tran->Text1, Qt::Key_Return);
    EXPECT_EQ(view->navigated.size(), 1);
    // Escape sent to Text1 is not filtered, so the window stays. Only Picture2's filter closes it.
    key(tran->Text1, Qt::Key_Escape);
    EXPECT_FALSE(tran->isUnloaded());
    key(tran->Picture2, Qt::Key_Escape);
    EXPECT_TRUE(tran->isUnloaded());
}

TEST_F(TranWindowTest, FocusingTheWordSelectsItForTheNextOne) {
    tran->Text1->setText("dog");
    tran->Text1->deselect();
    // FocusIn is sent by hand so that the filter runs with no real focus change. The text was
    // deselected first, so any selection can only come from Text1_GotFocus.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(tran->Text1, &focus);
    EXPECT_EQ(tran->Text1->selectedText(), "dog");
}

// Accessibility

// The word box is named by its prompt, the page and the panel that takes Escape by what they
// are; the status line reads where the request stands.
TEST_F(TranWindowTest, AScreenReaderFindsEveryControlAndReadsTheStatusAsItChanges) {
    EXPECT_EQ(unnamedControls(tran), std::vector<std::string>());
    EXPECT_EQ(accessibleName(tran->Text1), "נא הקש מילה לתרגום:");
    EXPECT_EQ(accessibleName(view->widget()), "דף התרגום");
    EXPECT_FALSE(accessibleName(tran->Picture2).isEmpty());
    EXPECT_EQ(wrongRoles({{tran->Label1, QAccessible::StaticText},
                          {tran->Text1, QAccessible::EditableText},
                          {tran->Command1, QAccessible::Button},
                          {tran->Label2, QAccessible::StaticText}}),
              std::vector<std::string>());

    translate("hello");
    EXPECT_EQ(accessibleName(tran->Label2), "מתחבר לשרת, נא המתן...");
    arrives("<HEAD><TITLE>hello</TITLE></HEAD>");
    EXPECT_EQ(accessibleName(tran->Label2), kAnswered);

    // Walking Tab from the word box visits the three controls in the order setTabOrder gave.
    EXPECT_EQ(tabWalk(tran, tran->Text1),
              controlNames({tran->Text1, tran->Command1, tran->Picture2}));
}

}  // namespace
}  // namespace tolvane
