#!/usr/bin/python3
"""Walks the client's windows as a screen reader sees them, over the AT-SPI
bus: every control a player can operate must have a name and a role.

Usage: atspi_walk.py SECONDS  (waits that long at most for the client's
login window to appear on the bus, then walks every window it shows)
"""
import sys
import time

import pyatspi

OPERABLE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_LINK,
}


def client():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name in ("qinglan", "青岚录"):
            return app
    return None


def walk(node, path, unnamed, seen, depth=0):
    if node is None or depth > 60:
        return
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
        role = node.getRole()
        name = (node.name or "").strip()
    except Exception:  # a node that went away while walking
        return
    seen[0] += 1
    here = f"{path}/{node.getRoleName()}"
    if role in OPERABLE and not name:
        unnamed.append(here)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), here + (f"[{name}]" if name else ""), unnamed, seen, depth + 1)


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    app = client()
    while (app is None or app.childCount == 0) and time.monotonic() < deadline:
        time.sleep(0.2)
        app = client()
    if app is None or app.childCount == 0:
        print("atspi: the client never showed a window on the accessibility bus", file=sys.stderr)
        return 1
    unnamed, seen = [], [0]
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    for window in windows:
        walk(window, "", unnamed, seen)
    names = ", ".join((w.name or "?") for w in windows if w is not None)
    print(f"atspi: walked {seen[0]} showing nodes in {len(windows)} window(s): {names}")
    for path in unnamed:
        print(f"atspi: no name: {path}", file=sys.stderr)
    return 1 if unnamed or seen[0] < 10 else 0


if __name__ == "__main__":
    sys.exit(main())
