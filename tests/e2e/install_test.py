"""Tolvane as `cmake --install` leaves it: started from a prefix of the test's own, it finds the
web windows' and the splash's programs and the site's module in its own folders, keeps its lists
in the user's data folder and registers its installed path to start at log-on. And the Debian
package, which lintian finds nothing wrong with. Neither holds the path of the folder it was
built in."""

import os
import re
import stat
import subprocess
import tempfile
import unittest

from currency_test import EXECUTE, TITLE
from harness.desktop import BINARY, wait_for
from harness.processes import children, mapped_files
from harness.program_case import ProgramCase

BUILD = os.path.dirname(os.path.abspath(BINARY))
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CMAKE = os.environ.get("TOLVANE_CMAKE", "cmake")
CPACK = os.environ.get("TOLVANE_CPACK", "cpack")
HELPERS = os.environ.get("TOLVANE_HELPER_DIR", "libexec/tolvane")
MODULES = os.environ.get("TOLVANE_MODULE_DIR", "lib/x86_64-linux-gnu/tolvane")
APP_ID = "io.github.tolvane.tolvane"
AT_START_TASK = ("בפעלת התוכנה", "הפעל תוכנה: {0}", "S|P|{0}|")
# Where each installed file goes, under the prefix; the programs first.
LAYOUT = [
    "bin/tolvane",
    f"{HELPERS}/tolvane-web",
    f"{HELPERS}/tolvane-splash",
    f"{MODULES}/libtolvane_site.so",
    f"share/applications/{APP_ID}.desktop",
    "share/icons/hicolor/scalable/apps/tolvane.svg",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    "share/man/man1/tolvane.1.gz",
    "share/doc/tolvane/copyright",
    "share/doc/tolvane/changelog.gz",
]
PROGRAMS = 3


def install(prefix):
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix],
                   check=True, capture_output=True)


def installed_files(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


def files_naming_the_build(root):
    """The files under root that hold the path of the source or the build folder."""
    folders = {os.path.realpath(SOURCE).encode(), os.path.realpath(BUILD).encode(),
               SOURCE.encode(), BUILD.encode()}
    found = []
    for name in installed_files(root):
        with open(os.path.join(root, name), "rb") as f:
            data = f.read()
        found += [f"{name}: {folder.decode()}" for folder in folders if folder in data]
    return found


class InstalledProgramTest(ProgramCase):
    def setUp(self):
        super().setUp()
        self.prefix = os.path.join(self.desktop.home, "prefix")
        install(self.prefix)
        # As in a folder the user cannot write (root still could: the program must not try).
        for folder in ("bin", HELPERS, MODULES):
            path = os.path.join(self.prefix, folder)
            os.chmod(path, 0o555)
            self.addCleanup(os.chmod, path, 0o755)
        self.program = os.path.join(self.prefix, "bin", "tolvane")
        self.data = os.path.join(self.desktop.env["XDG_DATA_HOME"], "tolvane")

    def start_installed(self):
        return self.desktop.spawn([self.program])

    def write_tasks(self, tasks):
        os.makedirs(self.data, exist_ok=True)
        lines = [line for task in tasks for line in task]
        with open(os.path.join(self.data, "Timing.Dat"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp1255"))

    def marker_script(self):
        marker = os.path.join(self.desktop.home, "at-start.ran")
        script = os.path.join(self.desktop.home, "at-start.sh")
        with open(script, "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\necho ran >> "{marker}"\n')
        os.chmod(script, 0o755)
        return script, marker

    def test_the_install_puts_each_file_in_its_place(self):
        self.assertEqual(installed_files(self.prefix), sorted(LAYOUT))
        for program in LAYOUT[:PROGRAMS]:
            self.assertTrue(os.stat(os.path.join(self.prefix, program)).st_mode & stat.S_IXOTH)
        # Not even in the debug information of what is installed unstripped.
        self.assertEqual(files_naming_the_build(self.prefix), [])
        # The launcher and the description as a software centre reads them from the tree.
        result = subprocess.run(["appstreamcli", "validate-tree", "--no-net", self.prefix],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_started_from_the_prefix_it_runs_from_its_installed_places(self):
        # The program serves its own site from the installed module.
        del self.desktop.env["TOLVANE_SITE_HOST"]
        self.desktop.start_accessibility()
        script, marker = self.marker_script()
        self.write_tasks([tuple(text.format(script) for text in AT_START_TASK)])

        tray = self.start_installed()
        self.wait_for_icon()
        self.assertEqual(os.readlink(f"/proc/{tray.pid}/exe"), self.program)
        helpers = os.path.join(self.prefix, HELPERS)

        # Its first start shows the splash from the installed splash's program.
        splash = wait_for(lambda: children(tray.pid, "tolvane-splash"), timeout=10)
        self.assertTrue(splash, "no splash's process")
        self.assertEqual(os.readlink(f"/proc/{splash[0]}/exe"),
                         os.path.join(helpers, "tolvane-splash"))

        # Its first start registers the installed path to start at log-on.
        entry = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "autostart", "tolvane.desktop")
        self.assertTrue(wait_for(lambda: os.path.exists(entry)), "no autostart entry")
        with open(entry, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(f'\nExec="{self.program}"\n', text)
        self.assertIn(f'\nTryExec={self.program}\n', text)

        # Its task list is the one in the user's data folder: the task at start runs.
        self.assertTrue(wait_for(lambda: os.path.exists(marker), timeout=15),
                        "the task list in the data folder was not read")

        # The converter: the web windows' program and the site's module from the private folder.
        self.open_tray_menu()
        self.desktop.xdotool("key", "Down", "Down", "Down", "Down", "Down", "Return")
        window = wait_for(lambda: self.desktop.visible(name=f"^{TITLE}$"), timeout=30)
        self.assertTrue(window, "the converter did not open")
        web = children(tray.pid, "tolvane-web")
        self.assertEqual(len(web), 1)
        self.assertEqual(os.readlink(f"/proc/{web[0]}/exe"), os.path.join(helpers, "tolvane-web"))
        modules = {path for path in mapped_files(tray.pid) if "libtolvane_site" in path}
        self.assertEqual(modules, {os.path.join(self.prefix, MODULES, "libtolvane_site.so")})

        # And they work: the default conversion, one dollar into shekels, through the site.
        window = self.desktop.visible(name=f"^{TITLE}$")[-1]
        geometry = self.desktop.run("xdotool", "getwindowgeometry", window)
        left, top = (int(v) for v in geometry.split("Position: ")[1].split()[0].split(","))
        self.desktop.xdotool("mousemove", str(left + EXECUTE[0]), str(top + EXECUTE[1]))
        self.desktop.xdotool("click", "1")

        def status():
            for item in self.desktop.accessible_objects(TITLE):
                if item["role"] == "label" and item["name"].startswith("1 USD = "):
                    return item["name"]
            return None
        reading = wait_for(status, timeout=30, interval=0.5)
        self.assertTrue(reading, "no result in the status line")
        self.assertRegex(reading, r"^1 USD = [0-9][0-9.,]* ILS \(")

        # Nothing of the user's went into the installation.
        self.assertEqual(installed_files(self.prefix), sorted(LAYOUT))


class DebianPackageTest(unittest.TestCase):
    def test_the_package_holds_the_installation_and_passes_lintian(self):
        # One package for every check: making it takes a while.
        with tempfile.TemporaryDirectory(prefix="tolvane-deb-") as out:
            subprocess.run([CPACK, "-G", "DEB", "-B", out, "--config",
                            os.path.join(BUILD, "CPackConfig.cmake")],
                           check=True, capture_output=True, cwd=BUILD)
            packages = [name for name in os.listdir(out) if name.endswith(".deb")]
            self.assertEqual(len(packages), 1, packages)
            deb = os.path.join(out, packages[0])
            with self.subTest("files and dependencies"):
                self.check_files_and_dependencies(deb)
            with self.subTest("lintian"):
                result = subprocess.run(["lintian", "--pedantic", "--tag-display-limit", "0", deb],
                                        capture_output=True, text=True)
                findings = [line for line in result.stdout.splitlines()
                            if line.startswith(("E:", "W:"))]
                self.assertEqual(findings, [], result.stdout + result.stderr)
            with self.subTest("no build folder, no compilers' notes"):
                root = os.path.join(out, "root")
                subprocess.run(["dpkg-deb", "--extract", deb, root], check=True)
                self.assertEqual(files_naming_the_build(root), [])
                for program in LAYOUT[:PROGRAMS + 1]:
                    sections = subprocess.run(["readelf", "--section-headers", "--wide",
                                               os.path.join(root, "usr", program)],
                                              check=True, capture_output=True, text=True).stdout
                    self.assertNotIn(" .comment ", sections, program)

    def check_files_and_dependencies(self, deb):
        contents = subprocess.run(["dpkg-deb", "--contents", deb], check=True,
                                  capture_output=True, text=True).stdout
        files = sorted(line.split()[-1].removeprefix("./usr/")
                       for line in contents.splitlines() if not line.startswith("d"))
        self.assertEqual(files, sorted(LAYOUT))

        fields = subprocess.run(["dpkg-deb", "--field", deb, "Package", "Depends"],
                                check=True, capture_output=True, text=True).stdout
        self.assertIn("Package: tolvane\n", fields)
        depends = {re.sub(r"\s*\(.*\)", "", alternative.strip())
                   for entry in fields.split("Depends:", 1)[1].split(",")
                   for alternative in entry.split("|")}
        # The libraries it links, found by dpkg-shlibdeps, and what it loads at run time.
        for package in ("libqt6core6", "libqt6widgets6", "libqt6dbus6", "libqt6network6",
                        "libqt6webenginewidgets6", "libqt6webenginecore6-bin", "libqt6svg6",
                        "libc6", "libstdc++6"):
            self.assertIn(package, depends)


if __name__ == "__main__":
    unittest.main()
