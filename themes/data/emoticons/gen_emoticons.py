#!/usr/bin/env python3
"""Draws the emoticon theme's faces as SVG and writes its smiley.xml.

usage: gen_emoticons.py emoticons.txt output-folder
The faces and the card signs ("card" lines) go to
output-folder/smileys/<name>.svg; smiley.xml names them relative to itself,
each with its shortcuts.
"""
import os
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cardfaces"))
from gen_cardfaces import SIGNS  # noqa: E402  the card faces' own suit signs

EYES = {
    "dots": '<circle cx="11" cy="12" r="2"/><circle cx="21" cy="12" r="2"/>',
    "wink": '<circle cx="11" cy="12" r="2"/><path d="M18 12 h6" stroke="#3a2a00" stroke-width="2" fill="none"/>',
    "closed": '<path d="M8 13 l3 -3 l3 3 M18 13 l3 -3 l3 3" stroke="#3a2a00" stroke-width="2" fill="none"/>',
    "wide": '<circle cx="11" cy="12" r="3" fill="#fff" stroke="#3a2a00"/><circle cx="21" cy="12" r="3" '
            'fill="#fff" stroke="#3a2a00"/><circle cx="11" cy="12" r="1.3"/><circle cx="21" cy="12" r="1.3"/>',
    "shades": '<path d="M5 10 h22 v2 h-2 a4 3 0 0 1 -8 0 h-2 a4 3 0 0 1 -8 0 h-2 z"/>',
    "tears": '<circle cx="11" cy="12" r="2"/><circle cx="21" cy="12" r="2"/>'
             '<path d="M9 15 q-1 3 0 4 q2 0 1 -4 z" fill="#5ab4ff"/>',
}
MOUTHS = {
    "smile": '<path d="M9 20 q7 6 14 0" stroke="#3a2a00" stroke-width="2" fill="none"/>',
    "grin": '<path d="M8 18 h16 q-1 8 -8 8 q-7 0 -8 -8 z" fill="#fff" stroke="#3a2a00"/>',
    "sad": '<path d="M10 24 q6 -5 12 0" stroke="#3a2a00" stroke-width="2" fill="none"/>',
    "open": '<ellipse cx="16" cy="22" rx="3" ry="4"/>',
    "tongue": '<path d="M9 20 q7 5 14 0" stroke="#3a2a00" stroke-width="2" fill="none"/>'
              '<path d="M14 22 h5 v3 a2.5 2.5 0 0 1 -5 0 z" fill="#e8506a"/>',
    "flat": '<path d="M10 21 h12" stroke="#3a2a00" stroke-width="2"/>',
    "frown": '<path d="M10 23 q6 -4 12 0" stroke="#3a2a00" stroke-width="2" fill="none"/>'
             '<path d="M7 8 l6 2 M25 8 l-6 2" stroke="#3a2a00" stroke-width="2"/>',
    "laugh": '<path d="M7 18 h18 q-1 9 -9 9 q-8 0 -9 -9 z" fill="#7a1f2b" stroke="#3a2a00"/>',
}


def face(colour, eyes, mouth):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            ' <circle cx="16" cy="16" r="14.5" fill="%s" stroke="#b07d00" stroke-width="1.5"/>\n'
            ' <g fill="#3a2a00">%s%s</g>\n'
            '</svg>\n' % (colour, EYES[eyes], MOUTHS[mouth]))


CARD_PAPER = "#fdfdf8"
CARD_EDGE = "#6b6b6b"
SUIT_COLOURS = {"hearts": "#c8102e", "diamonds": "#c8102e", "spades": "#1a1a1a", "clubs": "#1a1a1a"}


def card_sign(kind, sign):
    """A rank tile, rounded on the left, or a suit tile, rounded on the right:
    the dealer writes the rank and then the suit, so the two make one card."""
    height = 16
    width = 14 if (kind == "rank" and sign == "T") else 11
    if kind == "rank":
        edge = "M%d 0.5 H2.5 A2 2 0 0 0 0.5 2.5 V13.5 A2 2 0 0 0 2.5 15.5 H%d" % (width, width)
        body = ('<text x="%.1f" y="12.5" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
                'font-size="%d" fill="#1a1a1a">%s</text>' % (width / 2.0 + 0.5, 9 if sign == "T" else 11, escape("10" if sign == "T" else sign)))
    else:
        edge = "M0 0.5 H%.1f A2 2 0 0 1 %.1f 2.5 V13.5 A2 2 0 0 1 %.1f 15.5 H0" % (
            width - 2.5, width - 0.5, width - 2.5)
        body = '<path transform="translate(1 3) scale(0.45)" fill="%s" d="%s"/>' % (SUIT_COLOURS[sign], SIGNS[sign])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            ' <path d="%s Z" fill="%s"/>\n'
            ' <path d="%s" fill="none" stroke="%s"/>\n'
            ' %s\n'
            '</svg>\n' % (width, height, width, height, edge, CARD_PAPER, edge, CARD_EDGE, body))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out = sys.argv[2]
    os.makedirs(os.path.join(out, "smileys"), exist_ok=True)
    entries = []
    seen = set()
    with open(sys.argv[1], encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("card "):
                fields = line.split()
                if len(fields) != 5 or fields[2] not in ("rank", "suit") or (
                        fields[2] == "suit" and fields[3] not in SIGNS):
                    sys.exit("emoticons.txt:%d: a card sign is: card name rank|suit sign placeholder" % number)
                _, name, kind, sign, shortcut = fields
                if shortcut in seen:
                    sys.exit("emoticons.txt:%d: shortcut %s given twice" % (number, shortcut))
                seen.add(shortcut)
                with open(os.path.join(out, "smileys", name + ".svg"), "w", encoding="utf-8") as target:
                    target.write(card_sign(kind, sign))
                entries.append((name, [shortcut]))
                continue
            name, colour, eyes, mouth, *shortcuts = line.split()
            if eyes not in EYES or mouth not in MOUTHS or not shortcuts:
                sys.exit("emoticons.txt:%d: unknown eyes or mouth, or no shortcut" % number)
            for shortcut in shortcuts:
                if shortcut in seen:
                    sys.exit("emoticons.txt:%d: shortcut %s given twice" % (number, shortcut))
                seen.add(shortcut)
            with open(os.path.join(out, "smileys", name + ".svg"), "w", encoding="utf-8") as target:
                target.write(face(colour, eyes, mouth))
            entries.append((name, shortcuts))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<smileyconfig version="1.0">']
    for name, shortcuts in entries:
        lines.append('  <smiley src="./smileys/%s.svg" animate="false">' % name)
        for shortcut in shortcuts:
            lines.append("    <placeholder text=%s/>" % quoteattr(shortcut))
        lines.append("  </smiley>")
    lines.append("</smileyconfig>")
    with open(os.path.join(out, "smiley.xml"), "w", encoding="utf-8") as target:
        target.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
