#!/usr/bin/python3
"""The game's CPU use side by side with a bare Qt window's, under one Xvfb.

Starts the game and bench/bare/bare_window (a window of the board's size with a 20 ms timer that
does nothing) on the same Xvfb, each with a fresh home, and measures both processes' user and
system time (fields 14 and 15 of /proc/PID/stat) over the same seconds: first with the board
idle, then during a computer-against-computer game started with a click on the 開始 key. Prints
both figures, in per cent of one core, and the game's over the bare window's.

    bench/idle_cpu.py [build/nuporan [build/bench/bare_window]] [--seconds N] [--sound-server]

With --sound-server the game plays to a PulseAudio daemon of the run's own with a null sink
(PULSE_SERVER names it); without, it finds no server unless PULSE_SERVER names one. The game's
threads are listed too, each with its share (from /proc/PID/task/TID/schedstat).

Run it by hand on a quiet machine; the ratio is what counts, as both share whatever else runs.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

from Xlib import display

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "smoke"))
from xsession import click, find_window, start_xvfb  # noqa: E402

BUILD = os.path.join(os.path.dirname(HERE), "build")
START_KEY = (356, 123)  # the middle of the 開始 key, in the board's coordinates
TICKS = os.sysconf("SC_CLK_TCK")


def await_window(x, title, proc):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and proc.poll() is None:
        window = find_window(x, title)
        if window is not None:
            return window
        time.sleep(0.05)
    sys.exit("no window titled %s appeared" % title)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is field 3 of the line: utime and stime are fields 14 and 15.
    return (int(fields[11]) + int(fields[12])) / TICKS


def measure(procs, seconds):
    before = [cpu_seconds(p.pid) for p in procs]
    started = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - started
    return [100 * (cpu_seconds(p.pid) - b) / elapsed for p, b in zip(procs, before)]


def thread_seconds(pid):
    """Each thread's name and CPU time in seconds, by its id."""
    threads = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                ns = int(f.read().split()[0])
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                name = f.read().strip()
        except OSError:
            continue
        threads[tid] = (name, ns / 1e9)
    return threads


def report_threads(pid, before, elapsed):
    for tid, (name, seconds) in sorted(thread_seconds(pid).items()):
        share = 100 * (seconds - before.get(tid, (name, 0))[1]) / elapsed
        if share >= 0.005:
            print("          thread %s (%s) %.2f %%" % (tid, name, share))


def start_sound_server(folder):
    """A PulseAudio daemon with one null sink on a socket in folder; returns it and its address."""
    socket = os.path.join(folder, "native")
    script = os.path.join(folder, "server.pa")
    with open(script, "w") as f:
        f.write("load-module module-null-sink sink_name=test\n"
                "load-module module-native-protocol-unix auth-anonymous=1 socket=%s\n" % socket)
    runtime = os.path.join(folder, "runtime")
    os.makedirs(runtime, 0o700)
    env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=runtime, PULSE_RUNTIME_PATH=runtime,
               XDG_CONFIG_HOME=folder)
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
         "--use-pid-file=no", "--log-target=stderr", "--log-level=error", "-F", script],
        env=env, stdout=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not os.path.exists(socket) and time.monotonic() < deadline:
        time.sleep(0.05)
    return server, "unix:" + socket


def report(what, figures):
    game, bare = figures
    ratio = game / bare if bare > 0 else float("inf")
    print("%-7s game %.2f %% of a core, bare window %.2f %%, ratio %.2f" % (what, game, bare, ratio))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game", nargs="?", default=os.path.join(BUILD, "nuporan"))
    parser.add_argument("bare", nargs="?", default=os.path.join(BUILD, "bench", "bare_window"))
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--sound-server", action="store_true")
    args = parser.parse_args()

    xvfb, name = start_xvfb("1024x768x24")
    procs = []
    server = None
    try:
        with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as home:
            sound = dict(os.environ)
            if args.sound_server:
                os.makedirs(os.path.join(home, "server"))
                server, sound["PULSE_SERVER"] = start_sound_server(os.path.join(home, "server"))
            for program in (args.game, args.bare):
                own = os.path.join(home, os.path.basename(program))
                runtime = os.path.join(own, "runtime")
                os.makedirs(runtime, 0o700)
                if program == args.game:
                    # "Mac" on both sides, so that the game plays itself once started.
                    os.makedirs(os.path.join(own, "config"))
                    with open(os.path.join(own, "config", "ヌポランの設定"), "wb") as f:
                        f.write(b"001101")
                env = dict(sound, DISPLAY=name, QT_QPA_PLATFORM="xcb", HOME=own,
                           XDG_CONFIG_HOME=os.path.join(own, "config"), XDG_RUNTIME_DIR=runtime)
                procs.append(subprocess.Popen([program], env=env))
            x = display.Display(name)
            game_window = await_window(x, "ヌポラン", procs[0])
            await_window(x, "bare window", procs[1])
            time.sleep(2)  # start-up done on both sides
            threads = thread_seconds(procs[0].pid)
            report("idle", measure(procs, args.seconds))
            report_threads(procs[0].pid, threads, args.seconds)
            click(x, game_window, START_KEY)
            threads = thread_seconds(procs[0].pid)
            report("playing", measure(procs, args.seconds))
            report_threads(procs[0].pid, threads, args.seconds)
    finally:
        for proc in procs:
            proc.terminate()
        for proc in procs:
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
        xvfb.kill()
        xvfb.wait()
        if server:
            server.kill()
            server.wait()


if __name__ == "__main__":
    main()
