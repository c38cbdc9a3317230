"""Kinds of the docked chat's pictures (tableview-chat.txt)."""


def _svg(w, h, body):
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>%s</svg>\n"
            % (w, h, w, h, body))


def tab(w, h, top, bottom, edge):
    """A tab of the chat's row: rounded above, open to the panel below."""
    r = min(h / 3.0, 8)
    path = ("M1 %g L1 %g Q1 1 %g 1 L%g 1 Q%g 1 %g %g L%g %g Z"
            % (h, r + 1, r + 1, w - r - 1, w - 1, w - 1, r + 1, w - 1, h))
    return _svg(w, h, "<defs><linearGradient id='t' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='%s'/>"
                      "<stop offset='1' stop-color='%s'/></linearGradient></defs>"
                      "<path d='%s' fill='url(#t)' stroke='%s' stroke-width='1.5'/>" % (top, bottom, path, edge))


def listentry(w, h, fill, edge):
    """An entry of a list: a flat bar with a fine line below."""
    return _svg(w, h, "<rect width='%d' height='%d' fill='%s' fill-opacity='1'/>"
                      "<rect y='%g' width='%d' height='1' fill='%s'/>" % (w, h, fill, h - 1, w, edge))


KINDS = dict(tab=tab, listentry=listentry)
