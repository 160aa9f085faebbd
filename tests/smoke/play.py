#!/usr/bin/python3
"""Plays one real game under Xvfb as a person would, through the X server alone: the registry is
switched on and both sides start as the person; a click on the second side's plate pops its
player menu up, where "Mac" is chosen; the start key starts a game, which the person plays by
clicking the wheel and, on a "?" square, the choice picture; Ctrl+Q quits. The records file must
then hold that game as the person's first game against "Mac".

Usage: play.py GAME [SHOT_FOLDER]; with a folder, screenshots of the open side menu and of the
record badges after the game are saved there (ImageMagick's import)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

from xsession import find_window, start_xvfb

TITLE = "ヌポラン"
BOARD = 384
# Places on the board, in board pixels.
SIDE1_PLATE = (290, 350)
START_KEY = (356, 123)
WHEEL = (329, 55)
BADGES = [(10, 300, 80, 28), (294, 300, 80, 28)]
# The choice picture (100 x 60) of each "?" square; it shows there while a side chooses.
CHOICE_SQUARES = (1, 3, 5, 9, 15, 19, 21, 23)


def choice_picture_at(square):
    c, r = square % 5, square // 5
    return 176 + 32 * (c - r) - 35, 304 - 32 * (c + r) - 44


def viewable_windows(x):
    found = []
    for window in x.screen().root.query_tree().children:
        try:
            if window.get_attributes().map_state == X.IsViewable:
                found.append(window)
        except Exception:
            continue
    return found


class Person:
    """The mouse and keyboard in front of the game's window."""

    def __init__(self, x, window):
        self.x = x
        root = x.screen().root
        geometry = window.get_geometry()
        origin = root.translate_coords(window, 0, 0)
        # The menu bar sits above the board, which fills the rest of the window.
        self.left = origin.x
        self.top = origin.y + geometry.height - BOARD

    def click_at(self, rx, ry):
        xtest.fake_input(self.x, X.MotionNotify, x=rx, y=ry)
        self.x.sync()
        time.sleep(0.02)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()
        time.sleep(0.03)

    def click(self, bx, by):
        self.click_at(self.left + bx, self.top + by)

    def key(self, name, with_control=False):
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        control = self.x.keysym_to_keycode(XK.string_to_keysym("Control_L"))
        if with_control:
            xtest.fake_input(self.x, X.KeyPress, control)
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        if with_control:
            xtest.fake_input(self.x, X.KeyRelease, control)
        self.x.sync()

    def board(self):
        """The board's pixels, 4 bytes each, row by row."""
        image = self.x.screen().root.get_image(self.left, self.top, BOARD, BOARD, X.ZPixmap,
                                               0xFFFFFFFF)
        return image.data


def pixels_differing(a, b, left, top, width, height):
    n = 0
    for y in range(top, top + height):
        row = (y * BOARD + left) * 4
        for i in range(row, row + width * 4, 4):
            if a[i:i + 3] != b[i:i + 3]:
                n += 1
    return n


def badges_differ(a, b):
    return any(pixels_differing(a, b, *badge) > 0 for badge in BADGES)


def screenshot(name, display_name, folder):
    if not folder:
        return
    if shutil.which("import") is None:
        print("no screenshot %s: ImageMagick's import is missing" % name)
        return
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["import", "-display", display_name, "-window", "root",
                    os.path.join(folder, name)], check=False)


def wait_for(condition, seconds, what, proc):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if proc.poll() is not None:
            sys.exit("the game ended while waiting for %s" % what)
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    proc.kill()
    sys.exit("gave up waiting for %s" % what)


def play(game, name, home, shots):
    config = os.path.join(home, "config")
    os.makedirs(config)
    # Both sides start as the person; the registry is on, with the main player alone.
    with open(os.path.join(config, "ヌポランの設定"), "wb") as f:
        f.write(b"00" + b"0001")
    with open(os.path.join(config, "ヌポランの記録"), "wb") as f:
        f.write(b"00" + "0\t1\t0\r1\t0\t権兵衛\t0\r".encode())
    runtime = os.path.join(home, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", HOME=home,
               XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime)
    proc = subprocess.Popen([game], env=env)
    x = display.Display(name)
    window = wait_for(lambda: find_window(x, TITLE), 10, "the window", proc)
    time.sleep(0.5)
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    person = Person(x, window)
    before = person.board()

    # The second side's plate pops its menu up; the person takes "Mac", the second entry.
    shown = set(w.id for w in viewable_windows(x))
    person.click(*SIDE1_PLATE)
    menu = wait_for(lambda: [w for w in viewable_windows(x) if w.id not in shown], 5,
                    "the side menu", proc)[0]
    time.sleep(0.3)
    screenshot("side-menu.png", name, shots)
    geometry = menu.get_geometry()
    origin = x.screen().root.translate_coords(menu, 0, 0)
    person.click_at(origin.x + geometry.width // 2, origin.y + geometry.height * 3 // 4)
    # The badges now name "Mac" on the second side.
    after_choice = wait_for(lambda: (lambda b: b if badges_differ(b, before) else None)(
        person.board()), 5, "the second side's badge to show Mac", proc)

    person.click(*START_KEY)
    time.sleep(0.3)
    at_start = person.board()
    started = time.monotonic()
    while True:
        if proc.poll() is not None:
            sys.exit("the game ended during play")
        if time.monotonic() - started > 200:
            proc.kill()
            sys.exit("the game did not end in 200 s")
        person.click(*WHEEL)
        now = person.board()
        for square in CHOICE_SQUARES:
            left, top = choice_picture_at(square)
            if pixels_differing(now, at_start, left, top, 100, 60) > 3000:
                person.click(left + 16, top + 20)
        if badges_differ(person.board(), after_choice):
            break
        time.sleep(0.1)
    print("a game played in %.1f s" % (time.monotonic() - started))
    time.sleep(0.3)
    screenshot("badges-after-game.png", name, shots)

    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    person.key("q", with_control=True)
    try:
        code = proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        sys.exit("the game did not quit on Ctrl+Q")
    if code != 0:
        sys.exit("the game exited with %d" % code)

    with open(os.path.join(config, "ヌポランの記録"), "rb") as f:
        records = f.read()[2:].decode()
    games = [line for line in records.split("\r") if line.startswith("2\t0\t-1\t0\t")]
    if len(games) != 1:
        sys.exit("the records file holds no game of the person against Mac: %r" % records)
    counts = [int(n) for n in games[0].split("\t")[4:7]]
    if sum(counts) != 1:
        sys.exit("the records file holds %r, not one game" % games[0])
    print("records: %r" % games[0])


def main():
    game = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    xvfb, name = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            play(game, name, home, shots)
            print("a real game was played")
    finally:
        xvfb.kill()
        xvfb.wait()


if __name__ == "__main__":
    main()
