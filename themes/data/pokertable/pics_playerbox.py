"""Drawing kinds of the player display's pictures (tableview-playerbox.txt)."""
import math
from xml.sax.saxutils import escape


def _svg(w, h, body):
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>%s</svg>\n"
            % (w, h, w, h, body))


def plate(w, h, top, bottom, edge):
    """The taken-seat background: a rounded plate with a coloured edge,
    opaque, so that the seat picture under it does not show through."""
    return _svg(w, h, "<defs><linearGradient id='p' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='%s'/>"
                      "<stop offset='1' stop-color='%s'/></linearGradient></defs>"
                      "<rect x='1.5' y='1.5' width='%g' height='%g' rx='12' fill='url(#p)' "
                      "stroke='%s' stroke-width='3'/>" % (top, bottom, w - 3, h - 3, edge))


def gloss(w, h):
    return _svg(w, h, "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#ffffff' "
                      "stop-opacity='0.22'/><stop offset='1' stop-color='#ffffff' stop-opacity='0'/></linearGradient>"
                      "</defs><rect x='4' y='3' width='%g' height='%g' rx='10' fill='url(#g)'/>" % (w - 8, h - 3))


def tint(w, h, colour, opacity):
    return _svg(w, h, "<rect x='1.5' y='1.5' width='%g' height='%g' rx='12' fill='%s' fill-opacity='%s'/>"
                % (w - 3, h - 3, colour, opacity))


def frame(w, h, colour, dashed):
    dash = " stroke-dasharray='8 5'" if dashed == "dashed" else ""
    return _svg(w, h, "<rect x='2' y='2' width='%g' height='%g' rx='12' fill='#000000' fill-opacity='0.35' "
                      "stroke='%s' stroke-width='3'%s/>" % (w - 4, h - 4, colour, dash))


def badge(w, h, fill, *text):
    """An action badge; the box writes its own text over the blank one."""
    label = escape(" ".join(text)) if text and text[0] != "-" else ""
    return _svg(w, h, "<rect x='1' y='1' width='%g' height='%g' rx='%g' fill='%s' stroke='#101010' "
                      "stroke-width='1.5'/><text x='%g' y='%g' font-family='DejaVu Sans' font-weight='bold' "
                      "font-size='%g' fill='#ffffff' text-anchor='middle' fill-opacity='0.25'>%s</text>"
                % (w - 2, h - 2, h / 2 - 1, fill, w / 2, h * 0.68, h * 0.45, label))


def ring(w, h, step, colour):
    """The countdown ring: step tenths of the circle left, from twelve o'clock."""
    step = int(step)
    r = min(w, h) / 2 - 4
    cx, cy = w / 2, h / 2
    if step >= 10:
        arc = "<circle cx='%g' cy='%g' r='%g' fill='none' stroke='%s' stroke-width='6'/>" % (cx, cy, r, colour)
    else:
        angle = 2 * math.pi * step / 10
        x, y = cx + r * math.sin(angle), cy - r * math.cos(angle)
        arc = ("<path d='M %g %g A %g %g 0 %d 1 %g %g' fill='none' stroke='%s' stroke-width='6' "
               "stroke-linecap='round'/>" % (cx, cy - r, r, r, 1 if step > 5 else 0, x, y, colour))
    return _svg(w, h, arc)


def ringback(w, h, fill, edge):
    r = min(w, h) / 2 - 4
    return _svg(w, h, "<circle cx='%g' cy='%g' r='%g' fill='%s' fill-opacity='0.55' stroke='%s' stroke-width='6'/>"
                % (w / 2, h / 2, r, fill, edge))


def stars(w, h, count, colour):
    count = int(count)
    body = ""
    size = h
    for i in range(5):
        cx, cy, r = size / 2 + i * (w - size) / 4, h / 2, h / 2 - 0.5
        points = []
        for k in range(10):
            rr = r if k % 2 == 0 else r * 0.45
            a = math.pi * k / 5 - math.pi / 2
            points.append("%.2f,%.2f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
        fill = colour if i < count else "#3a3a3a"
        body += "<polygon points='%s' fill='%s' stroke='#101010' stroke-width='0.6'/>" % (" ".join(points), fill)
    return _svg(w, h, body)


def vip(w, h, level, fill):
    return _svg(w, h, "<path d='M %g 1 L %g %g L %g %g L %g %g Z' fill='%s' stroke='#101010' stroke-width='1'/>"
                      "<text x='%g' y='%g' font-family='DejaVu Sans' font-weight='bold' font-size='%g' "
                      "fill='#101010' text-anchor='middle'>%s</text>"
                % (w / 2, w - 1, h * 0.4, w / 2, h - 1, 1, h * 0.4, fill, w / 2, h * 0.62, h * 0.5, escape(level)))


def icon(w, h, fill, letter):
    return _svg(w, h, "<rect x='1' y='1' width='%g' height='%g' rx='3' fill='%s' stroke='#101010'/>"
                      "<text x='%g' y='%g' font-family='DejaVu Sans' font-weight='bold' font-size='%g' "
                      "fill='#101010' text-anchor='middle'>%s</text>"
                % (w - 2, h - 2, fill, w / 2, h * 0.78, h * 0.75, escape(letter)))


def bubble(w, h, fill, edge):
    """A speech bubble whose tail points down to the player."""
    body_h = h - 12
    return _svg(w, h, "<path d='M 10 1 H %g Q %g 1 %g 10 V %g Q %g %g %g %g H %g L %g %g L %g %g H 10 "
                      "Q 1 %g 1 %g V 10 Q 1 1 10 1 Z' fill='%s' stroke='%s' stroke-width='2'/>"
                % (w - 10, w - 1, w - 1, body_h - 9, w - 1, body_h, w - 10, body_h, w / 2 + 10, w / 2, h - 1,
                   w / 2 - 10, body_h, body_h, body_h - 9, fill, edge))


def strip(w, h, fill):
    return _svg(w, h, "<rect x='0.5' y='0.5' width='%g' height='%g' rx='%g' fill='%s' fill-opacity='0.85'/>"
                % (w - 1, h - 1, h / 2 - 1, fill))


def avatar(w, h, fill, figure):
    """A person's outline: the empty seat's stand-in or a taken seat's."""
    # The shoulders: the upper half of an ellipse on the bottom edge, drawn
    # as that half only, since Qt's renderer does not clip to the viewBox.
    rx, ry = w * 0.38, h * 0.32
    return _svg(w, h, "<rect width='%d' height='%d' fill='%s'/><circle cx='%g' cy='%g' r='%g' fill='%s'/>"
                      "<path d='M%g %g A%g %g 0 0 1 %g %g Z' fill='%s'/>"
                % (w, h, fill, w / 2, h * 0.38, w * 0.2, figure, w / 2 - rx, h, rx, ry, w / 2 + rx, h, figure))


def mask(w, h):
    """White where the avatar shows: a rounded square."""
    return _svg(w, h, "<rect x='0' y='0' width='%d' height='%d' rx='10' fill='#ffffff'/>" % (w, h))


def border(w, h, colour):
    return _svg(w, h, "<rect x='1.5' y='1.5' width='%g' height='%g' rx='11' fill='none' stroke='%s' "
                      "stroke-width='3'/>" % (w - 3, h - 3, colour))


KINDS = dict(plate=plate, gloss=gloss, tint=tint, frame=frame, badge=badge, ring=ring, ringback=ringback,
             stars=stars, vip=vip, icon=icon, bubble=bubble, strip=strip, avatar=avatar, mask=mask, border=border)
