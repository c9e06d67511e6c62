/*
 * Exercises the shortcut editor against fake services: the list file SC.Dat in fakes.app.folder, a
 * fake tray menu, fake message boxes, a fake file opener and a program-ending flag. openEditor
 * returns nullptr when the editor refuses to load. The groups cover reading and writing the list
 * file, the menu's shortcut items, selection shared by the three columns, each command, and what a
 * screen reader and Tab find. Many tests read the file back with listBytes and the menu through
 * captions, targets and shortcutItemCount.
 */
#include "shortcuts/shortcut_windows_fixture.h"
#include "tests/support/accessibility.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <functional>
#include <vector>

namespace tolvane {
namespace {

class ShortcutEditorTest : public ShortcutWindowsTest {};

// Loading and the list file

TEST_F(ShortcutEditorTest, ReadsAWindowsFileWithHebrewAndAnOddLastLine) {
    // Five lines: the blank fourth line is the second record's target, and the fifth line is a
    // name with no target line after it.
    writeList("\xE3\xE5\xE0\xF8 \r\nC:\\Mail.exe\r\n  \r\n\r\n\xE0\xFA\xF8\r\n");
    ShortCuts* editor = openEditor();
    ASSERT_TRUE(editor);
    // Loading keeps spaces as they are: the first name keeps its trailing space and a line of two
    // spaces is a name.
    EXPECT_EQ(rows(editor->List2),
              QStringList({QStringLiteral("דואר "), "  ", QStringLiteral("אתר")}));
    // The odd last line becomes a record with an empty target.
    EXPECT_EQ(rows(editor->List3), QStringList({"C:\\Mail.exe", "", ""}));
    // List1 holds fifteen numbers however many records load, and List4 is empty again once loading
    // ends.
    EXPECT_EQ(editor->List1->count(), 15);
    EXPECT_EQ(editor->List4->count(), 0);
    EXPECT_EQ(selectedRows(editor), std::vector<int>({-1, -1, -1}));
}

TEST_F(ShortcutEditorTest, AMissingFileIsCreatedEmptyAndTheEditorOpensOnIt) {
    // A stale item shows whether opening rebuilds the menu.
    menu.addShortcutItem()->setText("stale");
    ShortCuts* editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->List2->count(), 0);
    // With no records, not even number 1 can be chosen.
    EXPECT_FALSE(editor->List1->item(0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(listBytes(), QByteArray());
    // No caption is shown, yet one shortcut item remains; a later test shows it is hidden.
    EXPECT_EQ(menu.captions(), QStringList());
    EXPECT_EQ(menu.shortcutItemCount(), 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ShortcutEditorTest, AFileThatCannotBeReadIsLeftAloneAndTheEditorStaysShut) {
    // A folder named SC.Dat makes the list unreadable as a file.
    ASSERT_TRUE(QDir(fakes.app.folder).mkpath("SC.Dat/inside"));
    menu.addShortcutItem()->setText("stale");
    // Loading fails, so no editor is made; the folder is left in place, the stale caption goes and
    // no box is shown.
    EXPECT_EQ(openEditor(), nullptr);
    settle();
    EXPECT_EQ(windows.find<ShortCuts>(), nullptr);
    EXPECT_TRUE(QDir(listPath()).exists("inside"));
    EXPECT_EQ(menu.captions(), QStringList());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ShortcutEditorTest, SavingWritesTwoCrLfLinesPerRecordInTheCodePage) {
    // Row 2 holds the pair "x", "y", which the delete below removes before saving.
    writeRecords({QStringLiteral("דואר"), "C:\\Mail.exe", " a ", "", "x", "y"});
    ShortCuts* editor = openEditor();
    editor->List1->setCurrentRow(2);
    editor->Command2->click();
    editor->Command6->click();
    // Each record becomes two CRLF-ended lines. The name with spaces round it is written
    // unchanged, and an empty target becomes an empty line.
    EXPECT_EQ(listBytes(), "\xE3\xE5\xE0\xF8\r\nC:\\Mail.exe\r\n a \r\n\r\n");
    EXPECT_TRUE(editor->isUnloaded());
    EXPECT_EQ(menu.captions(), QStringList({QStringLiteral("דואר"), " a "}));
    EXPECT_EQ(menu.targets(), QStringList({"C:\\Mail.exe", ""}));
}

// When a character falls outside the code page, the file starts with the UTF-8 byte order mark EF
// BB BF, and loading reads it back unchanged.
TEST_F(ShortcutEditorTest, TextTheCodePageCannotHoldIsSavedAsUtf8NotAsQuestionMarks) {
    writeList("");
    ShortCuts* editor = openEditor();
    editor->List2->addItem(QStringLiteral("Отчёт 😀"));
    editor->List3->addItem(QStringLiteral("/home/u/отчёт.odt"));
    editor->Command6->click();
    settle();
    EXPECT_TRUE(listBytes().startsWith("\xEF\xBB\xBF"));
    editor = openEditor();
    EXPECT_EQ(rows(editor->List2), QStringList({QStringLiteral("Отчёт 😀")}));
    EXPECT_EQ(rows(editor->List3), QStringList({QStringLiteral("/home/u/отчёт.odt")}));
}

TEST_F(ShortcutEditorTest, AReadOnlyFileFailsOnceStaysUnchangedAndTheEditorStillCloses) {
    writeRecords({"old", "t"});
    QFile::setPermissions(listPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ShortCuts* editor = openEditor();
    // The second Command5, answered Yes, clears the list, so close-and-save has an empty list to
    // write.
    editor->Command5->click();  // the fake box answers Ok, which is not Yes
    fakes.messages.answer = MessageBoxes::Answer::Yes;
    editor->Command5->click();
    fakes.messages.shown.clear();
    editor->Command6->click();

    // Exactly one error box appears, the file keeps its old bytes and the editor still unloads.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "There has been a error!");
    EXPECT_EQ(fakes.messages.shown[0].title, "Error");
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(listBytes(), "old\r\nt\r\n");
    EXPECT_TRUE(editor->isUnloaded());
    // The menu has already been rebuilt from the cleared list, although the write failed.
    EXPECT_EQ(menu.captions(), QStringList()) << "the menu already shows the unsaved list";
}

TEST_F(ShortcutEditorTest, ClosingWithoutSavingKeepsFileAndMenu) {
    writeRecords({"a", "1", "b", "2"});
    // Closing with save once makes the menu show a and b before the unsaved edits.
    openEditor()->Command6->click();  // the menu now shows the file
    settle();
    const QByteArray before = listBytes();

    ShortCuts* editor = openEditor();
    fakes.messages.answer = MessageBoxes::Answer::Yes;
    editor->Command5->click();
    editor->List2->addItem("new");
    editor->List3->addItem("3");
    // Command9 closes without saving, so the clear and the added record are lost, and the next
    // opening reads the file again.
    editor->Command9->click();
    settle();
    EXPECT_EQ(listBytes(), before);
    EXPECT_EQ(menu.captions(), QStringList({"a", "b"}));
    editor = openEditor();
    EXPECT_EQ(rows(editor->List2), QStringList({"a", "b"}));
}

// Start-up fills the menu without the editor, as loading the editor and unloading it again
// did: the same items, the same file afterwards and the same boxes, whatever the file holds.
TEST_F(ShortcutEditorTest, StartUpFillsTheMenuAsLoadingAndUnloadingTheEditorDid) {
    // Each start names its case and prepares the folder and file before both runs.
    struct Start {
        const char* what;
        std::function<void()> prepare;
    };
    const std::vector<Start> starts = {
        {"records, an odd last line",
         [&] { writeList("\xE3\xE5\xE0\xF8\r\nC:\\M.exe\r\n&x\r\n"); }},
        {"more than fifteen", [&] { writeNumberedRecords(17); }},
        {"empty", [&] { writeList(""); }},
        {"missing", [] {}},
        {"unreadable", [&] { ASSERT_TRUE(QDir(fakes.app.folder).mkpath("SC.Dat/inside")); }},
        {"missing, no folder to write it in",
         [&] {
             // Making the folder path pass through a regular file means no list file can be
             // created there.
             const QString file = QDir(fakes.app.folder).filePath("a-file");
             QFile(file).open(QIODevice::WriteOnly);
             fakes.app.folder = file + "/below";
         }},
    };
    // Both runs are compared on captions, targets, the file's bytes afterwards and the texts of
    // any boxes shown.
    const auto outcome = [&](const FakeShortcutMenu& shown) {
        QStringList boxes;
        for (const auto& box : fakes.messages.shown)
            boxes << box.text;
        return QStringList{shown.captions().join('|'), shown.targets().join('|'), listBytes(),
                           boxes.join('|')};
    };
    const QString folder = fakes.app.folder;
    for (const Start& start : starts) {
        // Restores the folder, removes SC.Dat whether it is a folder or a file, forgets earlier
        // boxes and prepares the case again, so both runs start alike.
        const auto reset = [&] {
            fakes.app.folder = folder;
            QDir(listPath()).removeRecursively();
            QFile::remove(listPath());
            fakes.messages.shown.clear();
            start.prepare();
        };
        reset();
        menu.addShortcutItem()->setText("stale");
        // The editor run: load returns null for an unreadable file, and then only the menu shows
        // what it did.
        if (ShortCuts* editor = windows.load<ShortCuts>()) {
            editor->Update_Lists();
            windows.unload<ShortCuts>();
        }
        settle();
        const QStringList byEditor = outcome(menu);

        reset();
        FakeShortcutMenu startMenu;
        startMenu.addShortcutItem()->setText("stale");
        // The start-up run uses its own menu with its own stale item, so both menus begin the
        // same.
        ShortCuts::loadMenuItems(fakes.services(), startMenu);
        EXPECT_EQ(outcome(startMenu), byEditor) << start.what;
    }
}

// The tray menu's items

TEST_F(ShortcutEditorTest, TheMenuFollowsTheListAsItShrinksEmptiesAndRepeatsNames) {
    writeNumberedRecords(5);
    ShortCuts* editor = openEditor();
    editor->Update_Lists();
    EXPECT_EQ(menu.captions().size(), 5);

    // Two equal names still give two separate items.
    editor->List2->item(0)->setText("same");
    editor->List2->item(1)->setText("same");
    // Rows 4 down to 2 are removed from both columns, leaving two records.
    for (int i = 4; i >= 2; --i) {
        delete editor->List2->takeItem(i);
        delete editor->List3->takeItem(i);
    }
    editor->Update_Lists();
    EXPECT_EQ(menu.captions(), QStringList({"same", "same"}));
    EXPECT_EQ(menu.targets(), QStringList({"target1", "target2"}));
    EXPECT_EQ(menu.shortcutItemCount(), 2);

    editor->List2->clear();
    editor->List3->clear();
    // An empty list leaves one shortcut item, hidden, with no caption counted.
    editor->Update_Lists();
    EXPECT_EQ(menu.captions(), QStringList());
    EXPECT_EQ(menu.shortcutItemCount(), 1);
    EXPECT_FALSE(menu.items[0]->isVisible());
}

TEST_F(ShortcutEditorTest, AHandEditedListOfMoreThanFifteenIsShownAndRemovedWhole) {
    writeNumberedRecords(17);
    ShortCuts* editor = openEditor();
    // A hand-edited file of seventeen records is shown whole, not cut at fifteen.
    editor->Update_Lists();
    EXPECT_EQ(menu.captions().size(), 17);
    EXPECT_EQ(menu.targets().last(), "target17");

    editor->List1->setCurrentRow(0);
    editor->Command2->click();
    // A delete clears the selection, so row 0 has to be chosen again before the second delete.
    editor->List1->setCurrentRow(0);
    editor->Command2->click();
    editor->Update_Lists();
    EXPECT_EQ(menu.captions().size(), 15);
    EXPECT_EQ(menu.shortcutItemCount(), 15);
    // After two deletes, fifteen items remain and they start from name3.
    EXPECT_EQ(menu.captions().first(), "name3");
}

TEST_F(ShortcutEditorTest, CaptionsAreShownLiterally) {
    writeRecords({"Tom & Jerry", "a", "-", "b", "x\ty", "c"});
    openEditor()->Update_Lists();
    // The captions are escaped for display: "&" is doubled, "-" stays text rather than becoming a
    // separator, and a tab shows as a space. Targets are left as written.
    EXPECT_EQ(menu.captions(), QStringList({"Tom && Jerry", "-", "x y"}));
    for (const QAction* item : menu.items)
        EXPECT_FALSE(item->isSeparator());
    EXPECT_EQ(menu.targets(), QStringList({"a", "b", "c"}));
}

// Selection

TEST_F(ShortcutEditorTest, ARowChosenInAnyColumnIsChosenInAllThree) {
    writeNumberedRecords(4);
    ShortCuts* editor = openEditor();
    editor->List1->setCurrentRow(1);
    EXPECT_EQ(selectedRows(editor), std::vector<int>({1, 1, 1}));
    editor->List3->setCurrentRow(3);
    EXPECT_EQ(selectedRows(editor), std::vector<int>({3, 3, 3}));
    editor->List2->setCurrentRow(0);
    EXPECT_EQ(selectedRows(editor), std::vector<int>({0, 0, 0}));
    // Syncing the columns selects one item in List2, not one more for each column it passes
    // through.
    EXPECT_EQ(editor->List2->selectedItems().size(), 1);
}

TEST_F(ShortcutEditorTest, ANumberWithNoRecordCannotBeChosenAndLeavesNoGap) {
    writeNumberedRecords(2);
    ShortCuts* editor = openEditor();
    EXPECT_TRUE(editor->List1->item(1)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(editor->List1->item(2)->flags() & Qt::ItemIsSelectable);

    editor->List1->setCurrentRow(1);
    // Number 10 has no record, so choosing it clears the selection in all three columns.
    editor->List1->setCurrentRow(9);
    EXPECT_EQ(selectedRows(editor), std::vector<int>({-1, -1, -1}));
    editor->Command3->click();
    // With nothing selected, edit opens no dialog and delete removes nothing.
    editor->Command2->click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(rows(editor->List2), QStringList({"name1", "name2"}));

    editor->List2->addItem("name3");
    editor->List3->addItem("target3");
    // Whether a number can be chosen follows the record count, so adding a third record makes
    // number 3 choosable.
    EXPECT_TRUE(editor->List1->item(2)->flags() & Qt::ItemIsSelectable);
}

// Commands

TEST_F(ShortcutEditorTest, DeleteMovesTheRowsBelowUpAndSelectsNothing) {
    writeNumberedRecords(4);
    ShortCuts* editor = openEditor();
    editor->List2->setCurrentRow(1);
    editor->Command2->click();
    EXPECT_EQ(rows(editor->List2), QStringList({"name1", "name3", "name4"}));
    EXPECT_EQ(rows(editor->List3), QStringList({"target1", "target3", "target4"}));
    EXPECT_EQ(selectedRows(editor), std::vector<int>({-1, -1, -1}));
    EXPECT_TRUE(editor->List2->selectedItems().isEmpty());
    // The rows move up beneath the deleted one, while the fifteen numbers stay.
    EXPECT_EQ(editor->List1->count(), 15);
}

TEST_F(ShortcutEditorTest, AddIsRefusedAtFifteenUntilOneIsDeleted) {
    writeNumberedRecords(15);
    ShortCuts* editor = openEditor();
    // With fifteen records, add opens no dialog and shows nothing.
    editor->Command1->click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(editor->isEnabled());

    // Deleting row 14 leaves fourteen records, so add works again.
    editor->List1->setCurrentRow(14);
    editor->Command2->click();
    EXPECT_EQ(rows(editor->List2).last(), "name14");
    editor->Command1->click();
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->Stat->text(), "0");
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("הוספת קיצור דרך חדש"));
    EXPECT_EQ(dialog()->Text1->text(), "");
    EXPECT_EQ(dialog()->Text2->text(), "");
}

TEST_F(ShortcutEditorTest, EditPassesTheRecordAndItsNumberOrDoesNothing) {
    writeNumberedRecords(4);
    ShortCuts* editor = openEditor();
    editor->Command3->click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(editor->isEnabled());

    editor->List3->setCurrentRow(2);
    editor->Command3->click();
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(editor->isEnabled());
    // Row 2 in List3 is passed as record number 3.
    EXPECT_EQ(dialog()->Stat->text(), "3");
    EXPECT_EQ(dialog()->Text1->text(), "name3");
    EXPECT_EQ(dialog()->Text2->text(), "target3");
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("עריכת קיצור דרך קיים"));
}

TEST_F(ShortcutEditorTest, WhileTheDialogIsOpenTheEditorCannotBeClosed) {
    writeNumberedRecords(1);
    ShortCuts* editor = openEditor();
    editor->Command1->click();
    // The dialog's open state makes the editor refuse to close.
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isVisible());
    dialog()->Command1->click();
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(editor->close());
    settle();

    editor = openEditor();
    editor->Command1->click();
    // Once the program is ending, closing is no longer refused, even with the dialog open.
    fakes.program.ending = true;
    EXPECT_TRUE(editor->close()) << "log-off is never held up";
}

TEST_F(ShortcutEditorTest, RunOpensTheSelectedTargetSavedOrNot) {
    writeNumberedRecords(2);
    ShortCuts* editor = openEditor();
    // With no selection, Run still calls the opener, passing an empty target.
    editor->Command4->click();
    editor->List2->addItem("new");
    editor->List3->addItem("http:\\\\example.test");
    editor->List2->setCurrentRow(2);
    // The record added only in the window is opened as written.
    editor->Command4->click();
    EXPECT_EQ(fakes.opener.opened, QStringList({"", "http:\\\\example.test"}));
}

TEST_F(ShortcutEditorTest, ClearAsksFirstAndKeepsTheNumbers) {
    writeNumberedRecords(3);
    ShortCuts* editor = openEditor();
    editor->List1->setCurrentRow(1);
    // Answering No to the confirmation leaves all three records.
    fakes.messages.answer = MessageBoxes::Answer::No;
    editor->Command5->click();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              QStringLiteral("? פעולה זאת תנקה את כל הרשימה, אתה בטוח שברצונך לבצעה"));
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageBoxes::Icon::None);
    EXPECT_EQ(fakes.messages.shown[0].title, "Tolvane");
    EXPECT_EQ(editor->List2->count(), 3);

    fakes.messages.answer = MessageBoxes::Answer::Yes;
    editor->Command5->click();
    EXPECT_EQ(editor->List2->count(), 0);
    EXPECT_EQ(editor->List3->count(), 0);
    // Clearing empties both record columns, but List1 keeps its fifteen numbers.
    EXPECT_EQ(editor->List1->count(), 15);
    EXPECT_EQ(selectedRows(editor), std::vector<int>({-1, -1, -1}));

    editor->Command6->click();
    // Saving after a clear writes an empty file.
    EXPECT_EQ(listBytes(), QByteArray());
}

// Accessibility

TEST_F(ShortcutEditorTest, AScreenReaderFindsEveryControlNamedAndTabReadsRightToLeft) {
    writeRecords({QStringLiteral("דואר"), "C:\\Mail.exe"});
    ShortCuts* editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(unnamedControls(editor), std::vector<std::string>());
    EXPECT_EQ(accessibleName(editor->List1), "מספרי קיצורי הדרך");
    EXPECT_EQ(accessibleName(editor->List2), "שמות התצוגה");
    EXPECT_EQ(accessibleName(editor->List3), "יעדי קיצורי הדרך");
    EXPECT_EQ(wrongRoles({{editor->Label1, QAccessible::StaticText},
                          {editor->List1, QAccessible::List},
                          {editor->List2, QAccessible::List},
                          {editor->List3, QAccessible::List},
                          {editor->Command1, QAccessible::Button},
                          {editor->Command9, QAccessible::Button}}),
              std::vector<std::string>());

    // Tab reads the columns in order, then the commands as 1, 3, 2, 4, 5, 9 and 6.
    EXPECT_EQ(tabWalk(editor, editor->List1),
              controlNames({editor->List1, editor->List2, editor->List3, editor->Command1,
                            editor->Command3, editor->Command2, editor->Command4, editor->Command5,
                            editor->Command9, editor->Command6}));
}

}  // namespace
}  // namespace tolvane
