#!/usr/bin/python3
# Drives the calculator through its keys and reads it as a screen reader does,
# through the AT-SPI client library: the result reaches the client, the table
# never claims the focus while a key has it, the table's columns have headers,
# only the cells on the screen show, the keys carry no borrowed access key, Go To
# moves through the tape and says where it landed, a command says what it did, and
# the read-out's number lies on the screen where a review of the screen finds it,
# and every box of Qt's own Save As, Open and Print dialogs answers a screen
# reader's text questions at once (Qt's own interface for them once never did);
# and a second program printing a long tape (LONG_TAPE) answers throughout.
# Run by a11y_xvfb.sh inside an X server and a session bus with AT-SPI.
import os
import re
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import Gio, GLib

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def find(root, pred, depth=0):
    if root is None or depth > 12:
        return None
    if pred(root):
        return root
    # Tables answer by row and column; their children are not walked here.
    if root.getRole() == pyatspi.ROLE_TABLE:
        return None
    for child in root:
        hit = find(child, pred, depth + 1)
        if hit is not None:
            return hit
    return None


def find_all(root, pred, depth=0):
    """Every object under root that pred holds of, lists and tables not walked."""
    if root is None or depth > 14:
        return []
    hits = [root] if pred(root) else []
    if root.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE,
                          pyatspi.ROLE_LIST_BOX):
        return hits
    for child in root:
        hits += find_all(child, pred, depth + 1)
    return hits


BOUNDARIES = {"character": pyatspi.TEXT_BOUNDARY_CHAR, "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
              "word end": pyatspi.TEXT_BOUNDARY_WORD_END, "sentence": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              "line": pyatspi.TEXT_BOUNDARY_LINE_START}


def window_named(app, title):
    """The program's window called `title`, waited for up to 10 s; None if it never comes."""
    for _ in range(50):
        pump(0.2)
        window = next((w for w in app if w is not None and w.name == title), None)
        if window is not None:
            return window
    return None


def push_button(root, caption):
    """The push button under root whose caption, without its access key mark, is `caption`."""
    return find(root, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name.replace("&", "") == caption)


def dialog_boxes_answer(app, main_window, key, title, typed, unsaved=False, expand=None):
    """Opens a dialog of Qt's by its key (answering No to the save question
    first where the table is unsaved), types into its focused box, shows more
    of it by its button `expand`, and asks each box of it for the text at,
    before and after its end and the place before: each answer must come
    within 100 ms."""
    subprocess.run(["xdotool", "key", key], check=True)
    if unsaved:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Save Table", "windowfocus", "--sync",
                        "key", "alt+n"], check=True, timeout=30)
    dialog = window_named(app, title)
    check(dialog is not None, "the %s dialog is on the bus" % title)
    if dialog is None:
        return
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % title, "windowfocus", "--sync"],
                   check=True, timeout=30)
    if typed:
        keys(typed)
    if expand:
        button = push_button(dialog, expand)
        check(button is not None, "the %s dialog has its %r button" % (title, expand))
        if button is not None:
            button.queryAction().doAction(0)
            pump(1.0)
    boxes = find_all(dialog, lambda o: o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON)
                     and o.getState().contains(pyatspi.STATE_SHOWING))
    check(bool(boxes), "the %s dialog has boxes to read (%d)" % (title, len(boxes)))
    for box in boxes:
        slowest, problem = 0.0, None
        try:
            text = box.queryText()
            n = text.characterCount
            whole = text.getText(0, -1)
            for offset in sorted({n, max(n - 1, 0)}):
                for name, boundary in BOUNDARIES.items():
                    for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                        start = time.monotonic()
                        ask(offset, boundary)
                        slowest = max(slowest, time.monotonic() - start)
            if typed and typed in whole:  # the box typed into reads its word whole at the end
                word = text.getTextAtOffset(n, pyatspi.TEXT_BOUNDARY_WORD_START)[0]
                check(typed in word, "%s: the word at the end of %r is read whole (%r)" % (title, whole, word))
        except Exception as e:  # a call that never came back times out here
            problem = str(e).splitlines()[0] if str(e) else type(e).__name__
        check(problem is None and slowest < 0.1, "%s: the %s %r answers every text question at once (%.0f ms%s)"
              % (title, box.getRoleName(), box.name, slowest * 1000, ", " + problem if problem else ""))
        if problem:
            break
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    pump(1.0)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Quillomark", "windowfocus", "--sync"],
                   check=True, timeout=30)


def role_name(obj):
    return lambda o: o.getRole() == obj[0] and o.name == obj[1]


events = []  # (type, role of source, name of source, any_data as text, which key had the focus, detail1)
focused_key = [None]
under = []  # the role of each announcement's parent


def on_event(e):
    try:
        src_role, src_name = e.source.getRole(), e.source.name
    except Exception:  # a source gone before it was read
        src_role, src_name = None, None
    data = e.any_data if isinstance(e.any_data, str) else ""
    if e.type.startswith("object:state-changed:focused") and e.detail1 and src_role == pyatspi.ROLE_PUSH_BUTTON:
        focused_key[0] = src_name
    if e.type.startswith("object:state-changed:focused") and e.detail1 and src_role == pyatspi.ROLE_TABLE:
        focused_key[0] = None
    if src_role == pyatspi.ROLE_NOTIFICATION:
        try:
            under.append(e.source.parent.getRole())
        except Exception:
            under.append(None)
    events.append((e.type, src_role, src_name, data, focused_key[0], e.detail1))


def pump(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def keys(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)
    pump(1.5)


def main():
    app = None
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        app = next((a for a in desktop if a is not None and a.name == "quillocalc"), None)
        if app is not None and app.childCount:
            break
        pump(0.2)
    check(app is not None, "the program is on the AT-SPI bus")
    if app is None:
        return
    for kind in ("object:state-changed:focused", "object:state-changed:showing", "object:text-changed",
                 "object:children-changed", "focus:"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    pump(0.5)

    window = app[0]
    # No window manager: the keys go to the window that has the X focus.
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Quillomark", "windowfocus", "--sync"],
                   check=True, timeout=30)
    read_out = find(window, role_name((pyatspi.ROLE_STATUS_BAR, "Read-out")))
    check(read_out is not None, "the read-out is a status bar named Read-out")
    keys("12.5+7.25=")
    if read_out is not None:
        text = read_out.queryText()
        check(text.getText(0, -1) == "19.75", "the read-out's text is 19.75 (" + text.getText(0, -1) + ")")
    told = [e for e in events if e[3] == "19.75" or (e[1] == pyatspi.ROLE_NOTIFICATION and e[2] == "19.75")]
    check(any(e[1] == pyatspi.ROLE_NOTIFICATION and e[0].endswith("showing") for e in told),
          "the result is announced to the client")
    # The announcement says the number: the read-out adds no events of its own,
    # which a screen reader flooded by fast keys would drop announcements to skip.
    check(not [e for e in events if e[1] == pyatspi.ROLE_STATUS_BAR], "the read-out sends no events of its own")
    stolen = [e for e in events if e[1] == pyatspi.ROLE_TABLE_CELL and "focus" in e[0] and e[5] and e[4]]
    check(not stolen, "no focus event for a cell while a key has the focus (%d)" % len(stolen))
    dead = [e for e in events if e[1] is None or e[1] == pyatspi.ROLE_INVALID]
    check(not dead, "no event for an object already gone (%d of %d)" % (len(dead), len(events)))

    key = find(window, role_name((pyatspi.ROLE_PUSH_BUTTON, "5")))
    clear = push_button(window, "Clear Table")
    for button in (key, clear):
        action = button.queryAction() if button is not None else None
        bindings = [action.getKeyBinding(i) for i in range(action.nActions)] if action else ["(missing)"]
        check(not any(bindings), "%s has no borrowed access key %s" % (button and button.name, bindings))
    logo = find(window, lambda o: o.getRole() == pyatspi.ROLE_IMAGE and o.name)
    check(logo is not None, "the logo is an image with a name")
    holder = key.parent if key is not None else None
    check(holder is not None and holder.name == "Keypad" and holder.getRole() in (pyatspi.ROLE_GROUPING, pyatspi.ROLE_PANEL),
          "the keys are a group named Keypad (%s)" % ((holder.name, holder.getRoleName()) if holder else None,))
    # Nothing in the window's tree that does not show or has no name (menus aside).
    controls = find_all(window, lambda o: o.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_PUSH_BUTTON))
    odd = [(o.getRoleName(), o.name) for o in controls
           if not o.name or not o.getState().contains(pyatspi.STATE_SHOWING)]
    check(controls and not odd, "every image and button shows and has a name (%d; %s)" % (len(controls), odd))

    table = find(window, lambda o: o.getRole() == pyatspi.ROLE_TABLE)
    grid = table.queryTable()
    headers = [grid.getColumnHeader(c) for c in range(grid.nColumns)]
    check([h.name if h else None for h in headers] == ["Description", "Number", "Operator or result"],
          "the table's columns have headers")
    rows_before = grid.nRows
    keys("1+" * 30 + "=")
    check(grid.nRows == rows_before + 32, "the table counts its new rows (%d)" % grid.nRows)
    check(any(e[0].startswith("object:children-changed:add") and e[1] == pyatspi.ROLE_TABLE for e in events),
          "rows that come are told")
    shown = [grid.getAccessibleAt(r, 1).getState().contains(pyatspi.STATE_SHOWING) for r in range(grid.nRows)]
    check(not shown[0] and shown[-1] and 0 < sum(shown) < len(shown) and table.childCount == 3 * sum(shown),
          "only the cells on the screen show and are children (%d of %d rows)" % (sum(shown), len(shown)))
    cell = grid.getAccessibleAt(grid.nRows - 2, 2)
    check(cell.queryText().getText(0, -1) == "30", "a cell's text is read (%s)" % cell.queryText().getText(0, -1))

    events.clear()
    subprocess.run(["xdotool", "key", "alt+c"], check=True)  # the table's label gives it the focus
    pump(1.5)
    focus = [e for e in events if e[0].startswith("object:state-changed:focused") and e[1] == pyatspi.ROLE_TABLE_CELL
             and e[5]]
    check(bool(focus), "the current cell is focused when the table gets the focus")
    said = [e[2] for e in events if e[1] == pyatspi.ROLE_NOTIFICATION]
    check(said == ["Operator or result, row 36 of 36: empty"], "where the focus landed is said (%s)" % said)

    events.clear()
    for key in ("ctrl+Home", "ctrl+Left", "ctrl+Down"):
        subprocess.run(["xdotool", "key", key], check=True)
        pump(1.0)
    said = [e[2] for e in events if e[1] == pyatspi.ROLE_NOTIFICATION]
    # The reader reads the cell it is focused on (the row's cells on a new row,
    # the column's name and the cell on a new column): the rest is said.
    check(said == ["Operator or result, row 1 of 36", "row 1 of 36", "Number, row 2 of 36"],
          "Go To moves and says where (%s)" % said)

    # A key in the table moves the current cell (as Page Down): where to is said, once.
    events.clear()
    subprocess.run(["xdotool", "key", "Down"], check=True)
    pump(1.0)
    said = [e[2] for e in events if e[1] == pyatspi.ROLE_NOTIFICATION]
    moved = re.fullmatch(r"Number, row (\d+) of 36(: empty)?", said[0]) if len(said) == 1 else None
    check(moved is not None and moved.group(1) != "2", "a key in the table says where the cell went (%s)" % said)
    check(bool(under) and set(under) == {pyatspi.ROLE_STATUS_BAR},
          "announcements hang under the read-out, so no role name is said before them (%s)" % set(under))

    if read_out is not None:
        text = read_out.queryText()
        n = text.characterCount
        box = read_out.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run = text.getRangeExtents(0, n, pyatspi.DESKTOP_COORDS)  # x, y, width, height
        check(n > 0 and run[2] > 0 and box.x <= run[0] and run[0] + run[2] <= box.x + box.width
              and box.y <= run[1] and run[1] + run[3] <= box.y + box.height,
              "the read-out's number lies inside it on the screen (%s in %s)" % (run, box))
        check(text.getTextAtOffset(n, pyatspi.TEXT_BOUNDARY_WORD_START)[0] == text.getText(0, -1),
              "the read-out answers for a word at its end")

    events.clear()
    subprocess.run(["xdotool", "key", "ctrl+z"], check=True)
    pump(1.5)
    said = [e[2] for e in events if e[1] == pyatspi.ROLE_NOTIFICATION]
    # The total stood at 30 before the "=" as after it: the read-out did not change.
    check(said == ["Undo Equals"], "Undo says what it undid (%s)" % said)

    # A print says how it ended.
    subprocess.run(["xdotool", "key", "ctrl+p"], check=True)
    button = push_button(window_named(app, "Print"), "Print")
    check(button is not None, "the Print dialog has its Print button")
    events.clear()
    if button is not None:
        button.queryAction().doAction(0)
    said = []
    for _ in range(50):
        pump(0.2)
        said = [e[2] for e in events if e[1] == pyatspi.ROLE_NOTIFICATION]
        if said:
            break
    check(said == ["Printed 2 pages"], "the end of a print is said (%s)" % said)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Quillomark", "windowfocus", "--sync"],
                   check=True, timeout=30)

    # Keys 80 ms apart: each says its own number, once.
    events.clear()
    subprocess.run(["xdotool", "type", "--delay", "80", "1+2+3+4="], check=True)
    pump(1.5)
    said = [e[2] for e in events if e[1] == pyatspi.ROLE_NOTIFICATION]
    last = read_out.queryText().getText(0, -1) if read_out is not None else None
    check(said[-1:] == [last] and all(a != b for a, b in zip(said, said[1:])),
          "fast keys say each result once (%s)" % said)

    # Qt's own dialogs, as a screen reader's user reaches them.
    dialog_boxes_answer(app, window, "ctrl+a", "Save As", "office")
    dialog_boxes_answer(app, window, "ctrl+p", "Print", "", expand="Options >>")
    dialog_boxes_answer(app, window, "ctrl+o", "Open", "office", unsaved=True)


def answers_while_printing(tape):
    """Prints a long tape in a program of its own while a screen reader's
    question (the window's name) is asked every 20 ms on a connection of its
    own; returns the slowest answer in ms, how many were asked, and what was
    said."""
    # Its own folder, where the print to a file goes: no earlier file to ask about.
    folder = os.path.join(os.path.dirname(tape), "long-print")
    os.makedirs(folder, exist_ok=True)
    program = subprocess.Popen([os.environ["APP"], tape], cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        app = None
        for _ in range(150):
            pump(0.2)
            app = next((a for a in pyatspi.Registry.getDesktop(0)
                        if a is not None and a.get_process_id() == program.pid and a.childCount), None)
            if app is not None:
                break
        if app is None:
            return None, 0, []
        subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid", str(program.pid), "--name",
                        "Quillomark", "windowfocus", "--sync"], check=True, timeout=30)
        pump(0.5)
        subprocess.run(["xdotool", "key", "ctrl+p"], check=True)
        button = push_button(window_named(app, "Print"), "Print")
        if button is None:
            return None, 0, []
        address = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                  "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                                 capture_output=True, text=True, check=True).stdout.strip()[2:-3]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        names = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames",
                              None, None, 0, 5000).unpack()[0]
        owner = None
        for name in (n for n in names if n.startswith(":")):
            try:
                pid = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), None, 0, 5000)
            except GLib.Error:
                continue
            if pid.unpack()[0] == program.pid:
                owner = name
        answers, done = [], threading.Event()

        def ask():
            while not done.is_set():
                asked = time.monotonic()
                bus.call_sync(owner, "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")), None, 0, 10000)
                answers.append((time.monotonic() - asked) * 1000)
                time.sleep(0.02)

        asker = threading.Thread(target=ask)
        asker.start()
        events.clear()
        button.queryAction().doAction(0)
        said = []
        for _ in range(150):
            pump(0.2)
            said = [e[2] for e in events if e[1] == pyatspi.ROLE_NOTIFICATION and e[2].startswith("Print")]
            if said:
                break
        pump(0.3)
        done.set()
        asker.join()
        return max(answers), len(answers), said
    finally:
        program.kill()
        program.wait()


if __name__ == "__main__":
    main()
    if os.environ.get("LONG_TAPE"):
        slowest, asked, said = answers_while_printing(os.environ["LONG_TAPE"])
        check(said == ["Printed 5,000 pages"], "a long print says how it ended (%s)" % said)
        check(slowest is not None and asked > 20 and slowest < 100,
              "the program answers within 100 ms all through a long print (%d questions, the slowest %.0f ms)"
              % (asked, slowest or 0))
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)
