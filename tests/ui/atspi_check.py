"""Reads the main dialog from outside its process over AT-SPI, as a screen reader does.

    atspi_check.py APP ROWS

APP is the name the program runs under; ROWS the file it wrote with its rows as its list
holds them ("path<TAB>outcome", top first). Prints the accessible tree, checks the
results table's cells against ROWS and the controls' roles, names and states, then
presses "Close" through the button's action. Exit status 0 when every check holds.
"""
import sys
import time

import pyatspi

WAIT_SECONDS = 30


def wait_for(what, find):
    deadline = time.time() + WAIT_SECONDS
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit("atspi: never found " + what)


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None


def describe(acc, depth, out):
    shown = sorted(states(acc) & {"editable", "read-only", "checked", "focused",
                                  "selected", "sensitive"})
    line = "  " * depth + "%s %r" % (acc.getRoleName(), acc.name)
    if shown:
        line += " [" + ", ".join(shown) + "]"
    try:
        text = acc.queryText()
        line += " text=%r" % text.getText(0, -1)
    except NotImplementedError:
        pass
    out.append(line)
    if acc.getRoleName() == "table":
        table = acc.queryTable()
        for row in range(table.nRows):
            cells = [table.getAccessibleAt(row, c) for c in range(table.nColumns)]
            out.append("  " * (depth + 1) + "row %d: " % row +
                       " | ".join("%s %r" % (c.getRoleName(), c.name) for c in cells))
        return
    for child in children(acc):
        if child is not None:
            describe(child, depth + 1, out)


def main():
    app_name, rows_file = sys.argv[1], sys.argv[2]
    app = wait_for("the application", lambda: find_app(app_name))
    dialog = wait_for("the dialog", lambda: next(
        (c for c in children(app) if c is not None and c.name == "Tolvane"), None))
    controls = {}
    for child in children(dialog):
        controls.setdefault((child.getRoleName(), child.name), child)
    table = controls.get(("table", "Results"))
    if table is None:
        sys.exit("atspi: no table named Results")

    def rows_written():
        try:
            with open(rows_file, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except OSError:
            return None
        return lines if lines and table.queryTable().nRows == len(lines) else None

    expected = wait_for("the swept rows", rows_written)

    out = []
    describe(app, 0, out)
    print("\n".join(out))

    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    # the table: one row per result, path and outcome cells, texts as the list holds them
    t = table.queryTable()
    check(t.nColumns == 2, "the table has %d columns" % t.nColumns)
    seen = ["%s\t%s" % (t.getAccessibleAt(r, 0).name, t.getAccessibleAt(r, 1).name)
            for r in range(t.nRows)]
    check(seen == expected, "cells %r, list rows %r" % (seen, expected))
    check("C:\\Work\\Plan.txt\t - I/O error; not deleted" in seen, "no failed row")
    check("C:\\Plan.txt\t - deleted" in seen, "no deleted row")
    check(all(t.getAccessibleAt(r, 0).getRoleName() == "table cell" for r in range(t.nRows)),
          "cells are not table cells")

    # the controls
    check(dialog.getRoleName() == "dialog", "the window's role is %s" % dialog.getRoleName())
    name_edit = controls.get(("text", "Name of the file:"))
    check(name_edit is not None and "editable" in states(name_edit), "name field")
    counter = controls.get(("text", "Found files :"))
    # Qt 6.4's bridge has no read-only state to give: the counter is text, not editable
    check(counter is not None and "editable" not in states(counter), "counter")
    check(counter is not None and counter.queryText().getText(0, -1) == "3", "counter text")
    check(("check box", "Confirm before deleting") in controls, "check box")
    check(("push button", "Find and Delete") in controls, "search button")
    check(("animation", "") in controls, "animation")
    check(not any(name == "Wipe this file" for _, name in controls), "the hidden box shows")

    # the user presses Close from outside
    close = controls.get(("push button", "Close"))
    check(close is not None, "no Close button")
    if close is not None:
        action = close.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check("Press" in names, "Close has no Press action: %r" % names)
        if "Press" in names:
            action.doAction(names.index("Press"))

    for f in failures:
        print("atspi: FAILED: " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
