#!/usr/bin/env python3
"""Draws the cartoon avatar theme and writes its cartoonavatarsconfig.xml.

usage: gen_cartoonavatars.py avatars.txt output-folder
For each avatar: <folder>/seat1.svg .. seat11.svg, <folder>/preview.svg and,
beside each seat picture, the folder <folder>/seatN/ with <key>_<frame>.svg
for every animation.
"""
import os
import sys
from xml.sax.saxutils import quoteattr

SEATS = 11
# Which way the face looks from each seat position: seats on the right half
# of the table look left.
LOOKS_LEFT = {4, 5, 6, 7, 8}

MOUTHS = {
    "rest": '<path d="M26 44 q6 4 12 0" stroke="#5a2a1a" stroke-width="2" fill="none"/>',
    "smile": '<path d="M24 42 q8 9 16 0 z" fill="#fff" stroke="#5a2a1a" stroke-width="1.5"/>',
    "sad": '<path d="M26 47 q6 -5 12 0" stroke="#5a2a1a" stroke-width="2" fill="none"/>',
    "shout": '<ellipse cx="32" cy="45" rx="4" ry="5" fill="#5a2a1a"/>',
}
# Per animation key, the look of frame 0 and frame 1: mouth, eyes closed,
# face veiled, raised arms.
FRAMES = {
    "fold": [("rest", False, 0.0, False), ("sad", True, 0.35, False)],
    "win": [("smile", False, 0.0, False), ("smile", True, 0.0, True)],
    "lose": [("sad", False, 0.0, False), ("sad", True, 0.15, False)],
    "allin": [("shout", False, 0.0, False), ("shout", False, 0.0, True)],
}


def face(skin, hair, shirt, left, mouth="rest", closed=False, veil=0.0, arms=False):
    shift = -3 if left else 3
    eyes = ('<path d="M%d 32 h6 M%d 32 h6" stroke="#222" stroke-width="2"/>' % (21 + shift, 35 + shift) if closed
            else '<circle cx="%d" cy="32" r="2.5" fill="#222"/><circle cx="%d" cy="32" r="2.5" fill="#222"/>'
            % (24 + shift, 38 + shift))
    raised = ('<path d="M10 56 l-4 -22 M54 56 l4 -22" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % shirt
              if arms else "")
    # The veil darkens the figure only: a square over the whole picture would
    # flash the avatar's transparent corners as a dark box.
    veil_rect = ('<g fill="#000" fill-opacity="%.2f"><path d="M8 64 q0 -14 24 -14 q24 0 24 14 z"/>'
                 '<ellipse cx="32" cy="34" rx="15" ry="17"/></g>' % veil) if veil else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            ' %s<path d="M8 64 q0 -14 24 -14 q24 0 24 14 z" fill="%s"/>\n'
            ' <ellipse cx="32" cy="34" rx="15" ry="17" fill="%s"/>\n'
            ' <path d="M17 30 q0 -16 15 -16 q15 0 15 16 q-6 -8 -15 -8 q-9 0 -15 8 z" fill="%s"/>\n'
            ' %s\n %s\n %s\n</svg>\n' % (raised, shirt, skin, hair, eyes, MOUTHS[mouth], veil_rect))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    avatars, animations = [], []
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            p = raw.split()
            if not p or p[0].startswith("#"):
                continue
            if p[0] == "avatar" and len(p) == 6:
                avatars.append(p[1:])
            elif p[0] == "animation" and len(p) == 4 and p[1] in FRAMES:
                animations.append(p[1:])
            else:
                sys.exit("bad avatars line: %r" % raw)
    out = sys.argv[2]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<cartoonavatars>"]
    for folder, name, skin, hair, shirt in avatars:
        for seat in range(1, SEATS + 1):
            left = seat in LOOKS_LEFT
            frames_dir = os.path.join(out, folder, "seat%d" % seat)
            os.makedirs(frames_dir, exist_ok=True)
            with open(os.path.join(out, folder, "seat%d.svg" % seat), "w", encoding="utf-8") as f:
                f.write(face(skin, hair, shirt, left))
            for key, _, _ in animations:
                for n, look in enumerate(FRAMES[key]):
                    with open(os.path.join(frames_dir, "%s_%d.svg" % (key, n)), "w", encoding="utf-8") as f:
                        f.write(face(skin, hair, shirt, left, *look))
        with open(os.path.join(out, folder, "preview.svg"), "w", encoding="utf-8") as f:
            f.write(face(skin, hair, shirt, False, "smile"))
        lines.append("  <avatar name=%s path=%s preview=%s/>" % (
            quoteattr(name), quoteattr(folder + "/seat%SEAT%.svg"), quoteattr(folder + "/preview.svg")))
    lines.append("  <animations>")
    for key, duration, frames in animations:
        lines.append("    <animation key=%s duration=%s frames=%s path=%s/>" % (
            quoteattr(key), quoteattr(duration), quoteattr(frames), quoteattr(key + "_%FRAME%.svg")))
    lines += ["  </animations>", "</cartoonavatars>", ""]
    with open(os.path.join(out, "cartoonavatarsconfig.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
