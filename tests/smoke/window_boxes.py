#!/usr/bin/python3
"""The boxes each window of the real game offers under a real window manager (openbox, under an
Xvfb of its own). The main window and the help window offer closing and minimising but never
maximising; the About window and the player-entry window "対戦設定" offer none of the three.

The game tells the window manager through its Motif hints, functions and decorations both; the
script reads them back. A window manager shows its offer in _NET_WM_ALLOWED_ACTIONS: maximising
and resizing must never be there, and closing and minimising must be missing wherever the hints
deny them and the window manager honours such a denial. openbox never takes the close or the
minimise function away from a window with a title bar, whatever its hints say; the script finds
out with a window of its own and holds the game to what the window manager can do.

Closing asked of the window manager (_NET_CLOSE_WINDOW) leaves the About window open; the
player-entry window hides as its "閉じる" hides it; asked of the main window, it ends the game.

Minimising, asked of the window manager as its minimise box asks it (WM_CHANGE_STATE), closes the
About window as a click does, so that the main window answers again; the help window and the
player-entry window, minimised, come back from their menu items in front, with the focus.

Usage: window_boxes.py GAME"""

import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, protocol

import play
from xsession import find_window, start_xvfb

MAIN, HELP, ABOUT, ENTRY = "ヌポラン", "ヌポランの説明", "ヌポランについて", "対戦設定"

# The Motif hints: flags, functions and decorations.
FLAG_FUNCTIONS, FLAG_DECORATIONS = 1, 2
FUNC_ALL, FUNC_RESIZE, FUNC_MOVE, FUNC_MINIMIZE, FUNC_MAXIMIZE, FUNC_CLOSE = 1, 2, 4, 8, 16, 32
DECOR_ALL, DECOR_BORDER, DECOR_RESIZEH, DECOR_TITLE, DECOR_MENU, DECOR_MINIMIZE, DECOR_MAXIMIZE = (
    1, 2, 4, 8, 16, 32, 64)

# What each window's frame holds: (close, minimise); none may be maximised.
BOXES = {MAIN: (True, True), HELP: (True, True), ABOUT: (False, False), ENTRY: (False, False)}

# The ICCCM window states.
NORMAL, ICONIC = 1, 3

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)
    return condition


def await_window(x, title, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        window = find_window(x, title)
        if window is not None:
            time.sleep(0.5)  # the window manager has framed it by now
            return window
        time.sleep(0.1)
    return None


def allowed_actions(x, window):
    prop = window.get_full_property(x.intern_atom("_NET_WM_ALLOWED_ACTIONS"), Xatom.ATOM)
    if prop is None:
        return None
    return {x.get_atom_name(atom).replace("_NET_WM_ACTION_", "") for atom in prop.value}


def motif_hints(x, window):
    atom = x.intern_atom("_MOTIF_WM_HINTS")
    prop = window.get_full_property(atom, atom)
    return list(prop.value[:3]) if prop is not None and len(prop.value) >= 3 else None


def honours_denied_close(x):
    """Whether the window manager takes closing and minimising away from a titled window whose
    Motif hints deny them: a window of the script's own, fixed in size, asks for that. A window
    mapped while the window manager still starts up may go unmanaged: it is made anew then."""
    root = x.screen().root
    atom = x.intern_atom("_MOTIF_WM_HINTS")
    for _ in range(5):
        probe = root.create_window(0, 0, 120, 60, 0, x.screen().root_depth)
        probe.set_wm_name("probe")
        probe.set_wm_normal_hints(flags=16 | 32, min_width=120, min_height=60, max_width=120,
                                  max_height=60)
        probe.change_property(atom, atom, 32, [FLAG_FUNCTIONS | FLAG_DECORATIONS, FUNC_MOVE,
                                               DECOR_BORDER | DECOR_TITLE, 0, 0])
        probe.map()
        x.sync()
        actions = None
        deadline = time.monotonic() + 3
        while actions is None and time.monotonic() < deadline:
            time.sleep(0.1)
            actions = allowed_actions(x, probe)
        probe.destroy()
        x.sync()
        if actions is not None:
            return "CLOSE" not in actions and "MINIMIZE" not in actions
    sys.exit("the window manager sets no _NET_WM_ALLOWED_ACTIONS")


def check_boxes(x, window, title, honoured):
    close, minimise = BOXES[title]
    hints = motif_hints(x, window)
    check(hints is not None, "%s: no Motif hints" % title)
    if hints is not None:
        flags, functions, decorations = hints
        check(flags & FLAG_FUNCTIONS and flags & FLAG_DECORATIONS,
              "%s: the hints name functions and decorations (flags %d)" % (title, flags))
        check(not functions & FUNC_ALL and not decorations & DECOR_ALL,
              "%s: the hints allow everything (%d, %d)" % (title, functions, decorations))
        check(bool(functions & FUNC_CLOSE) == close,
              "%s: close function %s in %d" % (title, close, functions))
        check(bool(functions & FUNC_MINIMIZE) == minimise
              and bool(decorations & DECOR_MINIMIZE) == minimise,
              "%s: minimise %s in %d, %d" % (title, minimise, functions, decorations))
        check(not functions & (FUNC_MAXIMIZE | FUNC_RESIZE)
              and not decorations & (DECOR_MAXIMIZE | DECOR_RESIZEH),
              "%s: maximise or resize in %d, %d" % (title, functions, decorations))
        check(functions & FUNC_MOVE and decorations & DECOR_TITLE,
              "%s: the window can be moved by its title bar (%d, %d)" % (title, functions,
                                                                         decorations))
    actions = allowed_actions(x, window)
    check(actions is not None, "%s: no allowed actions" % title)
    if actions is None:
        return
    print("%s: %s" % (title, " ".join(sorted(actions))))
    check(not actions & {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"},
          "%s: offers to maximise or resize: %s" % (title, sorted(actions)))
    if close:
        check({"CLOSE", "MINIMIZE"} <= actions, "%s: offers %s" % (title, sorted(actions)))
    elif honoured:
        check(not actions & {"CLOSE", "MINIMIZE"}, "%s: offers %s" % (title, sorted(actions)))


def ask_window_manager_to_close(x, window):
    root = x.screen().root
    event = protocol.event.ClientMessage(
        window=window, client_type=x.intern_atom("_NET_CLOSE_WINDOW"),
        data=(32, [X.CurrentTime, 2, 0, 0, 0]))
    root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    x.sync()


def minimise(x, window):
    """What openbox's minimise box does: the window is asked into the iconic state."""
    root = x.screen().root
    event = protocol.event.ClientMessage(
        window=window, client_type=x.intern_atom("WM_CHANGE_STATE"), data=(32, [ICONIC, 0, 0, 0, 0]))
    root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    x.sync()


def wm_state(x, window):
    """The ICCCM state: 1 normal, 3 iconic, 0 withdrawn (also when the property is gone)."""
    atom = x.intern_atom("WM_STATE")
    try:
        prop = window.get_full_property(atom, atom)
    except Exception:
        return 0
    return prop.value[0] if prop is not None and len(prop.value) else 0


def active_window(x):
    prop = x.screen().root.get_full_property(x.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
    return prop.value[0] if prop is not None and len(prop.value) else None


def settle(condition, seconds=5):
    """Whether the condition holds within a few seconds."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def minimised(x, window, title):
    minimise(x, window)
    return check(settle(lambda: wm_state(x, window) == ICONIC and not viewable(window)),
                 "%s did not minimise" % title)


def back_in_front(x, window, title):
    """The window shows again, in the normal state, as the active window."""
    check(settle(lambda: viewable(window) and wm_state(x, window) == NORMAL),
          "%s did not come back from minimised (state %d)" % (title, wm_state(x, window)))
    check(settle(lambda: active_window(x) == window.id),
          "%s came back without the focus" % title)


def viewable(window):
    try:
        return window.get_attributes().map_state == X.IsViewable
    except Exception:
        return False


class Person(play.Person):
    """The mouse and keyboard in front of the game, and its menu bar."""

    def __init__(self, x, main):
        super().__init__(x, main)
        self.main = main

    def menu_titles(self):
        """The menu bar's titles, left to right, as (left, right) in the window: runs of ink."""
        bar = self.main.get_geometry().height - play.BOARD
        width = self.main.get_geometry().width
        image = self.main.get_image(0, 0, width, bar, X.ZPixmap, 0xFFFFFFFF).data
        inked = []
        for column in range(width):
            dark = False
            for row in range(3, bar - 3):
                b, g, r = image[(row * width + column) * 4:(row * width + column) * 4 + 3]
                if r + g + b < 3 * 110:
                    dark = True
                    break
            inked.append(dark)
        titles = []
        for column, dark in enumerate(inked):
            if not dark:
                continue
            if titles and column - titles[-1][1] <= 6:
                titles[-1][1] = column
            else:
                titles.append([column, column])
        return titles, bar

    def choose(self, menu, from_the_end):
        """Opens the menu (0 the first) and chooses its item that many places from the end."""
        # A window that has just gone from over the bar leaves it blank until the game has
        # painted it again, which a busy machine may put off for a while.
        titles, bar = self.menu_titles()
        deadline = time.monotonic() + 10
        while len(titles) <= menu and time.monotonic() < deadline:
            time.sleep(0.2)
            titles, bar = self.menu_titles()
        if len(titles) <= menu:
            sys.exit("the menu bar shows %d titles" % len(titles))
        left, right = titles[menu]
        origin = self.main.translate_coords(self.x.screen().root, 0, 0)
        self.click_at(-origin.x + (left + right) // 2, -origin.y + bar // 2)
        time.sleep(0.3)
        for _ in range(from_the_end):
            self.key("Up")
            time.sleep(0.2)
        self.key("Return")


def open_window(x, person, menu, from_the_end, title, honoured):
    """The window that the menu's item opens, its boxes checked; None when it does not show."""
    person.choose(menu, from_the_end)
    window = await_window(x, title, 10)
    check(window is not None, "%s did not show" % title)
    if window is not None:
        check_boxes(x, window, title, honoured)
    return window


def closes_at_request(x, window):
    """Whether the window goes when the window manager is asked to close it."""
    ask_window_manager_to_close(x, window)
    time.sleep(1)
    return not viewable(window)


def main():
    game = os.path.abspath(sys.argv[1])
    xvfb, name = start_xvfb("1024x768x24")
    home = tempfile.mkdtemp()
    env = dict(os.environ, DISPLAY=name, HOME=home, XDG_CONFIG_HOME=home + "/config",
               QT_QPA_PLATFORM="xcb")
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    process = None
    try:
        x = display.Display(name)
        deadline = time.monotonic() + 20
        check_atom = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        while x.screen().root.get_full_property(check_atom, Xatom.WINDOW) is None:
            if time.monotonic() > deadline or wm.poll() is not None:
                sys.exit("openbox did not start")
            time.sleep(0.1)
        honoured = honours_denied_close(x)
        print("the window manager %s a denied close box" % ("honours" if honoured else
                                                            "ignores"))

        process = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL)
        main_window = await_window(x, MAIN)
        if main_window is None:
            sys.exit("the game's window did not show")
        check_boxes(x, main_window, MAIN, honoured)
        person = Person(x, main_window)

        # The help menu is the last title: its last item opens the help window.
        help_window = open_window(x, person, 3, 1, HELP, honoured)
        if help_window is not None:
            check(closes_at_request(x, help_window), "the help window's close box did not close it")

        # The first item of the help menu: the About window, which only a key or a click closes.
        about = open_window(x, person, 3, 2, ABOUT, honoured)
        if about is not None:
            check(not closes_at_request(x, about),
                  "the About window closed at the window manager's request")
            person.key("space")
            time.sleep(0.5)
            check(not viewable(about), "a key did not close the About window")

        # Minimised, the About window closes: it never waits, modal, where no one sees it.
        about = open_window(x, person, 3, 2, ABOUT, honoured)
        if about is not None:
            minimise(x, about)
            closed = lambda: wm_state(x, about) != ICONIC and not viewable(about)
            settle(closed)
            time.sleep(1)
            check(closed(), "the About window did not close when minimised (state %d, %s)" %
                  (wm_state(x, about), "shows" if viewable(about) else "does not show"))
        # The main window answers again: its help menu shows the help window.
        help_window = open_window(x, person, 3, 1, HELP, honoured)

        # Minimised, the help window comes back from its menu item.
        if help_window is not None and minimised(x, help_window, HELP):
            person.choose(3, 1)
            back_in_front(x, help_window, HELP)
            check(closes_at_request(x, help_window), "the help window's close box did not close it")

        # "対戦設定..." is the second item from the end of the Game menu.
        entry = open_window(x, person, 2, 2, ENTRY, honoured)
        if entry is not None:
            check(closes_at_request(x, entry),
                  "the player-entry window stayed at the window manager's request")
            # Hidden, not closed: the Game menu shows it again.
            check(open_window(x, person, 2, 2, ENTRY, honoured) is not None,
                  "the player-entry window did not show again after the window manager hid it")
            # Minimised, it comes back from its menu item.
            if minimised(x, entry, ENTRY):
                person.choose(2, 2)
                back_in_front(x, entry, ENTRY)

        # The main window's close box ends the game.
        ask_window_manager_to_close(x, main_window)
        try:
            code = process.wait(timeout=20)
            check(code == 0, "the game ended with %d" % code)
        except subprocess.TimeoutExpired:
            check(False, "the main window's close box did not end the game")
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        wm.terminate()
        wm.wait()
        xvfb.kill()
        xvfb.wait()
    if failures:
        sys.exit("%d failures" % len(failures))
    print("every window offers the boxes it has")


if __name__ == "__main__":
    main()
