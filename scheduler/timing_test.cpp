/*
 * Tests the Timing editor window and the scheduler tick behind it, against fake clock, message,
 * opener, power, connection and file services. Each task takes three lines in the list file
 * (trigger text, action text, code) and one row in each of List2, List3 and List4. The tests cover
 * which tasks a tick runs and which it removes, how a window made later takes over the scheduler's
 * list, message boxes that hold ticks back, failed reads and saves, the editor's commands and its
 * accessibility.
 */
#include "scheduler/scheduler_windows_fixture.h"
#include "tests/support/accessibility.h"

#include <QDir>

namespace tolvane {
namespace {

class TimingWindowTest : public SchedulerWindowsTest {};

// The scheduler tick

TEST_F(TimingWindowTest, TwoTasksDueInOneTickRunInRowOrderAndLeaveListAndFile) {
    // Four tasks: a program at 12:00, a hang-up on connecting, a site on today's date, and a
    // program at 12:01.
    writeLines({"בשעה: 12:00", "הפעל תוכנה: first", "T|12:00|P|first|", "בהתחברות לאינטרנט",
                "ניתוק מהאינטרנט", "C|D|", "בתאריך: 08/12/26", "פתח אתר : second",
                "D|08/12/26|W|second|", "בשעה: 12:01", "הפעל תוכנה: later", "T|12:01|P|later|"});
    Timing* timing = loadTiming();
    ASSERT_TRUE(timing);
    EXPECT_FALSE(timing->isVisible());
    EXPECT_TRUE(timing->Timer1->isActive());
    // The tick runs every 5000 ms, and it is already running although the window is hidden.
    EXPECT_EQ(timing->Timer1->interval(), 5000);

    // At 12:00:03 the 12:00 and today's-date tasks run in row order; the connect task and the
    // 12:01 task wait. The two that ran leave the lists and the file.
    setClock(12, 0, 3);
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.opener.opened, QStringList({"first", "second"}));
    EXPECT_EQ(listRows(timing->List2), QStringList({"בהתחברות לאינטרנט", "בשעה: 12:01"}));
    EXPECT_EQ(listRows(timing->List3), QStringList({"ניתוק מהאינטרנט", "הפעל תוכנה: later"}));
    EXPECT_EQ(listRows(timing->List4), QStringList({"C|D|", "T|12:01|P|later|"}));
    EXPECT_EQ(fileLines(), QStringList({"בהתחברות לאינטרנט", "ניתוק מהאינטרנט", "C|D|",
                                        "בשעה: 12:01", "הפעל תוכנה: later", "T|12:01|P|later|"}));

    // Nothing is due at 12:00:08. At 12:01:01 "later" runs and is removed, leaving only the
    // connect task.
    setClock(12, 0, 8);
    timing->Timer1_Timer();
    setClock(12, 1, 1);
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.opener.opened, QStringList({"first", "second", "later"}));
    EXPECT_EQ(fileLines(), QStringList({"בהתחברות לאינטרנט", "ניתוק מהאינטרנט", "C|D|"}));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Started without its window, as at program start, the scheduler works on the file's list; the
// window, made when first opened, takes that list over, and from then on ticks work on its
// lists, unsaved edits included.
TEST_F(TimingWindowTest, TheWindowFirstOpenedTakesOverTheListTheSchedulerRanOn) {
    // With no window yet, the scheduler's tick opens "a" and saves: two tasks remain, so the file
    // has 6 lines.
    writeCodes({"T|12:00|P|a|", "C|P|mail|", "T|12:01|P|b|"});
    scheduler->start();
    EXPECT_TRUE(scheduler->timer()->isActive());
    EXPECT_EQ(windows.find<Timing>(), nullptr);
    setClock(12, 0, 3);
    scheduler->tick();
    EXPECT_EQ(fakes.opener.opened, QStringList({"a"}));
    EXPECT_EQ(fileLines().size(), 6);

    // The new window shows the list as the tick left it and shares the scheduler's timer object.
    Timing* timing = openEditor();
    ASSERT_TRUE(timing);
    EXPECT_EQ(listRows(timing->List4), QStringList({"C|P|mail|", "T|12:01|P|b|"}));
    EXPECT_EQ(timing->Timer1, scheduler->timer());
    // Deletes the connect task only in the window's lists, then Command9 hides the window and the
    // timer runs again.
    timing->List2->setCurrentRow(0);
    timing->Command2->click();
    timing->Command9->click();
    EXPECT_TRUE(scheduler->timer()->isActive());

    // Running "b" removes it and saves the window's lists, so the deletion reaches the file along
    // with the removal.
    setClock(12, 1, 1);
    scheduler->tick();
    EXPECT_EQ(fakes.opener.opened, QStringList({"a", "b"}));
    EXPECT_EQ(timing->List2->count(), 0);
    EXPECT_EQ(fileLines(), QStringList()) << "the unsaved deletion went with the save";
}

// Asked for while a tick, begun before the window existed, waits in its box, the window is made
// but comes up only after the tick, showing what the tick left.
TEST_F(TimingWindowTest, AWindowFirstMadeDuringATickComesUpAfterItWithTheTickedList) {
    // The upgrade task shows a message box. onShow runs while the box is up, standing in for the
    // user opening the editor then.
    writeCodes({"T|12:00|U|", "T|12:00|P|a|", "C|P|mail|"});
    scheduler->start();
    setClock(12, 0, 3);
    fakes.messages.onShow = [&] {
        Timing* timing = openEditor();
        ASSERT_TRUE(timing);
        EXPECT_FALSE(timing->isVisible());
        // All three tasks are still listed, since the upgrade task goes only after its box closes.
        EXPECT_EQ(timing->List2->count(), 3);
    };
    scheduler->tick();
    fakes.messages.onShow = nullptr;
    Timing* timing = windows.find<Timing>();
    ASSERT_TRUE(timing);
    EXPECT_TRUE(timing->isVisible());
    // The upgrade and "a" are gone, and only the connect task is left for the window to show.
    EXPECT_EQ(listRows(timing->List4), QStringList({"C|P|mail|"}));
    EXPECT_EQ(fakes.opener.opened, QStringList({"a"}));
}

// Read-only file: each of the two removals tries to save and fails. Each failure shows two boxes,
// the error titled "Error" and then the path titled with the app's name, and leaves the file's
// bytes unchanged.
TEST_F(TimingWindowTest, AFailedSaveAfterEachRemovalIsToldAndTheTasksStayGone) {
    writeCodes({"T|12:00|P|a|", "S|P|start|", "T|12:00|P|b|"});
    makeReadOnly();
    const QByteArray before = listBytes();
    Timing* timing = loadTiming();
    timing->Timer1_Timer();
    EXPECT_EQ(boxTexts(), QStringList({"There has been a error!", listPath(),
                                       "There has been a error!", listPath()}));
    EXPECT_EQ(fakes.messages.shown.at(0).title, "Error");
    EXPECT_EQ(fakes.messages.shown.at(1).title, "Tolvane");
    EXPECT_EQ(fakes.messages.shown.at(1).buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(listBytes(), before);
    // The removed tasks stay gone from the lists although the save failed; the at-start task stays
    // after running.
    EXPECT_EQ(listRows(timing->List4), QStringList({"S|P|start|"}));

    // At-start tasks run only on the first tick, so the second tick adds nothing.
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.opener.opened, QStringList({"a", "start", "b"}));
}

// While the editor is shown the timer is stopped, and a tick called directly runs nothing.
TEST_F(TimingWindowTest, AtStartTasksWaitForTheFirstTickAfterTheEditorCloses) {
    writeCodes({"S|P|start|"});
    Timing* timing = loadTiming();
    openEditor();
    timing->Timer1_Timer();
    EXPECT_FALSE(timing->Timer1->isActive()) << "paused while the editor is shown";
    EXPECT_TRUE(fakes.opener.opened.isEmpty());

    // Command9 hides the window but keeps it, and restarts the timer. Of the two ticks that
    // follow, only the first runs the at-start task, which stays listed.
    timing->Command9->click();
    EXPECT_FALSE(timing->isVisible());
    EXPECT_EQ(windows.find<Timing>(), timing);
    EXPECT_TRUE(timing->Timer1->isActive());
    timing->Timer1_Timer();
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.opener.opened, QStringList({"start"}));
    EXPECT_EQ(timing->List2->count(), 1);
}

// An upgrade task at 12:00 shows its box during the first tick. Three ticks called while the box
// is up run nothing, even the at-start one.
TEST_F(TimingWindowTest, WhileATickWaitsInItsBoxNoTickRunsAndTheEditorOpensAfterIt) {
    writeCodes({"T|12:00|U|", "S|P|start|", "C|P|mail|"});
    Timing* timing = loadTiming();
    int nestedTicks = 0;
    fakes.messages.onShow = [&] {
        EXPECT_EQ(timing->List2->count(), 3);
        EXPECT_EQ(fileLines().size(), 9) << "the upgrade task goes once its box is closed";
        // The connection comes up while the box is open; the connect task runs only on a later
        // tick.
        fakes.connection.current = InternetConnection::State::Connected;
        for (; nestedTicks < 3; ++nestedTicks)
            timing->Timer1_Timer();
        EXPECT_TRUE(fakes.opener.opened.isEmpty());
        // Asked for during the tick, the editor stays hidden until the tick ends.
        openEditor();
        EXPECT_FALSE(timing->isVisible()) << "not over the lists the tick works on";
    };
    timing->Timer1_Timer();
    fakes.messages.onShow = nullptr;

    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Update");
    EXPECT_EQ(fakes.messages.shown[0].title, "Tolvane");
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageBoxes::Icon::None);
    // After the box closes, the at-start task runs once and the upgrade task goes: two tasks
    // remain, so the file has 6 lines.
    EXPECT_EQ(fakes.opener.opened, QStringList({"start"}));
    EXPECT_EQ(listRows(timing->List4), QStringList({"S|P|start|", "C|P|mail|"}));
    EXPECT_EQ(fileLines().size(), 6);
    EXPECT_TRUE(timing->isVisible());

    // Closing the editor restarts ticks, and the next one sees the connection up and runs "mail".
    timing->Command9->click();
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.opener.opened, QStringList({"start", "mail"}))
        << "the connection that came up meanwhile";
}

TEST_F(TimingWindowTest, EachActionGoesToItsPlatformServiceAndAFailedLookIsTold) {
    // One at-start task for each action, plus an upgrade on connecting. Loading with a failed
    // connection look shows "ERROR".
    writeCodes({"S|S|", "S|C|", "S|D|", "S|P|/usr/bin/x|", "S|W|http:\\\\site.test|", "C|U|"});
    fakes.connection.current = InternetConnection::State::Failed;
    Timing* timing = loadTiming();
    EXPECT_EQ(boxTexts(), QStringList({"ERROR"}));
    EXPECT_EQ(fakes.messages.shown[0].title, "Tolvane");

    fakes.connection.current = InternetConnection::State::Connected;
    // The first tick sends each action to its service: power off, dial, hang up, and open for the
    // program and the site.
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.power.powerOffs, 1);
    EXPECT_EQ(fakes.connection.dials, 1);
    EXPECT_EQ(fakes.connection.hangUps, 1);
    EXPECT_EQ(fakes.opener.opened, QStringList({"/usr/bin/x", "http:\\\\site.test"}));
    // The failed look left the connection counted as down, so now finding it up fires the
    // connect-triggered upgrade.
    EXPECT_EQ(boxTexts(), QStringList({"ERROR", "Update"})) << "a failed look counts as down";
    // All six rows stay: at-start and connect tasks are kept after running.
    EXPECT_EQ(timing->List2->count(), 6);
}

// The task list file

TEST_F(TimingWindowTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // A directory where the list file should be cannot be read. The editor opens empty and shows
    // no message.
    ASSERT_TRUE(QDir(fakes.app.folder).mkpath("Timing.Dat/inside"));
    Timing* timing = openEditor();
    EXPECT_EQ(timing->List2->count(), 0);
    EXPECT_TRUE(fakes.messages.shown.empty());
    // Command6 tries to write the list. The error names the path, the directory and its content
    // survive, and the window hides anyway.
    timing->Command6->click();
    EXPECT_EQ(boxTexts(), QStringList({"There has been a error!", listPath()}));
    EXPECT_TRUE(QDir(listPath()).exists("inside"));
    EXPECT_FALSE(timing->isVisible()) << "the window still closes";
}

// Read-only file: the failed save leaves the file at two tasks, but the next tick works on the
// edited list and runs only "b".
TEST_F(TimingWindowTest, AReadOnlyFileStaysAndTheEditsStayInUse) {
    writeCodes({"T|12:00|P|a|", "T|12:00|P|b|"});
    makeReadOnly();
    Timing* timing = openEditor();
    timing->List2->setCurrentRow(0);
    timing->Command2->click();
    timing->Command6->click();
    EXPECT_EQ(boxTexts(), QStringList({"There has been a error!", listPath()}));
    EXPECT_EQ(fileLines().size(), 6);
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.opener.opened, QStringList({"b"}));
}

// Commands

TEST_F(TimingWindowTest, AddIsRefusedAtFifteenUntilOneIsDeleted) {
    // Fifteen time tasks, 1:1 through 1:15, fill the list to the limit at which adding is refused.
    QStringList codes;
    for (int i = 1; i <= 15; ++i)
        codes << QStringLiteral("T|1:%1|P|x|").arg(i);
    writeCodes(codes);
    Timing* timing = openEditor();
    timing->Command1->click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(timing->isEnabled());

    // Selecting in List3 selects the same row in all three lists. Deleting row 14 leaves
    // "T|1:14|P|x|" last, and adding then opens a dialog.
    timing->List3->setCurrentRow(14);
    EXPECT_EQ(selectedRows(timing), std::vector<int>({14, 14, 14}));
    timing->Command2->click();
    EXPECT_EQ(listRows(timing->List4).last(), "T|1:14|P|x|");
    timing->Command1->click();
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(timing->isEnabled());
    // A new task is marked by the number 0 in the dialog's Stat.
    EXPECT_EQ(dialog()->Stat->text(), "0");
    EXPECT_EQ(dialog()->windowTitle(), "הוספת משימה חדשה");
}

TEST_F(TimingWindowTest, EditOpensTheSelectedTaskWithItsOptionsOrNothing) {
    writeCodes({"T|12:00|P|a|", "S|U|"});
    Timing* timing = openEditor();
    // With no row selected, the edit button opens nothing.
    timing->Command3->click();
    EXPECT_EQ(dialog(), nullptr);

    timing->List2->setCurrentRow(1);
    timing->Command3->click();
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(timing->isEnabled());
    // Row 1 opens as task number 2, since numbers count from 1.
    EXPECT_EQ(dialog()->Stat->text(), "2");
    EXPECT_EQ(dialog()->windowTitle(), "עריכת קיצור דרך קיים");
    EXPECT_TRUE(dialog()->Option3->isChecked());
    EXPECT_TRUE(dialog()->Option10->isChecked());
}

TEST_F(TimingWindowTest, DeleteAndClearChangeTheSchedulersListButNotTheFile) {
    writeCodes({"S|P|a|", "S|P|b|", "S|P|c|"});
    const QByteArray before = listBytes();
    Timing* timing = openEditor();
    // Deleting through List1, the number column, removes the task from every list and clears all
    // the selections.
    timing->List1->setCurrentRow(1);
    timing->Command2->click();
    EXPECT_EQ(listRows(timing->List3), QStringList({"what S|P|a|", "what S|P|c|"}));
    EXPECT_EQ(listRows(timing->List4), QStringList({"S|P|a|", "S|P|c|"}));
    EXPECT_EQ(selectedRows(timing), std::vector<int>({-1, -1, -1}));
    timing->Command2->click();
    EXPECT_EQ(timing->List2->count(), 2) << "nothing selected, nothing deleted";

    // Clearing asks with Yes and No, and answering No keeps both rows.
    fakes.messages.answer = MessageBoxes::Answer::No;
    timing->Command5->click();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "? פעולה זאת תנקה את כל הרשימה, אתה בטוח שברצונך לבצעה");
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(timing->List2->count(), 2);

    // Closing the editor writes nothing, yet the next tick runs the at-start tasks from the edited
    // list.
    timing->Command9->click();
    timing->Timer1_Timer();
    EXPECT_EQ(fakes.opener.opened, QStringList({"a", "c"}));
    EXPECT_EQ(listBytes(), before);

    // Reopening shows the unsaved edits, and a confirmed clear empties the lists while the file
    // keeps its bytes.
    openEditor();
    EXPECT_EQ(timing->List2->count(), 2) << "shown again with its unsaved edits";
    fakes.messages.answer = MessageBoxes::Answer::Yes;
    timing->Command5->click();
    EXPECT_EQ(timing->List4->count(), 0);
    EXPECT_EQ(listBytes(), before);
}

TEST_F(TimingWindowTest, RunDoesTheSelectedTasksActionNowAndKeepsTheTask) {
    writeCodes({"T|23:00|P|x|", "T|23:00|S|"});
    Timing* timing = openEditor();
    // Run with no selection does nothing.
    timing->Command4->click();
    EXPECT_TRUE(fakes.opener.opened.isEmpty());

    timing->List2->setCurrentRow(0);
    timing->Command4->click();
    EXPECT_EQ(fakes.opener.opened, QStringList({"x"}));

    // A shutdown task asks first: No leaves the power on, and Yes powers off once. Running a task
    // keeps it in the lists and the file.
    timing->List2->setCurrentRow(1);
    fakes.messages.answer = MessageBoxes::Answer::No;
    timing->Command4->click();
    EXPECT_EQ(fakes.power.powerOffs, 0);
    EXPECT_EQ(boxTexts(), QStringList({"? פעולה זאת תכבה את המחשב, אתה בטוח שברצונך לבצעה"}));
    fakes.messages.answer = MessageBoxes::Answer::Yes;
    timing->Command4->click();
    EXPECT_EQ(fakes.power.powerOffs, 1);
    EXPECT_EQ(timing->List2->count(), 2);
    EXPECT_EQ(fileLines().size(), 6);
}

TEST_F(TimingWindowTest, ClosingOnlyHidesItAndAnEndingSessionIsNotHeldUp) {
    writeCodes({"S|U|", "T|13:00|P|later|"});
    Timing* timing = openEditor();
    // While the dialog is open, closing the editor is refused and the window stays.
    timing->Command1->click();
    EXPECT_FALSE(timing->close()) << "the open dialog is the way back";
    EXPECT_TRUE(timing->isVisible());
    dialog()->Command3->click();
    EXPECT_TRUE(timing->isEnabled());

    // Once the dialog is gone, closing only hides the window and the timer keeps running. The
    // first tick then runs the at-start upgrade and shows "Update".
    EXPECT_FALSE(timing->close());
    EXPECT_FALSE(timing->isVisible());
    EXPECT_TRUE(timing->Timer1->isActive());
    EXPECT_TRUE(fakes.messages.shown.empty()) << "the close box writes nothing";
    timing->Timer1_Timer();
    EXPECT_EQ(boxTexts(), QStringList({"Update"}));

    // A log-out that is then cancelled: the close is taken, yet the scheduler lives on and
    // runs its at-start tasks no second time.
    fakes.program.ending = true;
    openEditor();
    timing->Command1->click();
    EXPECT_TRUE(timing->close());
    EXPECT_TRUE(dialog()->close());
    EXPECT_TRUE(timing->close());
    fakes.program.ending = false;
    settle();
    // After the cancelled log-out the same Timing object remains, hidden and ticking. At 13:00:02
    // it runs "later" and shows no second "Update".
    ASSERT_EQ(windows.find<Timing>(), timing);
    EXPECT_FALSE(timing->isUnloaded());
    EXPECT_FALSE(timing->isVisible());
    EXPECT_TRUE(timing->Timer1->isActive());
    setClock(13, 0, 2);
    timing->Timer1_Timer();
    EXPECT_EQ(boxTexts(), QStringList({"Update"}));
    EXPECT_EQ(fakes.opener.opened, QStringList({"later"}));
}

// Accessibility

// The task list reads column by column, each row's text as the window shows it; the number
// column, which the user does not choose from, is left out by Tab.
TEST_F(TimingWindowTest, AScreenReaderReadsTheTaskListAndTabSkipsTheNumbers) {
    // The list text given for each task is what List2 and List3 show and report to a screen
    // reader.
    writeLines({QStringLiteral("בשעה: 8:30"), QStringLiteral("הפעל תוכנה: /usr/bin/backup"),
                "T|8:30|P|/usr/bin/backup|", QStringLiteral("בפעלת התוכנה"),
                QStringLiteral("פתח אתר : site.test"), "S|W|site.test|"});
    Timing* timing = openEditor();
    ASSERT_TRUE(timing);
    EXPECT_EQ(unnamedControls(timing), std::vector<std::string>());
    EXPECT_EQ(accessibleName(timing), "תזמון משימות");
    EXPECT_EQ(accessibleName(timing->List1), "מספרי המשימות");
    EXPECT_EQ(accessibleName(timing->List2), "שעות התזמון");
    EXPECT_EQ(accessibleName(timing->List3), "המשימות המתוזמנות");
    EXPECT_EQ(wrongRoles({{timing->List2, QAccessible::List},
                          {timing->List3, QAccessible::List},
                          {timing->Label2, QAccessible::StaticText},
                          {timing->Command4, QAccessible::Button}}),
              std::vector<std::string>());

    EXPECT_EQ(accessibleRows(timing->List2),
              QStringList({QStringLiteral("בשעה: 8:30"), QStringLiteral("בפעלת התוכנה")}));
    EXPECT_EQ(accessibleRows(timing->List3),
              QStringList({QStringLiteral("הפעל תוכנה: /usr/bin/backup"),
                           QStringLiteral("פתח אתר : site.test")}));
    // List1 is disabled, which is why Tab leaves it out.
    EXPECT_TRUE(accessibleState(timing->List1).disabled);

    // After the two lists, Tab visits the buttons in the order shown here, which is not their
    // numeric order.
    EXPECT_EQ(tabWalk(timing, timing->List2),
              controlNames({timing->List2, timing->List3, timing->Command1, timing->Command3,
                            timing->Command2, timing->Command4, timing->Command5, timing->Command9,
                            timing->Command6}));
}

}  // namespace
}  // namespace tolvane
