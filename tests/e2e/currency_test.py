"""The currency converter from the real tray menu, in the web windows' own process, against
the program's own site."""

import os
import socket
import subprocess
import time
import unittest

from harness.desktop import wait_for
from harness.processes import children, open_files
from harness.program_case import WebWindowCase

TITLE = "המרת מטבעות"
TWIPS_PER_PIXEL = 15  # the desktop's 96 dots per inch


def centre(left, top, width, height):
    return (left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL


AMOUNT = centre(5400, 120, 615, 285)
FROM = (centre(2880, 120, 2415, 285)[0], 10)  # the text box above the list
TO = (centre(120, 120, 2415, 285)[0], 10)
EXECUTE = centre(5400, 2280, 1095, 495)


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class CurrencyTest(WebWindowCase):
    def choose_converter(self):
        # "דפדפן", "קיצורי דרך", "תזמון משימות", "מחשבון", then "המרת מטבעות".
        self.choose_from_tray_menu(5)

    def test_pounds_into_euros_through_the_programs_own_site(self):
        tray = self.start()
        self.choose_converter()
        self.type_into(TITLE, AMOUNT, "250")
        self.type_into(TITLE, FROM, "British Pound")
        self.type_into(TITLE, TO, "Euro")
        self.click_in(TITLE, EXECUTE)

        status = self.label_matching(TITLE, r"^250 GBP = ")
        self.assertTrue(status, "no result in the status line")
        self.assertRegex(status, r"^250 GBP = [0-9][0-9.,]* EUR \(.*\d{4}-\d{2}-\d{2}\)$")
        self.screenshot_of(TITLE, "currency.png", 441, 261)

        # The request page lives in the program's private folder, and only for a moment.
        folder = os.path.join(self.desktop.env["XDG_RUNTIME_DIR"], "tolvane")
        self.assertEqual(os.stat(folder).st_mode & 0o777, 0o700)
        self.assertTrue(wait_for(lambda: not os.path.exists(os.path.join(folder, "Currencies.htm")),
                                 timeout=12), "the request page was not deleted")

        # Exiting the tray program ends the web windows' process at once.
        self.assertEqual(len(children(tray.pid, "tolvane-web")), 1)
        web = children(tray.pid, "tolvane-web")[0]
        self.open_tray_menu()
        self.desktop.xdotool("key", "Up", "Return")  # "יציאה", the last item
        self.assertTrue(wait_for(lambda: tray.poll() is not None, timeout=10))
        self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{web}"), timeout=10),
                        "the web windows' process outlived the tray program")

    def test_a_long_amount_gets_the_services_own_answer_and_a_full_progress_bar(self):
        self.start()
        self.choose_converter()
        # As long as the amount box takes.
        self.paste_into(TITLE, AMOUNT, "9" * 32767)
        self.click_in(TITLE, EXECUTE)
        self.assertTrue(self.label_matching(TITLE, r"^The amount may have at most 30 digits\.$"),
                        "not the service's own answer")
        self.assertTrue(self.label_matching(TITLE, r"^100%$", timeout=1), "the bar is not full")

    def test_without_the_service_the_connection_message_shows(self):
        self.desktop.env["TOLVANE_CONVERTER_HOST"] = f"127.0.0.1:{closed_port()}"
        self.start()
        self.choose_converter()
        self.click_in(TITLE, EXECUTE)
        status = self.label_matching(TITLE, r"^לא היה ניתן להקים קשר עם השרת\.")
        self.assertTrue(status, "no connection message")
        self.assertIn("לעזרה נוספת.", status)

    def test_one_window_however_often_it_is_asked_for_and_the_process_ends_when_idle(self):
        tray = self.start()
        # Twice, before the web windows' process has had time to start.
        self.choose_converter()
        self.choose_converter()
        self.assertTrue(wait_for(lambda: self.desktop.visible(name=f"^{TITLE}$"), timeout=30))
        time.sleep(2)  # a second window would come up by now
        self.assertEqual(len(self.desktop.visible(name=f"^{TITLE}$")), 1)
        self.assertEqual(len(children(tray.pid, "tolvane-web")), 1)

        self.desktop.xdotool("windowfocus", "--sync", self.window_titled(TITLE))
        self.desktop.xdotool("key", "Escape")
        self.assertTrue(wait_for(lambda: not self.desktop.visible(name=f"^{TITLE}$"), timeout=5))
        closed = time.monotonic()
        self.assertTrue(wait_for(lambda: not children(tray.pid, "tolvane-web"), timeout=80),
                        "the web windows' process stayed on with no window")
        self.assertGreater(time.monotonic() - closed, 50)
        self.assertIsNone(tray.poll(), "the tray program ended with it")

    def test_a_converter_that_cannot_be_started_is_told_of_and_the_tray_program_lives_on(self):
        tray = self.start()
        # The menu once, so that its fonts are in before the files run out.
        self.open_tray_menu()
        self.desktop.xdotool("key", "Escape")
        # The tray program cannot open one more file: no pipe for the web windows' process.
        used = set(open_files(tray.pid))
        lowest_free = next(fd for fd in range(len(used) + 1) if fd not in used)
        subprocess.run(["prlimit", f"--pid={tray.pid}", f"--nofile={lowest_free}:"], check=True)
        self.choose_converter()
        box = wait_for(lambda: self.desktop.visible(name="^Tolvane$"), timeout=20)
        self.assertIsNone(tray.poll(), "the tray program ended")
        self.assertTrue(box, "no message box")
        self.assertFalse(self.desktop.visible(name=f"^{TITLE}$"))

        # Files to be had again, the next choice opens the window. (Without files the box cannot
        # draw itself; what it says is read in the test below.)
        subprocess.run(["prlimit", f"--pid={tray.pid}", "--nofile=1024:"], check=True)
        self.desktop.close_window(box[-1])
        # The box closes once the X server has its answer; on a loaded machine that takes a while.
        self.assertTrue(wait_for(lambda: not self.desktop.visible(name="^Tolvane$"), timeout=20))
        self.choose_converter()
        self.window_titled(TITLE)
        self.assertIsNone(tray.poll())

    def test_a_web_windows_program_that_dies_at_once_is_told_of(self):
        # Found beside the program before the one in the build folder.
        web = os.path.join(self.desktop.home, "app", "tolvane-web")
        with open(web, "w") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(web, 0o755)
        tray = self.start()
        self.choose_converter()
        self.assertTrue(self.label_matching("Tolvane", "^לא ניתן היה לפתוח את החלון \"המרת מטבעות\"\\.$"),
                        "no box saying which window could not be opened")
        self.assertIsNone(tray.poll())

if __name__ == "__main__":
    unittest.main()
