/*
 * Builds the shortcut editor and its dialog through the same registry that defineShortcutWindows
 * fills, over a fake platform, a fake tray menu and a list file in the fake application folder.
 * FakeShortcutMenu stands in for the menu the editor rebuilds: the editor adds, removes and fills
 * its items, and the tests read back the visible captions and targets. The fixture's helpers write
 * the list file before the editor is opened, open the editor through the registry, find the
 * dialog, and flush deferred deletions so that closed windows are really gone before the next
 * check.
 */
#pragma once

#include "shortcuts/short_cuts.h"
#include "shortcuts/short_cuts_add.h"
#include "shortcuts/shortcut_menu.h"
#include "shortcuts/shortcut_windows.h"
#include "tests/support/fake_platform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <memory>

namespace tolvane {

// A menu with the family of shortcut items the tray menu keeps.
class FakeShortcutMenu : public ShortcutMenu {
public:
    // The first item starts hidden, and removeLastShortcutItem never drops it, so
    // shortcutItemCount is always at least one.
    FakeShortcutMenu() {
        items.push_back(menu.addAction(QStringLiteral("SC")));
        items[0]->setVisible(false);
    }
    int shortcutItemCount() const override { return static_cast<int>(items.size()); }
    QAction* shortcutItem(int index) const override { return items.at(index); }
    QAction* addShortcutItem() override {
        items.push_back(menu.addAction(QString()));
        return items.back();
    }
    // Deleting the QAction also takes it off the menu, so captions() and targets() stop showing
    // it.
    void removeLastShortcutItem() override {
        if (items.size() > 1) {
            delete items.back();
            items.pop_back();
        }
    }

    // What the menu shows: the captions of the visible items, and their targets.
    QStringList captions() const {
        // The order is the menu's action order, which is the order the items were added in.
        QStringList shown;
        for (const QAction* item : menu.actions()) {
            if (item->isVisible())
                shown.append(item->text());
        }
        return shown;
    }
    QStringList targets() const {
        QStringList shown;
        for (const QAction* item : menu.actions()) {
            if (item->isVisible())
                shown.append(item->data().toString());
        }
        return shown;
    }

    QMenu menu;
    std::vector<QAction*> items;
};

// The editor and its dialog as the program makes them, over a list file in a scratch folder.
class ShortcutWindowsTest : public testing::Test {
protected:
    ShortcutWindowsTest() {
        // The factory returns the same menu on every call; menu is declared before windows, so it
        // outlives every window the registry makes.
        defineShortcutWindows(windows, fakes.services(), [this] { return &menu; });
    }
    // Windows closed during a test are deleted here, before the members they point at are
    // destroyed.
    ~ShortcutWindowsTest() override { settle(); }

    QString listPath() const { return fakes.app.folder + "/SC.Dat"; }
    void writeList(const QByteArray& bytes) const {
        QFile file(listPath());
        // On failure ASSERT_TRUE returns from this helper only, so the test itself goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when the QFile goes out of scope.
        file.write(bytes);
    }
    QByteArray listBytes() const {
        QFile file(listPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Records given as name/target pairs, written as the Windows program writes them.
    void writeRecords(const QStringList& namesAndTargets) const {
        QByteArray bytes;
        for (const QString& line : namesAndTargets)
            bytes += *fakes.codePage.fromUnicode(line) + "\r\n";
        writeList(bytes);
    }
    // A count of 2 writes name1, target1, name2, target2; a count of 0 writes an empty file.
    void writeNumberedRecords(int count) const {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("name%1").arg(i) << QStringLiteral("target%1").arg(i);
        writeRecords(lines);
    }

    // show makes the editor through its factory when needed, while dialog() only finds the dialog
    // and is null until the editor has made one.
    ShortCuts* openEditor() { return windows.show<ShortCuts>(); }
    ShortCuts_Add* dialog() const { return windows.find<ShortCuts_Add>(); }
    // Lets closed windows go, as the event loop would.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static QStringList rows(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    // One entry per list, in List1..List3 order; QListWidget gives -1 when no row is current.
    static std::vector<int> selectedRows(const ShortCuts* editor) {
        return {editor->List1->currentRow(), editor->List2->currentRow(),
                editor->List3->currentRow()};
    }

    // Declaration order matters: windows is destroyed first, so it never outlives the fakes or the
    // menu it uses.
    FakePlatform fakes;
    FakeShortcutMenu menu;
    SingleWindows windows;
};

}  // namespace tolvane
