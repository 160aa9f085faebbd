#!/usr/bin/python3
"""The real game started without a graphical session: no DISPLAY (or one that no X server
serves) and no WAYLAND_DISPLAY, with the toolkit's platform left to its default or set to X11.
It must say so in one line on standard error and end with status 1: no abort, no core dump, no
file written in the configuration folder.

Usage: no_display.py GAME"""

import os
import subprocess
import sys
import tempfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def unserved_display():
    """A display number that no X server here serves (Xvfb -displayfd takes the lowest free)."""
    number = 4000
    while os.path.exists("/tmp/.X11-unix/X%d" % number):
        number += 1
    return ":%d" % number


def run(game, what, **settings):
    home = tempfile.mkdtemp()
    config = os.path.join(home, "config")
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env.update(HOME=home, XDG_CONFIG_HOME=config)
    env.update(settings)
    try:
        done = subprocess.run([game], env=env, cwd=home, capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        check(False, "%s: the game did not end" % what)
        return
    err = done.stderr.decode("utf-8", "replace")
    print("%s: status %d, %r" % (what, done.returncode, err))
    check(done.returncode == 1, "%s: status %d, not 1" % (what, done.returncode))
    lines = err.splitlines()
    check(len(lines) == 1, "%s: %d lines on standard error" % (what, len(lines)))
    check("graphical session" in err and "X11" in err and "XWayland" in err,
          "%s: the line does not say the game needs a graphical session" % what)
    check("Reinstalling" not in err and "could not connect" not in err,
          "%s: the toolkit's own report" % what)
    check(done.stdout == b"", "%s: standard output %r" % (what, done.stdout))
    check(not any(name.startswith("core") for name in os.listdir(home)),
          "%s: a core file was left" % what)
    check(not os.path.exists(config), "%s: the configuration folder was touched" % what)


def main():
    game = os.path.abspath(sys.argv[1])
    run(game, "no display, default platform")
    run(game, "no display, X11 asked for", QT_QPA_PLATFORM="xcb")
    run(game, "empty display", DISPLAY="")
    display = unserved_display()
    run(game, "display %s that no server serves" % display, DISPLAY=display)
    if failures:
        sys.exit("%d failures" % len(failures))
    print("without a display the game says so and ends with status 1")


if __name__ == "__main__":
    main()
