#!/usr/bin/env python3
"""Draws the table theme's backgrounds and previews and writes its tableconfig.xml.

usage: gen_pokertable.py tables.txt output-folder
Writes output-folder/tableconfig.xml, bgs/<name>.svg, bgs/<name>_preview.svg
and subthemes/<n>_preview.svg.
"""
import os
import sys
from xml.sax.saxutils import quoteattr

FULL = (800, 560)
PREVIEW = (300, 210)


def felt(width, height, colour, rail, shape):
    # The table surface inside its rail; a racetrack has straight sides.
    m = width * 0.06
    ry = (height - 2 * m) / 2 if shape == "oval" else (height - 2 * m) / 2.2
    rx = (width - 2 * m) / 2 if shape == "oval" else ry
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            ' <rect width="%d" height="%d" fill="#101510"/>\n'
            ' <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>\n'
            ' <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>\n'
            ' <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="#ffffff"'
            ' stroke-opacity="0.15" stroke-width="%.1f"/>\n</svg>\n'
            % (width, height, width, height, width, height,
               m / 2, m / 2, width - m, height - m, rx + m / 2, ry + m / 2, rail,
               m, m, width - 2 * m, height - 2 * m, rx, ry, colour,
               m * 1.8, m * 1.8, width - 3.6 * m, height - 3.6 * m, max(rx - m, 1), max(ry - m, 1), m * 0.15))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out = sys.argv[2]
    os.makedirs(os.path.join(out, "bgs"), exist_ok=True)
    os.makedirs(os.path.join(out, "subthemes"), exist_ok=True)
    bgs, subthemes, other = [], [], []
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            p = raw.split()
            if not p or p[0].startswith("#"):
                continue
            if p[0] == "background" and len(p) >= 6:
                name, colour, rail, shape = p[1], p[-3], p[-2], p[-1]
                title = " ".join(p[2:-3])
                for suffix, (w, h) in (("", FULL), ("_preview", PREVIEW)):
                    with open(os.path.join(out, "bgs", name + suffix + ".svg"), "w", encoding="utf-8") as svg:
                        svg.write(felt(w, h, colour, rail, shape))
                bgs.append("    <bg name=%s path=%s preview=%s/>" % (
                    quoteattr(title), quoteattr("bgs/%s.svg" % name), quoteattr("bgs/%s_preview.svg" % name)))
            elif p[0] == "subtheme" and len(p) == 4:
                n = len(subthemes) + 1
                with open(os.path.join(out, "subthemes", "%d_preview.svg" % n), "w", encoding="utf-8") as svg:
                    svg.write(felt(PREVIEW[0], PREVIEW[1], p[3], "#2b2b2b", "oval"))
                element = "" if p[2] == "-" else p[2]
                subthemes.append("    <subtheme name=%s elementid=%s preview=%s/>" % (
                    quoteattr(p[1]), quoteattr(element), quoteattr("subthemes/%d_preview.svg" % n)))
            elif p[0] == "tablepreview" and len(p) == 3:
                path = "" if p[1] == "-" else p[1]
                other.append("  <tablepreview path=%s useplayerboxes=%s/>" % (quoteattr(path), quoteattr(p[2])))
            elif p[0] == "avatardisplaymode" and len(p) == 2:
                other.append("  <avatardisplaymode value=%s/>" % quoteattr(p[1]))
            elif p[0] == "cartoonavatarseats" and len(p) == 2:
                other.append(("cartoonavatarseats", p[1]))
            else:
                sys.exit("bad tables line: %r" % raw)
    seats = "|".join(v for item in other if isinstance(item, tuple) for v in [item[1]])
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<tableconfig>", "  <bgs>"] + bgs + ["  </bgs>",
             "  <subthemes>"] + subthemes + ["  </subthemes>"]
    lines += [item for item in other if not isinstance(item, tuple)]
    if seats:
        lines.append("  <cartoonavatarseats value=%s/>" % quoteattr(seats))
    lines += ["</tableconfig>", ""]
    with open(os.path.join(out, "tableconfig.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
