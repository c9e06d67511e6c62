"""The browser from the real tray menu: the maker's home page in the first slot, another page
in the second through the address box, and back."""

import time

from harness.desktop import wait_for
from harness.program_case import WebWindowCase
from harness.stand_in import StandIn

FIRST = "דפדפן - חלון מ\"ס: 1."
SECOND = "דפדפן - חלון מ''ס: 2."
BACK_TO_FIRST = "דפדפן - חלון מ''ס: 1."


class BrowserTest(WebWindowCase):
    def address(self, title):
        for item in self.desktop.accessible_objects(title):
            if item["role"] == "text":
                return item.get("text")
        return None

    def test_home_page_first_then_a_second_slot_and_back(self):
        page = StandIn()
        self.addCleanup(page.close)
        self.start()
        self.choose_from_tray_menu(1)
        self.window_titled(FIRST)
        self.assertTrue(self.label_matching(FIRST, "^הדף נטען\\.$"),
                        "the home page did not load")
        self.assertRegex(self.address(FIRST), r"^http:\\\\127\.0\.0\.1:\d+$")
        size = self.grown_size()
        time.sleep(1)  # the page drawn again at that size
        self.screenshot_of(FIRST, "browser.png", *size)

        # Its buttons stand at the foot of the maximised window: pressed as a screen reader does.
        self.assertTrue(self.desktop.accessible_press(FIRST, "חלון 2"))
        self.desktop.xdotool("windowfocus", "--sync", self.window_titled(SECOND))
        self.assertEqual(self.address(SECOND), "")
        self.desktop.xdotool("type", f"127.0.0.1:{page.port}/second")
        self.desktop.xdotool("key", "Return")
        self.assertTrue(self.wait_until(lambda: "/second" in page.paths),
                        f"the second slot did not load its page: {page.paths}")

        self.assertTrue(self.desktop.accessible_press(SECOND, "חלון 1"))
        self.window_titled(BACK_TO_FIRST)
        self.assertRegex(self.address(BACK_TO_FIRST), r"^http:\\\\127\.0\.0\.1:\d+$")

    def test_it_opens_maximised_under_a_window_manager(self):
        self.desktop.start_window_manager()
        width, height = self.opened_size()
        # The whole width; the height less the title bar and the panel.
        self.assertEqual(width, 1024)
        self.assertGreater(height, 680)

    def test_it_fills_the_screen_under_none(self):
        self.assertEqual(self.opened_size(), (1024, 768))

    def opened_size(self):
        """The browser's size once it has opened and its home page has loaded."""
        self.start()
        self.choose_from_tray_menu(1)
        self.window_titled(FIRST)
        self.assertTrue(self.label_matching(FIRST, "^הדף נטען\\.$"), "the home page did not load")
        return self.grown_size()

    def grown_size(self):
        """The first slot's window's size once it has grown from its drawn size, given the time
        to settle that a window manager takes."""
        def grown():
            size = self.desktop.window_size(self.window_titled(FIRST))
            return size if size[0] > 320 else None
        return wait_for(grown, timeout=5) or (320, 257)

    @staticmethod
    def wait_until(condition):
        return wait_for(condition, timeout=20)
