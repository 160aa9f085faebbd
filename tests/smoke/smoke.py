#!/usr/bin/python3
"""Starts the real game under Xvfb, as a person would.

The window titled "ヌポラン" must show within a few seconds. A click on the 開始 key must start a
game that the main loop plays: the wheel turns within a second, and the computer-against-computer
game reaches its result. The window closes when the window manager asks it to (WM_DELETE_WINDOW),
the process ends cleanly and leaves the settings file "ヌポランの設定" behind with the record it
started with (the default record where it had none), and the records file "ヌポランの記録", which
starts with its header alone, with the main player's line added. SIGTERM, SIGHUP and SIGINT
(Ctrl+C in the game's terminal) end the game as that does, and so does the loss of the display (the
X server stops): no crash, and both files written as at a normal quit."""

import os
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

from xsession import board_top, click, find_window, start_xvfb

TITLE = "ヌポラン"
SETTINGS = "ヌポランの設定"
START_KEY = (356, 123)  # the middle of the 開始 key, in the board's coordinates
WHEEL = (289, 15, 80, 80)  # the wheel: x, y, width, height
RESULT = (30, 30, 50, 50)  # the last game's result
# The settings file: its header "00", then the record; "0101" is a person against "Mac", "1101"
# "Mac" on both sides.
DEFAULT_SETTINGS = b"000101"
COMPUTER_AGAINST_COMPUTER = b"001101"
RECORDS = "ヌポランの記録"
# The records file: its header "00", then the text; the registry off, no player of its own yet.
# Every way out adds the main player's line; a game played adds its record line too ("Mac"
# against "Mac": ids -1 and -1, the standard game, then the counts its result gives).
RECORDS_HEADER_ONLY = b"000\t1\t0\r"
RECORDS_AFTER = RECORDS_HEADER_ONLY + "1\t0\t権兵衛\t0\r".encode()
MAC_AGAINST_MAC_RECORD = b"2\t-1\t-1\t0\t"


def ask_to_close(x, window):
    protocols = x.intern_atom("WM_PROTOCOLS")
    delete = x.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    x.flush()


def pixels(window, area):
    x, y, width, height = area
    return window.get_image(x, board_top(window) + y, width, height, X.ZPixmap, 0xFFFFFFFF).data


def await_change(window, area, before, seconds):
    """Seconds until the area no longer shows `before`, or None when it still does after them."""
    started = time.monotonic()
    while time.monotonic() - started < seconds:
        if pixels(window, area) != before:
            return time.monotonic() - started
        time.sleep(0.02)
    return None


class Game:
    """The game started on a display with a home of its own."""

    def __init__(self, program, name, home, settings=DEFAULT_SETTINGS, plays=False):
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        self.settings = os.path.join(home, "config", SETTINGS)
        self.records = os.path.join(home, "config", RECORDS)
        # The settings the game starts with are the ones it must leave behind.
        self.expected = settings
        self.plays = plays
        os.makedirs(os.path.dirname(self.settings), exist_ok=True)
        if settings != DEFAULT_SETTINGS:
            with open(self.settings, "wb") as f:
                f.write(settings)
        with open(self.records, "wb") as f:
            f.write(RECORDS_HEADER_ONLY)
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=runtime)
        self.started = time.monotonic()
        self.proc = subprocess.Popen([program], env=env, stderr=subprocess.PIPE)

    def await_window(self, x):
        window = None
        while window is None and time.monotonic() - self.started < 10 and self.proc.poll() is None:
            window = find_window(x, TITLE)
            if window is None:
                time.sleep(0.02)
        if window is None:
            self.proc.kill()
            sys.exit("no window titled %s appeared" % TITLE)
        return window

    def check_end(self, how, expected_code):
        """The process ends by itself, without a crash, and has left its settings behind."""
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            sys.exit("the game did not end after %s" % how)
        errors = self.proc.stderr.read().decode("utf-8", "replace")
        if self.proc.returncode != expected_code:
            sys.exit("after %s the game exited with %d, expected %d\n%s"
                     % (how, self.proc.returncode, expected_code, errors))
        if "Sanitizer" in errors:
            sys.exit("after %s the game reported:\n%s" % (how, errors))
        if not os.path.exists(self.settings):
            sys.exit("after %s no settings file was written" % how)
        with open(self.settings, "rb") as f:
            data = f.read()
        if data != self.expected:
            sys.exit("after %s the settings file holds %r, expected %r" % (how, data, self.expected))
        with open(self.records, "rb") as f:
            data = f.read()
        if self.plays:
            whole = (data.startswith(RECORDS_AFTER + MAC_AGAINST_MAC_RECORD)
                     and data.count(b"\r") == RECORDS_AFTER.count(b"\r") + 1)
        else:
            whole = data == RECORDS_AFTER
        if not whole:
            sys.exit("after %s the records file holds %r, expected %r%s"
                     % (how, data, RECORDS_AFTER, " and the game's record" if self.plays else ""))


def play_and_close(program):
    xvfb, name = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            game = Game(program, name, home, COMPUTER_AGAINST_COMPUTER, plays=True)
            x = display.Display(name)
            window = game.await_window(x)
            shown = time.monotonic() - game.started
            print("window shown after %.2f s" % shown)
            if shown > 5:
                sys.exit("the window took %.2f s to show" % shown)
            time.sleep(0.5)  # a few ticks of the main loop

            wheel = pixels(window, WHEEL)
            result = pixels(window, RESULT)
            click(x, window, START_KEY)
            turned = await_change(window, WHEEL, wheel, 1.0)
            if turned is None:
                sys.exit("the wheel did not turn within a second of the start")
            print("the wheel turned %.2f s after the start" % turned)
            ended = await_change(window, RESULT, result, 300)
            if ended is None:
                sys.exit("the computer's game showed no result")
            print("the game showed its result %.1f s after the start" % ended)

            ask_to_close(x, window)
            game.check_end("its window was closed", 0)
    finally:
        xvfb.kill()
        xvfb.wait()


def end_by_signal(program, number):
    xvfb, name = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            game = Game(program, name, home)
            game.await_window(display.Display(name))
            time.sleep(0.3)
            game.proc.send_signal(number)
            game.check_end(signal.Signals(number).name, 0)
    finally:
        xvfb.kill()
        xvfb.wait()


def lose_the_display(program):
    xvfb, name = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            game = Game(program, name, home)
            x = display.Display(name)
            game.await_window(x)
            time.sleep(0.3)
            xvfb.kill()
            xvfb.wait()
            game.check_end("the display was lost", 1)
    finally:
        xvfb.kill()
        xvfb.wait()


def main():
    program = sys.argv[1]
    play_and_close(program)
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        end_by_signal(program, number)
    lose_the_display(program)
    print("smoke test passed")


if __name__ == "__main__":
    main()
