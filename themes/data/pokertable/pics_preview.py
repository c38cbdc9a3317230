"""The lobbies' table preview: seat buttons, one picture per state."""

STATES = {
    # fill, edge, mark
    "free": ("#1f5c37", "#9fd3a8", "#e8f5e9"),
    "hovered": ("#2e7d4c", "#c8efcf", "#ffffff"),
    "pressed": ("#174a2b", "#9fd3a8", "#c8efcf"),
    "taken": ("#2a2a2a", "#6f6f6f", None),
}


def previewseat(w, h, state):
    fill, edge, mark = STATES[state]
    r = min(w, h) / 2 - 1.5
    body = ("<rect x='1.5' y='1.5' width='%g' height='%g' rx='%g' fill='%s' fill-opacity='0.9' stroke='%s' "
            "stroke-width='1.5'/>" % (w - 3, h - 3, r, fill, edge))
    if mark:
        cx, cy, arm = w / 2, h / 2, min(w, h) * 0.22
        body += ("<path d='M%g %g h%g M%g %g v%g' stroke='%s' stroke-width='2.4' stroke-linecap='round'/>"
                 % (cx - arm, cy, 2 * arm, cx, cy - arm, 2 * arm, mark))
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>%s</svg>\n"
            % (w, h, w, h, body))


def previewbox(w, h):
    """A player's box: a dark plate with a gold edge, the name and chips
    drawn over it by the page."""
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
            "<rect x='1' y='1' width='%g' height='%g' rx='4' fill='#0a0a0a' fill-opacity='0.85' stroke='#f5b400' "
            "stroke-width='1'/><path d='M4 %g h%g' stroke='#f5b400' stroke-opacity='0.35'/></svg>\n"
            % (w, h, w, h, w - 2, h - 2, h / 2, w - 8))


KINDS = dict(previewseat=previewseat, previewbox=previewbox)
