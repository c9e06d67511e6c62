"""Desktop panels that host tray icons through the StatusNotifierItem protocol, run on a
Desktop with a private session bus: XFCE's xfce4-panel with its status tray plugin (which also
takes XEmbed icons) and LXQt's lxqt-panel with its statusnotifier plugin (which takes nothing
else). Each panel is the only one on the screen, with the tray as its only plugin."""

import json
import os
import re
import subprocess
import tempfile

from .desktop import wait_for
from .processes import children

PYTHON = "/usr/bin/python3"  # Debian's, which has the dbus module
TRAY_ITEM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tray_item.py")

XFCE_PANEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="length" type="uint" value="30"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
"""

LXQT_PANEL = """[General]
__userfile__=true

[panel1]
plugins=statusnotifier
position=Bottom
alignment=-1
width=30
width-percent=true
panelSize=32
iconSize=22

[statusnotifier]
alignment=Left
type=statusnotifier
"""

_hebrew_locales = None


def hebrew_locale():
    """A folder holding he_IL.UTF-8, made once, for LOCPATH: the panels then lay their menus
    out right to left as on a Hebrew desktop. None where the locale's sources are missing."""
    global _hebrew_locales
    if _hebrew_locales is None:
        folder = tempfile.mkdtemp(prefix="tolvane-locales-")
        made = subprocess.run(["localedef", "-i", "he_IL", "-f", "UTF-8",
                               os.path.join(folder, "he_IL.UTF-8")],
                              capture_output=True).returncode in (0, 1)
        _hebrew_locales = folder if made and os.listdir(folder) else ""
    return _hebrew_locales or None


class Panel:
    """One panel on the desktop, started and stopped at will."""

    command = []
    menu_class = ""

    def __init__(self, desktop):
        self.desktop = desktop
        self.process = None
        desktop.start_session_bus()
        self.configure()

    def configure(self):
        raise NotImplementedError

    def environment(self):
        env = dict(self.desktop.env)
        locales = hebrew_locale()
        if locales:
            env.update(LOCPATH=locales, LANG="he_IL.UTF-8", LC_ALL="he_IL.UTF-8")
        return env

    def start(self):
        with open(os.path.join(self.desktop.home, "panel.log"), "a") as log:
            self.process = subprocess.Popen(self.command, env=self.environment(), stdout=log,
                                            stderr=log)
        self.desktop.processes.append(self.process)
        if not wait_for(lambda: self.items() is not None, timeout=20, interval=0.2):
            raise RuntimeError(f"{self.command[0]} started no StatusNotifierItem watcher "
                               f"(exit {self.process.poll()})")

    def stop(self):
        """Ends the panel, as when it crashes or restarts, and waits until its watcher left."""
        helpers = children(self.process.pid)
        self.process.kill()
        self.process.wait()
        for pid in helpers:
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass
        wait_for(lambda: self.items() is None, timeout=10, interval=0.2)

    def items(self):
        """The items the panel's watcher holds; None while it has no watcher."""
        return json.loads(self.tray_item("items") or "null")

    def menu(self, item):
        """The item's menu as the panel reads it over the bus."""
        return json.loads(self.tray_item("menu", item) or "[]")

    def tray_item(self, *argv):
        result = subprocess.run([PYTHON, TRAY_ITEM, *argv], env=self.desktop.env,
                                capture_output=True, text=True, timeout=30)
        return result.stdout.strip() if result.returncode == 0 else ""

    def panel_geometry(self):
        raise NotImplementedError

    def icon(self):
        """The centre of the program's blue icon where the panel draws it; None until then."""
        geometry = self.panel_geometry()
        if not geometry:
            return None
        _, width, height, x, y = geometry
        picture = self.desktop.run("import", "-window", "root", "-crop",
                                   f"{width}x{height}+{x}+{y}", "txt:-")
        blue = []
        for match in re.finditer(r"^(\d+),(\d+):.*?srgba?\((\d+),(\d+),(\d+)", picture,
                                 re.M):
            left, top, red, _, blue_value = (int(v) for v in match.groups())
            if blue_value > 120 and red < 90 and blue_value - red > 60:
                blue.append((left, top))
        # One icon, not two (the docked XEmbed one on its way out) nor a part of one.
        if len(blue) < 40 or max(p[0] for p in blue) - min(p[0] for p in blue) > 30:
            return None
        return (x + sum(p[0] for p in blue) // len(blue), y + sum(p[1] for p in blue) // len(blue))

    def menu_windows(self):
        """The panel's pop-up menus now on the screen."""
        return [w for w in self.desktop.visible(cls=self.menu_class)
                if self.desktop.window_size(w)[1] >= 100]


class XfcePanel(Panel):
    # The status tray plugin runs in a helper process of its own.
    command = ["xfce4-panel", "--disable-wm-check"]
    menu_class = "wrapper-2.0"

    def configure(self):
        folder = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "xfce4", "xfconf",
                              "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "xfce4-panel.xml"), "w", encoding="utf-8") as f:
            f.write(XFCE_PANEL)

    def panel_geometry(self):
        # The plugin's own window, docked in the panel's.
        inside = False
        for line in self.desktop.tree().splitlines():
            if '("xfce4-panel" "Xfce4-panel")' in line and "10x10" not in line:
                inside = True
            elif inside and '"wrapper-2.0": ("wrapper-2.0"' in line:
                return self.desktop.geometry_of(line)
        return None


class LxqtPanel(Panel):
    command = ["lxqt-panel"]
    menu_class = "lxqt-panel"

    def configure(self):
        folder = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "lxqt")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "panel.conf"), "w", encoding="utf-8") as f:
            f.write(LXQT_PANEL)

    def panel_geometry(self):
        for line in self.desktop.tree().splitlines():
            if '"LXQt Panel": ("lxqt-panel" "lxqt-panel")' in line:
                return self.desktop.geometry_of(line)
        return None
