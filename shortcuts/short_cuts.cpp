/*
 * Edits the shortcut list kept in SC.Dat and mirrors it in the tray menu's shortcut submenu. Names
 * and targets sit in two parallel columns, List2 and List3. List4 only holds file lines on their
 * way to or from disk, where name and target lines alternate. Form_Load reads the file into the
 * columns, the command handlers change them, and Command6 saves them and rebuilds the menu through
 * showMenuItems. loadMenuItems fills the menu the same way at start without making this window.
 */
#include "shortcuts/short_cuts.h"

#include "shortcuts/short_cuts_add.h"
#include "shortcuts/shortcut_menu.h"
#include "shortcuts/shortcut_record.h"
#include "ui/list_columns.h"
#include "ui/single_windows.h"

#include <QAction>
#include <QListWidget>

#include <initializer_list>

namespace tolvane {
namespace {

// The most rows the list holds; adding stops once the last row has a name.
constexpr int kNumbers = 15;
const QString kListFileName = QStringLiteral("SC.Dat");

QString listPathOf(const Platform& platform) {
    return fileInFolder(platform.app.dataFolder(), kListFileName);
}

void showMenuItems(ShortcutMenu& menu, const ShortcutColumns& columns) {
    // Item 0 is hidden first, so an empty list leaves only the edit item and the separator
    // showing.
    menu.shortcutItem(0)->setVisible(false);
    // Every item beyond the first goes, however many a hand-edited list once made.
    while (menu.shortcutItemCount() > 1)
        menu.removeLastShortcutItem();
    // Three names reuse item 0 and add items 1 and 2, each carrying its target as data; a name
    // with no target gets an empty QString from value.
    for (qsizetype i = 0; i < columns.names.size(); ++i) {
        QAction* item = i == 0 ? menu.shortcutItem(0) : menu.addShortcutItem();
        item->setVisible(true);
        // Ampersands are kept literal, so a name like R&D shows as written.
        item->setText(literalMenuCaption(columns.names[i]));
        item->setData(columns.targets.value(i));
    }
}

}  // namespace

ShortCuts::ShortCuts(const Platform& platform, SingleWindows& windows, ShortcutMenu& menu)
    : ListEditor(
          {.name = QStringLiteral("ShortCuts"),
           .caption = QStringLiteral("קיצורי דרך"),
           .rows = kNumbers,
           .headingHeight = 240,
           .numbersName = QStringLiteral("מספרי קיצורי הדרך"),
           .first = {QStringLiteral("שם בתצוגה:"), QStringLiteral("שמות התצוגה"), 4320, 1455},
           .second = {QStringLiteral(" קיצור דרך לתוכנה\\אתר\\קובץ...:"),
                      QStringLiteral("יעדי קיצורי הדרך"), 1440, 2775}}),
      platform_(platform),
      windows_(windows),
      menu_(menu) {}

void ShortCuts::Form_Load() {
    listPath_ = listPathOf(platform_);
    // The file's lines go into List4 and are then paired off into the two columns.
    if (const Result<void> loaded = LoadList(List4, listPath_); loaded) {
        const ShortcutColumns columns = pairLines(listRows(List4));
        List2->addItems(columns.names);
        List3->addItems(columns.targets);
    } else if (isMissingFile(loaded.error())) {
        // The first start: the menu shows no shortcut and an empty list file is made.
        Update_Lists();
        SaveList(List4, listPath_);
    } else {
        // A file that is there but cannot be read is never written over; the menu shows
        // what could be read, which is nothing, and the editor does not open on it.
        Update_Lists();
        close();
    }
    // List4 is emptied on every path; it holds lines only while loading or saving.
    List4->clear();
}

Result<void> ShortCuts::LoadList(QListWidget* list, const QString& path) {
    const Result<QStringList> read = readLineFile(path, platform_.codePage);
    // A failed read returns its error unchanged and adds nothing to the list.
    if (!read)
        return read.error();
    list->addItems(*read);
    return {};
}

void ShortCuts::SaveList(QListWidget* list, const QString& path) {
    // A failed write shows the save error, and the caller carries on either way.
    if (!writeLineFile(path, listRows(list), platform_.codePage))
        showSaveError(platform_.messages);
}

void ShortCuts::Update_Lists() {
    // The menu is built from the columns as they stand, saved or not.
    showMenuItems(menu_, {listRows(List2), listRows(List3)});
}

void ShortCuts::loadMenuItems(const Platform& platform, ShortcutMenu& menu) {
    const QString path = listPathOf(platform);
    const Result<QStringList> read = readLineFile(path, platform.codePage);
    // A read failure of any kind leaves the menu empty.
    showMenuItems(menu, read ? pairLines(*read) : ShortcutColumns{});
    // Only a missing file is created, and it is created empty; a file that exists but cannot be
    // read is left alone.
    if (!read && isMissingFile(read.error()) && !writeLineFile(path, {}, platform.codePage))
        showSaveError(platform.messages);
}

void ShortCuts::putRecord(int row, const QString& name, const QString& target) {
    // A row equal to the count appends a new record. A row inside the list replaces the text in
    // both columns, and a row outside it changes nothing.
    if (row == List2->count()) {
        List2->addItem(name);
        List3->addItem(target);
        return;
    }
    QListWidgetItem* nameItem = List2->item(row);
    QListWidgetItem* targetItem = List3->item(row);
    if (nameItem && targetItem) {
        nameItem->setText(name);
        targetItem->setText(target);
    }
}

void ShortCuts::Command1_Click() {
    // The list is full once its last row has a name: with 15 rows, a name in row 14 stops any
    // adding.
    if (!rowText(List2, kNumbers - 1).isEmpty())
        return;
    ShortCuts_Add* dialog = disableForDialog<ShortCuts_Add>(windows_);
    if (!dialog)
        return;
    dialog->startAdding();
    windows_.show<ShortCuts_Add>();
}

void ShortCuts::Command3_Click() {
    const int row = List1->currentRow();
    // Acts only on a selected row that holds a record.
    if (row < 0 || row >= List2->count())
        return;
    ShortCuts_Add* dialog = disableForDialog<ShortCuts_Add>(windows_);
    if (!dialog)
        return;
    // The dialog is given the row counted from 1.
    dialog->startEditing(row + 1, rowText(List2, row), rowText(List3, row));
    windows_.show<ShortCuts_Add>();
}

void ShortCuts::Command2_Click() {
    const int row = List2->currentRow();
    if (row < 0)
        return;
    {
        // The rows below move up; the selection is cleared once both columns have lost it.
        const QSignalBlocker quietNames(List2);
        const QSignalBlocker quietTargets(List3);
        delete List2->takeItem(row);
        delete List3->takeItem(row);
    }
    setRow(List1, -1);
}

void ShortCuts::Command4_Click() {
    platform_.opener.ShellDef(rowText(List3, List3->currentRow()));
}

void ShortCuts::Command5_Click() {
    const auto answer = platform_.messages.show(
        QStringLiteral("? פעולה זאת תנקה את כל הרשימה, אתה בטוח שברצונך לבצעה"),
        MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::None, platform_.app.title());
    // Any answer but Yes leaves the list as it was.
    if (answer != MessageBoxes::Answer::Yes)
        return;
    setRow(List1, -1);
    List2->clear();
    List3->clear();
}

void ShortCuts::Command6_Click() {
    // The menu is rebuilt before the file is written, so the edits show in the menu even if the
    // save then fails.
    Update_Lists();
    List4->clear();
    // The two columns are turned back into file lines in List4 for writing.
    List4->addItems(fileLines({listRows(List2), listRows(List3)}));
    SaveList(List4, listPath_);
    List4->clear();
    close();
}

void ShortCuts::Command9_Click() {
    close();
}

void ShortCuts::Form_Unload(bool& cancel) {
    // While the add/edit dialog is open it is the only way back to this window; only the
    // ending desktop session may close it then.
    if (isEnabled() || !windows_.find<ShortCuts_Add>() || platform_.program.sessionEnding())
        return;
    cancel = true;
    // Instead of closing, the open dialog is brought forward.
    if (windows_.find<ShortCuts_Add>())
        windows_.show<ShortCuts_Add>();
}

}  // namespace tolvane
