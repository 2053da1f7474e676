#!/usr/bin/python3
"""The app as a screen reader finds it, over the AT-SPI bus of a session of its own.

reader-check.py APP PARENT_DIR [--list]

The app keeps its data in a fresh folder under PARENT_DIR, removed afterwards.

Starts APP with the demo, registered through its screens, on the current X display; finds the
start menu's three areas by name, presses "Jobs" and "Open the menu" as a reader would, and finds
the side menu's entries by name. --list prints each screen's tree as a reader walks it.
Exits 0 when all were found, 1 when one was not, 77 (skipped) when the bus cannot start.
"""
import glob
import os
import shutil
import tempfile
import subprocess
import sys
import threading
import time

SKIP = 77
AREAS = ["Jobs", "Analytics", "Stock"]
# "Sites" takes the company's word for a site, so it is not looked for by name.
MENU = ["Dashboard", "Jobs", "Checklists", "Alerts", "Analytics", "Stock", "Settings", "About",
        "Reset user", "Exit"]


def skip(why):
    print(f"reader-check: skipped: {why}")
    sys.exit(SKIP)


def fail(why, app):
    print(f"reader-check: {why}")
    if app is not None:
        app.terminate()
    sys.exit(1)


try:
    import pyatspi
except ImportError as e:  # dev.sh installs it: a missing package is a fault, not a skip
    print(f"reader-check: no AT-SPI for python ({e}); install python3-pyatspi")
    sys.exit(1)


def walk(node, depth=0, out=None):
    """(depth, role, name, node) of every node shown, in reading order."""
    if out is None:
        out = []
    if node is None or depth > 60:
        return out
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
            return out
        out.append((depth, node.getRoleName(), node.name or "", node))
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1, out)
    except Exception:  # a node gone while it was read
        pass
    return out


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and (child.name or "").lower() == "kelvarolead":
            return child
    return None


def wait_for(condition, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        got = condition()
        if got:
            return got
        time.sleep(0.25)
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "activate"):
        if wanted in names:
            return action.doAction(names.index(wanted))
    return action.doAction(0)


def named(app, name, roles=("push button", "page tab", "check box", "list item", "menu item")):
    for _, role, node_name, node in walk(app):
        if node_name == name and role in roles:
            return node
    return None


def show(title, app):
    print(f"reader-check: what a reader finds on {title}:")
    for depth, role, name, _ in walk(app):
        if name or role not in ("filler", "panel", "unknown", "client"):
            print(f"  {'  ' * depth}{role}: {name}")


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    app_path = sys.argv[1]
    os.makedirs(sys.argv[2], exist_ok=True)
    data = tempfile.mkdtemp(dir=sys.argv[2])
    listing = "--list" in sys.argv[3:]
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as e:
        skip(f"the accessibility bus did not start ({e})")

    # The session bus (with-reader-bus.sh) starts only the accessibility bus; Qt finds that bus
    # through it, and the keychain finds no secret service there and falls back to the token file.
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QUICK_BACKEND="software")
    app = subprocess.Popen([app_path, "--demo", "--data-dir", data, "--register-first", data],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    for line in app.stdout:
        if line.startswith("registered:"):
            break
        if line.startswith("tour:"):
            print(line.rstrip())
    else:
        fail(f"the app ended ({app.wait()}) before it was registered", None)
    # Keep reading what it prints, so a full pipe never stalls it.
    threading.Thread(target=app.stdout.read, daemon=True).start()

    root = wait_for(find_app, 20)
    if root is None:
        fail("the app is not on the accessibility bus", app)
    if not wait_for(lambda: all(named(root, a) for a in AREAS), 20):
        show("the start menu", root)
        fail("the start menu's areas " + ", ".join(AREAS) + " were not all found as buttons", app)
    print("reader-check: start menu: " + ", ".join(AREAS))
    if listing:
        show("the start menu", root)

    press(named(root, "Jobs"))
    menu_button = wait_for(lambda: named(root, "Open the menu"), 20)
    if menu_button is None:
        show("the dashboard", root)
        fail('no "Open the menu" after pressing "Jobs"', app)
    if listing:
        show("the dashboard", root)
    press(menu_button)
    missing = lambda: [m for m in MENU if named(root, m) is None]
    if not wait_for(lambda: not missing(), 10):
        show("the side menu", root)
        fail("side menu entries not found: " + ", ".join(missing()), app)
    print("reader-check: side menu: " + ", ".join(MENU))
    if listing:
        show("the side menu", root)
        # The jobs list and its filter, as far as a reader can press its way there.
        jobs = [n for _, role, name, n in walk(root) if name == "Jobs" and role == "list item"]
        press(jobs[-1])
        filter_button = wait_for(lambda: next((n for _, role, name, n in walk(root)
                                               if role == "push button" and name.startswith("Filter")), None), 20)
        show("the jobs list", root)
        if filter_button is not None:
            press(filter_button)
            if wait_for(lambda: named(root, "Apply"), 20):
                time.sleep(1)
                show("the filter", root)

    app.terminate()
    app.wait(10)
    print("reader-check: done")
    return 0


try:
    code = main()
finally:
    for d in glob.glob(os.path.join(sys.argv[2], "tmp*")) if len(sys.argv) > 2 else []:
        shutil.rmtree(d, ignore_errors=True)
sys.exit(code)
