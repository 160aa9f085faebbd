#!/usr/bin/python3
"""scripts/run prints nothing when the game is built, one line when it builds, and the
compiler's output only when the build fails.

Each case runs a copy of scripts/run in a tree of its own, with scripts/setup replaced by a
script that only writes down its call, and a stand-in cmake on the PATH. scripts/run asks setup
for the game's packages alone; scripts/test, copied beside it, for the test tools too. The stand-in writes down each call,
prints a screenful of configure and compiler chatter, and builds a "game" that prints a line
and exits with status 7; once the game is there it says "ninja: no work to do.", after the line
with which ninja re-checks the source folders on every build.

Usage: run_test.py RUN (scripts/test is taken from beside it)"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

RUN = os.path.abspath(sys.argv[1])
TEST = os.path.join(os.path.dirname(RUN), "test")
failures = []

FAKE_CMAKE = r'''#!/bin/sh
echo "cmake $*" >> "$CALLS"
case "$*" in
  "-S . -B "*)
    dir=$4
    mkdir -p "$dir" && touch "$dir/build.ninja"
    echo "-- The CXX compiler identification is GNU 12.2.0"
    echo "-- Could NOT find Something (missing: SOMETHING_LIBRARY)"
    ;;
  "--build "*)
    dir=$2
    echo "[0/2] Re-checking globbed directories..."
    if [ -f "$dir/nuporan" ] && [ -z "$BREAK_BUILD" ]; then echo "ninja: no work to do."; exit 0; fi
    i=0
    while [ $i -lt 40 ]; do echo "[$i/97] Building CXX object chatter$i.o"; i=$((i+1)); done
    if [ -n "$BREAK_BUILD" ]; then echo "board/drawing.cpp:12: error: expected ';'" >&2; exit 1; fi
    printf '#!/bin/sh\necho "the game ran"\nexit 7\n' > "$dir/nuporan"
    chmod +x "$dir/nuporan"
    ;;
esac
'''


def check(condition, message):
    if not condition:
        failures.append(message)


def make_tree(tmp):
    tree = os.path.join(tmp, "tree")
    os.makedirs(os.path.join(tree, "scripts"))
    shutil.copy(RUN, os.path.join(tree, "scripts", "run"))
    shutil.copy(TEST, os.path.join(tree, "scripts", "test"))
    # STOP_AFTER_SETUP ends the calling script there, through its set -e.
    with open(os.path.join(tree, "scripts", "setup"), "w") as f:
        f.write('#!/bin/sh\necho "setup $*" >> "$CALLS"\n[ -z "$STOP_AFTER_SETUP" ]\n')
    os.chmod(os.path.join(tree, "scripts", "setup"), 0o755)
    tools = os.path.join(tmp, "tools")
    os.mkdir(tools)
    with open(os.path.join(tools, "cmake"), "w") as f:
        f.write(FAKE_CMAKE)
    os.chmod(os.path.join(tools, "cmake"), 0o755)
    return tree, tools


def run(tree, tools, calls, extra_env=None, script="run"):
    open(calls, "w").close()
    env = {"PATH": tools + os.pathsep + os.environ["PATH"], "CALLS": calls}
    env.update(extra_env or {})
    result = subprocess.run([os.path.join(tree, "scripts", script)], env=env, cwd="/",
                            capture_output=True, text=True, timeout=60)
    with open(calls) as f:
        return result, f.read()


with tempfile.TemporaryDirectory() as tmp:
    tree, tools = make_tree(tmp)
    calls = os.path.join(tmp, "calls")

    # A build that fails shows the compiler's output, says so, and does not start a game.
    result, _ = run(tree, tools, calls, {"BREAK_BUILD": "1"})
    check(result.returncode == 1, "failed build: exit %d" % result.returncode)
    check("error: expected ';'" in result.stderr and "chatter3.o" in result.stderr,
          "failed build: the compiler's output is not shown: %r" % result.stderr)
    check("failed" in result.stderr, "failed build: not said: %r" % result.stderr)
    check("the game ran" not in result.stdout, "failed build: the game was started")

    # The first build that works: one line that says what it does and how long it took, then
    # the game, whose status is the script's.
    result, made = run(tree, tools, calls)
    lines = result.stderr.splitlines()
    check(len(lines) == 1 and re.search(r"building the game in build-game/.* done in \d+ s$",
                                        lines[0]) is not None,
          "first build: stderr is not one line with the time: %r" % result.stderr)
    check(result.stdout == "the game ran\n", "first build: game output %r" % result.stdout)
    check(result.returncode == 7, "first build: exit %d, not the game's" % result.returncode)
    check(os.path.exists(os.path.join(tree, "build-game", "build.log")),
          "first build: the build's output was not kept in build-game/build.log")
    check("--build build-game --target nuporan" in made, "first build: calls %r" % made)
    check(made.splitlines()[0].strip() == "setup",
          "first build: set-up not asked for the game's packages alone: %r" % made)

    # Up to date: nothing printed but the game's own output, and nothing configured or built.
    result, made = run(tree, tools, calls)
    check(result.stderr == "", "up to date: printed %r" % result.stderr)
    check(result.stdout == "the game ran\n" and result.returncode == 7,
          "up to date: game output %r, exit %d" % (result.stdout, result.returncode))
    check([line.strip() for line in made.splitlines()]
          == ["setup", "cmake --build build-game --target nuporan"],
          "up to date: calls %r" % made)

    # The tests ask set-up for the test tools as well.
    result, made = run(tree, tools, calls, {"STOP_AFTER_SETUP": "1"}, script="test")
    check(made.splitlines() == ["setup --tests"] and result.returncode != 0,
          "scripts/test: calls %r, exit %d" % (made, result.returncode))

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
