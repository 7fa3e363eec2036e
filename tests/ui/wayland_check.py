"""Drives the main dialog, a native Wayland client, from outside over AT-SPI, the way a
user would with keys and clicks: types the name, presses "Find and Delete", answers the
two questions (the first No, the second Yes), closes the note, copies the one row with
the row menu's "Copy Row" and presses "Close".

    wayland_check.py APP ROOT

APP is the name the program runs under, ROOT the file holding its fixture drive's
directory, read to check which files the answers left. Exit status 0 when every check
holds.
"""
import faulthandler
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_check import children, describe, find_app, wait_for  # noqa: E402


def named(parent, role, name):
    """The first child of `parent` with that role and name, or None."""
    for child in children(parent):
        if child is not None and child.getRoleName() == role and child.name == name:
            return child
    return None


def find_down(acc, test, depth=0):
    """The first accessible at or below `acc` for which `test` holds, or None."""
    if acc is None or depth > 8:
        return None
    if test(acc):
        return acc
    for child in children(acc):
        found = find_down(child, test, depth + 1)
        if found is not None:
            return found
    return None


def press(acc, action_name):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        sys.exit("wayland: %s %r has no %s action: %r" % (acc.getRoleName(), acc.name,
                                                         action_name, names))
    action.doAction(names.index(action_name))


def screenshot(path):
    """The compositor's picture of its output: grim where SHOT_TOOL says so (a wlroots
    compositor), else weston-screenshooter (weston --debug)."""
    import glob
    import shutil
    import subprocess
    import tempfile
    time.sleep(0.5)
    if os.environ.get("SHOT_TOOL") == "grim":
        subprocess.run(["grim", path], check=False, timeout=15)
        print("wayland: screenshot %s" % path if os.path.exists(path) else
              "wayland: the compositor gave no screenshot")
        return
    with tempfile.TemporaryDirectory() as where:
        try:
            subprocess.run(["weston-screenshooter"], cwd=where, check=False, timeout=15)
        except subprocess.TimeoutExpired:
            pass
        shots = glob.glob(os.path.join(where, "*.png"))
        if shots:
            shutil.move(shots[0], path)
            print("wayland: screenshot %s" % path)
        else:
            print("wayland: the compositor gave no screenshot")


def menu_item_after(act, name):
    """Runs `act`, then listens to the bus until a menu item called `name` shows (a popup
    menu is no child of the application: its items are met through their events)."""
    from gi.repository import GLib
    found = []

    def on_event(event):
        source = event.source
        if source is None or found:
            return
        for acc in [source] + [c for c in children(source) if c is not None]:
            item = acc if acc.getRoleName() == "menu item" else find_down(
                acc, lambda a: a.getRoleName() == "menu item" and a.name == name)
            if item is not None and item.name == name:
                found.append(item)
                pyatspi.Registry.stop()
                return

    events = ["object:state-changed", "object:children-changed", "window", "focus:",
              "object:property-change"]
    pyatspi.Registry.registerEventListener(on_event, *events)
    GLib.idle_add(lambda: act() and False)
    GLib.timeout_add_seconds(10, lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *events)
    return found[0] if found else None


def box_text(box):
    """The texts of a message box's labels, joined."""
    texts = []
    for child in children(box):
        if child is not None and child.getRoleName() in ("label", "static"):
            texts.append(child.name)
    return "\n".join(texts)


def main():
    # a call that never returns shows where it hangs, and the check ends
    faulthandler.dump_traceback_later(int(os.environ.get("CHECK_SECONDS", "120")), exit=True)
    app_name, root_file = sys.argv[1], sys.argv[2]
    app = wait_for("the application", lambda: find_app(app_name))
    dialog = wait_for("the window", lambda: named(app, "dialog", "Tolvane"))
    print("wayland: the window shows")
    with open(root_file, encoding="utf-8") as f:
        root = f.read().strip()

    name_edit = wait_for("the name field", lambda: named(dialog, "text", "Name of the file:"))
    name_edit.queryEditableText().setTextContents("Plan.txt")
    press(named(dialog, "push button", "Find and Delete"), "Press")

    asked = []  # the questions' texts, in order
    for answer in ("No", "Yes"):
        box = wait_for("question %d" % (len(asked) + 1), lambda: next(
            (c for c in children(app) if c is not None and c.name == "Confirm"
             and box_text(c) not in asked), None))
        text = box_text(box)
        if not asked and os.environ.get("SHOT"):
            screenshot(os.environ["SHOT"])
        print("wayland: asked %r, answering %s" % (text, answer))
        asked.append(text)
        button = wait_for("its %s button" % answer, lambda: find_down(
            box, lambda a: a.getRoleName() == "push button" and a.name == answer))
        press(button, "Press")

    # the note's caption is the program's name; its text says the sweep is done
    note = wait_for("the note", lambda: next(
        (c for c in children(app) if c is not None and c.name != "Confirm"
         and "Searching Finished" in box_text(c)), None))
    print("wayland: the note says %r" % box_text(note))
    press(wait_for("the note's OK", lambda: find_down(
        note, lambda a: a.getRoleName() == "push button" and a.name == "OK")), "Press")
    wait_for("the note to go", lambda: None if any(
        c is not None and "Searching Finished" in box_text(c) for c in children(app)) else True)

    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    table = named(dialog, "table", "Results")
    check(table is not None, "no table named Results")
    rows = []
    if table is not None:
        t = table.queryTable()
        rows = ["%s\t%s" % (t.getAccessibleAt(r, 0).name, t.getAccessibleAt(r, 1).name)
                for r in range(t.nRows)]
    print("wayland: rows %r" % rows)

    # which files the answers left: the first asked stays, the second is gone
    def drive_path_of(question):
        return question.split("\n")[0].replace("Deleting ", "", 1).strip()

    def real(drive_path):
        return os.path.join(root, drive_path[3:].replace("\\", "/"))

    first, second = (drive_path_of(q) for q in asked)
    check(os.path.exists(real(first)), "%s (answered No) is gone" % first)
    check(not os.path.exists(real(second)), "%s (answered Yes) is still there" % second)
    check(os.path.exists(os.path.join(root, "Work/keep.txt")), "keep.txt is gone")
    check(rows == [second + "\t - deleted"], "rows %r" % rows)

    # the row menu: select the row, open the menu as the menu key does, choose Copy Row
    if table is not None and rows:
        table.queryTable().addRowSelection(0)
        item = menu_item_after(lambda: press(table, "ShowMenu"), "Copy Row")
        check(item is not None, "the row menu never showed")
        if item is not None:
            menu_items = [c.name for c in children(item.parent) if c is not None]
            print("wayland: the row menu offers %r" % menu_items)
            check(menu_items == ["Copy Path", "Copy Row", "Copy Linux Path"],
                  "row menu %r" % menu_items)
            press(item, "Press")

    out = []
    describe(app, 0, out)
    print("\n".join(out))
    press(named(dialog, "push button", "Close"), "Press")
    for f in failures:
        print("wayland: FAILED: " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
