#!/usr/bin/python3
"""scripts/setup on a machine that has every package, and on one that lacks one.

Every case runs setup with apt-get, apt and sudo on the PATH as stand-ins that write down each
call; where setup must not call them they also fail loudly. With every package present (the real
dpkg-query answers) setup succeeds silently and calls none of them. With a package missing, a
stand-in dpkg-query says so: as a user without sudo setup names the package and fails without
calling apt; as root it installs exactly the missing package. Plain setup (scripts/run's) installs
only what building and running the game needs; setup --tests (scripts/test's) the test tools too.

Usage: setup_test.py SETUP"""

import os
import shutil
import subprocess
import sys
import tempfile

SETUP = os.path.abspath(sys.argv[1])
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def write_tool(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body + "\n")
    os.chmod(path, 0o755)


def stand_ins(folder, log, apt_works):
    """apt-get, apt and sudo that note their calls in log; apt fails unless apt_works."""
    ending = ('echo "Unpacking $*"; exit 0' if apt_works
              else 'echo "$0 WAS CALLED" >&2; exit 99')
    for name in ("apt-get", "apt"):
        write_tool(folder, name, 'echo "%s $*" >> %s\n%s' % (name, log, ending))
    write_tool(folder, "sudo", 'echo "sudo $*" >> %s\necho "sudo WAS CALLED" >&2\nexit 99' % log)


def run(path, log, *arguments):
    open(log, "w").close()
    result = subprocess.run([SETUP, *arguments], env={"PATH": path, "HOME": os.path.dirname(log)},
                            capture_output=True, text=True, timeout=120)
    with open(log) as f:
        calls = f.read()
    return result, calls


# The shell and the everyday tools a script may use; never sudo.
COMMON_TOOLS = ["bash", "cat", "env", "grep", "mktemp", "rm", "sed", "tr"]


def only_tools(folder, names):
    """A folder on its own on the PATH: links to these real tools and nothing else."""
    for name in names:
        os.symlink(shutil.which(name), os.path.join(folder, name))


with tempfile.TemporaryDirectory() as tmp:
    log = os.path.join(tmp, "calls")

    # Every package present: the machine's own dpkg-query answers.
    present = os.path.join(tmp, "present")
    os.mkdir(present)
    stand_ins(present, log, apt_works=False)
    for arguments in ([], ["--tests"]):
        result, calls = run(present + os.pathsep + os.environ["PATH"], log, *arguments)
        check(result.returncode == 0,
              "all present %r: exit %d, stderr %r" % (arguments, result.returncode, result.stderr))
        check(calls == "", "all present %r: called %r" % (arguments, calls))
        check(result.stdout == "" and result.stderr == "",
              "all present %r: printed %r %r" % (arguments, result.stdout, result.stderr))

    # openbox missing; every other package installed.
    fake_dpkg = ('if [ "$3" = openbox ]; then echo "dpkg-query: no packages found matching $3" >&2; '
                 'exit 1; fi\nprintf "install ok installed"')

    # A user without root and without sudo: only bash and the stand-ins are on the PATH.
    user = os.path.join(tmp, "user")
    os.mkdir(user)
    stand_ins(user, log, apt_works=False)
    os.remove(os.path.join(user, "sudo"))
    only_tools(user, COMMON_TOOLS)
    write_tool(user, "dpkg-query", fake_dpkg)
    write_tool(user, "id", 'echo 1000')
    result, calls = run(user, log, "--tests")
    check(result.returncode != 0, "missing, no sudo: exit 0")
    check(calls == "", "missing, no sudo: called %r" % calls)
    check("openbox" in result.stderr and "apt-get install" in result.stderr,
          "missing, no sudo: stderr %r does not name the package and the command" % result.stderr)
    check("build-essential" not in result.stderr,
          "missing, no sudo: stderr %r names a package that is there" % result.stderr)

    # Root: apt installs exactly the missing package.
    root = os.path.join(tmp, "root")
    os.mkdir(root)
    stand_ins(root, log, apt_works=True)
    only_tools(root, COMMON_TOOLS)
    write_tool(root, "dpkg-query", fake_dpkg)
    write_tool(root, "id", 'echo 0')
    result, calls = run(root, log, "--tests")
    check(result.returncode == 0, "missing, root: exit %d, stderr %r" % (result.returncode, result.stderr))
    lines = calls.splitlines()
    check(len(lines) == 2 and lines[0].startswith("apt-get update")
          and lines[1].startswith("apt-get install") and lines[1].split()[-1] == "openbox"
          and "build-essential" not in lines[1],
          "missing, root: calls %r" % calls)
    check(result.stdout == "" and len(result.stderr.splitlines()) == 1
          and "openbox" in result.stderr and "Unpacking" not in result.stderr,
          "missing, root: apt's output shown, or more than one line: %r %r"
          % (result.stdout, result.stderr))

    # openbox missing, but only the game is to be built: nothing to install, nothing said.
    result, calls = run(root, log)
    check(result.returncode == 0 and calls == "" and result.stderr == "",
          "game only, a test tool missing: exit %d, calls %r, stderr %r"
          % (result.returncode, calls, result.stderr))

    # Nothing installed at all: what each command would install.
    bare = os.path.join(tmp, "bare")
    os.mkdir(bare)
    stand_ins(bare, log, apt_works=True)
    only_tools(bare, COMMON_TOOLS)
    write_tool(bare, "dpkg-query", 'echo "dpkg-query: no packages found matching $3" >&2; exit 1')
    write_tool(bare, "id", 'echo 0')

    def installed(*arguments):
        result, calls = run(bare, log, *arguments)
        check(result.returncode == 0, "bare %r: exit %d, stderr %r"
              % (arguments, result.returncode, result.stderr))
        lines = [line.split() for line in calls.splitlines() if line.startswith("apt-get install")]
        return {word for word in (lines[0] if lines else []) if not word.startswith("-")}

    game = installed()
    everything = installed("--tests")
    # What the game is built against, and the font its texts need.
    for package in ("build-essential", "cmake", "ninja-build", "pkg-config", "qt6-base-dev",
                    "libxkbcommon-dev", "libpulse-dev", "fonts-noto-cjk"):
        check(package in game, "the game's set-up does not install %s: %r" % (package, game))
    # A second sound server, a window manager, an X server and the test tools are no player's.
    for package in ("pulseaudio", "openbox", "xvfb", "libgtest-dev", "libbenchmark-dev", "clang"):
        check(package not in game, "the game's set-up installs %s" % package)
        check(package in everything, "the tests' set-up does not install %s" % package)
    check(game <= everything, "the tests' set-up leaves out %r" % (game - everything))

    result, calls = run(bare, log, "--everything")
    check(result.returncode != 0 and calls == "" and "usage" in result.stderr,
          "an unknown option: exit %d, calls %r, stderr %r" % (result.returncode, calls, result.stderr))

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
