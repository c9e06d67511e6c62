"""scripts/dev's package step as a user without root sees it: with sudo, the packages are
installed through it non-interactively; without sudo, it names them and how to install them,
and stops. apt-get, sudo and the build are stand-ins that note how they were called."""

import os
import subprocess
import tempfile
import unittest

DEV = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "dev")

# Tools the script itself needs, taken from the machine.
TOOLS = ("bash", "cat", "dirname", "env", "grep", "nproc")
STAND_INS = {
    # A user, not root.
    "id": 'echo 1000',
    # Nothing is installed.
    "dpkg-query": "exit 1",
    "apt-get": 'echo "$DEBIAN_FRONTEND apt-get $*" >> "$LOG"',
    # Like sudo's default env_reset: the command starts without the caller's environment.
    "sudo": 'echo "sudo $*" >> "$LOG"; exec env -i PATH="$PATH" LOG="$LOG" "$@"',
    "cmake": 'echo "cmake $*" >> "$LOG"',
}


class DevScriptTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="tolvane-dev-")
        self.addCleanup(self.folder.cleanup)
        self.bin = os.path.join(self.folder.name, "bin")
        os.makedirs(self.bin)
        for tool in TOOLS:
            os.symlink(subprocess.run(["bash", "-c", f"command -v {tool}"], check=True,
                                      capture_output=True, text=True).stdout.strip(),
                       os.path.join(self.bin, tool))
        self.log = os.path.join(self.folder.name, "log")
        # The program the run command starts at the end, in a build folder of the test's own.
        self.build = os.path.join(self.folder.name, "build")
        os.makedirs(self.build)
        self.stand_in(os.path.join(self.build, "tolvane"), 'echo "tolvane started" >> "$LOG"')

    def stand_in(self, path, body):
        with open(path, "w", encoding="utf-8") as f:
            f.write(f"#!/bin/bash\n{body}\n")
        os.chmod(path, 0o755)

    def run_dev(self, *tools):
        for tool in tools:
            self.stand_in(os.path.join(self.bin, tool), STAND_INS[tool])
        env = {"PATH": self.bin, "LOG": self.log, "TOLVANE_BUILD_DIR": self.build,
               "HOME": self.folder.name}
        return subprocess.run([os.path.join(self.bin, "bash"), DEV, "run"], env=env,
                              capture_output=True, text=True, timeout=60)

    def logged(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as f:
            return f.read().splitlines()

    def test_without_sudo_it_names_the_packages_and_how_to_install_them(self):
        result = self.run_dev("id", "dpkg-query", "apt-get", "cmake")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("these Debian packages are missing", result.stderr)
        self.assertIn("qt6-base-dev", result.stderr)
        self.assertRegex(result.stderr, r"\n  apt-get install cmake ninja-build .*qt6-base-dev")
        self.assertNotIn("command not found", result.stderr)
        self.assertEqual(self.logged(), [], "nothing may run without the packages")

    def test_through_sudo_apt_get_installs_without_questions(self):
        result = self.run_dev("id", "dpkg-query", "apt-get", "sudo", "cmake")
        self.assertEqual(result.returncode, 0, result.stderr)
        logged = self.logged()
        # What apt-get itself saw: the front end came through sudo.
        installs = [line for line in logged if not line.startswith("sudo ")
                    and "apt-get install" in line]
        self.assertEqual(len(installs), 1, logged)
        self.assertTrue(installs[0].startswith("noninteractive apt-get install -y -q cmake "),
                        installs[0])
        self.assertTrue(all(line.startswith(("sudo ", "noninteractive ", " apt-get update",
                                             "cmake ", "tolvane "))
                            for line in logged), logged)
        self.assertEqual(logged[-1], "tolvane started")


if __name__ == "__main__":
    unittest.main()
