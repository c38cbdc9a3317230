#!/usr/bin/env python3
"""Draws the chips theme's chip pictures as SVG and writes its config.xml.

usage: gen_chips.py chips.txt output-folder
Chip N of chips.txt becomes output-folder/chips/chipN.svg; config.xml holds
chipN_path and chipN_value for every chip and the geometry keys.
"""
import os
import sys
from xml.sax.saxutils import quoteattr


def chip_svg(face, marks, width, height):
    # A chip seen slightly from above: a rim, the top face with edge marks.
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 22 16">\n'
            ' <ellipse cx="11" cy="9.5" rx="10.5" ry="6" fill="#000" fill-opacity="0.35"/>\n'
            ' <rect x="0.5" y="6" width="21" height="4" fill="%s"/>\n'
            ' <ellipse cx="11" cy="10" rx="10.5" ry="5.5" fill="%s" stroke="#000" stroke-opacity="0.4"/>\n'
            ' <ellipse cx="11" cy="6" rx="10.5" ry="5.5" fill="%s" stroke="#000" stroke-opacity="0.4"/>\n'
            ' <g fill="%s"><rect x="1.5" y="5" width="3" height="2"/><rect x="17.5" y="5" width="3" height="2"/>'
            '<rect x="9.5" y="0.8" width="3" height="1.6"/><rect x="9.5" y="9.6" width="3" height="1.6"/></g>\n'
            ' <ellipse cx="11" cy="6" rx="6" ry="3" fill="none" stroke="%s" stroke-width="0.8"/>\n'
            '</svg>\n' % (width, height, face, face, face, marks, marks))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    chips, geometry = [], []
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            parts = raw.split()
            if not parts or parts[0].startswith("#"):
                continue
            if parts[0] == "value" and len(parts) == 4:
                chips.append((int(parts[1]), parts[2], parts[3]))
            elif parts[0] == "geometry" and len(parts) == 3:
                geometry.append((parts[1], int(parts[2])))
            else:
                sys.exit("bad chips line: %r" % raw)
    if len(chips) > 30:
        sys.exit("a chip set has at most 30 chips")
    size = dict(geometry)
    out = sys.argv[2]
    os.makedirs(os.path.join(out, "chips"), exist_ok=True)
    entries = []
    for n, (value, face, marks) in enumerate(chips):
        name = "chip%d" % n
        with open(os.path.join(out, "chips", name + ".svg"), "w", encoding="utf-8") as f:
            f.write(chip_svg(face, marks, size["chip_width"], size["chip_height"]))
        entries.append('  <config key=%s value=%s/>' % (quoteattr(name + "_path"),
                                                         quoteattr("%DIR%/chips/" + name + ".svg")))
        entries.append('  <config key=%s value="%d"/>' % (quoteattr(name + "_value"), value))
    for key, value in geometry:
        entries.append('  <config key=%s value="%d"/>' % (quoteattr(key), value))
    with open(os.path.join(out, "config.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<themeconfig version="1.0">\n')
        f.write("\n".join(entries) + "\n</themeconfig>\n")


if __name__ == "__main__":
    main()
