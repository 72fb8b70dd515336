#!/usr/bin/python3
"""Random use of the real window: starts the program in the X server of $DISPLAY
and sends it random but valid events (keypad characters, Alt and Ctrl
shortcuts, Tab, Escape, Return, clicks anywhere in the window and in every
dialog, answers to every message box), seeded so that a failure can be replayed.

Fails on a crash (an exit by a signal or with a status other than 0), a
sanitizer report on standard error, or a window that does not answer the
window manager's ping for 5 seconds. File and printer dialogs are closed with
Escape, so the program never writes outside its working folder.

    monkey.py PROGRAM EVENTS SEED
"""
import os
import random
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

MAIN_TITLE = 'Quillomark Information Technology Calculator - '
OUR_DIALOGS = {'Calculation', 'Quillomark Information Technology Search', 'About'}
SANITIZER_WORDS = ('ERROR: AddressSanitizer', 'runtime error:', 'ERROR: LeakSanitizer', 'SUMMARY: UndefinedBehaviorSanitizer')

KEYS = list('0123456789') * 3 + list('+-*/=.') * 3 + list(',xa E')
NAMED = ['Tab', 'Return', 'Escape', 'BackSpace', 'space', 'Up', 'Down', 'Next', 'Prior', 'Home', 'KP_Enter',
         'KP_Decimal', 'Delete']
ALT = list('fthdcnos')
CTRL = list('osapetcv')


class Monkey:
    def __init__(self, program, seed, work):
        self.program = program
        self.rng = random.Random(seed)
        self.work = work
        self.d = display.Display()
        self.root = self.d.screen().root
        self.ping = self.d.intern_atom('_NET_WM_PING')
        self.protocols = self.d.intern_atom('WM_PROTOCOLS')
        # The program answers a ping by sending it back to the root window with this mask.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.proc = None
        self.starts = 0
        self.stderr_path = os.path.join(work, 'stderr.txt')

    # The program -------------------------------------------------------
    def start(self):
        env = dict(os.environ, QT_QPA_PLATFORM='xcb', HOME=self.work, XDG_RUNTIME_DIR=self.work,
                   ASAN_OPTIONS='detect_leaks=0:abort_on_error=0', UBSAN_OPTIONS='print_stacktrace=1')
        self.stderr = open(self.stderr_path, 'ab')
        self.proc = subprocess.Popen([self.program], cwd=self.work, env=env, stdout=subprocess.DEVNULL,
                                     stderr=self.stderr)
        self.starts += 1
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.windows():
                return
            self.check_alive()
            time.sleep(0.1)
        self.fail('the window did not appear')

    def check_alive(self):
        code = self.proc.poll()
        if code is None:
            return True
        if code != 0:
            self.fail('the program ended with status %d' % code)
        return False  # File, Exit: a normal end

    def check_stderr(self):
        with open(self.stderr_path, 'rb') as f:
            text = f.read().decode('utf-8', 'replace')
        for word in SANITIZER_WORDS:
            if word in text:
                self.fail('sanitizer report:\n' + text[text.find(word) - 200:][:3000])

    def fail(self, why):
        print('FAIL (seed %s): %s' % (SEED, why), file=sys.stderr)
        if self.proc and self.proc.poll() is None and 'did not answer' in why:
            # Where it hangs, when a debugger is at hand.
            try:
                out = subprocess.run(['gdb', '-p', str(self.proc.pid), '-batch', '-ex', 'thread apply all bt 30'],
                                     capture_output=True, text=True, timeout=60).stdout
                print(out[-6000:], file=sys.stderr)
            except (OSError, subprocess.TimeoutExpired):
                pass
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
        sys.exit(1)

    # Windows -------------------------------------------------------------
    def windows(self):
        """The program's mapped top-level windows, topmost last."""
        found = []
        for w in self.root.query_tree().children:
            try:
                attrs = w.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                name = w.get_wm_name()
                if name is None:
                    continue
                geo = w.get_geometry()
                found.append((w, name, geo))
            except Exception:
                continue
        return found

    def answers_ping(self, window, seconds=5.0):
        stamp = int(time.time() * 1000) & 0xFFFFFFFF
        event = protocol.event.ClientMessage(window=window, client_type=self.protocols,
                                             data=(32, [self.ping, stamp, window.id, 0, 0]))
        window.send_event(event)
        self.d.flush()
        deadline = time.time() + seconds
        while time.time() < deadline:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.ClientMessage and e.client_type == self.protocols:
                    fmt, data = e.data
                    if data[0] == self.ping and data[1] == stamp:
                        return True
            if not self.check_alive():
                return True
            time.sleep(0.01)
        return False

    def responsive(self):
        """The topmost window answers a ping within 5 seconds. A window that went
        away meanwhile (a dialog just closed) cannot answer: the new topmost is asked."""
        for _ in range(5):
            wins = self.windows()
            if not wins or self.answers_ping(wins[-1][0]):
                return True
            if wins[-1][0].id in [w.id for w, _, _ in self.windows()]:
                return False  # still there, and silent
        return False

    # Events --------------------------------------------------------------
    def key(self, name, modifier=None):
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        if code == 0:
            return
        shift = self.d.keysym_to_keycode(XK.XK_Shift_L)
        needs_shift = self.d.keycode_to_keysym(code, 0) != XK.string_to_keysym(name)
        mod = self.d.keysym_to_keycode(XK.string_to_keysym(modifier)) if modifier else None
        if mod:
            xtest.fake_input(self.d, X.KeyPress, mod)
        if needs_shift:
            xtest.fake_input(self.d, X.KeyPress, shift)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        if needs_shift:
            xtest.fake_input(self.d, X.KeyRelease, shift)
        if mod:
            xtest.fake_input(self.d, X.KeyRelease, mod)
        self.d.sync()

    def click(self, window, geo):
        x = geo.x + self.rng.randrange(max(1, geo.width))
        y = geo.y + self.rng.randrange(max(1, geo.height))
        button = self.rng.choice([1] * 8 + [2, 3])
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        for _ in range(2 if self.rng.random() < 0.1 else 1):
            xtest.fake_input(self.d, X.ButtonPress, button)
            xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()

    def char_key(self, c):
        names = {'+': 'plus', '-': 'minus', '*': 'asterisk', '/': 'slash', '=': 'equal', '.': 'period',
                 ',': 'comma', ' ': 'space'}
        self.key(names.get(c, c))

    def one_event(self):
        wins = self.windows()
        if not wins:
            return
        window, name, geo = wins[-1]
        ours = name.startswith(MAIN_TITLE) or name in OUR_DIALOGS or (geo.width < 520 and geo.height < 260)
        if not ours:
            # A file or printer dialog: closed, so nothing is written anywhere.
            self.key('Escape')
            return
        r = self.rng.random()
        if r < 0.45:
            self.char_key(self.rng.choice(KEYS))
        elif r < 0.60:
            self.key(self.rng.choice(NAMED))
        elif r < 0.66:
            self.key(self.rng.choice(ALT), 'Alt_L')
        elif r < 0.72:
            self.key(self.rng.choice(CTRL), 'Control_L')
        elif r < 0.74:
            self.key('Tab', 'Shift_L')
        else:
            self.click(window, geo)


def main():
    global SEED
    program, events, SEED = os.path.abspath(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    work = tempfile.mkdtemp(prefix='monkey-')
    m = Monkey(program, SEED, work)
    m.start()
    started = time.time()
    for n in range(events):
        if not m.check_alive():
            m.start()  # File, Exit ended it normally: carry on with a fresh one
        m.one_event()
        if n % 100 == 99:
            m.check_stderr()
            if not m.responsive():
                m.fail('the window "%s" did not answer for 5 seconds after event %d' % (m.windows()[-1][1], n + 1))
        time.sleep(0.002)
    m.check_alive()
    m.check_stderr()
    if m.proc.poll() is None:
        m.proc.terminate()
        m.proc.wait(10)
    m.check_stderr()
    print('%d events, seed %d, %d starts of the program, %.0f s: no crash, no sanitizer report, no hang'
          % (events, SEED, m.starts, time.time() - started))


SEED = 0
if __name__ == '__main__':
    main()
