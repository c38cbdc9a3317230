#!/usr/bin/env python3
"""Draws the brand folder's logos as SVG and writes its brand.xml.

usage: gen_brand.py brand.txt output-folder
Each line of brand.txt becomes output-folder/logos/<key>[_<themes>].svg and
one logo entry of brand.xml.
"""
import os
import sys
from xml.sax.saxutils import escape, quoteattr


def logo(width, height, mark, ink, words):
    r = height * 0.38
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            ' <g fill="none" stroke="%s" stroke-width="%.1f"><circle cx="%.1f" cy="%.1f" r="%.1f"/>'
            '<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f"/></g>\n'
            ' <text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-weight="bold" font-size="%.1f" fill="%s"'
            ' fill-opacity="0.85">%s</text>\n</svg>\n'
            % (width, height, width, height, mark, r * 0.22, height / 2, height / 2, r,
               height / 2 - r * 0.4, height / 2 - r * 0.5, r * 0.5, r * 0.5, -r * 0.5, r * 0.5,
               height * 1.05, height * 0.64, height * 0.42, ink, escape(words)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out = sys.argv[2]
    os.makedirs(os.path.join(out, "logos"), exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<branddata version="1.0">']
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            p = raw.split()
            if not p or p[0].startswith("#"):
                continue
            if p[0] != "logo" or len(p) < 9:
                sys.exit("bad brand line: %r" % raw)
            key, themes, factor, width, height, mark, ink = p[1:8]
            name = key if themes == "-" else "%s_%s" % (key, themes.replace(",", "_"))
            with open(os.path.join(out, "logos", name + ".svg"), "w", encoding="utf-8") as svg:
                svg.write(logo(int(width), int(height), mark, ink, " ".join(p[8:])))
            entry = "  <logo key=%s src=%s factor=%s" % (quoteattr(key), quoteattr("logos/" + name + ".svg"),
                                                          quoteattr(factor))
            if themes != "-":
                entry += " themes=%s" % quoteattr(themes)
            lines.append(entry + "/>")
    lines += ["</branddata>", ""]
    with open(os.path.join(out, "brand.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
