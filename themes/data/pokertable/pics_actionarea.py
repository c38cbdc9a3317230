"""Drawing kinds of the action area's and the table decorations' pictures
(tableview-actionarea.txt): raised buttons, round minus and plus buttons,
check-box glyphs and the frames of the beam sequences."""
import math


def _svg(w, h, body):
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>%s</svg>\n"
            % (w, h, w, h, body))


def raised(w, h, top, bottom, edge):
    """A rounded button with a light upper half, as if lit from above."""
    r = min(h / 3.0, 10)
    return _svg(w, h, "<defs><linearGradient id='b' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='%s'/>"
                      "<stop offset='1' stop-color='%s'/></linearGradient><linearGradient id='s' x1='0' y1='0' "
                      "x2='0' y2='1'><stop offset='0' stop-color='#ffffff' stop-opacity='0.35'/><stop offset='1' "
                      "stop-color='#ffffff' stop-opacity='0.04'/></linearGradient></defs>"
                      "<rect x='1' y='1' width='%g' height='%g' rx='%g' fill='url(#b)' stroke='%s' stroke-width='2'/>"
                      "<rect x='3' y='3' width='%g' height='%g' rx='%g' fill='url(#s)'/>"
                % (top, bottom, w - 2, h - 2, r, edge, w - 6, (h - 6) / 2.0, max(r - 2, 1)))


def roundglyph(w, h, top, bottom, edge, glyph):
    """A round button carrying a minus or a plus."""
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0 - 1.5
    arm = r * 0.5
    bar = "M%g %g H%g" % (cx - arm, cy, cx + arm)
    if glyph == "plus":
        bar += " M%g %g V%g" % (cx, cy - arm, cy + arm)
    return _svg(w, h, "<defs><radialGradient id='b' cx='50%%' cy='35%%' r='70%%'><stop offset='0' stop-color='%s'/>"
                      "<stop offset='1' stop-color='%s'/></radialGradient></defs>"
                      "<circle cx='%g' cy='%g' r='%g' fill='url(#b)' stroke='%s' stroke-width='2'/>"
                      "<path d='%s' stroke='#ffffff' stroke-width='%g' stroke-linecap='round'/>"
                % (top, bottom, cx, cy, r, edge, bar, max(2.0, r * 0.28)))


def checkglyph(w, h, fill, edge, mark):
    """The square of a check box, with a tick when marked."""
    body = "<rect x='2' y='2' width='%g' height='%g' rx='%g' fill='%s' stroke='%s' stroke-width='2.5'/>" % (
        w - 4, h - 4, w / 6.0, fill, edge)
    if mark == "x":
        body += ("<path d='M%g %g L%g %g L%g %g' fill='none' stroke='%s' stroke-width='%g' stroke-linecap='round' "
                 "stroke-linejoin='round'/>" % (w * 0.22, h * 0.52, w * 0.42, h * 0.74, w * 0.8, h * 0.28, edge,
                                               w / 8.0))
    return _svg(w, h, body)


def beam(w, h, sequence, frame, frames):
    """One frame of a beam sequence: a ring of light that gathers over the
    seat and fades (away), grows out of a point (back), or circles while the
    table waits for players (break)."""
    frame, frames = int(frame), int(frames)
    t = (frame - 1) / float(max(frames - 1, 1))
    cx, cy, full = w / 2.0, h / 2.0, min(w, h) / 2.0 - 2
    if sequence == "break":
        # A short arc that runs once round the seat over the sequence.
        angle = 2 * math.pi * t
        dots = []
        for k in range(6):
            a = angle - k * 0.32
            dots.append("<circle cx='%.2f' cy='%.2f' r='%.2f' fill='#8fd8ff' fill-opacity='%.2f'/>"
                        % (cx + full * 0.78 * math.cos(a), cy + full * 0.78 * math.sin(a), full * (0.13 - k * 0.015),
                           0.9 - k * 0.14))
        return _svg(w, h, "<circle cx='%g' cy='%g' r='%g' fill='none' stroke='#8fd8ff' stroke-opacity='0.25' "
                          "stroke-width='3'/>%s" % (cx, cy, full * 0.78, "".join(dots)))
    if sequence == "away":
        radius, glow = full * (1.0 - 0.8 * t), 1.0 - t
    else:
        radius, glow = full * (0.2 + 0.8 * t), t
    return _svg(w, h, "<defs><radialGradient id='g'><stop offset='0' stop-color='#e8f8ff' stop-opacity='%.2f'/>"
                      "<stop offset='0.6' stop-color='#6cc8ff' stop-opacity='%.2f'/><stop offset='1' "
                      "stop-color='#2a7fd4' stop-opacity='0'/></radialGradient></defs>"
                      "<circle cx='%g' cy='%g' r='%.2f' fill='url(#g)'/>"
                      "<circle cx='%g' cy='%g' r='%.2f' fill='none' stroke='#bfe9ff' stroke-opacity='%.2f' "
                      "stroke-width='3'/>"
                % (0.9 * glow + 0.1, 0.6 * glow + 0.1, cx, cy, full, cx, cy, radius, 0.3 + 0.7 * glow))


KINDS = dict(raised=raised, roundglyph=roundglyph, checkglyph=checkglyph, beam=beam)
