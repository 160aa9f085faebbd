#!/usr/bin/python3
"""Starts the real game under Xvfb, as a person would: the window titled "ヌポラン" must show
within a few seconds, close when the window manager asks it to (WM_DELETE_WINDOW), end the
process cleanly and leave the settings file "ヌポランの設定" behind with the default record."""

import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, protocol

TITLE = "ヌポラン"
SETTINGS = "ヌポランの設定"


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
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
    utf8 = x.intern_atom("UTF8_STRING")
    net_wm_name = x.intern_atom("_NET_WM_NAME")
    pending = [x.screen().root]
    while pending:
        window = pending.pop()
        try:
            name = window.get_full_property(net_wm_name, utf8)
            if name is not None and name.value.decode("utf-8", "replace") == title:
                return window
            pending.extend(window.query_tree().children)
        except Exception:
            continue
    return None


def ask_to_close(x, window):
    protocols = x.intern_atom("WM_PROTOCOLS")
    delete = x.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    x.flush()


def main():
    game = sys.argv[1]
    xvfb, name = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=runtime)
            started = time.monotonic()
            proc = subprocess.Popen([game], env=env)
            x = display.Display(name)
            window = None
            while window is None and time.monotonic() - started < 10 and proc.poll() is None:
                window = find_window(x, TITLE)
                if window is None:
                    time.sleep(0.02)
            if window is None:
                proc.kill()
                sys.exit("no window titled %s appeared" % TITLE)
            shown = time.monotonic() - started
            print("window shown after %.2f s" % shown)
            time.sleep(0.5)  # a few ticks of the main loop
            ask_to_close(x, window)
            try:
                code = proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                sys.exit("the game did not quit when its window was closed")
            if code != 0:
                sys.exit("the game exited with %d" % code)
            settings = os.path.join(home, "config", SETTINGS)
            if not os.path.exists(settings):
                sys.exit("no settings file was written")
            with open(settings, "rb") as f:
                data = f.read()
            if data != "000101".encode():
                sys.exit("settings file holds %r, expected b'000101'" % data)
            if shown > 5:
                sys.exit("the window took %.2f s to show" % shown)
            print("smoke test passed")
    finally:
        xvfb.kill()
        xvfb.wait()


if __name__ == "__main__":
    main()
