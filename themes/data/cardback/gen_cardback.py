#!/usr/bin/env python3
"""Draws the card back theme's pictures as SVG and writes its config.xml.

usage: gen_cardback.py backs.txt output-folder
Writes output-folder/pics/normal.svg, horizontal.svg, vertical.svg and
stack.svg (the deck: several backs offset from each other).
"""
import os
import sys


def clip(x0, y0, dx, dy, left, top, right, bottom):
    """The part of the segment (x0, y0) + t (dx, dy), t in [0, 1], inside the
    rectangle, or None. Qt's SVG renderer ignores clipPath, so the hatch is
    cut here (Liang-Barsky)."""
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x0 - left), (dx, right - x0), (-dy, y0 - top), (dy, bottom - y0)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 >= t1:
            return None
    return (x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy)


def back(width, height, field, lattice, frame, x=0, y=0):
    small = min(width, height)
    inset = max(3, small // 12)
    step = max(4, small // 9)
    left, top = x + inset, y + inset
    right, bottom = x + width - inset, y + height - inset
    lines = []
    for i in range(-height, width + height, step):
        for dx in (height, -height):
            seg = clip(x + inset + i, top, dx, height, left, top, right, bottom)
            if seg:
                lines.append("M%.2f %.2f L%.2f %.2f" % seg)
    return (' <rect x="%.1f" y="%.1f" width="%d" height="%d" rx="%.1f" fill="%s" stroke="#3b3b3b"/>\n'
            ' <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>\n'
            ' <path d="%s" stroke="%s" stroke-width="1" fill="none"/>\n'
            % (x + 0.5, y + 0.5, width - 1, height - 1, small * 0.08, frame,
               left, top, width - 2 * inset, height - 2 * inset, field,
               " ".join(lines), lattice))


def svg(width, height, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (width, height, width, height, body))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    backs, stack, colours = [], None, None
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            p = raw.split()
            if not p or p[0].startswith("#"):
                continue
            if p[0] == "back" and len(p) == 4:
                backs.append((p[1], int(p[2]), int(p[3])))
            elif p[0] == "stack" and len(p) == 4:
                stack = (int(p[1]), int(p[2]), int(p[3]))
            elif p[0] == "colours" and len(p) == 4:
                colours = p[1:]
            else:
                sys.exit("bad backs line: %r" % raw)
    pics = os.path.join(sys.argv[2], "pics")
    os.makedirs(pics, exist_ok=True)
    for name, width, height in backs:
        with open(os.path.join(pics, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(width, height, back(width, height, *colours)))
    if stack:
        width, height, cards = stack
        card_w, card_h = backs[0][1], backs[0][2]
        body = "".join(back(card_w, card_h, *colours, x=i * (width - card_w) // (cards - 1),
                            y=(cards - 1 - i) * (height - card_h) // (cards - 1)) for i in range(cards))
        with open(os.path.join(pics, "stack.svg"), "w", encoding="utf-8") as f:
            f.write(svg(width, height, body))
    with open(os.path.join(sys.argv[2], "config.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<themeconfig version="1.0">\n'
                '  <config key="filetype" value="svg"/>\n</themeconfig>\n')


if __name__ == "__main__":
    main()
