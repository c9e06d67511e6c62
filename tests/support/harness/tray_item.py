"""Prints as JSON what a StatusNotifierItem host learns over the session bus: the items its
watcher holds, or one item's menu as the host lays it out.

Runs with Debian's own Python, which has the dbus module."""

import json
import sys

import dbus

WATCHER = "org.kde.StatusNotifierWatcher"


def items(bus):
    """The watcher's items; None when no watcher runs."""
    try:
        watcher = bus.get_object(WATCHER, "/StatusNotifierWatcher")
        found = watcher.Get(WATCHER, "RegisteredStatusNotifierItems",
                            dbus_interface="org.freedesktop.DBus.Properties", timeout=5)
    except dbus.DBusException:
        return None
    return [str(item) for item in found]


def entry(layout):
    _, properties, children = layout
    shown = {"label": str(properties.get("label", "-" if properties.get("type") == "separator"
                                         else ""))}
    if not properties.get("visible", True):
        shown["hidden"] = True
    if children:
        shown["items"] = [entry(child) for child in children]
    return shown


def menu(bus, item):
    """item as the watcher names it: a bus name, then the object's path."""
    service, _, path = item.partition("/")
    properties = bus.get_object(service, "/" + path)
    menu_path = properties.Get("org.kde.StatusNotifierItem", "Menu",
                               dbus_interface="org.freedesktop.DBus.Properties", timeout=5)
    _, layout = bus.get_object(service, menu_path).GetLayout(
        0, -1, [], dbus_interface="com.canonical.dbusmenu", timeout=5)
    return entry(layout).get("items", [])


def main():
    bus = dbus.SessionBus()
    if sys.argv[1] == "items":
        print(json.dumps(items(bus)))
    elif sys.argv[1] == "menu":
        print(json.dumps(menu(bus, sys.argv[2]), ensure_ascii=False))


if __name__ == "__main__":
    main()
