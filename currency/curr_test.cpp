/*
 * Drives the converter window through a fake platform. The fixture shows the window through
 * SingleWindows, takes the web view it made, and raises the view's progress and DocumentComplete
 * events by hand. Meanwhile the fakes record files written and removed, navigations, message boxes
 * and event rounds. The tests follow requests from the click through both stages to the status
 * line. They also cover ignored progress events, clicks in mid-request, refused input, failed
 * writes, the page's deletion, Escape, and what a screen reader finds.
 */
#include "currency/curr.h"

#include "tests/support/accessibility.h"
#include "tests/support/fake_web_platform.h"
#include "ui/progress_strip.h"
#include "ui/simple_combo.h"
#include "ui/single_windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace tolvane {
namespace {

const QString kHome = QStringLiteral("http:\\\\site.test");
const QString kAnswer = QStringLiteral(
    "<HEAD><TITLE>Rate</TITLE></HEAD><BODY><P><BIG>250 GBP = 286.43 EUR (ECB "
    "reference rate of 2026-02-20)</BIG></BODY>");

class CurrWindowTest : public testing::Test {
protected:
    CurrWindowTest() {
        // The factory builds the window on the fakes' services; show creates it and runs its load.
        windows.define<Curr>([this] { return new Curr(fakes.services()); });
        curr = windows.show<Curr>();
        // The view made by the window's constructor is the last one in the fake's list.
        view = fakes.views.made.back();
    }
    ~CurrWindowTest() override {
        // After unloading, deferred deletions are run while the fakes the window uses still exist.
        windows.unload<Curr>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // at() throws if no request page has been written.
    QString page() const {
        return QString::fromUtf8(fakes.files.files.at(kRequestPageName.toString()));
    }
    bool statusReadsLeftToRight() const {
        // Both must hold, since setStatusLeftToRight sets the layout direction and the alignment
        // together.
        return curr->Status->layoutDirection() == Qt::LeftToRight &&
               (curr->Status->alignment() & Qt::AlignLeft);
    }
    // The view's events for one request page and its answer, as a real load raises them.
    void answer(const QString& markup) {
        // There are five progress events in all, so the first four fall in the ignored window.
        // Only the last, 100 of 100, reaches the display.
        for (int progress : {0, 70, 100})
            emit view->ProgressChange(progress, 100);
        // The first completion moves stage 1 to 2. The markup is loaded only after it, for the
        // second completion to read.
        emit view->DocumentComplete("file:///run/user/1000/tolvane/Currencies.htm");
        view->loads(markup);
        for (int progress : {0, 100})
            emit view->ProgressChange(progress, 100);
        emit view->DocumentComplete("http://site.test/converter/classic");
    }

    FakeWebPlatform fakes;
    SingleWindows windows;
    Curr* curr = nullptr;
    FakeWebView* view = nullptr;
};

TEST_F(CurrWindowTest, OpensReadyForDollarsIntoShekels) {
    EXPECT_EQ(curr->Combo1->currentRow(), 0);
    EXPECT_EQ(curr->Combo1->text(), "US Dollar");
    // Rows 0 and 76 are the rows Form_Load starts with.
    EXPECT_EQ(curr->Combo2->currentRow(), 76);
    EXPECT_EQ(curr->Text2->text(), "1");
    EXPECT_EQ(curr->Label2->text(), "0%");
    EXPECT_EQ(curr->requestStage(), 0);
    // Only the converter's view may let a local page post to the network.
    EXPECT_TRUE(view->options.localPagesMayPost);
    EXPECT_FALSE(view->widget()->isVisible());
    EXPECT_EQ(curr->Status->text(),
              "נא בחר מאיזה מטבע לאיזה מטבע ברצונך להמיר ואז לחץ על הכפתור בצע.");
}

TEST_F(CurrWindowTest, TwoRequestsInARowEachGoThroughBothStagesToTheResult) {
    curr->Text2->setText("250");
    // Rows 23 and 1 give the codes GBP and EUR, as the page's hidden fields show below.
    curr->Combo1->setCurrentRow(23);
    curr->Combo2->setCurrentRow(1);
    curr->Command1_Click();
    // Read after letEventsRun's event round, before any view event has come.
    EXPECT_EQ(curr->Status->text(), "מכין תקשורת, נא המתן...");
    EXPECT_EQ(fakes.program.eventRounds, 2);  // one at load, one before navigating
    EXPECT_EQ(view->navigated, QStringList{"/run/user/1000/tolvane/Currencies.htm"});
    EXPECT_TRUE(
        page().contains("value=250>\r\n    <input name=exch type=hidden value=GBP>\r\n"
                        "    <input name=expr type=hidden value=EUR>\r\n</body>\r\n"
                        "</html>\r\n"));
    EXPECT_EQ(curr->requestStage(), 1);

    emit view->DocumentComplete("file:///run/user/1000/tolvane/Currencies.htm");
    EXPECT_EQ(curr->Status->text(), "מאתר את השער העדכני של המטבע הרצוי, נא המתן...");
    EXPECT_EQ(curr->requestStage(), 2);
    view->loads(kAnswer);
    // Runs inside letEventsRun, after the status has changed and before the answer is read.
    fakes.program.onProcessEvents = [this] {
        EXPECT_EQ(curr->Status->text(), "נתונים התקבלו, נא המתן בזמן עיבודם...");
    };
    emit view->DocumentComplete("http://site.test/converter/classic");
    fakes.program.onProcessEvents = nullptr;
    // The status is the whole text between the markers, left as it was.
    EXPECT_EQ(curr->Status->text(), "250 GBP = 286.43 EUR (ECB reference rate of 2026-02-20)");
    EXPECT_TRUE(statusReadsLeftToRight());
    // A further completed document of the same request reads the answer again.
    view->loads("<BODY>nothing</BODY>");
    emit view->DocumentComplete("http://site.test/frame");
    // The stage stays 2, so this page without markers is read as an answer and gives failure
    // 10101.
    EXPECT_TRUE(curr->Status->text().startsWith("תקלה מ''ס 10101"));

    // The second request starts from the template, not from the first page, and from stage 1.
    curr->Text2->setText("1");
    curr->Combo1->setCurrentRow(0);
    curr->Command1_Click();
    // The click turned the status back before anything was sent.
    EXPECT_FALSE(statusReadsLeftToRight());
    EXPECT_EQ(curr->requestStage(), 1);
    EXPECT_TRUE(
        page().contains("value=1>\r\n    <input name=exch type=hidden value=USD>\r\n"
                        "    <input name=expr type=hidden value=EUR>"));
    // An empty answer page gives the no-connection message, read right to left.
    answer("");
    EXPECT_TRUE(curr->Status->text().startsWith("לא היה ניתן להקים קשר עם השרת."));
    EXPECT_TRUE(curr->Status->text().endsWith(kHome + " לעזרה נוספת."));
    EXPECT_FALSE(statusReadsLeftToRight());
}

TEST_F(CurrWindowTest, TheFirstFourProgressEventsOfEachRequestShowAnEmptyBar) {
    // The click resets the count of ignored events.
    curr->Command1_Click();
    for (int i = 0; i < 4; ++i) {
        // Even 80 of 100 shows 0% while it is among the first four events.
        emit view->ProgressChange(80, 100);
        EXPECT_EQ(curr->Label2->text(), "0%");
    }
    EXPECT_EQ(curr->Shape1->width(), 0);
    // 5835 * 50 / 200 = 1458.75 twips, cut to 1458 and shown 97 pixels wide.
    emit view->ProgressChange(50, 200);
    EXPECT_EQ(curr->Label2->text(), "25%");
    EXPECT_EQ(curr->Shape1->width(), 97);  // 1458.75 twips
    // Nothing or less, and a maximum of 0, leave the display as it was.
    emit view->ProgressChange(-1, 100);
    emit view->ProgressChange(0, 100);
    emit view->ProgressChange(5, 0);
    EXPECT_EQ(curr->Label2->text(), "25%");
    EXPECT_EQ(curr->Shape1->width(), 97);

    curr->Command1_Click();
    EXPECT_EQ(curr->Label2->text(), "0%");
    // The new click reset the count, so this is again the first of four ignored events.
    emit view->ProgressChange(50, 100);
    EXPECT_EQ(curr->Label2->text(), "0%");
}

TEST_F(CurrWindowTest, AClickInMidRequestStartsOverAndTheOldAnswerIsNotShown) {
    curr->Command1_Click();
    emit view->DocumentComplete("file:///Currencies.htm");
    view->loads(kAnswer);
    // The user presses again while the answer is being read.
    fakes.program.onProcessEvents = [this] {
        fakes.program.onProcessEvents = nullptr;
        curr->Command1_Click();
    };
    emit view->DocumentComplete("http://site.test/converter/classic");
    // The nested click raised request_, so the old read stopped after its event round. The status
    // and stage belong to the new request.
    EXPECT_EQ(curr->requestStage(), 1);
    EXPECT_EQ(curr->Status->text(), "מכין תקשורת, נא המתן...");
    // One navigation for each click.
    EXPECT_EQ(view->navigated.size(), 2);
}

TEST_F(CurrWindowTest, WithoutACurrencyOnBothSidesNothingIsSent) {
    curr->Command1_Click();
    // The answer is loaded before either completion; only the second, at stage 2, reads it.
    view->loads(kAnswer);
    emit view->DocumentComplete("file:///Currencies.htm");
    emit view->DocumentComplete("http://site.test/converter/classic");
    ASSERT_TRUE(statusReadsLeftToRight());
    const int writes = fakes.files.writes;

    curr->Combo2->edit()->setText("Shekel");
    emit curr->Combo2->edit()->textEdited("Shekel");
    // Text that matches no currency name leaves no row chosen.
    EXPECT_EQ(curr->Combo2->currentRow(), -1);
    curr->Command1_Click();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "נא בחר גם מאיזה מטבע וגם לאיזה מטבע ברצונך להמיר");
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageBoxes::Icon::Information);
    // The title comes from the fake platform.
    EXPECT_EQ(fakes.messages.shown[0].title, "Tolvane");
    // Nothing was written and nothing was sent.
    EXPECT_EQ(fakes.files.writes, writes);
    EXPECT_EQ(view->navigated.size(), 1);
    // The old result stays, but reads right to left again.
    EXPECT_EQ(curr->Status->text(), "250 GBP = 286.43 EUR (ECB reference rate of 2026-02-20)");
    EXPECT_FALSE(statusReadsLeftToRight());

    // Typed in full, a name chooses its row again.
    curr->Combo2->edit()->setText("euro");
    emit curr->Combo2->edit()->textEdited("euro");
    // "euro" typed in lower case still chooses row 1.
    EXPECT_EQ(curr->Combo2->currentRow(), 1);
}

TEST_F(CurrWindowTest, ThePageIsDeletedFiveSecondsLaterUntilThatSucceeds) {
    curr->Command1_Click();
    EXPECT_TRUE(curr->Timer1->isActive());
    EXPECT_EQ(curr->Timer1->interval(), 5000);
    // Removal fails while the file is locked, so the timer keeps running.
    fakes.files.removeLocked = true;
    curr->Timer1_Timer();
    EXPECT_TRUE(curr->Timer1->isActive());
    fakes.files.removeLocked = false;
    curr->Timer1_Timer();
    EXPECT_FALSE(curr->Timer1->isActive());
    EXPECT_TRUE(fakes.files.files.empty());

    // Gone already: tried again every five seconds until the window closes.
    curr->Command1_Click();
    // The file is gone before the timer fires, so each removal fails and the timer stays on.
    fakes.files.files.clear();
    curr->Timer1_Timer();
    curr->Timer1_Timer();
    EXPECT_TRUE(curr->Timer1->isActive());
    // The first part made two removals, the failed one and the one that succeeded; two more here
    // make 4.
    EXPECT_EQ(fakes.files.removals, 4);
}

TEST_F(CurrWindowTest, APageThatCannotBeWrittenIsReportedAndNothingIsSent) {
    // The fake's write fails with 13, and the message shows that number with the system's words
    // for it.
    fakes.files.writeError = 13;
    curr->Command1_Click();
    EXPECT_TRUE(view->navigated.isEmpty());
    // stage_ is set only after a successful write, so it stays 0.
    EXPECT_EQ(curr->requestStage(), 0);
    EXPECT_EQ(curr->Status->text(),
              "תקלה מ''ס 13, Permission denied, אם תקלה זה נמשכת אנא פנה לאתר:\r\n" + kHome);
}

TEST_F(CurrWindowTest, EscapeClosesTheWindowFromAnyControl) {
    curr->Text2->setFocus();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The event goes to the line edit, not to the window.
    QCoreApplication::sendEvent(curr->Text2, &escape);
    EXPECT_TRUE(curr->isUnloaded());
    // Closing also removes the window from SingleWindows.
    EXPECT_EQ(windows.find<Curr>(), nullptr);
}

// Accessibility

// The amount, the two lists and the button read right to left along the top row, then down to
// the button; the status line reads the latest answer, and the strip is a progress bar.
TEST_F(CurrWindowTest, AScreenReaderFindsEveryControlAndReadsTheStatusLineAsItChanges) {
    // Both helpers return the names of offending controls, so an empty list means there are none.
    EXPECT_EQ(unnamedControls(curr), std::vector<std::string>());
    EXPECT_EQ(accessibleName(curr->Text2), "סכום");
    EXPECT_EQ(accessibleName(curr->Combo1), "ממטבע");
    // Combo2's edit and list carry the two names given through setAccessibleNames.
    EXPECT_EQ(accessibleName(curr->Combo2->edit()), "למטבע");
    EXPECT_EQ(accessibleName(curr->Combo2->list()), "המטבעות להמרה אליהם");
    EXPECT_EQ(accessibleText(curr->Combo1), "US Dollar");
    EXPECT_EQ(accessibleName(curr->Command1), "בצע");
    EXPECT_EQ(wrongRoles({{curr->Label1, QAccessible::StaticText},
                          {curr->Text2, QAccessible::EditableText},
                          {curr->Combo1, QAccessible::ComboBox},
                          {curr->Combo2, QAccessible::ComboBox},
                          {curr->Combo1->list(), QAccessible::List},
                          {curr->Command1, QAccessible::Button},
                          {curr->Status, QAccessible::StaticText},
                          {curr->Picture2, QAccessible::ProgressBar},
                          {curr->Label2, QAccessible::StaticText}}),
              std::vector<std::string>());

    curr->Text2->setText("250");
    curr->Combo1->setCurrentRow(23);
    curr->Combo2->setCurrentRow(1);
    // click() emits clicked, so this goes through the connection, unlike the direct Command1_Click
    // calls elsewhere.
    curr->Command1->click();
    EXPECT_EQ(accessibleName(curr->Status), "מכין תקשורת, נא המתן...");
    answer(kAnswer);
    EXPECT_EQ(accessibleName(curr->Status),
              "250 GBP = 286.43 EUR (ECB reference rate of 2026-02-20)");
    // The answer's fifth progress event, 100 of 100, fills both the label and the strip.
    EXPECT_EQ(accessibleName(curr->Label2), "100%");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(curr->Picture2)
                  ->valueInterface()
                  ->currentValue()
                  .toInt(),
              100);

    // The walk follows setTabOrder; the lists are reached through their edits.
    EXPECT_EQ(tabWalk(curr, curr->Text2), controlNames({curr->Text2, curr->Combo1->edit(),
                                                        curr->Combo2->edit(), curr->Command1}));
}

}  // namespace
}  // namespace tolvane
