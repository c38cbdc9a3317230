#!/usr/bin/env python3
"""Draws the card faces theme as SVG and writes its config.xml.

usage: gen_cardfaces.py cards.txt output-folder
Writes output-folder/<orientation>/<state>/<suit>/<rank>.svg for the three
orientations, the states normal, winning and notwinning, the four suits and
the ranks A 2 3 4 5 6 7 8 9 T J Q K.
"""
import os
import sys

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"]
STATES = ["normal", "winning", "notwinning"]
# The suit signs on a 20 x 20 grid.
SIGNS = {
    "hearts": "M10 18 C4 13 0 9.5 0 5.5 A5 5 0 0 1 10 3.5 A5 5 0 0 1 20 5.5 C20 9.5 16 13 10 18 Z",
    "spades": "M10 1 C16 7 20 10 20 13 A4.5 4.5 0 0 1 11.5 15 L13 19 H7 L8.5 15 A4.5 4.5 0 0 1 0 13 C0 10 4 7 10 1 Z",
    "diamonds": "M10 0 L18 10 L10 20 L2 10 Z",
    "clubs": "M10 1 A4.6 4.6 0 0 1 13.6 8.4 A4.6 4.6 0 1 1 11.5 15 L13 19 H7 L8.5 15 A4.6 4.6 0 1 1 6.4 8.4 "
             "A4.6 4.6 0 0 1 10 1 Z",
}


def face(width, height, suit, colour, rank, state, highlight, veil, veil_opacity):
    label = "10" if rank == "T" else rank
    small = min(width, height)
    corner = small * 0.26
    sign = small * 0.22
    big = small * 0.5
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (width, height, width, height),
             ' <rect x="0.5" y="0.5" width="%d" height="%d" rx="%.1f" fill="#fdfdf8" stroke="#6b6b6b"/>'
             % (width - 1, height - 1, small * 0.08),
             ' <text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-weight="bold" font-size="%.1f" fill="%s">%s</text>'
             % (small * 0.06, corner * 1.05, corner, colour, label),
             ' <path transform="translate(%.1f %.1f) scale(%.3f)" fill="%s" d="%s"/>'
             % (small * 0.07, corner * 1.3, sign / 20.0, colour, SIGNS[suit]),
             ' <path transform="translate(%.1f %.1f) scale(%.3f)" fill="%s" d="%s"/>'
             % (width - big - small * 0.1, height - big - small * 0.1, big / 20.0, colour, SIGNS[suit])]
    if state == "winning":
        parts.append(' <rect x="2" y="2" width="%d" height="%d" rx="%.1f" fill="none" stroke="%s" stroke-width="3"/>'
                     % (width - 4, height - 4, small * 0.07, highlight))
    elif state == "notwinning":
        parts.append(' <rect x="0.5" y="0.5" width="%d" height="%d" rx="%.1f" fill="%s" fill-opacity="%s"/>'
                     % (width - 1, height - 1, small * 0.08, veil, veil_opacity))
    parts.append('</svg>\n')
    return "\n".join(parts)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sizes, suits = [], []
    highlight, veil, veil_opacity = "#f5b400", "#000000", "0.45"
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            p = raw.split()
            if not p or p[0].startswith("#"):
                continue
            if p[0] == "size" and len(p) == 4:
                sizes.append((p[1], int(p[2]), int(p[3])))
            elif p[0] == "suit" and len(p) == 3:
                suits.append((p[1], p[2]))
            elif p[0] == "highlight" and len(p) == 2:
                highlight = p[1]
            elif p[0] == "veil" and len(p) == 3:
                veil, veil_opacity = p[1], p[2]
            else:
                sys.exit("bad cards line: %r" % raw)
    out = sys.argv[2]
    for orientation, width, height in sizes:
        for state in STATES:
            for suit, colour in suits:
                folder = os.path.join(out, orientation, state, suit)
                os.makedirs(folder, exist_ok=True)
                for rank in RANKS:
                    with open(os.path.join(folder, rank + ".svg"), "w", encoding="utf-8") as f:
                        f.write(face(width, height, suit, colour, rank, state, highlight, veil, veil_opacity))
    with open(os.path.join(out, "config.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<themeconfig version="1.0">\n'
                '  <config key="filetype" value="svg"/>\n</themeconfig>\n')


if __name__ == "__main__":
    main()
