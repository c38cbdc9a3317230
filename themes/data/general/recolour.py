#!/usr/bin/env python3
"""Writes a general theme's style sheets as another theme's with its own
colours: every #rrggbb of the source sheets is replaced through a palette.

usage: recolour.py palette.txt source-css-folder output-css-folder

The palette holds one "source-colour new-colour" pair a line (more words are
a comment, as are lines starting with "# "). A colour of the source sheets
that the palette lacks stops the build, so the themes cannot drift apart.
"""
import os
import re
import sys

COLOUR = re.compile(r"#[0-9a-fA-F]{6}\b")


def read_palette(path):
    palette = {}
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            words = line.split()
            if not words or line.startswith("# ") or line.strip() == "#":
                continue
            if len(words) < 2 or not COLOUR.fullmatch(words[0]) or not COLOUR.fullmatch(words[1]):
                sys.exit("%s:%d: expected two colours" % (path, number))
            palette[words[0].lower()] = words[1].lower()
    return palette


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    palette = read_palette(sys.argv[1])
    source, output = sys.argv[2], sys.argv[3]
    os.makedirs(output, exist_ok=True)
    for name in sorted(os.listdir(source)):
        if not name.endswith(".css"):
            continue
        with open(os.path.join(source, name), encoding="utf-8") as sheet:
            text = sheet.read()

        def swap(match):
            colour = match.group(0).lower()
            if colour not in palette:
                sys.exit("%s: %s has no colour in %s" % (name, colour, sys.argv[1]))
            return palette[colour]

        with open(os.path.join(output, name), "w", encoding="utf-8") as sheet:
            sheet.write(COLOUR.sub(swap, text))


if __name__ == "__main__":
    main()
