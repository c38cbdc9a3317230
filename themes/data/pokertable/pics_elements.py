"""Drawing kinds of the table's option menu, top-bar buttons and more menu.

ebutton w h state glyph: a rounded button in the colours of its state
  (normal, hovered, checked, disabled), with an optional glyph: "-" none,
  "more", "leave", "menu", "out", "back", "hand", "gear", "lobby", "trophy",
  "history", "rebuy", "deposit", "similar"; glyphs of text buttons sit at
  the left edge, those of bare icon buttons (narrow ones) in the middle.
epanel w h state: the flat panel behind the hand numbers.
echeck w h state checked: an option row, the box at the left, marked or not.
einfo w h: the round information symbol of tournament tables.
"""
from xml.sax.saxutils import escape

BUTTON = {"normal": ("#3c5a78", "#1c2c3c", "#0a0a0a"), "hovered": ("#4f7599", "#27394d", "#d0e4f8"),
          "checked": ("#a8843a", "#54401c", "#0a0a0a"), "disabled": ("#4a4a4a", "#2a2a2a", "#0a0a0a")}
INK = {"normal": "#ffffff", "hovered": "#ffffff", "checked": "#fff4d0", "disabled": "#8a8a8a"}
GLYPH = {"more": "\u25be", "leave": "\u2715", "menu": "\u2630", "out": "\u2016", "back": "\u25b6",
         "hand": "#", "gear": "\u2699", "lobby": "\u2302", "trophy": "\u2605", "history": "\u21ba",
         "rebuy": "$", "deposit": "+", "similar": "\u2261"}


def svg(w, h, body):
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>%s</svg>\n"
            % (w, h, w, h, body))


def glyph(w, h, name, ink):
    if name == "-":
        return ""
    icon = w <= 2 * h
    x = w / 2 if icon else h * 0.55
    size = h * (0.62 if icon else 0.5)
    return ("<text x='%g' y='%g' font-family='DejaVu Sans' font-size='%g' fill='%s' text-anchor='middle'>%s</text>"
            % (x, h / 2 + size * 0.36, size, ink, escape(GLYPH[name])))


def ebutton(w, h, state, name):
    top, bottom, edge = BUTTON[state]
    return svg(w, h, "<defs><linearGradient id='b' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='%s'/>"
                     "<stop offset='1' stop-color='%s'/></linearGradient></defs>"
                     "<rect x='1' y='1' width='%d' height='%d' rx='7' fill='url(#b)' stroke='%s' stroke-width='1.5'/>"
                     "%s" % (top, bottom, w - 2, h - 2, edge, glyph(w, h, name, INK[state])))


def epanel(w, h, state):
    fill = {"normal": "#1a1a1a", "hovered": "#2c3e50", "checked": "#3a3020", "disabled": "#1a1a1a"}[state]
    edge = "#6a8aa8" if state == "hovered" else "#4a4a4a"
    return svg(w, h, "<rect x='1' y='1' width='%d' height='%d' rx='6' fill='%s' fill-opacity='0.85' stroke='%s' "
                     "stroke-width='1'/>" % (w - 2, h - 2, fill, edge))


def echeck(w, h, state, checked):
    ink = INK[state]
    band = ("<rect x='1' y='1' width='%d' height='%d' rx='6' fill='#ffffff' fill-opacity='0.12'/>" % (w - 2, h - 2)
            if state == "hovered" else "")
    box = 22
    top = (h - box) / 2
    body = band + ("<rect x='8' y='%g' width='%d' height='%d' rx='4' fill='#101010' fill-opacity='0.6' stroke='%s' "
                   "stroke-width='2'/>" % (top, box, box, ink))
    if checked == "x":
        body += ("<path d='M12 %g l6 7 l11 -15' fill='none' stroke='%s' stroke-width='3.5' stroke-linecap='round' "
                 "stroke-linejoin='round'/>" % (h / 2, "#7fe08a" if state != "disabled" else ink))
    return svg(w, h, body)


def einfo(w, h):
    r = min(w, h) / 2 - 2
    return svg(w, h, "<circle cx='%g' cy='%g' r='%g' fill='#2f6fb0' stroke='#d8e8ff' stroke-width='3'/>"
                     "<text x='%g' y='%g' font-family='DejaVu Serif' font-weight='bold' font-style='italic' "
                     "font-size='%g' fill='#ffffff' text-anchor='middle'>i</text>"
               % (w / 2, h / 2, r, w / 2, h / 2 + r * 0.45, r * 1.4))


KINDS = dict(ebutton=ebutton, epanel=epanel, echeck=echeck, einfo=einfo)
