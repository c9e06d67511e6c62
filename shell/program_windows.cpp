/*
 * Registers with SingleWindows how each of the program's windows is made, with every factory
 * capturing the platform by value. The scheduler windows are defined first, so MainWindow's
 * factory can hold their TaskService. The shortcut windows reach the menu they fill by looking up
 * the loaded MainWindow.
 */
#include "shell/program_windows.h"

#include "calculator/calc.h"
#include "scheduler/scheduler_windows.h"
#include "settings/about.h"
#include "settings/conf.h"
#include "shell/main_window.h"
#include "shortcuts/shortcut_windows.h"

namespace tolvane {

void defineProgramWindows(SingleWindows& windows, const Platform& platform) {
    TaskService& scheduler = defineSchedulerWindows(windows, platform);
    windows.define<MainWindow>(
        [platform, &windows, &scheduler] { return new MainWindow(platform, windows, scheduler); });
    windows.define<Conf>([platform] { return new Conf(platform); });
    windows.define<About>([platform] { return new About(platform.opener, platform.site); });
    windows.define<Calc>([platform] { return new Calc(platform); });
    defineShortcutWindows(windows, platform, [&windows] { return windows.find<MainWindow>(); });
}

}  // namespace tolvane
