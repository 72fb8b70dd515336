#!/usr/bin/python3
# Works the program by keyboard under Orca and checks what Orca says after
# each step, from the speech Orca records in its debug file: announcements come
# without a role name before them, a move of the current cell is heard once
# (Orca reads the cell, the program adds where it is), a print says how it
# ended, Qt's Save As dialog reads its file name by word without freezing, and
# keys typed fast have each result said; a long print's progress and its end
# are heard.
# Run by orca_xvfb.sh.
import datetime
import os
import re
import subprocess
import sys
import time

debug_file, program, long_tape = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def spoken():
    """Orca's utterances so far, (time, text), key echoes left out."""
    said = []
    with open(debug_file, errors="replace") as f:
        for line in f:
            m = re.match(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'", line)
            if m and not m.group(2).endswith(" "):  # an echoed key ends with a blank
                said.append((m.group(1), m.group(2)))
    return said


def wait_for(text, seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            if any(s == text for _, s in spoken()):
                return True
        except FileNotFoundError:
            pass
        time.sleep(0.2)
    return False


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=30)


def step(name, action, until=None, limit=20):
    """Runs action, then waits until Orca has said `until` (at most `limit`
    seconds: a busy machine or a slow build lags) and a moment more for what
    may follow it; without `until`, two seconds."""
    begin = now()
    action()
    end = time.time() + limit
    while until and time.time() < end and until not in [s for t, s in spoken() if t >= begin]:
        time.sleep(0.2)
    time.sleep(1.5 if until else 2.0)
    heard = [s for t, s in spoken() if t >= begin]
    print("     %s: %s" % (name, heard))
    return heard


def held_ctrl(key):
    xdotool("keydown", "ctrl")
    time.sleep(0.2)
    xdotool("key", key)
    time.sleep(0.3)
    xdotool("keyup", "ctrl")


def main():
    check(wait_for("Screen reader on.", 60), "Orca is speaking")
    app = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        xdotool("search", "--sync", "--onlyvisible", "--name", "Quillomark", "windowactivate", "--sync")
        time.sleep(3)
        every = []
        heard = step("12.5+7.25=", lambda: xdotool("type", "--delay", "300", "12.5+7.25="), "19.75.")
        every += heard
        check(heard[-1:] == ["19.75."], "the result is said after =")
        heard = step("Alt+C", lambda: xdotool("key", "alt+c"), "Operator or result, row 4 of 4: empty.")
        every += heard
        check(heard[-1:] == ["Operator or result, row 4 of 4: empty."], "where the table took the focus is said")
        heard = step("Ctrl+Home", lambda: held_ctrl("Home"), "Operator or result, row 1 of 4.")
        every += heard
        check(heard == ["12.5.", "plus.", "Operator or result, row 1 of 4."],
              "a new row: Orca reads the row, the program the column and the row")
        heard = step("Ctrl+Left", lambda: held_ctrl("Left"), "row 1 of 4.")
        every += heard
        check(len(heard) == 2 and heard[0].endswith("12.5.") and heard[0].startswith("Number")
              and heard[1] == "row 1 of 4.", "a new column in the row: the column's name and the text once each")
        heard = step("Ctrl+Down", lambda: held_ctrl("Down"), "Number, row 2 of 4.")
        every += heard
        check(heard == ["7.25.", "Number, row 2 of 4."], "the cell below: its text once, then where")
        check(not [s for s in every if "notification" in s.lower()],
              "no announcement is read with its role's name")
        heard = step("Print", lambda: (xdotool("key", "ctrl+p"), time.sleep(3), xdotool("key", "Return")),
                     "Printed 1 page.")
        check("Printed 1 page." in heard, "the end of a print is said")
        step("Save As", lambda: (xdotool("key", "ctrl+a"), time.sleep(3),
                                 xdotool("type", "--delay", "150", "office")))
        heard = step("Ctrl+Left in the file name", lambda: held_ctrl("Left"), "office")
        check(heard == ["office"], "Save As reads the word the caret went back over")
        heard = step("Escape, then 5", lambda: (xdotool("key", "Escape"), time.sleep(2), xdotool("type", "5")), "5.")
        check(heard[-1:] == ["5."], "the program still answers after the dialog")
        # 13 keys 80 ms apart: the reader falls behind, and drops what it has
        # not said yet once it is far enough behind; the last total it must say.
        heard = step("+9+8+7+9+8+7= typed fast", lambda: xdotool("type", "--delay", "80", "+9+8+7+9+8+7="), "53.")
        totals = [s for s in heard if s in ("14.", "22.", "29.", "38.", "46.", "53.")]
        check(totals[-1:] == ["53."] and len(totals) == len(set(totals)),
              "keys typed 80 ms apart: the last total said, none twice (%d of 6 totals)" % len(totals))
    finally:
        app.kill()
        app.wait()
    if os.environ.get("QUILLO_SLOW_BUILD"):
        print("skip a long print: a sanitized build prints too slowly for the screen reader to keep up")
        return
    # A long print, in a program of its own (in a folder of its own, where no
    # earlier print is asked about and no journal of the first one, killed, is
    # offered back): its progress and its end are heard.
    folder = os.path.join(os.path.dirname(long_tape), "second")
    os.makedirs(folder, exist_ok=True)
    app = subprocess.Popen([program, long_tape], cwd=folder, env=dict(os.environ, XDG_STATE_HOME=folder),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # A window that matched can go before it is activated (the open's progress
        # dialog, while the tape is read): asked again then.
        for attempt in range(5):
            try:
                xdotool("search", "--sync", "--onlyvisible", "--name", "long", "windowactivate", "--sync")
                break
            except subprocess.CalledProcessError:
                if attempt == 4:
                    raise
                time.sleep(1)
        time.sleep(3)
        heard = step("a print of 50,000 pages", lambda: (xdotool("key", "ctrl+p"), time.sleep(3),
                                                         xdotool("key", "Return")), "Printed 50,000 pages.", 120)
        check("Print dialog Printing the Calculation Table..." in heard and "Printed 50,000 pages." in heard,
              "a long print's progress and end are heard")
    finally:
        app.kill()
        app.wait()


if __name__ == "__main__":
    main()
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)
