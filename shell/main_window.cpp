/*
 * The hidden start-up window. Form_Load runs the start-up, after which the window only carries the
 * tray icon and its popup menu. Each menu item or tray event opens a window through the
 * SingleWindows registry, asks for a web window, or passes a target to the opener. Start-up checks
 * for an earlier copy first, then adds the icon, fills the shortcut submenu, starts the scheduler,
 * loads the settings and lets one round of waiting events run before deciding on the splash.
 * Closing the window hides it back to the tray unless the desktop session is ending.
 */
#include "shell/main_window.h"

#include "calculator/calc.h"
#include "scheduler/task_service.h"
#include "scheduler/timing.h"
#include "settings/about.h"
#include "settings/conf.h"
#include "shortcuts/short_cuts.h"
#include "ui/single_windows.h"

#include <QAction>
#include <QMenu>

namespace tolvane {

MainWindow::MainWindow(const Platform& platform, SingleWindows& windows, TaskService& scheduler)
    : Form(QStringLiteral("main")), platform_(platform), windows_(windows), scheduler_(scheduler) {
    setWindowTitle(QStringLiteral("Tolvane"));
    setWindowIcon(platform_.app.icon());
    setFixedClientTwips(1560, 240);
    buildMenu();
}

void MainWindow::buildMenu() {
    Menu = named(new QMenu(this), "Menu");
    // Popped up from the icon, it carries no title; a screen reader names it as the icon's tip.
    Menu->setAccessibleName(QStringLiteral("Tolvane"));
    Mnu_Browser = named(Menu->addAction(QStringLiteral("דפדפן")), "Mnu_Browser");
    Mnu_News = named(Menu->addAction(QStringLiteral("מבזק חדשות")), "Mnu_News");
    // The news item is built but stays hidden, so neither the menu nor a screen reader shows it.
    Mnu_News->setVisible(false);
    Mnu_ShortCuts = named(Menu->addMenu(QStringLiteral("קיצורי דרך")), "Mnu_ShortCuts");
    Mnu_EditSC = named(Mnu_ShortCuts->addAction(QStringLiteral("ערוך רשימה")), "Mnu_EditSC");
    Mnu_Line3 = named(Mnu_ShortCuts->addSeparator(), "Mnu_Line3");
    // Shown only once the shortcut list fills it.
    addShortcutItem()->setText(QStringLiteral("SC"));
    // Item 0 exists from here on, because removeLastShortcutItem never deletes it and
    // showMenuItems reuses it for the first shortcut.
    Mnu_SC[0]->setVisible(false);
    Mnu_Mis = named(Menu->addAction(QStringLiteral("תזמון משימות")), "Mnu_Mis");
    Mnu_Calc = named(Menu->addAction(QStringLiteral("מחשבון")), "Mnu_Calc");
    Mnu_Curr = named(Menu->addAction(QStringLiteral("המרת מטבעות")), "Mnu_Curr");
    Mnu_Tran = named(Menu->addAction(QStringLiteral("תרגומי מילים")), "Mnu_Tran");
    Mnu_Line2 = named(Menu->addSeparator(), "Mnu_Line2");
    Mnu_Conf = named(Menu->addAction(QStringLiteral("הגדרות")), "Mnu_Conf");
    Mnu_odot = named(Menu->addAction(QStringLiteral("אודות")), "Mnu_odot");
    Mnu_Help = named(Menu->addAction(QStringLiteral("תמיכה טכנית")), "Mnu_Help");
    Mnu_Line1 = named(Menu->addSeparator(), "Mnu_Line1");
    Mnu_Exit = named(Menu->addAction(QStringLiteral("יציאה")), "Mnu_Exit");

    connect(Mnu_EditSC, &QAction::triggered, this, &MainWindow::Mnu_EditSC_Click);
    connect(Mnu_Mis, &QAction::triggered, this, &MainWindow::Mnu_Mis_Click);
    connect(Mnu_Calc, &QAction::triggered, this, &MainWindow::Mnu_Calc_Click);
    connect(Mnu_Curr, &QAction::triggered, this, &MainWindow::Mnu_Curr_Click);
    connect(Mnu_Tran, &QAction::triggered, this, &MainWindow::Mnu_Tran_Click);
    connect(Mnu_Browser, &QAction::triggered, this, &MainWindow::Mnu_Browser_Click);
    connect(Mnu_Conf, &QAction::triggered, this, &MainWindow::Mnu_Conf_Click);
    connect(Mnu_odot, &QAction::triggered, this, &MainWindow::Mnu_odot_Click);
    connect(Mnu_Help, &QAction::triggered, this, &MainWindow::Mnu_Help_Click);
    connect(Mnu_Exit, &QAction::triggered, this, &MainWindow::Mnu_Exit_Click);
    // Tray mouse events arrive as TrayEvent codes and are sorted out in TrayNotification.
    connect(&platform_.tray, &TrayIcon::notified, this, &MainWindow::TrayNotification);
    // Trays that show an icon's menu themselves show this one.
    platform_.tray.setMenu(Menu);
    connect(&platform_.splash, &SplashScreen::linkClicked, this, &MainWindow::openSplashLink);
    // If the splash process closes before it can come forward, the About window is made here
    // instead, as a plain About box rather than a splash.
    connect(&platform_.splash, &SplashScreen::bringUpMissed, this,
            [this] { windows_.show<About>(); });
}

void MainWindow::Form_Load() {
    // A second copy shows one message and ends before the icon, shortcut list, scheduler or
    // settings are touched.
    if (platform_.app.prevInstance()) {
        platform_.messages.show(QStringLiteral("!תוכנת Tolvane כבר רצה"), MessageBoxes::Buttons::Ok,
                                MessageBoxes::Icon::Information, platform_.app.title());
        platform_.program.endNow();
        return;
    }
    AddTrayIcon();
    loadShortcutItems();
    loadTaskScheduler();
    // The settings are read here without keeping a settings window, and the result says whether
    // the splash is wanted.
    bool splash = Conf::loadAtStart(platform_);
    // Exactly one round of waiting events runs, after the icon and settings are in place and
    // before any splash; a settings window opened from the menu during that round is read just
    // below.
    platform_.program.processEvents();

    // Opened from the tray menu meanwhile, the settings window has the last word.
    if (const Conf* conf = windows_.find<Conf>())
        splash = conf->splashWanted();
    if (splash)
        showSplash();
}

void MainWindow::showSplash() {
    // An About window opened meanwhile becomes the splash itself.
    if (!windows_.find<About>() && platform_.splash.show())
        return;
    // Reached when an About window already exists or the splash process could not start; the
    // window found or made here is turned into the splash.
    if (About* about = windows_.show<About>())
        about->showAsSplash();
}

void MainWindow::showAbout() {
    // When bringUp returns false, for instance once the splash process has gone, the About window
    // here is opened or brought forward as a plain About box.
    if (!platform_.splash.bringUp())
        windows_.show<About>();
}

void MainWindow::openSplashLink(const QString& target) {
    // The splash's links lead to the maker's pages, and nowhere else.
    if (target == platform_.site.homePage() || target == platform_.site.contactPage())
        platform_.opener.ShellDef(target);
}

void MainWindow::loadShortcutItems() {
    ShortCuts::loadMenuItems(platform_, *this);
}

void MainWindow::loadTaskScheduler() {
    scheduler_.start();
}

void MainWindow::AddTrayIcon() {
    platform_.tray.add(windowIcon(), QStringLiteral("Tolvane"));
    // Form_Unload calls this as well, so every close ends with the icon in place and this window
    // hidden.
    hide();
}

void MainWindow::TrayNotification(int event) {
    // Every other code, such as a single left click or a middle button release, is ignored.
    if (event == TrayEvent::LeftDoubleClick)
        showAbout();
    else if (event == TrayEvent::RightButtonUp)
        Menu->popup(platform_.tray.menuPosition());
}

void MainWindow::Mnu_EditSC_Click() {
    windows_.show<ShortCuts>();
}

void MainWindow::Mnu_SC_Click(int Index) {
    // An index outside Mnu_SC does nothing; a valid one opens the target stored in that item's
    // data.
    if (Index >= 0 && Index < shortcutItemCount())
        platform_.opener.ShellDef(Mnu_SC[Index]->data().toString());
}

void MainWindow::Mnu_Mis_Click() {
    windows_.show<Timing>();
}

int MainWindow::shortcutItemCount() const {
    return static_cast<int>(Mnu_SC.size());
}

QAction* MainWindow::shortcutItem(int index) const {
    // std::vector::at throws std::out_of_range for an index past the end.
    return Mnu_SC.at(index);
}

QAction* MainWindow::addShortcutItem() {
    // The index is taken before push_back, so it equals the item's position: the third item made
    // calls Mnu_SC_Click(2).
    const int index = shortcutItemCount();
    QAction* item = named(new QAction(Mnu_ShortCuts), "Mnu_SC");
    Mnu_ShortCuts->addAction(item);
    // The captured index stays right because items are only ever removed from the end.
    connect(item, &QAction::triggered, this, [this, index] { Mnu_SC_Click(index); });
    Mnu_SC.push_back(item);
    return item;
}

void MainWindow::removeLastShortcutItem() {
    // With one item left this does nothing, so Mnu_SC[0] always exists.
    if (Mnu_SC.size() > 1) {
        delete Mnu_SC.back();
        Mnu_SC.pop_back();
    }
}

void MainWindow::Mnu_Calc_Click() {
    windows_.show<Calc>();
}

void MainWindow::Mnu_Curr_Click() {
    platform_.webWindows.show(WebWindow::Curr);
}

void MainWindow::Mnu_Tran_Click() {
    platform_.webWindows.show(WebWindow::Tran);
}

void MainWindow::Mnu_Browser_Click() {
    platform_.webWindows.show(WebWindow::WebBrowser);
}

void MainWindow::Mnu_Conf_Click() {
    windows_.show<Conf>();
}

void MainWindow::Mnu_odot_Click() {
    showAbout();
}

void MainWindow::Mnu_Help_Click() {
    platform_.opener.ShellDef(platform_.site.supportPage());
}

void MainWindow::Mnu_Exit_Click() {
    // The icon goes first, then one round of events runs, then the program ends at once; no open
    // window is closed or unloaded on the way.
    platform_.tray.remove();
    platform_.program.processEvents();
    platform_.program.endNow();
}

void MainWindow::Form_Unload(bool& cancel) {
    // Closing only hides the window, but the ending desktop session must never be held up.
    if (platform_.program.sessionEnding())
        return;
    // Re-adding the icon also hides the window, and setting cancel keeps it loaded, so the
    // registry still finds the same MainWindow.
    AddTrayIcon();
    cancel = true;
}

}  // namespace tolvane
