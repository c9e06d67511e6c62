"""What the end-to-end tests, the crash-safe-save test and the benchmarks share: a throw-away
desktop, the program's test case, a private system bus with mock services, the tray hosts, the
stand-in web servers and what is read from /proc."""

import os

# The source tree's root.
REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
