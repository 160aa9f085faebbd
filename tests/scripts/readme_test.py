#!/usr/bin/python3
"""The README stays a page a newcomer can read: the sections a player and a new developer need
first, short table cells, and links that lead somewhere. Measurements and their history belong
in docs/, which the README links to.

Usage: readme_test.py TOP (the top of the repository)"""

import os
import re
import sys

TOP = sys.argv[1]
LONGEST_CELL = 140  # characters; about a line and a half of a terminal
LARGEST = 10000  # bytes: a page read in a few minutes; detail goes to docs/
SECTIONS = ["The two commands", "How to play", "Your files, however the game ends",
            "What it does not do", "Layout"]

with open(os.path.join(TOP, "README.md"), encoding="utf-8") as f:
    text = f.read()
failures = []

size = len(text.encode("utf-8"))
if size >= LARGEST:
    failures.append("the README has %d bytes; keep it under %d" % (size, LARGEST))

headings = re.findall(r"^## (.+)$", text, re.M)
for section in SECTIONS:
    if section not in headings:
        failures.append("no section %r (sections: %r)" % (section, headings))

for number, line in enumerate(text.splitlines(), 1):
    if line.startswith("|"):
        for cell in line.strip("|").split("|"):
            if len(cell.strip()) > LONGEST_CELL:
                failures.append("line %d: a table cell of %d characters: %.60s..."
                                % (number, len(cell.strip()), cell.strip()))

for target in re.findall(r"\]\(([^)#:]+)(?:#[^)]*)?\)", text):
    if not os.path.exists(os.path.join(TOP, target)):
        failures.append("a link to %s, which is not there" % target)

for command in ("scripts/run", "scripts/test"):
    if "`%s`" % command not in text or not os.access(os.path.join(TOP, command), os.X_OK):
        failures.append("the command %s is not in the README or cannot be run" % command)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
