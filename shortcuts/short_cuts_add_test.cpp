/*
 * Drives the add and edit dialog through the editor it serves. The fixture writes four records,
 * which read name1..name4 with targets target1..target4. It opens the dialog by clicking the
 * editor's Command1, or by selecting a row and clicking Command3. The tests cover cleaning of both
 * boxes, silent refusal of an empty field, in-place editing, Enter, cancel and window close, and
 * browsing through the fake file dialog. They also check that each opening starts fresh and what a
 * screen reader and the Tab key find.
 */
#include "shortcuts/shortcut_windows_fixture.h"
#include "tests/support/accessibility.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tolvane {
namespace {

class ShortcutDialogTest : public ShortcutWindowsTest {
protected:
    void SetUp() override {
        writeNumberedRecords(4);
        editor = openEditor();
    }
    // dialog() returns the open dialog, or nullptr when none was made.
    ShortCuts_Add* openForAdd() {
        editor->Command1->click();
        return dialog();
    }
    // The row is 0-based; the dialog receives it as record number row + 1.
    ShortCuts_Add* openForEdit(int row) {
        editor->List1->setCurrentRow(row);
        editor->Command3->click();
        return dialog();
    }

    ShortCuts* editor = nullptr;
};

TEST_F(ShortcutDialogTest, AddCleansBothTextsAndPutsTheRecordLast) {
    ShortCuts_Add* add = openForAdd();
    ASSERT_TRUE(add);
    // Cleaning trims both ends: "  Mail  " becomes "Mail" and " C:\Mail.exe" loses its leading
    // space.
    add->Text1->setText("  Mail  ");
    add->Text2->setText(" C:\\Mail.exe");
    add->Command2->click();
    EXPECT_TRUE(add->isUnloaded());
    EXPECT_EQ(rows(editor->List2).last(), "Mail");
    EXPECT_EQ(rows(editor->List3).last(), "C:\\Mail.exe");
    // Four records plus the added one.
    EXPECT_EQ(editor->List2->count(), 5);
    EXPECT_TRUE(editor->isEnabled());
    // After an add, no row is selected in any of the three columns.
    EXPECT_EQ(selectedRows(editor), std::vector<int>({-1, -1, -1}));
}

TEST_F(ShortcutDialogTest, APastedLineBreakIsDroppedFromTheName) {
    ShortCuts_Add* add = openForAdd();
    // CR and LF are removed outright, not replaced by a space, so the halves join as "abcd".
    add->Text1->setText("ab\r\ncd");
    add->Text2->setText("x");
    add->Command2->click();
    EXPECT_EQ(rows(editor->List2).last(), "abcd");
}

TEST_F(ShortcutDialogTest, AnEmptyFieldAfterCleaningKeepsTheDialogOpenSilently) {
    ShortCuts_Add* add = openForAdd();
    add->Text1->setText("   ");
    add->Text2->setText("x");
    add->Command2->click();
    EXPECT_EQ(add->Text1->text(), "");
    EXPECT_FALSE(add->isUnloaded());

    // The name is cleaned and written back even though the target then fails, so both boxes show
    // their cleaned texts.
    add->Text1->setText("  name ");
    add->Text2->setText(" \r\n ");
    add->Command2->click();
    EXPECT_EQ(add->Text1->text(), "name");
    EXPECT_EQ(add->Text2->text(), "");
    EXPECT_FALSE(add->isUnloaded());
    // The refused confirm leaves the editor disabled and its four records untouched.
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(editor->List2->count(), 4);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ShortcutDialogTest, EditReplacesItsRecordInPlace) {
    // Row 2 opens as record 3, and putRecord writes back over row 2.
    ShortCuts_Add* edit = openForEdit(2);
    edit->Text1->setText("renamed");
    edit->Text2->setText("elsewhere");
    edit->Command2->click();
    EXPECT_TRUE(edit->isUnloaded());
    EXPECT_EQ(rows(editor->List2), QStringList({"name1", "name2", "renamed", "name4"}));
    EXPECT_EQ(rows(editor->List3), QStringList({"target1", "target2", "elsewhere", "target4"}));
    EXPECT_TRUE(editor->isEnabled());
    // An edit leaves its row selected in all three columns, unlike an add.
    EXPECT_EQ(selectedRows(editor), std::vector<int>({2, 2, 2}));
}

TEST_F(ShortcutDialogTest, EnterInEitherBoxConfirms) {
    ShortCuts_Add* add = openForAdd();
    add->Text1->setText("n");
    add->Text2->setText("t");
    // Return in the target box clicks Command2 through the returnPressed connection.
    QTest::keyClick(add->Text2, Qt::Key_Return);
    EXPECT_TRUE(add->isUnloaded());
    EXPECT_EQ(rows(editor->List2).last(), "n");
}

TEST_F(ShortcutDialogTest, CancelAndTheWindowsOwnCloseChangeNothingAndEnableTheEditor) {
    ShortCuts_Add* edit = openForEdit(0);
    edit->Text1->setText("changed");
    edit->Command1->click();
    EXPECT_TRUE(editor->isEnabled());
    // settle lets the closed dialog go away before the next one opens.
    settle();

    ShortCuts_Add* add = openForAdd();
    add->Text1->setText("n");
    add->Text2->setText("t");
    // The window's own close is accepted, and like cancel it writes nothing.
    EXPECT_TRUE(add->close());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_EQ(rows(editor->List2), QStringList({"name1", "name2", "name3", "name4"}));
    settle();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ShortcutDialogTest, BrowseFillsTheTargetAndACancelBringsBackTheLastChoice) {
    ShortCuts_Add* add = openForAdd();
    add->Text2->setText("typed");
    // No choice is queued, so the fake file dialog reports a cancel.
    add->Command7->click();  // cancelled before any choice
    EXPECT_EQ(add->Text2->text(), "typed");

    fakes.files.choices.emplace_back("/usr/bin/first");
    add->Command7->click();
    EXPECT_EQ(add->Text2->text(), "/usr/bin/first");

    add->Text2->setText("typed again");
    add->Command7->click();  // cancelled
    EXPECT_EQ(add->Text2->text(), "/usr/bin/first");
    // presets records the FileName each browse started from: empty twice, then the first choice.
    // owners shows the dialog as the parent of the file dialog.
    EXPECT_EQ(fakes.files.presets, QStringList({"", "", "/usr/bin/first"}));
    EXPECT_EQ(fakes.files.owners.back(), add);
}

TEST_F(ShortcutDialogTest, EveryOpeningStartsFromItsDesign) {
    ShortCuts_Add* add = openForAdd();
    fakes.files.choices.emplace_back("/usr/bin/first");
    add->Command7->click();
    add->Command1->click();
    settle();

    // A new dialog brings a new CommonDialog1, so the previous choice is gone.
    add = openForAdd();
    EXPECT_EQ(add->Text2->text(), "");
    add->Command7->click();
    EXPECT_EQ(fakes.files.presets.last(), "");
}

// Each box is named by the label above it, the browse button by what it does rather than
// its dots; Tab reads the boxes right to left, the browse button where it stands between them,
// then confirm before cancel.
TEST_F(ShortcutDialogTest, AScreenReaderFindsEveryControlNamedAndTabReadsRightToLeft) {
    // Row 1 opens record 2, whose name "name2" the reader should announce.
    ShortCuts_Add* add = openForEdit(1);
    ASSERT_TRUE(add);
    EXPECT_EQ(unnamedControls(add), std::vector<std::string>());
    EXPECT_EQ(accessibleName(add->Text1), add->Label3->text());
    EXPECT_EQ(accessibleName(add->Text2), add->Label2->text());
    EXPECT_EQ(accessibleText(add->Text1), "name2");
    EXPECT_EQ(accessibleName(add->Command7), "עיון");
    EXPECT_FALSE(accessibleName(add->Frame1).isEmpty());
    EXPECT_EQ(accessibleName(add->Command2), "אישור");
    EXPECT_EQ(wrongRoles({{add->Frame1, QAccessible::Grouping},
                          {add->Text1, QAccessible::EditableText},
                          {add->Text2, QAccessible::EditableText},
                          {add->Command7, QAccessible::Button},
                          {add->Command2, QAccessible::Button},
                          {add->Command1, QAccessible::Button}}),
              std::vector<std::string>());

    EXPECT_EQ(tabWalk(add, add->Text1),
              controlNames({add->Text1, add->Command7, add->Text2, add->Command2, add->Command1}));
}

}  // namespace
}  // namespace tolvane
