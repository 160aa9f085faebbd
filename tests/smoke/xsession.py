"""What the scripts that drive the real game under Xvfb share: a server of their own, the game's
window found by its title, and clicks at points of the board, which fills the window below its
menu bar."""

import os
import subprocess
import sys
import time

from Xlib import X
from Xlib.ext import xtest

BOARD_SIZE = 384


def start_xvfb(screen="800x600x24"):
    """A new Xvfb on a free display; returns the process and the display's name."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def find_window(x, title):
    """The window of that title anywhere in the tree, once it shows on the screen; else None."""
    utf8 = x.intern_atom("UTF8_STRING")
    net_wm_name = x.intern_atom("_NET_WM_NAME")
    pending = [x.screen().root]
    while pending:
        window = pending.pop()
        try:
            name = window.get_full_property(net_wm_name, utf8)
            if (name is not None and name.value.decode("utf-8", "replace") == title
                    and window.get_attributes().map_state == X.IsViewable):
                return window
            pending.extend(window.query_tree().children)
        except Exception:
            continue
    return None


def board_top(window):
    """The board fills the window below its menu bar, whatever height the bar has here."""
    return window.get_geometry().height - BOARD_SIZE


def click(x, window, at):
    """A click at a point of the board."""
    origin = window.translate_coords(x.screen().root, 0, 0)
    xtest.fake_input(x, X.MotionNotify, x=-origin.x + at[0],
                     y=-origin.y + board_top(window) + at[1])
    x.sync()
    time.sleep(0.1)
    xtest.fake_input(x, X.ButtonPress, 1)
    x.sync()
    time.sleep(0.05)
    xtest.fake_input(x, X.ButtonRelease, 1)
    x.sync()
