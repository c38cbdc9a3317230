#!/usr/bin/env python3
"""Draws the table layouts' pictures as SVG from tableview*.txt.

Usage: gen_tableview_pics.py outdir list.txt...
Writes outdir/<name>.svg for every picture (the raster name with ".svg"
appended); the build rasters each to its own name. Each area of the table
keeps its pictures in a list of its own (tableview-<area>.txt); kinds beyond
the ones below come from modules pics_<area>.py beside this script (a dict
KINDS), and the kind "file" takes a hand-drawn SVG from the svg/ folder.
"""
import glob
import importlib
import os
import sys

sys.dont_write_bytecode = True  # no caches in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from xml.sax.saxutils import escape


def svg(w, h, body):
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>%s</svg>\n"
            % (w, h, w, h, body))


def floor(w, h, light, dark):
    return svg(w, h, "<defs><radialGradient id='g' cx='50%%' cy='45%%' r='75%%'><stop offset='0' stop-color='%s'/>"
                     "<stop offset='1' stop-color='%s'/></radialGradient></defs>"
                     "<rect width='%d' height='%d' fill='url(#g)'/>" % (light, dark, w, h))


def carpet(w, h, felt, rail):
    # The chosen background already holds the table; the carpet only adds
    # the betting line and a soft sheen over the felt.
    rx, ry = w / 2, h / 2
    return svg(w, h, "<defs><radialGradient id='f' cx='50%%' cy='35%%' r='60%%'><stop offset='0' stop-color='#ffffff' "
                     "stop-opacity='0.10'/><stop offset='1' stop-color='%s' stop-opacity='0'/></radialGradient></defs>"
                     "<ellipse cx='%g' cy='%g' rx='%g' ry='%g' fill='url(#f)'/>"
                     "<ellipse cx='%g' cy='%g' rx='%g' ry='%g' fill='none' stroke='#e8d9a8' stroke-opacity='0.45' "
                     "stroke-width='3'/><ellipse cx='%g' cy='%g' rx='%g' ry='%g' fill='none' stroke='%s' "
                     "stroke-opacity='0.6' stroke-width='2'/>"
               % (felt, rx, ry, rx - 2, ry - 2, rx, ry, rx - 40, ry - 40, rx, ry, rx - 46, ry - 46, rail))


def disc(w, h, face, ink, letter):
    r = min(w, h) / 2
    return svg(w, h, "<circle cx='%g' cy='%g' r='%g' fill='%s' stroke='%s' stroke-width='3'/>"
                     "<text x='%g' y='%g' font-family='DejaVu Sans' font-weight='bold' font-size='%g' fill='%s' "
                     "text-anchor='middle'>%s</text>"
               % (w / 2, h / 2, r - 2, face, ink, w / 2, h / 2 + r * 0.4, r * 1.1, ink, escape(letter)))


def glow(w, h, colour):
    return svg(w, h, "<defs><radialGradient id='g'><stop offset='0' stop-color='%s' stop-opacity='0.9'/>"
                     "<stop offset='1' stop-color='%s' stop-opacity='0'/></radialGradient></defs>"
                     "<circle cx='%g' cy='%g' r='%g' fill='url(#g)'/>" % (colour, colour, w / 2, h / 2, w / 2))


def label(w, h, colour, *text):
    return svg(w, h, "<text x='%g' y='%g' font-family='DejaVu Sans' font-weight='bold' font-size='%g' fill='%s' "
                     "fill-opacity='0.55' text-anchor='middle'>%s</text>"
               % (w / 2, h * 0.68, h * 0.5, colour, escape(" ".join(text))))


def panel(w, h, fill, edge):
    return svg(w, h, "<rect x='1' y='1' width='%d' height='%d' rx='%g' fill='%s' fill-opacity='0.8' stroke='%s' "
                     "stroke-width='2'/>" % (w - 2, h - 2, min(h / 3, 14), fill, edge))


def bar(w, h, top, bottom):
    return svg(w, h, "<defs><linearGradient id='b' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='%s'/>"
                     "<stop offset='1' stop-color='%s'/></linearGradient></defs>"
                     "<rect width='%d' height='%d' fill='url(#b)'/>" % (top, bottom, w, h))


def seat(w, h, fill, edge):
    return svg(w, h, "<circle cx='%g' cy='%g' r='%g' fill='%s' fill-opacity='0.85' stroke='%s' stroke-width='3'/>"
               % (w / 2, h / 2, min(w, h) / 2 - 3, fill, edge))


def button(w, h, top, bottom):
    return svg(w, h, "<defs><linearGradient id='b' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='%s'/>"
                     "<stop offset='1' stop-color='%s'/></linearGradient></defs>"
                     "<rect x='1' y='1' width='%d' height='%d' rx='7' fill='url(#b)' stroke='#0a0a0a' "
                     "stroke-width='1.5'/>" % (top, bottom, w - 2, h - 2))


def check(w, h, colour, mark):
    body = "<rect x='4' y='%g' width='%g' height='%g' rx='3' fill='none' stroke='%s' stroke-width='2'/>" % (
        h / 2 - 10, 20, 20, colour)
    if mark == "x":
        body += "<path d='M8 %g l5 6 l9 -13' fill='none' stroke='%s' stroke-width='3'/>" % (h / 2, colour)
    return svg(w, h, body)


def svgfile(w, h, source):
    with open(os.path.join(HERE, "svg", source), encoding="utf-8") as drawn:
        return drawn.read()


KINDS = dict(floor=floor, carpet=carpet, disc=disc, glow=glow, label=label, panel=panel, bar=bar, seat=seat,
             button=button, check=check, file=svgfile)
for _module in sorted(glob.glob(os.path.join(HERE, "pics_*.py"))):
    _extra = importlib.import_module(os.path.splitext(os.path.basename(_module))[0]).KINDS
    clash = set(_extra) & set(KINDS)
    if clash:
        sys.exit("%s: kinds already drawn elsewhere: %s" % (_module, ", ".join(sorted(clash))))
    KINDS.update(_extra)


def draw(listing, outdir, seen):
    with open(listing, encoding="utf-8") as source:
        for number, line in enumerate(source, start=1):
            words = line.split("#", 1)[0].split() if not line.startswith("picture") else line.split()
            if not words:
                continue
            try:
                _, name, w, h, kind = words[:5]
                text = KINDS[kind](int(w), int(h), *words[5:])
            except (ValueError, KeyError, TypeError, OSError) as error:
                sys.exit("%s:%d: cannot draw %r (%s)" % (listing, number, line.strip(), error))
            if name in seen:
                sys.exit("%s:%d: %s is drawn already in %s" % (listing, number, name, seen[name]))
            seen[name] = listing
            path = os.path.join(outdir, name + ".svg")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if os.path.exists(path):
                with open(path, encoding="utf-8") as old:
                    if old.read() == text:
                        continue
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: gen_tableview_pics.py outdir list.txt...")
    seen = {}
    for listing in sys.argv[2:]:
        draw(listing, sys.argv[1], seen)

if __name__ == "__main__":
    main()
