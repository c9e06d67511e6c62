"""The program in panels that host tray icons through the StatusNotifierItem protocol (XFCE's
and LXQt's): the menu the panel shows for it, a double-click, exit, both start orders and a
panel that restarts."""

import os
import unittest

from harness.desktop import Desktop, wait_for
from harness.program_case import SCREENSHOTS, ProgramCase
from harness.status_panels import LxqtPanel, XfcePanel

CALCULATOR = "מחשבון"


def tray_menu(shortcuts=()):
    """The tray menu as the panel gets it: "מבזק חדשות" there but never shown."""
    return [
        {"label": "דפדפן"},
        {"label": "מבזק חדשות", "hidden": True},
        {"label": "קיצורי דרך", "items": [{"label": "ערוך רשימה"}, {"label": "-"}] + (
            [{"label": name} for name in shortcuts] or [{"label": "SC", "hidden": True}])},
        {"label": "תזמון משימות"},
        {"label": CALCULATOR},
        {"label": "המרת מטבעות"},
        {"label": "תרגומי מילים"},
        {"label": "-"},
        {"label": "הגדרות"},
        {"label": "אודות"},
        {"label": "תמיכה טכנית"},
        {"label": "-"},
        {"label": "יציאה"},
    ]


class StatusNotifierCase(ProgramCase):
    """The program on a later start, in a desktop whose only tray is the panel's."""

    panel_type = None

    def setUp(self):
        self.desktop = Desktop(with_tray=False)
        self.addCleanup(self.desktop.close)
        self.panel = self.panel_type(self.desktop)
        self.mark_started_before(splash=False)

    def item(self):
        items = wait_for(self.panel.items, timeout=15, interval=0.2)
        self.assertTrue(items, "the program's item never reached the panel's watcher")
        self.assertEqual(len(items), 1, items)
        return items[0]

    def icon(self):
        icon = wait_for(self.panel.icon, timeout=15, interval=0.3)
        self.assertTrue(icon, "the panel does not show the program's icon")
        return icon

    def open_menu(self, screenshot=None):
        """Right-clicks the icon as the user does; the panel shows the menu."""
        x, y = self.icon()
        self.desktop.xdotool("mousemove", str(x), str(y))
        self.desktop.xdotool("click", "3")
        menus = wait_for(self.panel.menu_windows, timeout=5)
        self.assertTrue(menus, "no menu from the panel's right click")
        if screenshot and SCREENSHOTS:
            left, top = self.desktop.window_position(menus[0])
            width, height = self.desktop.window_size(menus[0])
            left, top = max(0, left - 20), max(0, top - 20)
            self.desktop.screenshot(os.path.join(SCREENSHOTS, screenshot),
                                    crop=f"{width + 120}x{height + 70}+{left}+{top}")

    def start_before_the_panel(self):
        """The program, up with its icon made (its splash shows at the end of the start-up)
        while no tray runs yet."""
        self.mark_started_before(splash=True)
        app = self.start()
        self.assertTrue(wait_for(lambda: self.desktop.visible(name="^About$"), timeout=10),
                        "the program did not start")
        self.assertTrue(wait_for(lambda: not self.desktop.visible(name="^About$"), timeout=10))
        return app

    def choose(self, *keys):
        self.desktop.xdotool("key", *keys)

    def exit_removes_the_item(self, app):
        self.open_menu()
        self.choose("Up", "Return")  # from no highlighted item, Up reaches "יציאה"
        self.assertTrue(wait_for(lambda: self.panel.items() == [], timeout=5),
                        "the item outlived the exit")
        self.assertEqual(app.wait(timeout=10), 0)

    def double_click_opens_about(self):
        x, y = self.icon()
        self.desktop.xdotool("mousemove", str(x), str(y))
        self.desktop.xdotool("click", "--repeat", "2", "--delay", "80", "1")
        self.assertTrue(wait_for(lambda: self.desktop.visible(name="^About$"), timeout=10),
                        "a double-click did not open the About box")


class XfcePanelTest(StatusNotifierCase):
    panel_type = XfcePanel

    def test_the_panels_menu_runs_commands_and_shortcuts_and_a_double_click_opens_about(self):
        ran = os.path.join(self.desktop.home, "diary-ran")
        self.write_shortcuts([("דואר", "http:\\\\127.0.0.1:9"),
                              ("יומן עבודה", self.write_script("diary.sh", ran))])
        self.desktop.spawn(["openbox"])  # a window manager, which decides what comes forward
        self.panel.start()
        app = self.start()
        self.assertEqual(self.panel.menu(self.item()), tray_menu(["דואר", "יומן עבודה"]))

        # Under the window manager, the calculator comes forward ready for the keyboard.
        self.open_menu(screenshot="tray-menu-statusnotifier.png")
        self.choose(*["Down"] * 4, "Return")  # "דפדפן", "קיצורי דרך", "תזמון משימות", CALCULATOR
        calculator = self.window_titled(CALCULATOR)
        self.assertTrue(wait_for(lambda: self.desktop.run("xdotool", "getactivewindow").strip()
                                 == str(int(calculator)), timeout=5),
                        "the calculator did not come forward")

        # The shortcut submenu: "ערוך רשימה" is highlighted as it opens.
        self.open_menu()
        self.choose("Down", "Down", "Return")
        self.choose("Down", "Down", "Return")
        self.assertTrue(wait_for(lambda: os.path.exists(ran), timeout=10),
                        "the second shortcut chosen in the panel's submenu did not run")

        self.double_click_opens_about()
        self.exit_removes_the_item(app)

    def test_a_panel_that_restarts_gets_the_item_back(self):
        self.panel.start()
        app = self.start()
        first = self.item()
        self.icon()
        self.panel.stop()
        self.panel.start()
        self.assertEqual(self.item(), first)
        self.open_menu()
        self.choose(*["Down"] * 4, "Return")
        self.window_titled(CALCULATOR)
        self.exit_removes_the_item(app)

    def test_a_panel_that_starts_after_the_program_takes_its_icon(self):
        app = self.start_before_the_panel()
        self.panel.start()
        self.item()
        self.double_click_opens_about()
        self.exit_removes_the_item(app)


class LxqtPanelTest(StatusNotifierCase):
    panel_type = LxqtPanel

    def test_the_panels_menu_a_double_click_and_exit(self):
        self.panel.start()
        app = self.start()
        self.assertEqual(self.panel.menu(self.item()), tray_menu())
        self.open_menu()
        self.choose(*["Down"] * 4, "Return")
        self.window_titled(CALCULATOR)
        self.double_click_opens_about()
        self.exit_removes_the_item(app)

    def test_a_panel_that_starts_after_the_program_takes_its_icon(self):
        app = self.start_before_the_panel()
        self.panel.start()
        self.item()
        self.open_menu()
        self.choose(*["Down"] * 4, "Return")
        self.window_titled(CALCULATOR)
        self.exit_removes_the_item(app)


if __name__ == "__main__":
    unittest.main()
